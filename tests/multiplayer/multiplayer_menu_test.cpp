/*
 * Drives the multiplayer home, lobby and results screens through the fixture's frame helpers. For
 * each state it checks the buttons laid out: their ids, order, exact boxes, labels and enabled
 * flags, and what confirming or stepping them does to the game, the lobby and the recorded sounds.
 * Id 100 is the way out on the home and lobby screens. In the lobby, bot rows use 200, 300 and 400
 * plus the member's index for hero, level and remove. Lobbies are built without sockets, by hand
 * or through startPractice, and the last test covers the label and colour helpers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/hero_table.h"
#include "multiplayer/lobby_labels.h"
#include "tests/multiplayer/multiplayer_menu_fixture.h"

namespace {

// One expected button rectangle, position then size.
struct Box {
    int id;
    float x, y, w, h;
};

// Matches buttons to boxes in order and with exact float equality, so a reordered or slightly
// shifted layout fails; the trace names the id being checked.
void expectBoxes(const std::vector<MenuButton>& buttons, const std::vector<Box>& boxes) {
    ASSERT_EQ(buttons.size(), boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE("button " + std::to_string(boxes[i].id));
        EXPECT_EQ(buttons[i].id, boxes[i].id);
        EXPECT_EQ(buttons[i].x, boxes[i].x);
        EXPECT_EQ(buttons[i].y, boxes[i].y);
        EXPECT_EQ(buttons[i].w, boxes[i].w);
        EXPECT_EQ(buttons[i].h, boxes[i].h);
    }
}

// A discovered LAN lobby on port 47797, which the network settings test shows to be lobbyPort(0).
mp::FoundLobby found(const std::string& host, const std::string& players) {
    mp::FoundLobby lobby;
    lobby.hostName = host;
    lobby.players = players;
    lobby.port = 47797;
    return lobby;
}

using MultiplayerHome = MultiplayerMenuFixture;

// Home buttons: 0 is the name, 1 the hero, 2 and 3 the two kinds of hosting, 4 the code field with
// 5 Join beside it, 100 Back and 7 offline practice. Join stays disabled until codeEntry holds
// something. textEntryMode 1 or 2 puts a trailing underscore cursor on the name or the code label.
TEST_F(MultiplayerHome, ButtonsLabelsAndBoxes) {
    show(GameState::MultiplayerMenu);
    game.playerHero = 3;
    EXPECT_EQ(ids(), (std::vector<int>{0, 1, 2, 3, 4, 5, 100, 7}));
    expectBoxes(game.menuButtons, {{0, 270, 104, 420, 40},
                                   {1, 270, 152, 420, 40},
                                   {2, 270, 206, 420, 42},
                                   {3, 270, 256, 420, 42},
                                   {4, 270, 312, 310, 42},
                                   {5, 590, 312, 100, 42},
                                   {100, 40, 480, 140, 42},
                                   {7, 600, 480, 320, 42}});
    std::vector<std::string> labels;
    for (const MenuButton& b : game.menuButtons) labels.push_back(b.label);
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Your name:  Ann", "Hero:   <  " + heroInfo(3).name + "  >",
                                        "Host a Local lobby  (same Wi-Fi)", "Host a Global lobby  (over the internet)",
                                        "Code:  type it here", "Join", "Back", "Battle vs Bots  (no internet)"}));
    EXPECT_FALSE(button(5)->enabled);

    game.textEntryMode = 1;
    EXPECT_EQ(button(0)->label, "Your name:  Ann_");
    game.textEntryMode = 2;
    EXPECT_EQ(button(4)->label, "Code:  _");
    game.codeEntry = "VRIX-AB";
    EXPECT_EQ(button(4)->label, "Code:  VRIX-AB_");
    EXPECT_TRUE(button(5)->enabled);
    game.textEntryMode = 0;
    EXPECT_EQ(button(4)->label, "Code:  VRIX-AB");

    // Only two found lobbies get a button, between Join and Back.
    game.lobby.foundLobbies = {found("Bob", "2/6"), found("Cy", "1/6"), found("Di", "5/6")};
    EXPECT_EQ(ids(), (std::vector<int>{0, 1, 2, 3, 4, 5, 10, 11, 100, 7}));
    EXPECT_EQ(button(10)->label, "Join Bob's lobby  (2/6)");
    expectBoxes({*button(10), *button(11)}, {{10, 270, 380, 420, 38}, {11, 270, 424, 420, 38}});
}

// Confirming Join with an empty code only plays the denied sound; the lobby gets neither a role
// nor an error.
TEST_F(MultiplayerHome, JoinWithoutACodeIsDenied) {
    show(GameState::MultiplayerMenu);
    choose(5);
    EXPECT_EQ(sounds.countOf(SoundId::Denied), 1);
    EXPECT_EQ(game.gameState, GameState::MultiplayerMenu);
    EXPECT_TRUE(game.lobby.error.empty());
    EXPECT_EQ(game.lobby.role, mp::Role::None);
}

// Heroes run from 0 to 17 and wrap both ways, and each step clicks once.
TEST_F(MultiplayerHome, HeroPickerWrapsAndOtherButtonsOnlyClick) {
    show(GameState::MultiplayerMenu);
    game.playerHero = 0;
    stepPicker(1, -1);
    EXPECT_EQ(game.playerHero, 17);
    stepPicker(1, +1);
    EXPECT_EQ(game.playerHero, 0);
    EXPECT_EQ(sounds.countOf(SoundId::Click), 2);

    // A hero index from elsewhere is brought into the table before it steps.
    game.playerHero = 40;
    // 40 is first read as 17, the last hero, and stepping right from 17 wraps to 0.
    stepPicker(1, +1);
    EXPECT_EQ(game.playerHero, 0);

    sounds.clear();
    // Left and right on the Local hosting button click, but they neither start hosting nor change
    // the mode, which stays Battle.
    for (const int direction : {-1, +1}) stepPicker(2, direction);
    EXPECT_EQ(sounds.countOf(SoundId::Click), 2);
    EXPECT_EQ(game.lobby.role, mp::Role::None);
    EXPECT_EQ(game.gameState, GameState::MultiplayerMenu);
    EXPECT_EQ(game.lobby.mode, MatchMode::Battle);

    // While typing, left and right belong to the text.
    game.textEntryMode = 1;
    stepPicker(1, +1);
    EXPECT_EQ(game.playerHero, 0);
}

// Confirming the name button toggles name typing. Ending it trims surrounding whitespace, so "
// Zoe " is stored as "Zoe". The code button toggles mode 2 the same way.
TEST_F(MultiplayerHome, NameAndCodeButtonsStartAndEndTyping) {
    show(GameState::MultiplayerMenu);
    choose(0);
    EXPECT_EQ(game.textEntryMode, 1);
    game.playerName = "  Zoe ";
    choose(0);
    EXPECT_EQ(game.textEntryMode, 0);
    EXPECT_EQ(game.playerName, "Zoe");

    choose(4);
    EXPECT_EQ(game.textEntryMode, 2);
    choose(4);
    EXPECT_EQ(game.textEntryMode, 0);

    // Going from the name to the code keeps the name: it is cleaned and saved first.
    choose(0);
    game.playerName = " Max\t";
    choose(4);
    EXPECT_EQ(game.textEntryMode, 2);
    EXPECT_EQ(game.playerName, "Max");
    EXPECT_EQ(folder.readGameFile("player_name.txt"), "Max");

    // Any other button ends the typing first.
    choose(1);
    EXPECT_EQ(game.textEntryMode, 0);
}

// Button 7 opens an offline lobby holding the player, with the chosen hero, and one bot.
TEST_F(MultiplayerHome, PracticeOpensAnOfflineLobbyWithABot) {
    show(GameState::MultiplayerMenu);
    game.playerHero = 4;
    choose(7);
    EXPECT_EQ(game.gameState, GameState::Lobby);
    EXPECT_TRUE(game.lobby.offline);
    ASSERT_EQ(game.lobby.members.size(), 2u);
    EXPECT_EQ(game.lobby.members[0].name, "Ann");
    EXPECT_EQ(game.lobby.members[0].hero, 4);
    EXPECT_TRUE(game.lobby.members[1].bot);

    // Leaving goes home, Back from home to the title.
    choose(100);
    EXPECT_EQ(game.gameState, GameState::MultiplayerMenu);
    EXPECT_EQ(game.lobby.role, mp::Role::None);
    choose(100);
    EXPECT_EQ(game.gameState, GameState::Title);
}

// With one found lobby, id 11 points past the list. activate is used because no button 11 is laid
// out for highlight to find, and the call must neither join nor change the screen.
TEST_F(MultiplayerHome, AFoundLobbyPastTheListChangesNothing) {
    show(GameState::MultiplayerMenu);
    game.lobby.foundLobbies = {found("Bob", "2/6")};
    activate(11);
    EXPECT_EQ(game.lobby.role, mp::Role::None);
    EXPECT_EQ(game.gameState, GameState::MultiplayerMenu);
}

using LobbyScreen = MultiplayerMenuFixture;

// A client that has a role but has not yet joined sees only Cancel, which drops the role and
// returns home.
TEST_F(LobbyScreen, AConnectingClientCanOnlyCancel) {
    game.lobby.role = mp::Role::Client;
    show(GameState::Lobby);
    EXPECT_EQ(ids(), (std::vector<int>{100}));
    EXPECT_EQ(button(100)->label, "Cancel");
    expectBoxes(game.menuButtons, {{100, 40, 480, 140, 42}});
    choose(100);
    EXPECT_EQ(game.gameState, GameState::MultiplayerMenu);
    EXPECT_EQ(game.lobby.role, mp::Role::None);
}

// Once joined, the client gets the hero picker and Leave. Copy code is laid out only while there
// is an invite code, as clearing the code shows.
TEST_F(LobbyScreen, AWelcomedClientSeesHeroCopyAndLeave) {
    game.lobby.role = mp::Role::Client;
    game.lobby.joined = true;
    game.lobby.inviteCode = "VRIX-ABC-DEFG";
    show(GameState::Lobby);
    EXPECT_EQ(ids(), (std::vector<int>{1, 6, 100}));
    expectBoxes(game.menuButtons, {{1, 540, 200, 380, 40}, {6, 340, 174, 140, 32}, {100, 40, 480, 180, 42}});
    EXPECT_EQ(button(6)->label, "Copy code");
    EXPECT_EQ(button(100)->label, "Leave lobby");
    game.lobby.inviteCode.clear();
    EXPECT_EQ(ids(), (std::vector<int>{1, 100}));
}

// Members are the host at 0, a bot at 1 (hero 5, level 2), a person at 2 and a bot at 3, so only 1
// and 3 get bot rows. Ids 20, 21 and 22 are the add-bot button and its hero and level pickers. A
// hero choice of -1 shows as Random and a level of 1 as Normal, while addBot levels 2 and 0 read
// as Hard and Easy.
TEST_F(LobbyScreen, AnIdleBattleHostWithBots) {
    hostWithoutSockets(MatchMode::Battle);
    game.lobby.mapIndex = 2;
    ASSERT_TRUE(game.lobby.addBot(5, 2));
    addPerson(7, "Cy");
    ASSERT_TRUE(game.lobby.addBot(40, 0));  // a hero index past the table reads as the last hero
    show(GameState::Lobby);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 201, 301, 401, 203, 303, 403, 20, 21, 22, 5, 6, 100}));
    expectBoxes(game.menuButtons, {{1, 540, 200, 380, 40},
                                   {2, 540, 248, 380, 40},
                                   {3, 540, 296, 380, 40},
                                   {201, 236, 246, 130, 32},
                                   {301, 372, 246, 84, 32},
                                   {401, 462, 246, 30, 32},
                                   {203, 236, 322, 130, 32},
                                   {303, 372, 322, 84, 32},
                                   {403, 462, 322, 30, 32},
                                   {20, 540, 344, 118, 40},
                                   {21, 664, 344, 160, 40},
                                   {22, 830, 344, 90, 40},
                                   {5, 720, 412, 200, 50},
                                   {6, 340, 174, 140, 32},
                                   {100, 40, 480, 180, 42}});
    EXPECT_EQ(button(2)->label, "Mode:   <  Battle  >");
    EXPECT_EQ(button(3)->label, "<  Ember Pit  >");
    EXPECT_EQ(button(201)->label, "<  " + heroInfo(5).name + "  >");
    EXPECT_EQ(button(203)->label, "<  " + heroInfo(17).name + "  >");
    EXPECT_EQ(button(301)->label, "Hard");
    EXPECT_EQ(button(303)->label, "Easy");
    EXPECT_EQ(button(401)->label, "X");
    EXPECT_EQ(button(21)->label, "<  Random  >");
    EXPECT_EQ(button(22)->label, "Normal");
    EXPECT_EQ(button(5)->label, "Start!");
    for (const MenuButton& b : game.menuButtons) EXPECT_TRUE(b.enabled) << b.id;

    game.botHeroChoice = 2;
    EXPECT_EQ(button(21)->label, "<  " + heroInfo(2).name + "  >");

    // Six members: no row to add another.
    ASSERT_TRUE(game.lobby.addBot(1, 1));
    ASSERT_TRUE(game.lobby.addBot(1, 1));
    EXPECT_EQ(ids(),
              (std::vector<int>{1, 2, 3, 201, 301, 401, 203, 303, 403, 204, 304, 404, 205, 305, 405, 5, 6, 100}));
}

// While a match runs, the host's mode, map and Start are disabled and Start reads as in progress.
// The bot rows and add-bot controls are not laid out at all, while hero, Copy code and Leave stay
// usable.
TEST_F(LobbyScreen, ARunningMatchLocksTheHostsSettings) {
    hostWithoutSockets(MatchMode::Battle);
    ASSERT_TRUE(game.lobby.addBot(5, 1));
    game.lobby.running = true;
    show(GameState::Lobby);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 5, 6, 100}));
    EXPECT_EQ(button(5)->label, "Match going on...");
    for (const int id : {2, 3, 5}) EXPECT_FALSE(button(id)->enabled) << id;
    for (const int id : {1, 6, 100}) EXPECT_TRUE(button(id)->enabled) << id;

    // Left and right on a locked picker still click but change nothing.
    stepPicker(2, +1);
    EXPECT_EQ(game.lobby.mode, MatchMode::Battle);
    EXPECT_EQ(sounds.countOf(SoundId::Click), 1);
}

// Together mode adds start-region picker 4 below the map. Regions run from 0 to 5 and wrap, and
// the map label numbers chapters from 1, so mapIndex 3 reads as Chapter 4.
TEST_F(LobbyScreen, ATogetherHostPicksTheStartRegion) {
    hostWithoutSockets(MatchMode::Together);
    game.lobby.mapIndex = 3;
    game.lobby.region = 5;
    show(GameState::Lobby);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4, 5, 6, 100}));
    expectBoxes({*button(4)}, {{4, 540, 344, 380, 40}});
    EXPECT_EQ(button(3)->label, "<  Chapter 4: " + chapterTable()[3].title + "  >");
    EXPECT_EQ(button(4)->label, "Start in:  <  The boss's region  >");
    stepPicker(4, +1);
    EXPECT_EQ(game.lobby.region, 0);
    stepPicker(4, -1);
    EXPECT_EQ(game.lobby.region, 5);
}

// Changing the mode sets map and region back to 0, since map counts differ between modes. Right
// from Together gives Race, and two steps left from Race pass Together and land on AttackRace.
TEST_F(LobbyScreen, AModeChangeResetsMapAndRegion) {
    hostWithoutSockets(MatchMode::Together);
    game.lobby.mapIndex = 7;
    game.lobby.region = 3;
    show(GameState::Lobby);
    stepPicker(2, +1);
    EXPECT_EQ(game.lobby.mode, MatchMode::Race);
    EXPECT_EQ(game.lobby.mapIndex, 0);
    EXPECT_EQ(game.lobby.region, 0);
    stepPicker(2, -1);
    stepPicker(2, -1);
    EXPECT_EQ(game.lobby.mode, MatchMode::AttackRace);
}

// In the practice lobby the mode picker keeps Battle, but a step still resets the map from 2 to 0.
// Confirming the picker does not change the mode either.
TEST_F(LobbyScreen, ThePracticeLobbyStaysBattle) {
    ASSERT_TRUE(game.lobby.startPractice("Ann", 0));
    game.lobby.mapIndex = 2;
    show(GameState::Lobby);
    stepPicker(2, +1);
    EXPECT_EQ(game.lobby.mode, MatchMode::Battle);
    EXPECT_EQ(game.lobby.mapIndex, 0);
    choose(2);
    EXPECT_EQ(game.lobby.mode, MatchMode::Battle);
}

// Together has 20 maps and each other mode has 4. Stepping right walks up and wraps to 0, stepping
// left from 0 gives the last map, and confirming from the last map wraps again. For Battle the
// seen maps are 1, 2, 3, 0, then 3, then 0.
TEST_F(LobbyScreen, MapPickersRunThroughTheirMaps) {
    struct Case {
        MatchMode mode;
        int maps;
    };
    for (const Case c : {Case{MatchMode::Together, 20}, Case{MatchMode::Battle, 4}, Case{MatchMode::Race, 4},
                         Case{MatchMode::AttackRace, 4}}) {
        SCOPED_TRACE(mp::modeName(c.mode));
        hostWithoutSockets(c.mode);
        game.lobby.mapIndex = 0;
        show(GameState::Lobby);
        std::vector<int> seen;
        for (int i = 0; i < c.maps; ++i) {
            stepPicker(3, +1);
            seen.push_back(game.lobby.mapIndex);
        }
        std::vector<int> expected;
        for (int i = 1; i <= c.maps; ++i) expected.push_back(i % c.maps);
        EXPECT_EQ(seen, expected);
        stepPicker(3, -1);
        EXPECT_EQ(game.lobby.mapIndex, c.maps - 1);
        // Choosing the picker steps it forward.
        choose(3);
        EXPECT_EQ(game.lobby.mapIndex, 0);
    }
}

// The new-bot hero choice starts at -1 (Random). Nineteen steps right give 0 to 17 and then -1
// again, and left from -1 gives 17. The level choice starts at 1, takes values 0 to 2 and wraps
// both ways.
TEST_F(LobbyScreen, TheNewBotPickersCycle) {
    hostWithoutSockets(MatchMode::Battle);
    show(GameState::Lobby);
    std::vector<int> seen;
    for (int i = 0; i < 19; ++i) {
        stepPicker(21, +1);
        seen.push_back(game.botHeroChoice);
    }
    std::vector<int> expected;
    for (int hero = 0; hero < 18; ++hero) expected.push_back(hero);
    expected.push_back(-1);
    EXPECT_EQ(seen, expected);
    stepPicker(21, -1);
    EXPECT_EQ(game.botHeroChoice, 17);

    stepPicker(22, +1);
    EXPECT_EQ(game.botLevelChoice, 2);
    stepPicker(22, +1);
    EXPECT_EQ(game.botLevelChoice, 0);
    stepPicker(22, -1);
    EXPECT_EQ(game.botLevelChoice, 2);
}

// After startPractice, three presses of add-bot leave four members, so the bots at indices 1 to 3
// are Bot 1 to Bot 3. With a Random choice the heroes come from the lobby's generator, and the
// fixed 15, 0, 6 assume it yields the same sequence on every run. The level comes from
// botLevelChoice, still 1.
TEST_F(LobbyScreen, RandomBotHeroesComeFromTheBotGenerator) {
    ASSERT_TRUE(game.lobby.startPractice("Ann", 0));
    show(GameState::Lobby);
    for (int i = 0; i < 3; ++i) choose(20);
    ASSERT_EQ(game.lobby.members.size(), 4u);
    std::vector<int> heroes;
    std::vector<std::string> names;
    for (std::size_t i = 1; i < 4; ++i) {
        heroes.push_back(game.lobby.members[i].hero);
        names.push_back(game.lobby.members[i].name);
        EXPECT_EQ(game.lobby.members[i].botLevel, 1);
    }
    EXPECT_EQ(heroes, (std::vector<int>{15, 0, 6}));
    EXPECT_EQ(names, (std::vector<std::string>{"Bot 1", "Bot 2", "Bot 3"}));

    // A chosen hero and level are taken as they are.
    game.botHeroChoice = 9;
    game.botLevelChoice = 0;
    sounds.clear();
    game.addBotFromMenu();
    EXPECT_EQ(game.lobby.members.back().hero, 9);
    EXPECT_EQ(game.lobby.members.back().botLevel, 0);
    EXPECT_EQ(sounds.countOf(SoundId::Click), 1);

    // Six members: refused.
    game.addBotFromMenu();
    sounds.clear();
    game.addBotFromMenu();
    EXPECT_EQ(game.lobby.members.size(), 6u);
    EXPECT_EQ(sounds.countOf(SoundId::Denied), 1);
}

// Members are the host at 0, a person at 1 and a bot at 2 with hero 17 and level 2. Stepping 202
// wraps the hero to 0 without touching the level, and stepping 302 wraps the level from 2 to 0
// without touching the hero.
TEST_F(LobbyScreen, BotRowPickers) {
    hostWithoutSockets(MatchMode::Battle);
    addPerson(4, "Cy");
    ASSERT_TRUE(game.lobby.addBot(17, 2));
    show(GameState::Lobby);
    stepPicker(202, +1);
    EXPECT_EQ(game.lobby.members[2].hero, 0);
    EXPECT_EQ(game.lobby.members[2].botLevel, 2);
    stepPicker(302, +1);
    EXPECT_EQ(game.lobby.members[2].botLevel, 0);
    EXPECT_EQ(game.lobby.members[2].hero, 0);
    sounds.clear();
    choose(202);  // the choice clicks, then the picker clicks again
    EXPECT_EQ(game.lobby.members[2].hero, 1);
    EXPECT_EQ(sounds.countOf(SoundId::Click), 2);

    // A row that holds a person or nobody changes nothing but still clicks.
    sounds.clear();
    // 201 is the person's row, and 399 points at member 99, which does not exist.
    activate(201);
    activate(399);
    EXPECT_EQ(game.lobby.members[1].hero, 0);
    EXPECT_EQ(sounds.countOf(SoundId::Click), 2);
}

// Removing member 2 drops Bot 2 without renaming the other bots, then sets the highlight to the
// first button.
TEST_F(LobbyScreen, RemovingABotErasesItAndResetsTheHighlight) {
    hostWithoutSockets(MatchMode::Battle);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.lobby.addBot(i, 1));
    show(GameState::Lobby);
    choose(402);
    std::vector<std::string> names;
    for (const mp::Member& member : game.lobby.members) names.push_back(member.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bot 1", "Bot 3"}));
    EXPECT_EQ(game.menuSelection, 0);
    EXPECT_EQ(sounds.countOf(SoundId::Click), 2);

    // Left and right do nothing on a remove button.
    stepPicker(401, +1);
    EXPECT_EQ(game.lobby.members.size(), 3u);

    // Nobody in the row: nothing, not even a sound; a person's row: nothing either.
    sounds.clear();
    game.menuSelection = 2;
    activate(405);
    activate(400);
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(game.menuSelection, 2);

    // A client removes nothing but the highlight still goes back.
    game.lobby.role = mp::Role::Client;
    activate(401);
    EXPECT_EQ(game.lobby.members.size(), 3u);
    EXPECT_EQ(game.menuSelection, 0);
    EXPECT_EQ(sounds.countOf(SoundId::Click), 1);
}

// Copy code writes the invitation text with the lobby code to the fake clipboard and adds a match
// note confirming it.
TEST_F(LobbyScreen, CopyCodePutsTheInvitationOnTheClipboard) {
    hostWithoutSockets(MatchMode::Battle);
    show(GameState::Lobby);
    choose(6);
    EXPECT_EQ(clipboard.contents, "Join my ZiroDarezaduza lobby! Open Multiplayer and type the code: VRIX-ABC-DEFG");
    ASSERT_FALSE(game.matchNotes.empty());
    EXPECT_EQ(game.matchNotes.back().text, "Code copied!");
}

// On the lobby screen the hero picker updates the host's member entry as well as playerHero: 17
// steps right to 0, and confirming steps once more to 1.
TEST_F(LobbyScreen, TheHeroPickerTellsTheLobby) {
    hostWithoutSockets(MatchMode::Battle);
    show(GameState::Lobby);
    game.playerHero = 17;
    stepPicker(1, +1);
    EXPECT_EQ(game.playerHero, 0);
    EXPECT_EQ(game.lobby.members[0].hero, 0);
    choose(1);
    EXPECT_EQ(game.lobby.members[0].hero, 1);
}

using ResultsScreen = MultiplayerMenuFixture;

// A joined client gets only Back to the lobby, while a host also gets Play again, which sets the
// match running. With no role, button 0 goes to the multiplayer menu instead of a lobby.
TEST_F(ResultsScreen, ButtonsAndWhereTheyLead) {
    game.lobby.role = mp::Role::Client;
    game.lobby.joined = true;
    show(GameState::MatchResults);
    EXPECT_EQ(ids(), (std::vector<int>{0}));
    EXPECT_EQ(button(0)->label, "Back to the lobby");
    choose(0);
    EXPECT_EQ(game.gameState, GameState::Lobby);

    hostWithoutSockets(MatchMode::Battle);
    show(GameState::MatchResults);
    EXPECT_EQ(ids(), (std::vector<int>{0, 1}));
    expectBoxes(game.menuButtons, {{0, 250, 470, 220, 44}, {1, 490, 470, 220, 44}});
    EXPECT_EQ(button(1)->label, "Play again");
    choose(1);
    EXPECT_TRUE(game.lobby.running);

    game.lobby.running = false;
    game.lobby.role = mp::Role::None;
    show(GameState::MatchResults);
    choose(0);
    EXPECT_EQ(game.gameState, GameState::MultiplayerMenu);
}

// Together maps are named by chapter, with the index clamped to the chapter table, so 99 reads as
// Chapter 20 and -3 as Chapter 1. Start regions 0 and 5 have names, and the ones between read as
// Region n. A bot's label adds its difficulty, shown as Easy below 0 and Hard above 2, while a
// person's label is the bare name.
TEST(LobbyLabels, MapRegionMemberAndDifficultyNames) {
    struct MapCase {
        MatchMode mode;
        int index;
        std::string name;
    };
    for (const MapCase& c : std::vector<MapCase>{{MatchMode::Battle, -1, "Meadow Ring"},
                                                 {MatchMode::Battle, 1, "Clockwork Crown"},
                                                 {MatchMode::Battle, 9, "Frost Rink"},
                                                 {MatchMode::Race, 7, "Frostfall Slide"},
                                                 {MatchMode::AttackRace, 1, "Reef Run"},
                                                 {MatchMode::Race, 2, "Citadel Climb"},
                                                 {MatchMode::Together, 0, "Chapter 1: " + chapterTable()[0].title},
                                                 {MatchMode::Together, 19, "Chapter 20: " + chapterTable()[19].title},
                                                 {MatchMode::Together, 99, "Chapter 20: " + chapterTable()[19].title},
                                                 {MatchMode::Together, -3, "Chapter 1: " + chapterTable()[0].title}})
        EXPECT_EQ(mp::mapNameFor(c.mode, c.index), c.name) << int(c.mode) << " " << c.index;

    EXPECT_EQ(mp::startRegionName(0), "The Crossroads");
    EXPECT_EQ(mp::startRegionName(3), "Region 3");
    EXPECT_EQ(mp::startRegionName(5), "The boss's region");

    mp::Member member;
    member.name = "Bot 2";
    EXPECT_EQ(mp::memberLabel(member), "Bot 2");
    member.bot = true;
    member.botLevel = -4;
    EXPECT_EQ(mp::memberLabel(member), "Bot 2 (Easy)");
    member.botLevel = 1;
    EXPECT_EQ(mp::memberLabel(member), "Bot 2 (Normal)");
    member.botLevel = 9;
    EXPECT_EQ(mp::memberLabel(member), "Bot 2 (Hard)");

    EXPECT_EQ(mp::difficultyColour(-1), sf::Color(90, 200, 100));
    EXPECT_EQ(mp::difficultyColour(1), sf::Color(220, 170, 40));
    EXPECT_EQ(mp::difficultyColour(2), sf::Color(220, 70, 70));
}

}  // namespace
