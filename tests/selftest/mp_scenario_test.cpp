/*
 * Drives the multiplayer self-test scenario of ZiroDarezaduza one 1/60 s frame at a time, without
 * opening a socket. The free tests cover the mp_test_rules helpers: where the code file lives, how
 * its code is read, how match time is reckoned and when screenshots fall due. The MpScenario
 * fixture points the code file into a temporary folder, clears the role, mode and player
 * variables, and builds the game last. Each test then sets mpTestState by hand and asserts on the
 * state, the log lines and the code file after some steps. In these tests, state 2 is a host
 * waiting, 3 a joiner waiting for a code, 4 joined, 10 to 12 one match's start, play and results,
 * and 20 leaving.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <SFML/Network/IpAddress.hpp>

#include "app/zirodarezaduza.h"
#include "multiplayer/invite_code.h"
#include "platform/network_interfaces.h"
#include "selftest/mp_network_guard.h"
#include "selftest/mp_test_rules.h"
#include "tests/support/file_lines.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_data_folder.h"

namespace {

// One frame at 60 per second, so 121 * 60 steps are 121 seconds.
constexpr float kFrame = 1.0f / 60.0f;

TEST(MpTestRules, TheCodeFileIsNamedByTheEnvironmentElseBesideTheOutputFolder) {
    {
        const ScopedEnv unset("VAVEZE_CODEFILE", ScopedEnv::Unset{});
        // Unset, the code file sits in the output folder's parent, written with a literal "/.."
        // rather than normalised.
        EXPECT_EQ(mpCodeFilePath("/runs/out"), "/runs/out/../mpcode.txt");
    }
    const ScopedEnv path("VAVEZE_CODEFILE", "/runs/out/code.txt");
    EXPECT_EQ(mpCodeFilePath("/runs/out"), "/runs/out/code.txt");
}

TEST(MpTestRules, TheCodeIsTheTrimmedFirstLine) {
    const TempDataFolder folder;
    const std::string path = folder.root() + "/code.txt";
    EXPECT_EQ(readMpCode(path), "") << "no file yet";
    struct Case {
        std::string text;
        std::string code;
    };
    // Leading blanks and a trailing "\r" are trimmed, and later lines are ignored. A leading
    // newline therefore yields an empty code even when a code follows.
    const Case cases[] = {
        {"VRIX-ABC-DEFG", "VRIX-ABC-DEFG"},
        {" \tVRIX-ABC-DEFG \r\nVRIX-HJK-LMNP\n", "VRIX-ABC-DEFG"},
        {"\r\n\t ", ""},
        {"\nVRIX-ABC-DEFG", ""},  // only the first line counts
        {"", ""},
    };
    for (const Case& c : cases) {
        // Binary mode keeps "\r\n" as written, and trunc discards the previous case's text.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(readMpCode(path), c.code) << "'" << c.text << "'";
    }
}

TEST(MpTestRules, ShotsAreDueAtTwoNineTwentyFourAndFortyFiveSecondsOfMatchTime) {
    // The countdown counts as match time, except in Together, which has none.
    EXPECT_FLOAT_EQ(mpMatchTime(MatchMode::Battle, 0.0f, 3.5f), 0.0f);
    // The figures fit clock + 3.5 − countdown left, with a negative countdown counting as zero.
    // Race: 0 + 3.5 − 1.5 = 2.0. AttackRace: 5.5 + 3.5 − 0 = 9.0. Together returns the clock
    // alone.
    EXPECT_FLOAT_EQ(mpMatchTime(MatchMode::Race, 0.0f, 1.5f), 2.0f);
    EXPECT_FLOAT_EQ(mpMatchTime(MatchMode::AttackRace, 5.5f, -0.2f), 9.0f);
    EXPECT_FLOAT_EQ(mpMatchTime(MatchMode::Together, 5.5f, 3.5f), 5.5f);

    struct Case {
        int shot;
        float time;
        bool due;
    };
    // Shot n falls due once match time reaches its mark (2, 9, 24, 45). An index of 4 or more, or
    // a negative one, is never due.
    const Case cases[] = {{0, 1.99f, false}, {0, 2.0f, true}, {1, 8.9f, false}, {1, 9.0f, true},
                          {2, 24.0f, true},  {3, 44.9f, false}, {3, 45.0f, true}, {4, 999.0f, false},
                          {-1, 999.0f, false}};
    for (const Case& c : cases) EXPECT_EQ(mpMatchShotDue(c.shot, c.time), c.due) << c.shot << " at " << c.time;
}

// The scenario's states on a game object whose lobby never opens a socket: an offline
// practice lobby stands in for a host, and a code that is no invite code for a join.
class MpScenario : public ::testing::Test {
protected:
    // The log is opened and the output folder made before the first step, because the scenario
    // writes to both.
    MpScenario() {
        game.testLog.open(logPath());
        game.outDir = folder.root() + "/out";
        std::filesystem::create_directories(game.outDir);
    }

    // The scenario's step after drawing, as the frame step calls it.
    void step() {
        // Both clocks advance before runTestStep, so its timed waits see the frame already
        // elapsed.
        game.stepClock += kFrame;
        game.stateTime += kFrame;
        game.runTestStep(kFrame);
    }

    void steps(int count) {
        // Stops as soon as the scenario ends the game, so no step runs after running turns false.
        for (int i = 0; i < count && game.running; ++i) step();
    }

    // Each added bot is one more lobby member beside the host.
    void becomePracticeHost(int bots) {
        game.lobby.startPractice("Host", 0);
        for (int i = 0; i < bots; ++i) game.lobby.addBot(1, 1);
    }

    std::string logPath() const { return folder.root() + "/log.txt"; }
    std::string codePath() const { return folder.root() + "/code.txt"; }
    std::vector<std::string> logLines() const { return fileLines(logPath()); }
    // Reads the whole file in binary, so a stray line end would show in the comparison.
    static std::string fileText(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    TempDataFolder folder;
    // Members initialise in declaration order: folder exists before its root is used here, and
    // every variable is in place before game is built last.
    const ScopedEnv codeFile{"VAVEZE_CODEFILE", folder.root() + "/code.txt"};
    const ScopedEnv role{"VAVEZE_MP", ScopedEnv::Unset{}};
    const ScopedEnv modes{"VAVEZE_MODES", ScopedEnv::Unset{}};
    const ScopedEnv players{"VAVEZE_PLAYERS", ScopedEnv::Unset{}};
    ZiroDarezaduza game{"mp"};
};

TEST_F(MpScenario, TheRoleIsJoinOnlyForExactlyJoin) {
    const std::pair<const char*, const char*> cases[] = {
        {"join", "join"}, {"Join", "host"}, {"join ", "host"}, {"", "host"}, {"host", "host"}};
    for (const auto& [value, expected] : cases) {
        const ScopedEnv mp("VAVEZE_MP", value);
        EXPECT_EQ(game.testRole(), expected) << "'" << value << "'";
    }
}

TEST_F(MpScenario, OnLoopbackAddressesTheHostSetsUpAndDeletesAnOldCode) {
    // All three addresses are loopback, so the guard passes even on a machine with other
    // interfaces.
    const ScopedEnv brokers("ZD_RELAY_BROKERS", "127.0.0.1:1883,127.0.0.1:1883");
    const ScopedEnv discovery("ZD_DISCOVERY_TARGET", "127.0.0.1");
    const ScopedEnv local("ZD_LOCAL_ADDRESS", "127.0.0.1");
    const ScopedEnv hero("VAVEZE_HERO", "99");
    const ScopedEnv modesHere("VAVEZE_MODES", "race,,battle");
    const ScopedEnv name("VAVEZE_NAME", ScopedEnv::Unset{});
    // An old code is planted to show that setup deletes it.
    std::ofstream(codePath()) << "VRIX-OLD-CODE";
    step();
    EXPECT_TRUE(game.running);
    EXPECT_EQ(game.mpTestState, 1);
    EXPECT_EQ(game.gameState, GameState::MultiplayerMenu);
    // VAVEZE_HERO 99 is clamped to 17, as in the parameter tests.
    EXPECT_EQ(game.playerHero, 17);
    EXPECT_EQ(game.playerName, "Tester");
    EXPECT_EQ(game.mpModes, (std::vector<std::string>{"race", "", "battle"}));
    EXPECT_FALSE(std::filesystem::exists(codePath())) << "a code of an older run is never joined";
    EXPECT_TRUE(logLines().empty());
}

TEST_F(MpScenario, OffLoopbackItRefusesBeforeAnySocketOpens) {
    // On a loopback-only machine the guard would pass, so the refusal cannot be shown.
    if (onlyLoopbackInterfaces(networkInterfaceNames())) GTEST_SKIP() << "this machine has only its loopback";
    const ScopedEnv brokers("ZD_RELAY_BROKERS", "127.0.0.1:1883,127.0.0.1:1883");
    const ScopedEnv discovery("ZD_DISCOVERY_TARGET", ScopedEnv::Unset{});  // the real broadcast address
    const ScopedEnv local("ZD_LOCAL_ADDRESS", "127.0.0.1");
    step();
    EXPECT_FALSE(game.running);
    EXPECT_EQ(game.exitCode, ExitUnsafeNetwork);
    EXPECT_EQ(game.lobby.role, mp::Role::None);
    ASSERT_EQ(logLines().size(), 1u);
    // rfind at position 0 tests for a prefix; the rest of the line may carry details.
    EXPECT_EQ(logLines()[0].rfind("mp refused: its traffic could leave this machine", 0), 0u) << logLines()[0];
}

TEST_F(MpScenario, TheHostWritesItsCodeOnceAndWaitsForEveryone) {
    becomePracticeHost(0);
    // The code is set by hand, and state 2 starts the host's wait.
    game.lobby.inviteCode = "VRIX-ABC-DEFG";
    game.mpTestState = 2;
    steps(200);
    // Written as soon as a code exists, with no trailing newline.
    EXPECT_EQ(fileText(codePath()), "VRIX-ABC-DEFG") << "the code alone, no line end";
    // State stays 2 while only the host is a member.
    EXPECT_EQ(game.mpTestState, 2) << "one member is not everyone";

    std::filesystem::remove(codePath());
    // A second member ends the wait. Because the file was removed, its absence afterwards shows
    // the code is not rewritten.
    game.lobby.addBot(1, 1);
    step();
    EXPECT_FALSE(std::filesystem::exists(codePath())) << "written once";
    EXPECT_EQ(game.mpTestState, 10);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"hosting, code VRIX-ABC-DEFG (local)", "everyone's here: 2"}));
}

TEST_F(MpScenario, TheHostGivesUpAfterTwoMinutesAlone) {
    becomePracticeHost(0);
    game.mpTestState = 2;
    // 121 seconds, one past the two-minute limit.
    steps(121 * 60);
    EXPECT_FALSE(game.running);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"nobody joined"}));
}

TEST_F(MpScenario, TheJoinerJoinsWithTheTrimmedCodeAndEndsWhenItsLobbyIsGone) {
    const ScopedEnv join("VAVEZE_MP", "join");
    game.mpTestState = 3;
    steps(60);
    EXPECT_EQ(game.mpTestState, 3) << "no code yet";
    // Leading spaces and CRLF test trimming. The code is deliberately invalid, so no socket opens.
    std::ofstream(codePath(), std::ios::binary) << "  NOT-A-CODE\r\nsecond line";
    step();
    EXPECT_EQ(game.mpTestState, 4);
    EXPECT_EQ(game.codeEntry, "NOT-A-CODE");
    // State moves to 4 even though the join failed; the lost lobby is then noticed on a later step
    // and ends the run.
    EXPECT_EQ(game.lobby.role, mp::Role::None) << "joining stopped at the bad code";
    steps(200);
    EXPECT_FALSE(game.running);
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "joining with code NOT-A-CODE",
                              "the lobby is gone: That doesn't look like an invite code. It's like VRIX-ABC-DEFG."}));
}

TEST_F(MpScenario, TheJoinerGivesUpAfterTwoMinutesWithoutACode) {
    const ScopedEnv join("VAVEZE_MP", "join");
    // A file holding only a newline reads as an empty code, so the joiner keeps waiting until it
    // times out.
    std::ofstream(codePath()) << "\n";
    game.mpTestState = 3;
    steps(121 * 60);
    EXPECT_FALSE(game.running);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"no code to join"}));
}

TEST_F(MpScenario, AJoinerNeverFollowsACodeOffThisMachine) {
    if (onlyLoopbackInterfaces(networkInterfaceNames())) GTEST_SKIP() << "this machine has only its loopback";
    const ScopedEnv join("VAVEZE_MP", "join");
    // A 10.x address on a machine with other interfaces, so following the code would leave the
    // machine.
    std::ofstream(codePath()) << mp::makeInviteCode(sf::IpAddress(10, 1, 2, 3).toInteger(), 0, false);
    game.mpTestState = 3;
    steps(40);
    EXPECT_FALSE(game.running);
    EXPECT_EQ(game.exitCode, ExitUnsafeNetwork);
    EXPECT_EQ(game.lobby.role, mp::Role::None);
}

TEST_F(MpScenario, TheHostPlaysEveryListedModeThenLeaves) {
    const ScopedEnv modesHere("VAVEZE_MODES", "race,,battle");
    // Map 7 is clamped to 3, which shows in the log for race and battle. The empty mode word logs
    // map 0.
    const ScopedEnv map("VAVEZE_MAP", "7");
    becomePracticeHost(1);
    // Set directly because the state 1 setup that fills mpModes is skipped here.
    game.mpModes = {"race", "", "battle"};
    std::vector<MatchMode> started;
    for (int match = 0; match < 3; ++match) {
        game.mpTestState = 10;
        step();
        ASSERT_EQ(game.mpTestState, 11);
        started.push_back(game.lobby.mode);
        // The match's results screen, logged once.
        game.gameState = GameState::MatchResults;
        // Fakes a results screen already logged, so no results line joins the expected log.
        game.stateTime = 2.0f;
        game.resultsLogged = true;
        step();
        ASSERT_EQ(game.mpTestState, 12);
        // 230 frames are about 3.83 s, still short of the 4 s wait. The next loop allows up to 20
        // more frames, reaching about 4.17 s.
        steps(230);
        EXPECT_EQ(game.mpTestState, 12) << "4 s on the results";
        for (int i = 0; i < 20 && game.mpTestState == 12; ++i) step();
        EXPECT_EQ(game.mpTestState, 10);
    }
    EXPECT_EQ(started, (std::vector<MatchMode>{MatchMode::Race, MatchMode::Together, MatchMode::Battle}));
    // Once every listed mode has been played, the next step goes to state 20, which leaves the
    // lobby and ends the run.
    step();
    EXPECT_EQ(game.mpTestState, 20);
    steps(200);
    EXPECT_FALSE(game.running);
    EXPECT_EQ(game.lobby.role, mp::Role::None);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"starting race on map 3", "starting  on map 0",
                                                    "starting battle on map 3", "all done"}));
}

TEST_F(MpScenario, ATogetherMatchEndsAfterTwentyFiveSeconds) {
    becomePracticeHost(0);
    // Together has no countdown, so only matchClock decides when it stops.
    game.lobby.setMatchSettings(std::uint8_t(MatchMode::Together), 0, 0);
    game.lobby.startMatch();
    game.mpTestState = 11;
    game.inMatch = true;
    game.matchMode = MatchMode::Together;
    game.gameState = GameState::Playing;
    game.matchClock = 24.9f;
    // At 24.9 s the match still runs; at 25.1 s the scenario stops the lobby's match.
    step();
    EXPECT_TRUE(game.lobby.running);
    game.matchClock = 25.1f;
    step();
    EXPECT_FALSE(game.lobby.running);
}

TEST_F(MpScenario, AMatchRunningPast280SecondsIsStopped) {
    becomePracticeHost(1);
    game.lobby.startMatch();
    game.mpTestState = 11;
    game.gameState = GameState::Lobby;
    // 279 s of steps keep it running. Two more seconds pass 280 s, so it is stopped and logged
    // once.
    steps(279 * 60);
    EXPECT_TRUE(game.lobby.running);
    steps(2 * 60);
    EXPECT_FALSE(game.lobby.running);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"match took too long: stopping it"}));
}

TEST_F(MpScenario, EachMatchTakesFourTimedShotsCountdownIncluded) {
    // Joiner role and a practice lobby that stays open, so the run is not ended for a lost lobby.
    const ScopedEnv join("VAVEZE_MP", "join");
    game.lobby.startPractice("Host", 0);  // a lobby that stays open while the joiner watches
    game.mpTestState = 4;
    game.inMatch = true;
    game.gameState = GameState::Playing;
    game.matchMode = MatchMode::Battle;
    game.matchCountdown = 3.5f;
    std::vector<float> shotTimes;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        // Frames first use up the 3.5 s countdown and then advance matchClock, as a match would.
        // Frame times thus include the countdown, matching mpMatchTime.
        if (game.matchCountdown > 0.0f)
            game.matchCountdown -= kFrame;
        else
            game.matchClock += kFrame;
        const int before = game.matchShotIndex;
        step();
        // A change in matchShotIndex marks a shot taken; its time is the elapsed frame count.
        if (game.matchShotIndex != before) shotTimes.push_back(float(frame + 1) * kFrame);
    }
    ASSERT_EQ(shotTimes.size(), 4u);
    const float expected[] = {2.0f, 9.0f, 24.0f, 45.0f};
    // Allows 2.5 frames of slack for float accumulation and the frame order of checks.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(shotTimes[std::size_t(i)], expected[i], 2.5f * kFrame) << i;
}

TEST_F(MpScenario, EachResultsScreenIsLoggedOnceAfterItsFirstSecondAndAHalf) {
    const ScopedEnv join("VAVEZE_MP", "join");
    game.lobby.startPractice("Host", 0);
    // Copies the host as a second member, then edits both to give distinct results.
    game.lobby.members.push_back(game.lobby.members[0]);
    game.lobby.members[0].place = 2;
    game.lobby.members[0].timesKnockedOut = 3;
    game.lobby.members[1].id = 1;
    game.lobby.members[1].name = "Joiner";
    game.lobby.members[1].place = 1;
    game.lobby.members[1].knockOuts = 3;
    game.lobby.members[1].finishTime = 61.25f;
    game.mpTestState = 4;
    game.matchMode = MatchMode::Battle;
    game.matchShotIndex = 4;
    game.gameState = GameState::MatchResults;
    game.stateTime = 0.0f;
    // 89 frames are just under 1.5 s, so nothing is logged yet.
    steps(89);
    EXPECT_TRUE(logLines().empty()) << "not before 1.5 s";
    steps(600);
    // Format: "results (mode):", then for each member two spaces, the name, place, kos, falls, and
    // time with six decimals.
    const std::string line =
        "results (battle):  Host place 2 kos 0 falls 3 time 0.000000  Joiner place 1 kos 3 falls 0 time 61.250000";
    EXPECT_EQ(logLines(), (std::vector<std::string>{line}));
    EXPECT_EQ(game.matchShotIndex, 0) << "the next match shoots from its first shot again";

    // The next match's results screen gets a line of its own.
    game.inMatch = true;
    // One step in Playing followed by a fresh results screen counts as a new match, so a second
    // identical line is logged.
    game.gameState = GameState::Playing;
    step();
    game.inMatch = false;
    game.gameState = GameState::MatchResults;
    game.stateTime = 0.0f;
    steps(300);
    EXPECT_EQ(logLines(), (std::vector<std::string>{line, line}));
}

}  // namespace
