/*
 * Drives a MatchFixture game through whole match situations and checks its state, log lines,
 * sounds and lobby members afterwards. Most tests start from startPractice or startFlatBattle,
 * step with frame, frames or updateMultiplayer, and read the hero and lobby members back. The
 * timing expectations assume 60 steps a second, as the 3.5 * 60 frame count and the 270-step note
 * lifetime show. Lobby events, lobby failures and host messages are queued first and only take
 * effect in the frame or update that follows, so each such test runs one step before asserting.
 */
#include <algorithm>
#include <cmath>

#include "level/stage.h"
#include "multiplayer/message_codec.h"
#include "tests/multiplayer/match_fixture.h"

namespace {

using MatchFlow = MatchFixture;

// Full forward input with jump pressed and held, so a hero that stays put during the countdown
// shows input is frozen rather than absent.
InputState walking() {
    InputState input;
    input.moveForward = 1.0f;
    input.jumpPressed = true;
    input.jumpHeld = true;
    return input;
}

// Practice with the argument 2 logs three players; the hero starts on three hearts while
// matchCountdown runs down from 3.5 s.
TEST_F(MatchFlow, PracticeBattleCountsDownWithInputFrozen) {
    startPractice(MatchMode::Battle, 2);
    EXPECT_TRUE(logHas("  START Battle map 0 match 1 players 3\n"));
    EXPECT_TRUE(game.inMatch);
    EXPECT_TRUE(game.inCompetitiveMatch());
    EXPECT_EQ(game.gameState, GameState::Playing);
    // The start frame's own step already counted down once.
    EXPECT_FLOAT_EQ(game.matchCountdown, 3.5f - kStep);
    EXPECT_EQ(hero().hearts, 3);

    const Vec3 start = hero().pos;
    // 207 frames plus the start step make 208 steps, about 3.467 s, two steps short of 3.5 s: the
    // countdown is still positive, x and z are unchanged and matchClock has not begun.
    frames(int(3.5f * 60.0f) - 3, walking());
    EXPECT_GT(game.matchCountdown, 0.0f);
    EXPECT_FLOAT_EQ(hero().pos.x, start.x);
    EXPECT_FLOAT_EQ(hero().pos.z, start.z);
    EXPECT_EQ(game.matchClock, 0.0f);
    // Four more steps reach 212, past 3.5 s; by then three ticks and one chime have played and the
    // clock runs.
    frames(4, walking());
    EXPECT_EQ(sounds.countOf(SoundId::Tick), 3);
    EXPECT_EQ(sounds.countOf(SoundId::Chime), 1);
    EXPECT_LE(game.matchCountdown, 0.0f);
    EXPECT_GT(game.matchClock, 0.0f);
    // Half a second of walking once play begins must carry the hero more than 0.5 units across the
    // ground.
    frames(30, walking());
    EXPECT_GT(std::hypot(hero().pos.x - start.x, hero().pos.z - start.z), 0.5f);
}

// Each of six slots joins a Together match on map 2 through a queued MatchStart event and must
// stand at a fixed offset from the map's spawn, three across and two deep.
TEST_F(MatchFlow, TogetherAtTheCrossroadsStandsInAThreeByTwoGrid) {
    // Reference game with no slot, whose start position on the same map and region is the base of
    // the grid.
    ZiroDarezaduza plain{""};
    plain.currentSlot = -1;
    plain.startLevel(2, 0);
    const Vec3 base = plain.players[0].state.pos;

    // Columns at -1.6, 0 and 1.6 in x, rows at 0 and -1.6 in z: slot 4 is the middle of the second
    // row, offset (0, -1.6).
    const float dx[] = {-1.6f, 0.0f, 1.6f, -1.6f, 0.0f, 1.6f};
    const float dz[] = {0.0f, 0.0f, 0.0f, -1.6f, -1.6f, -1.6f};
    for (int slot = 0; slot < 6; ++slot) {
        ZiroDarezaduza together{""};
        // Six members with ids 0 to 5, so ownId names a real member for every slot.
        for (int id = 0; id < 6; ++id) together.lobby.members.push_back(remote(id, {}, 0));
        together.lobby.ownId = slot;
        mp::LobbyEvent start;
        start.kind = mp::LobbyEvent::Kind::MatchStart;
        start.mode = int(MatchMode::Together);
        start.mapIndex = 2;
        start.region = 0;
        start.matchNumber = 4;
        together.lobby.events.push_back(start);
        // One step handles the queued start: Together has no countdown, is not competitive, keeps
        // the camera focus 1.4 above the hero and posts one note.
        together.updateMultiplayer(kStep);
        const Vec3 at = together.players[0].state.pos;
        EXPECT_NEAR(at.x - base.x, dx[slot], 1e-4f) << slot;
        EXPECT_NEAR(at.z - base.z, dz[slot], 1e-4f) << slot;
        EXPECT_NEAR(together.currentCamera.focus.y - at.y, 1.4f, 1e-4f);
        EXPECT_EQ(together.matchCountdown, 0.0f);
        EXPECT_FALSE(together.inCompetitiveMatch());
        ASSERT_EQ(together.matchNotes.size(), 1u);
        EXPECT_EQ(together.matchNotes[0].text.rfind("Together: ", 0), 0u);
    }
}

// Two spawns serve any slot by wrapping, and a Battle's three hearts with no shield hold even with
// every relic bit set.
TEST_F(MatchFlow, SpawnSlotsWrapAndMatchHeartsIgnoreBonuses) {
    // Low 60 bits set in the mask at index kSaveSlotCount.
    game.relicMasks[kSaveSlotCount] = (std::int64_t(1) << 60) - 1;
    game.matchMode = MatchMode::Battle;
    game.stage = Stage{};
    initStage(game.stage);
    addPlatform(game.stage.level, {0.0f, 0.0f, 0.0f}, 30.0f, 30.0f, 0.0f, true, PlatformSolid);
    game.stage.spawns = {{5.0f, 1.0f, 0.0f}, {-5.0f, 1.0f, 0.0f}};
    // Slots 0 and 2 both land on the first spawn at x = 5, since with two spawns slot 2 wraps to
    // 0.
    for (int slot : {0, 2}) {
        game.prepareMatchLevel(slot);
        EXPECT_FLOAT_EQ(hero().pos.x, 5.0f) << slot;
        EXPECT_FLOAT_EQ(game.respawnPoint.x, 5.0f);
        // Facing the arena centre.
        EXPECT_NEAR(std::sin(hero().yaw), -1.0f, 1e-5f);
        EXPECT_EQ(hero().hearts, 3);
        EXPECT_EQ(hero().maxHearts, 3);
        EXPECT_FALSE(hero().shield);
    }
    // Slot 1 takes the second spawn at x = -5.
    game.prepareMatchLevel(1);
    EXPECT_FLOAT_EQ(hero().pos.x, -5.0f);
}

// A lobby failure while paused sends the game to the multiplayer menu and logs the reason, but
// writes no END line.
TEST_F(MatchFlow, ClosedWhilePausedReturnsToTheMenuWithoutAnEnd) {
    startPractice(MatchMode::Battle, 0);
    game.gameState = GameState::Paused;
    game.lobby.fail("The host left.");
    frame();
    EXPECT_EQ(game.gameState, GameState::MultiplayerMenu);
    EXPECT_FALSE(game.inMatch);
    EXPECT_TRUE(logHas("  lost: The host left.\n"));
    EXPECT_FALSE(logHas("  END"));
}

TEST_F(MatchFlow, MatchOverLeadsToTheResultsOnce) {
    startPractice(MatchMode::Battle, 0);
    game.matchClock = 12.9f;
    game.lobby.finishMatch(true);
    frame();
    EXPECT_EQ(game.gameState, GameState::MatchResults);
    // A clock of 12.9 is logged as 12s: whole seconds, cut down rather than rounded.
    EXPECT_TRUE(logHas("  END after 12s: hits made 0, taken 0\n"));
    // A second MatchOver outside a match and the lobby is ignored.
    game.gameState = GameState::MultiplayerMenu;
    // Called directly with no match running, it leaves the state as it was.
    game.onMatchOver();
    EXPECT_EQ(game.gameState, GameState::MultiplayerMenu);
}

// Five notes keep the newest four, note 2 to note 5, and each is logged as it is pushed.
TEST_F(MatchFlow, NotesKeepTheNewestFourForFourAndAHalfSeconds) {
    for (int i = 1; i <= 5; ++i) game.pushMatchNote("note " + std::to_string(i));
    ASSERT_EQ(game.matchNotes.size(), 4u);
    EXPECT_EQ(game.matchNotes.front().text, "note 2");
    EXPECT_TRUE(logHas("  note: note 5\n"));
    // 269 steps, just under 4.5 s, leave all four; two more steps pass 4.5 s and clear them, with
    // step 270 left unchecked on the edge.
    for (int i = 0; i < 269; ++i) game.updateMultiplayer(kStep);
    EXPECT_EQ(game.matchNotes.size(), 4u);
    game.updateMultiplayer(kStep);
    game.updateMultiplayer(kStep);
    EXPECT_TRUE(game.matchNotes.empty());
}

// A host's texts reach the joiner's screen and log cut to 90 characters, every control
// character a blank, so they can neither flood nor break a line.
TEST_F(MatchFlow, AJoinerShowsAndLogsTheHostsTextsCutAndClean) {
    game.lobby.role = mp::Role::Client;
    game.lobby.joined = true;
    game.gameState = GameState::Lobby;
    // Embedded NUL, escape, newline, carriage return and DEL; sizeof minus one keeps the NUL
    // inside the string instead of ending it there.
    const char rawNotice[] = "Bob\0joined\x1b[2J\nthe lobby!\r\x7f";
    const std::string notice(rawNotice, sizeof(rawNotice) - 1);
    game.lobby.handleClientMessage(mp::encodeMessage(mp::NoticeMessage{notice}));
    frame();
    ASSERT_EQ(game.matchNotes.size(), 1u);
    // Each of the five control characters became one blank, while the printable [2J stays.
    EXPECT_EQ(game.matchNotes[0].text, "Bob joined [2J the lobby!  ");

    // 5000 characters with a newline at index 10 and a NUL at index 20.
    std::string reason(5000, 'x');
    reason[10] = '\n';
    reason[20] = '\0';
    game.lobby.handleClientMessage(mp::encodeMessage(mp::RefuseMessage{reason}));
    frame();
    // 10 x, a blank, 9 x, a blank and 69 x: 90 characters in all.
    const std::string shownReason = "xxxxxxxxxx xxxxxxxxx " + std::string(69, 'x');
    EXPECT_EQ(game.lobby.error, shownReason);
    // A Refuse puts the joiner back on the multiplayer menu and keeps the cut reason as the lobby
    // error.
    EXPECT_EQ(game.gameState, GameState::MultiplayerMenu);

    const std::string written = log();
    EXPECT_NE(written.find("  note: Bob joined [2J the lobby!  \n"), std::string::npos);
    EXPECT_NE(written.find("  lost: " + shownReason + "\n"), std::string::npos);
    // Newlines, bytes 32 to 126 and bytes of 128 and above pass; any other control byte or DEL
    // fails.
    const bool onlyPrintableLines = std::all_of(written.begin(), written.end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return c == '\n' || (code >= 32 && code != 127);
    });
    EXPECT_TRUE(onlyPrintableLines);
}

