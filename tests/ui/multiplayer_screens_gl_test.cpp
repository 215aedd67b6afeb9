/*
 * Draws the multiplayer screens and live matches into a real 1280x720 render texture, so the font
 * measures and wraps text, and saves each picture as a PNG. Each test sets `game` and `game.lobby`
 * fields directly and then calls `frame`, which clears the draw log, draws one frame and writes
 * the shot. The test then checks the texts, positions and counts that the frame recorded in `log`.
 * The match tests first run `startMatch` and then position the local hero and any remote members
 * by hand, so the frame draws a known scene. Without a display, every test is skipped in `SetUp`.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Text.hpp>

#include "app/ui_font.h"
#include "app/zirodarezaduza.h"
#include "multiplayer/hit_rules.h"
#include "platform/platform.h"
#include "render/context_settings.h"
#include "tests/render/gl_test_display.h"
#include "tests/support/draw_log_expect.h"
#include "tests/support/shot_folder.h"
#include "tests/support/temp_data_folder.h"
#include "tests/ui/lobby_member.h"

// The multiplayer screens and a match drawn whole into a 1280x720 target with the real
// font, so that texts are measured and wrapped; every picture is kept in
// build/scenario-output/multiplayer to be looked at.

namespace expect = draw_log_expect;

namespace {

// Each test gets its own temp data folder, game, draw log and render texture. The texture stays
// empty until `SetUp` has confirmed that a GL display exists.
class MultiplayerScreensGl : public ::testing::Test {
protected:
    void SetUp() override {
        // GL calls need a display. The skip has to come before the texture is created, so a
        // headless run reports skipped tests rather than failures.
        if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
        ASSERT_TRUE(target.emplace().create(1280, 720, makeContextSettings(0)));
        const bool loaded = loadFirstUsableFont(game.uiFont, uiFontCandidates());
        ASSERT_TRUE(loaded) << "no system font";
        // Wiring the texture, the log and test mode into the game makes `drawFrame` render
        // offscreen and record every item it draws.
        game.renderTarget = &*target;
        game.drawLog = &log;
        game.testMode = true;
        game.testLog.open(folder.root() + "/log.txt");
        game.playerName = "Mira";
        // The local player is Mira on hero 3, matching member 0 in `hostBattleLobby` and the
        // practice host in `startMatch`.
        game.playerHero = 3;
    }

    void frame(GameState state, const std::string& shot) {
        game.gameState = state;
        frame(shot);
    }

    void frame(const std::string& shot) {
        // The log holds only the items from this frame, so `findText` and `countOf` cannot match
        // leftovers from an earlier frame.
        log.clear();
        // The painter's clock must follow `animClock`, because a test that sets `animClock` would
        // otherwise draw with a stale animation time.
        game.painter.clock = game.animClock;
        game.drawFrame();
        const sf::Image image = targetImage(*target);
        EXPECT_TRUE(image.saveToFile(shotFolder("multiplayer") + "/" + shot + ".png")) << shot;
    }

    // Builds a hosted Battle lobby with four members: the local host (id 0), two bots and a remote
    // player (id 4). The ids skip 3, and the client test switches `ownId` to 4.
    void hostBattleLobby() {
        mp::Lobby& lobby = game.lobby;
        lobby.role = mp::Role::Host;
        lobby.joined = true;
        lobby.ownId = 0;
        lobby.mode = MatchMode::Battle;
        lobby.mapIndex = 2;
        lobby.inviteCode = "KQ7M";
        lobby.members = {lobbyMember(0, "Mira", 3), lobbyMember(1, "Bot 1", 11, true, 0),
                         lobbyMember(2, "Bot 2", 15, true, 2), lobbyMember(4, "Tobi", 8)};
    }

    // A running practice match of this mode: the host alone with the frame's match start done.
    void startMatch(MatchMode mode) {
        // These are the calls that `startMatch` relies on. The match is only requested here, and
        // the single update tick below carries out the start.
        game.lobby.startPractice("Mira", 3);
        game.lobby.setMatchSettings(std::uint8_t(mode), 0, 0);
        game.lobby.startMatch();
        // One 60 Hz tick lets the game handle the requested start. The asserts check that the tick
        // both entered the match and switched to `Playing`.
        game.updateMultiplayer(1.0f / 60.0f);
        ASSERT_TRUE(game.inMatch);
        ASSERT_EQ(game.gameState, GameState::Playing);
    }

    // Adds a remote player who counts as being in the current match. `matchNumber` is copied from
    // the game, the state is fresh (`stateAge` 0) and the player has two hearts. Both position
    // fields are set to `at`, so the drawn spot is known.
    mp::Member& addRemote(int id, const std::string& name, int hero, const Vec3& at, std::uint16_t flags) {
        mp::Member member = lobbyMember(id, name, hero);
        member.shownPos = at;
        member.receivedPos = at;
        member.matchNumber = game.matchNumber;
        member.statusFlags = flags;
        member.stateAge = 0.0f;
        member.hearts = 2;
        game.lobby.members.push_back(member);
        return game.lobby.members.back();
    }

    // The hero stands here looking along +z; the camera follows from behind.
    void placeHero(const Vec3& at) {
        PlayerState& state = game.players[0].state;
        state.pos = at;
        state.yaw = 0.0f;
        // The camera focus sits 1.4 above the hero's feet.
        game.players[0].camera.focus = at + Vec3{0.0f, 1.4f, 0.0f};
        game.players[0].camera.yaw = 0.0f;
        // The camera is copied into `currentCamera` so this frame renders from the placed view
        // without a game update.
        game.currentCamera = game.players[0].camera;
    }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
    DrawLog log;
    std::optional<sf::RenderTexture> target;
};

TEST_F(MultiplayerScreensGl, HomeWithFoundLobbiesAndALongError) {
    // Filling `foundLobbies` replaces the empty-list hint, which the check below confirms is gone.
    game.lobby.foundLobbies.resize(2);
    game.lobby.foundLobbies[0].hostName = "Ada";
    game.lobby.foundLobbies[0].players = "2/6";
    game.lobby.foundLobbies[1].hostName = "Bo";
    game.lobby.foundLobbies[1].players = "5/6";
    game.lobby.error = "Could not reach the online relay: the connection timed out while waiting for the broker, so "
                       "no lobby could be opened. Check the internet connection and try again.";
    frame(GameState::MultiplayerMenu, "home");
    EXPECT_EQ(log.findText("Lobbies on your Wi-Fi show up here..."), nullptr);
    std::vector<const DrawnItem*> lines;
    // Error lines are recognised by their light red fill, because wrapping splits the one error
    // string into several drawn texts.
    for (const DrawnItem& item : log.items)
        if (item.kind == DrawnItem::Kind::Text && item.fill == sf::Color(255, 140, 140)) lines.push_back(&item);
    ASSERT_GE(lines.size(), 2u) << "a long error wraps";
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]->position, sf::Vector2f(550.0f, 478.0f + 18.0f * float(i)));
        EXPECT_LE(sf::Text(lines[i]->text, game.uiFont, 15).getLocalBounds().width, 600.0f);
        // Joining the lines with single spaces must give back the whole error, so wrapping breaks
        // only at spaces and drops no words.
        joined += (i ? " " : "") + lines[i]->text;
    }
    EXPECT_EQ(joined, game.lobby.error);
}

TEST_F(MultiplayerScreensGl, HostLobbyWithBotsShowsTwoStatusLines) {
    hostBattleLobby();
    game.lobby.status = "Lobby open on port 47821. Friends on the same Wi-Fi see it in their list; anyone else types "
                        "the code. Bots play on this machine and leave when the mode changes to anything but Battle.";
    game.matchNotes = {{"Bot 2 joined", 3.0f}};
    frame(GameState::Lobby, "lobby_host");
    // The expected lines come from the same `wrapText` at size 13 and 440 px. The test therefore
    // follows the font's metrics rather than hard-coding the breaks.
    const std::vector<std::string> status = game.wrapText(game.lobby.status, 13, 440.0f);
    ASSERT_GE(status.size(), 3u);
    EXPECT_NE(expect::textAt(log, status[0], {46.0f, 138.0f}), nullptr);
    EXPECT_NE(expect::textAt(log, status[1], {46.0f, 155.0f}), nullptr);
    // Only the first two wrapped lines are drawn, 17 px apart. The third line must not appear
    // anywhere, however long the status is.
    EXPECT_EQ(log.findText(status[2]), nullptr);
}

TEST_F(MultiplayerScreensGl, ClientLobby) {
    hostBattleLobby();
    game.lobby.role = mp::Role::Client;
    game.lobby.ownId = 4;
    game.lobby.online = true;
    game.lobby.status = "Connected through the relay.";
    game.lobby.running = true;
    game.lobby.matchNumber = 3;
    mp::Member& host = game.lobby.members[0];
    // The host's `matchNumber` equals the lobby's, it has the `InMatch` flag and it has a fresh
    // state age. Together these let the client screen show a match in progress and mark the host
    // as playing.
    host.matchNumber = 3;
    host.statusFlags = match_flags::InMatch;
    host.stateAge = 0.1f;
    frame(GameState::Lobby, "lobby_client");
    EXPECT_NE(log.findText("A match is going on - you'll join the next one."), nullptr);
    EXPECT_NE(log.findText("playing"), nullptr);
}

TEST_F(MultiplayerScreensGl, RaceAndBattleResults) {
    hostBattleLobby();
    game.matchMode = MatchMode::Race;
    // Member 2 has time 0 and place 0 and stands for a racer who did not finish. Bot 1 has place 1
    // and is named the winner.
    const float times[] = {92.31f, 75.456f, 0.0f, 101.0f};
    const int places[] = {2, 1, 0, 3};
    for (std::size_t i = 0; i < game.lobby.members.size(); ++i) {
        game.lobby.members[i].finishTime = times[i];
        game.lobby.members[i].place = places[i];
    }
    frame(GameState::MatchResults, "results_race");
    EXPECT_NE(log.findText("Bot 1 wins!"), nullptr);
    // 75.456 s is expected as "1:15.45": 75 s is 1:15, and the hundredths are cut to .45 rather
    // than rounded to .46.
    EXPECT_NE(log.findText("1:15.45"), nullptr);

    game.matchMode = MatchMode::Battle;
    const int kos[] = {2, 4, 0, 1};
    for (std::size_t i = 0; i < game.lobby.members.size(); ++i) {
        game.lobby.members[i].knockOuts = kos[i];
        // For `kos` 2, 4, 0 and 1, this gives times knocked out 2, 1, 3, 3 and lives 1, 2, 0, 0.
        game.lobby.members[i].timesKnockedOut = 3 - kos[i] / 2;
        game.lobby.members[i].lives = kos[i] / 2;
    }
    frame(GameState::MatchResults, "results_battle");
    EXPECT_NE(log.findText("Knocked out"), nullptr);
}

TEST_F(MultiplayerScreensGl, BattleCountdownWithNameTags) {
    startMatch(MatchMode::Battle);
    const Vec3 spot = game.players[0].state.pos;
    placeHero(spot);
    addRemote(7, "Ada", 6, spot + Vec3{-2.5f, 0.0f, 4.0f}, match_flags::InMatch | match_flags::Shield);
    addRemote(8, "Bo", 12, spot + Vec3{3.0f, 0.0f, 7.0f},
              std::uint16_t(match_flags::InMatch | match_flags::Spinning | match_flags::Lightning));
    // Bo is drawn with zero hearts left.
    game.lobby.members.back().hearts = 0;
    game.matchCountdown = 2.7f;
    game.animClock = 1.1f;
    frame("battle_countdown");
    EXPECT_EQ(game.nameTags.size(), 2u);
    // A countdown of 2.7 s is expected to show as "3", so the shown number is rounded up.
    EXPECT_NE(log.findText("3"), nullptr);
    EXPECT_NE(log.findText("Battle in " + game.stage.name), nullptr);
    EXPECT_EQ(log.countOf(DrawnItem::Kind::Heart) >= 6, true);
}

TEST_F(MultiplayerScreensGl, RaceGoalWithARemoteRacer) {
    startMatch(MatchMode::Race);
    const Vec3 goal = game.stage.finish;
    placeHero(goal + Vec3{0.0f, 0.0f, -9.0f});
    addRemote(5, "Kit", 9, goal + Vec3{1.5f, 0.0f, -4.0f}, match_flags::InMatch);
    // A larger `progress` than the local hero's puts Kit ahead, so the local player reads "2nd
    // place".
    game.lobby.members.back().progress = 500.0f;
    game.matchCountdown = 0.0f;
    game.matchClock = 42.3f;
    game.animClock = 3.0f;
    frame("race_goal");
    EXPECT_EQ(game.nameTags.size(), 1u);
    EXPECT_NE(log.findText("2nd place"), nullptr);
    // A match clock of 42.3 s is expected as "0:43", so the shown seconds are not cut down to
    // whole seconds.
    EXPECT_NE(log.findText("0:43   Race"), nullptr);
}

}  // namespace
