/*
 * Draws the multiplayer home, lobby and match results screens of a real game object into a draw
 * log and checks each recorded text, rectangle and circle by place, size, colour, alignment and
 * outline. The fixture's draw sets the game state, clears the log and calls the one draw method
 * for that state, sending every state other than the menu and the lobby to the results screen.
 * hostLobby builds a joined host lobby with one member and a fixed invite code. clientLobby runs
 * hostLobby first and then switches the role and own id, so the host always stays member 0. Tests
 * change lobby fields between draws to reach each branch of the screens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/zirodarezaduza.h"
#include "content/chapter_table.h"
#include "content/hero_table.h"
#include "multiplayer/hit_rules.h"
#include "tests/support/draw_log_expect.h"
#include "tests/support/temp_data_folder.h"
#include "tests/ui/lobby_member.h"
#include "ui/packed_color.h"

// The three multiplayer screens as the 2D kit is asked to draw them, without a display
// (so without text measuring: no line is ever wrapped here).

namespace expect = draw_log_expect;

namespace {

// Difficulty colours by bot level: the tests pair level 0 with kEasy, level 1 with kNormal and
// level 2 with kHard, both for bars and for "(hero, bot, Hard)" text.
const sf::Color kEasy(90, 200, 100);
const sf::Color kNormal(220, 170, 40);
const sf::Color kHard(220, 70, 70);

// Converts the hero table's packed colour the same way the screen does, so circle fills can be
// compared exactly.
sf::Color heroColour(int hero) { return toSfColor(heroInfo(hero).color); }

class MultiplayerScreens : public ::testing::Test {
protected:
    MultiplayerScreens() { game.drawLog = &log; }

    void draw(GameState state) {
        game.gameState = state;
        log.clear();
        switch (state) {
        case GameState::MultiplayerMenu: game.drawMultiplayerHome(); break;
        case GameState::Lobby: game.drawLobbyScreen(); break;
        // Any state other than the two named ones draws the results screen, so MatchResults
        // reaches it through default.
        default: game.drawMatchResults(); break;
        }
    }

    // Assigning members replaces the whole roster with the host alone. Fields such as running,
    // offline or online are not reset, so a test that changed them keeps them across calls.
    void hostLobby(MatchMode mode) {
        mp::Lobby& lobby = game.lobby;
        lobby.role = mp::Role::Host;
        lobby.joined = true;
        lobby.ownId = 0;
        lobby.mode = mode;
        lobby.inviteCode = "KQ7M";
        lobby.members = {lobbyMember(0, "Hosta", 2)};
    }

    void clientLobby(MatchMode mode) {
        hostLobby(mode);
        game.lobby.role = mp::Role::Client;
        // Own id 3 makes the host's row read "host" without "you" and the client's row read "you".
        game.lobby.ownId = 3;
        game.lobby.members.push_back(lobbyMember(3, "Cli", 5));
    }

    bool shows(const std::string& text) const { return log.findText(text) != nullptr; }

    std::vector<DrawnItem> circles() const { return expect::itemsOf(log, DrawnItem::Kind::Circle); }

    // Declared before game so the data folder exists when the game object is built.
    TempDataFolder folder;
    ZiroDarezaduza game{""};
    DrawLog log;
};

// Home.

TEST_F(MultiplayerScreens, HomeTitleHintAndError) {
    draw(GameState::MultiplayerMenu);
    expect::text(log, "Multiplayer", {480.0f, 28.0f}, 38, sf::Color::White, 1, 3.0f);
    expect::text(log, "Up to 6 players: Together, Race, Battle and Attack Race", {480.0f, 76.0f}, 17,
                 sf::Color(220, 230, 255), 1, 2.0f);
    expect::text(log, "Lobbies on your Wi-Fi show up here...", {480.0f, 392.0f}, 15, sf::Color(170, 170, 200), 1, 2.0f);
    expect::text(log, "Local: friends on the same Wi-Fi.   Global: friends anywhere, through a free online relay.",
                 {480.0f, 446.0f}, 13, sf::Color(200, 210, 240), 1, 1.0f);
    // Four fixed texts plus one label per menu button. Any extra text would mean an error line was
    // drawn.
    EXPECT_EQ(log.countOf(DrawnItem::Kind::Text), 4 + int(game.menuButtons.size())) << "no error line";

    game.lobby.foundLobbies.resize(2);
    game.lobby.error = "Could not open a lobby port.";
    draw(GameState::MultiplayerMenu);
    // Once any lobby has been found the waiting hint is replaced, and the error text is drawn at
    // (550, 478) in a reddish colour.
    EXPECT_FALSE(shows("Lobbies on your Wi-Fi show up here..."));
    expect::text(log, "Could not open a lobby port.", {550.0f, 478.0f}, 15, sf::Color(255, 140, 140), 1, 1.0f);
}

// Lobby.

TEST_F(MultiplayerScreens, JoiningScreenWhileConnecting) {
    game.lobby.role = mp::Role::Client;
    game.lobby.joined = false;
    game.lobby.inviteCode = "AB12";
    game.lobby.status = "Looking for the host...";
    game.animClock = 0.7f;  // floor(2.1) = 2 dots
    draw(GameState::Lobby);
    expect::text(log, "Joining AB12..", {480.0f, 28.0f}, 38, sf::Color::White, 1, 3.0f);
    EXPECT_TRUE(shows("Joining a lobby on your Wi-Fi..."));
    expect::text(log, "Looking for the host...", {480.0f, 200.0f}, 16, sf::Color(220, 230, 255), 1, 2.0f);
    // While the client has not joined, the screen shows only the joining title and the status
    // line, with no lobby panel.
    EXPECT_EQ(expect::rectsAt(log, {30.0f, 16.0f}).size(), 0u) << "no lobby panel yet";

    // Setting online switches the subtitle from the Wi-Fi line to the relay line, and the dot
    // count still comes from animClock.
    game.lobby.online = true;
    game.animClock = 1.34f;  // floor(4.02) mod 4 = 0 dots
    draw(GameState::Lobby);
    EXPECT_TRUE(shows("Joining AB12"));
    EXPECT_TRUE(shows("Finding the lobby through the online relay..."));
}

TEST_F(MultiplayerScreens, HostLobbyPanelRowsAndSettings) {
    hostLobby(MatchMode::Together);
    game.lobby.mapIndex = 2;
    game.lobby.region = 5;
    game.lobby.status = "Lobby open.";
    game.lobby.members.push_back(lobbyMember(4, "Guest", 7));
    draw(GameState::Lobby);

    const std::vector<DrawnItem> panel = expect::rectsAt(log, {30.0f, 16.0f});
    ASSERT_EQ(panel.size(), 1u);
    // The lobby panel is one 470 x 446 rectangle at (30, 16), and all the left-hand texts are
    // left-aligned at x 46 inside it.
    EXPECT_EQ(panel[0].size, sf::Vector2f(470.0f, 446.0f));
    EXPECT_EQ(panel[0].fill, sf::Color(12, 10, 30, 210));
    expect::text(log, "Local lobby - same Wi-Fi", {46.0f, 24.0f}, 16, sf::Color(200, 210, 240), 0, 2.0f);
    expect::text(log, "Invite code", {46.0f, 52.0f}, 14, sf::Color(170, 170, 200), 0, 2.0f);
    expect::text(log, "KQ7M", {46.0f, 74.0f}, 34, sf::Color(255, 220, 110), 0, 2.0f);
    expect::text(log, "Lobby open.", {46.0f, 138.0f}, 13, sf::Color(200, 200, 225), 0, 1.0f);
    expect::text(log, "Players 2 / 6", {46.0f, 184.0f}, 16, sf::Color(200, 210, 240), 0, 2.0f);

    const std::string hostHero = heroInfo(2).name, guestHero = heroInfo(7).name;
    // Rows are 38 apart from 212. The name is at x 82, the hero text at x 270 and 3 lower, and the
    // hero-coloured 22 px dot at x 50 and 2 lower. The own name is gold and the others are white.
    expect::text(log, "Hosta", {82.0f, 212.0f}, 19, sf::Color(255, 230, 140), 0, 2.0f);
    expect::text(log, "(" + hostHero + ", host, you)", {270.0f, 215.0f}, 14, sf::Color(190, 190, 215), 0, 2.0f);
    expect::text(log, "Guest", {82.0f, 250.0f}, 19, sf::Color::White, 0, 2.0f);
    expect::text(log, "(" + guestHero + ")", {270.0f, 253.0f}, 14, sf::Color(190, 190, 215), 0, 2.0f);
    const std::vector<DrawnItem> dots = circles();
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[0].position, sf::Vector2f(50.0f, 214.0f));
    EXPECT_EQ(dots[0].size, sf::Vector2f(22.0f, 22.0f));
    EXPECT_EQ(dots[0].fill, heroColour(2));
    EXPECT_EQ(dots[1].position, sf::Vector2f(50.0f, 252.0f));
    EXPECT_EQ(dots[1].fill, heroColour(7));

    // The heading names the chapter at mapIndex from the chapter table, shown counting from 1, so
    // index 2 reads "Chapter 3".
    expect::text(log, "Together:  Chapter 3: " + chapterTable()[2].title + "  (The boss's region)", {730.0f, 30.0f}, 19,
                 sf::Color(255, 230, 140), 1, 2.0f);
    expect::text(log, "Play a chapter together, each on your own screen.", {730.0f, 60.0f}, 15,
                 sf::Color(220, 230, 255), 1, 1.0f);
    // The lives-and-hearts line is Battle-only, so it is absent in Together.
    EXPECT_FALSE(shows("3 lives each. Hearts and shields come back after a while."));
    expect::text(log, "Pick Battle to add bots", {730.0f, 360.0f}, 14, sf::Color(200, 200, 225), 1, 1.0f);
    EXPECT_FALSE(shows("Waiting for the host to start..."));

    game.lobby.running = true;
    draw(GameState::Lobby);
    // The bot hint shows only to a host whose lobby is not running.
    EXPECT_FALSE(shows("Pick Battle to add bots"));
}

TEST_F(MultiplayerScreens, PracticeAndGlobalLobbyHeads) {
    hostLobby(MatchMode::Battle);
    game.lobby.offline = true;
    game.lobby.inviteCode.clear();
    draw(GameState::Lobby);
    expect::text(log, "Practice - just you and the bots", {46.0f, 24.0f}, 16, sf::Color(200, 210, 240), 0, 2.0f);
    // An offline lobby with no invite code shows the practice heading instead, 8 higher than an
    // invite code would sit, with no "Invite code" label.
    expect::text(log, "BATTLE VS BOTS", {46.0f, 66.0f}, 34, sf::Color(255, 220, 110), 0, 2.0f);
    EXPECT_FALSE(shows("Invite code"));

    game.lobby.offline = false;
    game.lobby.online = true;
    game.animClock = 0.4f;  // one dot
    draw(GameState::Lobby);
    EXPECT_TRUE(shows("Global lobby - over the internet"));
    // An online lobby without a code shows "Getting it" followed by animClock x 3 dots, here 0.4 x
    // 3 = 1.2, so one dot.
    expect::text(log, "Getting it.", {46.0f, 74.0f}, 34, sf::Color(255, 220, 110), 0, 2.0f);
}

TEST_F(MultiplayerScreens, ClientRowsAndWaitingLine) {
    clientLobby(MatchMode::Race);
    draw(GameState::Lobby);
    expect::text(log, "(" + heroInfo(2).name + ", host)", {270.0f, 215.0f}, 14, sf::Color(190, 190, 215), 0, 2.0f);
    expect::text(log, "Cli", {82.0f, 250.0f}, 19, sf::Color(255, 230, 140), 0, 2.0f);
    expect::text(log, "(" + heroInfo(5).name + ", you)", {270.0f, 253.0f}, 14, sf::Color(190, 190, 215), 0, 2.0f);
    // A client of an idle lobby gets the waiting line on the right half at 300, and no bot hint,
    // which is for the host only.
    expect::text(log, "Waiting for the host to start...", {730.0f, 300.0f}, 17, sf::Color::White, 1, 2.0f);
    EXPECT_FALSE(shows("Pick Battle to add bots"));

    game.lobby.running = true;
    draw(GameState::Lobby);
    EXPECT_TRUE(shows("A match is going on - you'll join the next one."));
    EXPECT_FALSE(shows("Waiting for the host to start..."));
}

TEST_F(MultiplayerScreens, BotRowsBeforeABattleHostSeesBarsClientSeesText) {
    hostLobby(MatchMode::Battle);
    game.lobby.members.push_back(lobbyMember(1, "Bot 1", 40, true, 2));
    game.lobby.members.push_back(lobbyMember(2, "Bot 2", 3, true, 0));
    game.botLevelChoice = 0;
    draw(GameState::Lobby);
    // Before a battle the host sees no text row for a bot. A bar under the name takes its place,
    // 84 x 4 at x 372 and 26 below the row (250 + 26 = 276), coloured by the bot's level.
    EXPECT_EQ(expect::textsStartingWith(log, "(" + heroInfo(17).name + ", bot"), 0);
    const std::vector<DrawnItem> bar = expect::rectsAt(log, {372.0f, 276.0f});
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].size, sf::Vector2f(84.0f, 4.0f));
    EXPECT_EQ(bar[0].fill, kHard);
    ASSERT_EQ(expect::rectsAt(log, {372.0f, 314.0f}).size(), 1u);
    EXPECT_EQ(expect::rectsAt(log, {372.0f, 314.0f})[0].fill, kEasy);
    // Hero 40 is past the table, so the dot uses the last hero, index 17, as do the hero names
    // read below.
    EXPECT_EQ(circles()[1].fill, heroColour(17)) << "a hero index out of range is clamped";
    expect::text(log, "3 lives each. Hearts and shields come back after a while.", {730.0f, 120.0f}, 13,
                 sf::Color(200, 200, 225), 1, 1.0f);
    expect::text(log, "Add a bot: pick its hero and difficulty, then press + Add bot", {730.0f, 392.0f}, 12,
                 sf::Color(200, 200, 225), 1, 1.0f);
    // The add-bot choice bar, 90 x 4 at (830, 380), shows the chosen level 0 in the easy colour.
    ASSERT_EQ(expect::rectsAt(log, {830.0f, 380.0f}).size(), 1u);
    EXPECT_EQ(expect::rectsAt(log, {830.0f, 380.0f})[0].size, sf::Vector2f(90.0f, 4.0f));
    EXPECT_EQ(expect::rectsAt(log, {830.0f, 380.0f})[0].fill, kEasy);

    // A full lobby has no room for another bot.
    for (int id = 3; id < 6; ++id) game.lobby.members.push_back(lobbyMember(id, "B", 1, true, 1));
    draw(GameState::Lobby);
    EXPECT_FALSE(shows("Add a bot: pick its hero and difficulty, then press + Add bot"));
    // At 6 members the lobby is full, so both the add-bot hint and its choice bar go.
    EXPECT_TRUE(expect::rectsAt(log, {830.0f, 380.0f}).empty());

    // While the match runs the host reads the rows as everyone does.
    game.lobby.members.resize(3);
    game.lobby.running = true;
    draw(GameState::Lobby);
    // Once running, the host sees text rows coloured by level, and the bars are gone.
    expect::text(log, "(" + heroInfo(17).name + ", bot, Hard)", {270.0f, 253.0f}, 14, kHard, 0, 2.0f);
    EXPECT_TRUE(expect::rectsAt(log, {372.0f, 276.0f}).empty());

    clientLobby(MatchMode::Battle);
    game.lobby.members.push_back(lobbyMember(1, "Bot 1", 6, true, 1));
    draw(GameState::Lobby);
    // A client always reads text rows. Its bot is the third row: 212 + 2 x 38 + 3 = 291.
    expect::text(log, "(" + heroInfo(6).name + ", bot, Normal)", {270.0f, 291.0f}, 14, kNormal, 0, 2.0f);
    EXPECT_FALSE(shows("Add a bot: pick its hero and difficulty, then press + Add bot"));
}

TEST_F(MultiplayerScreens, DifficultyBarsUnderTheLevelButtons) {
    hostLobby(MatchMode::Battle);
    game.lobby.members.push_back(lobbyMember(1, "Bot 1", 4, true, 2));
    game.lobby.members.push_back(lobbyMember(2, "Bot 2", 9, true, 1));
    game.botLevelChoice = 0;
    draw(GameState::Lobby);
    const std::vector<std::pair<int, sf::Color>> buttons = {{301, kHard}, {302, kNormal}, {22, kEasy}};
    for (const auto& [id, colour] : buttons) {
        SCOPED_TRACE(id);
        const MenuButton* button = nullptr;
        for (const MenuButton& b : game.menuButtons)
            if (b.id == id) button = &b;
        ASSERT_NE(button, nullptr);
        // Each listed button must exist and carry exactly one bar, inset 4 from its sides and 8
        // from its bottom, 5 high.
        const std::vector<DrawnItem> bar = expect::rectsAt(log, {button->x + 4.0f, button->y + button->h - 8.0f});
        ASSERT_EQ(bar.size(), 1u);
        EXPECT_EQ(bar[0].size, sf::Vector2f(button->w - 8.0f, 5.0f));
        EXPECT_EQ(bar[0].fill, colour);
    }
}

TEST_F(MultiplayerScreens, PlayingOnlyForFreshStatesOfTheRunningMatch) {
    clientLobby(MatchMode::Battle);
    game.lobby.running = true;
    game.lobby.matchNumber = 5;
    struct Case {
        const char* what;
        int matchNumber;
        std::uint16_t flags;
        float stateAge;
        bool playing;
    };
    // "playing" needs the running match's number, the InMatch flag and a state age below 2
    // seconds: 1.99 passes and 2.0 fails.
    const std::vector<Case> cases = {
        {"fresh", 5, match_flags::InMatch, 1.99f, true},
        {"2 s old", 5, match_flags::InMatch, 2.0f, false},
        {"last match", 4, match_flags::InMatch, 0.1f, false},
        {"not in the match", 5, 0, 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mp::Member& m = game.lobby.members[1];
        m.matchNumber = c.matchNumber;
        m.statusFlags = c.flags;
        m.stateAge = c.stateAge;
        draw(GameState::Lobby);
        // The tag is right-aligned at x 480 on the client's row (253).
        const DrawnItem* playing = expect::textAt(log, "playing", {480.0f, 253.0f});
        EXPECT_EQ(playing != nullptr, c.playing);
        if (playing) {
            EXPECT_EQ(playing->align, 2);
            EXPECT_EQ(playing->characterSize, 13u);
            EXPECT_EQ(playing->fill, sf::Color(140, 255, 190));
        }
    }
    game.lobby.running = false;
    // The member is rebuilt with every condition met except that no match runs, so the only reason
    // for no tag is running being false.
    game.lobby.members[1] = lobbyMember(3, "Cli", 5);
    game.lobby.members[1].matchNumber = 5;
    game.lobby.members[1].statusFlags = match_flags::InMatch;
    game.lobby.members[1].stateAge = 0.0f;
    draw(GameState::Lobby);
    EXPECT_FALSE(shows("playing")) << "no match runs";
}

TEST_F(MultiplayerScreens, LobbyNotesStartLowerForTheHost) {
    for (const bool host : {true, false}) {
        SCOPED_TRACE(host);
        host ? hostLobby(MatchMode::Race) : clientLobby(MatchMode::Race);
        game.matchNotes = {{"Code copied!", 4.0f}, {"Ada joined", 0.25f}};
        draw(GameState::Lobby);
        // Host notes start at 474, below the host's bot controls, and client notes start at 360.
        // Each note is 17 below the last.
        const float top = host ? 474.0f : 360.0f;
        expect::text(log, "Code copied!", {730.0f, top}, 13, sf::Color::White, 1, 1.0f);
        // A note with 0.25 s left draws at alpha 63, which is 0.25 x 255 truncated, while the one
        // with 4 s left stays opaque.
        expect::text(log, "Ada joined", {730.0f, top + 17.0f}, 13, sf::Color(255, 255, 255, 63), 1, 1.0f);
    }
}

// Results.

TEST_F(MultiplayerScreens, ResultsOrderByPlaceWithUnplacedLast) {
    hostLobby(MatchMode::Race);
    game.matchMode = MatchMode::Race;
    game.lobby.members = {lobbyMember(0, "Second", 1), lobbyMember(1, "First", 2), lobbyMember(2, "Nowhere", 3)};
    game.lobby.members[0].place = 2;
    game.lobby.members[0].finishTime = 80.0f;
    game.lobby.members[1].place = 1;
    game.lobby.members[1].finishTime = 75.456f;
    game.lobby.members[2].place = 0;
    game.lobby.ownId = 0;
    // Rows sort by place, and place 0 goes last, so "First" leads although it is the second
    // member.
    draw(GameState::MatchResults);

    expect::text(log, "First wins!", {480.0f, 28.0f}, 38, sf::Color::White, 1, 3.0f);
    expect::text(log, "Race:  Meadow Dash", {480.0f, 76.0f}, 17, sf::Color(220, 230, 255), 1, 2.0f);
    const std::vector<DrawnItem> box = expect::rectsAt(log, {170.0f, 110.0f});
    ASSERT_EQ(box.size(), 1u);
    // The box is 70 high plus 44 for each member, and rows are 44 apart from 150.
    EXPECT_EQ(box[0].size, sf::Vector2f(620.0f, 70.0f + 44.0f * 3.0f));
    EXPECT_EQ(box[0].outline, sf::Color(255, 255, 255, 60));
    expect::text(log, "Place", {190.0f, 120.0f}, 14, sf::Color(200, 200, 230), 0, 2.0f);
    expect::text(log, "Player", {270.0f, 120.0f}, 14, sf::Color(200, 200, 230), 0, 2.0f);
    expect::text(log, "Time", {560.0f, 120.0f}, 14, sf::Color(200, 200, 230), 0, 2.0f);
    EXPECT_FALSE(shows("KOs"));

    const sf::Color gold(255, 220, 90), own(170, 230, 255);
    // The winner's row is gold, the own row is light blue and the others are white. The own name
    // gets "  (you)" appended.
    expect::text(log, "1st", {196.0f, 150.0f}, 24, gold, 0, 2.0f);
    expect::text(log, "First", {298.0f, 152.0f}, 20, gold, 0, 2.0f);
    // 75.456 s shows as 1:15.45, so hundredths are truncated, not rounded.
    expect::text(log, "1:15.45", {560.0f, 152.0f}, 20, gold, 0, 2.0f);
    expect::text(log, "2nd", {196.0f, 194.0f}, 24, own, 0, 2.0f);
    expect::text(log, "Second  (you)", {298.0f, 196.0f}, 20, own, 0, 2.0f);
    expect::text(log, "1:20.00", {560.0f, 196.0f}, 20, own, 0, 2.0f);
    expect::text(log, "-", {196.0f, 238.0f}, 24, sf::Color::White, 0, 2.0f);
    expect::text(log, "Nowhere", {298.0f, 240.0f}, 20, sf::Color::White, 0, 2.0f);
    // An unplaced member shows "-" for the place and "didn't finish" for the time.
    expect::text(log, "didn't finish", {560.0f, 240.0f}, 20, sf::Color::White, 0, 2.0f);
    const std::vector<DrawnItem> dots = circles();
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_EQ(dots[0].position, sf::Vector2f(270.0f, 156.0f));
    EXPECT_EQ(dots[0].size, sf::Vector2f(20.0f, 20.0f));
    EXPECT_EQ(dots[0].fill, heroColour(2));
}

TEST_F(MultiplayerScreens, ResultsTimesAndPlacesReadSanely) {
    hostLobby(MatchMode::AttackRace);
    game.matchMode = MatchMode::AttackRace;
    const std::vector<std::pair<float, std::string>> times = {
        {75.456f, "1:15.45"}, {0.0f, "didn't finish"}, {-5.0f, "didn't finish"}, {1e30f, "99:59.99"},
        {0.004f, "0:00.00"},  {600.0f, "10:00.00"}};
    game.lobby.members.clear();
    for (std::size_t i = 0; i < times.size(); ++i) {
        game.lobby.members.push_back(lobbyMember(int(i) + 1, "M" + std::to_string(i), 0));
        game.lobby.members.back().finishTime = times[i].first;
        game.lobby.members.back().place = int(i) + 1;
    }
    game.lobby.members[3].place = 11;
    game.lobby.members[4].place = 0;
    game.lobby.members[5].place = -4;
    draw(GameState::MatchResults);
    for (std::size_t i = 0; i < times.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(expect::textsEqual(log, times[i].second), 0);
    }
    // Place 11 must read "11th", not "11st". Places 0 and -4 both read "-", which gives the count
    // of 2 below.
    EXPECT_TRUE(shows("11th"));
    EXPECT_TRUE(shows("3rd"));
    EXPECT_EQ(expect::textsEqual(log, "-"), 2);
    EXPECT_TRUE(shows("Attack Race:  Meadow Dash"));
}

TEST_F(MultiplayerScreens, ResultsHeadNamesTheModePlayed) {
    hostLobby(MatchMode::Together);  // the host has switched the lobby since
    game.lobby.mapIndex = 1;
    // The head and columns follow game.matchMode, the mode actually played, not the lobby's
    // current mode. The map name comes from lobby.mapIndex.
    game.matchMode = MatchMode::Battle;
    game.lobby.members.push_back(lobbyMember(1, "Bot 1", 4, true, 2));
    game.lobby.members[0].place = 2;
    game.lobby.members[0].knockOuts = 1;
    game.lobby.members[0].timesKnockedOut = 3;
    game.lobby.members[0].lives = 0;
    game.lobby.members[1].place = 1;
    game.lobby.members[1].knockOuts = 3;
    game.lobby.members[1].lives = 2;
    draw(GameState::MatchResults);
    EXPECT_TRUE(shows("Bot 1 wins!"));
    EXPECT_TRUE(shows("Battle:  Clockwork Crown"));
    expect::text(log, "KOs", {560.0f, 120.0f}, 14, sf::Color(200, 200, 230), 1, 2.0f);
    expect::text(log, "Knocked out", {660.0f, 120.0f}, 14, sf::Color(200, 200, 230), 1, 2.0f);
    expect::text(log, "Lives", {750.0f, 120.0f}, 14, sf::Color(200, 200, 230), 1, 2.0f);
    // A bot's name gets its level in parentheses, and as winner it is gold.
    expect::text(log, "Bot 1 (Hard)", {298.0f, 152.0f}, 20, sf::Color(255, 220, 90), 0, 2.0f);
    // The Battle columns are centred: KOs at 560, Knocked out at 660 and Lives at 750, on rows 152
    // and 196.
    EXPECT_NE(expect::textAt(log, "3", {560.0f, 152.0f}), nullptr);
    EXPECT_NE(expect::textAt(log, "2", {750.0f, 152.0f}), nullptr);
    EXPECT_NE(expect::textAt(log, "1", {560.0f, 196.0f}), nullptr);
    EXPECT_NE(expect::textAt(log, "3", {660.0f, 196.0f}), nullptr);
    EXPECT_NE(expect::textAt(log, "0", {750.0f, 196.0f}), nullptr);
    EXPECT_FALSE(shows("Time"));
}

TEST_F(MultiplayerScreens, ResultsWithoutMembers) {
    game.lobby.members.clear();
    game.matchMode = MatchMode::Race;
    draw(GameState::MatchResults);
    EXPECT_TRUE(shows("Results"));
    // With no members the box is only the 70-high head, and the title falls back to "Results".
    ASSERT_EQ(expect::rectsAt(log, {170.0f, 110.0f}).size(), 1u);
    EXPECT_EQ(expect::rectsAt(log, {170.0f, 110.0f})[0].size, sf::Vector2f(620.0f, 70.0f));

    game.matchMode = MatchMode::Together;
    game.lobby.mapIndex = 0;
    draw(GameState::MatchResults);
    // An empty Together result reads "Back from the chapter", with a Place column and no Time
    // column.
    EXPECT_TRUE(shows("Back from the chapter"));
    EXPECT_TRUE(shows("Together: Chapter 1: " + chapterTable()[0].title));
    EXPECT_TRUE(shows("Place"));
    EXPECT_FALSE(shows("Time"));

    game.lobby.members = {lobbyMember(0, "Hosta", 2)};
    game.lobby.members[0].finishTime = 300.0f;
    draw(GameState::MatchResults);
    // A member with a positive finish time turns the Together title into "Chapter cleared
    // together!".
    EXPECT_TRUE(shows("Chapter cleared together!"));
}

}  // namespace