// From the origin, one kStep moves the shown position a quarter of the way to the received (8, 0,
// -4), giving x 2 and z -1; a 0.1 s step then reaches 8 exactly.
TEST_F(MatchFlow, ShownPosesFollowAQuarterOfTheWayAtSixtyFrames) {
    game.lobby.members.push_back(remote(3, {}, 0));
    game.lobby.members[0].receivedPos = {8.0f, 0.0f, -4.0f};
    game.updateMultiplayer(kStep);
    EXPECT_NEAR(game.lobby.members[0].shownPos.x, 2.0f, 1e-5f);
    EXPECT_NEAR(game.lobby.members[0].shownPos.z, -1.0f, 1e-5f);
    game.updateMultiplayer(0.1f);
    EXPECT_FLOAT_EQ(game.lobby.members[0].shownPos.x, 8.0f);
    // stateAge sums both steps.
    EXPECT_NEAR(game.lobby.members[0].stateAge, kStep + 0.1f, 1e-6f);
}

// Over 60 frames of a flat Battle, the own member's stateAge is zero on exactly 20 of them, one
// frame in every three.
TEST_F(MatchFlow, TheStateLeavesEveryThirdFrame) {
    startFlatBattle();
    int sent = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        for (const mp::Member& member : game.lobby.members)
            if (member.id == game.lobby.ownId && member.stateAge == 0.0f) ++sent;
    }
    EXPECT_EQ(sent, 20);
    const mp::Member& own = game.lobby.members[0];
    // The own member carries the lobby's match number and has bit 0 of its status flags set.
    EXPECT_EQ(own.matchNumber, game.lobby.matchNumber);
    EXPECT_EQ(own.statusFlags & 1, 1);
}

// Ending for everyone from a practice match reaches the results in the next frame and stops the
// lobby.
TEST_F(MatchFlow, EndingFromThePauseMenu) {
    startPractice(MatchMode::Battle, 0);
    game.endMatchForEveryone();
    frame();
    EXPECT_EQ(game.gameState, GameState::MatchResults);
    EXPECT_FALSE(game.lobby.running);
}

}  // namespace
