/*
 * Tests the harness plumbing that every scenario shares. This covers reading test settings from
 * the environment, formatting logged numbers, writing log lines, matching scenario names exactly,
 * the step clock and its 1800 s time-out, and handing input and camera to the first player. Each
 * game gets a temporary data folder. The write-failure test makes a once-open log stop accepting
 * writes. On Windows it uses a named pipe whose reading end the test closes; elsewhere it uses a
 * full-disk helper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "app/zirodarezaduza.h"
#include "selftest/log_format.h"
#include "selftest/test_env.h"
#include "tests/support/full_disk.h"
#include "tests/support/scoped_env.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/temp_data_folder.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace {

TEST(TestEnvironment, IntegersFromLeadingDigits) {
    struct Case {
        const char* text;
        int expected;
    };
    // Leading spaces and one sign are accepted and reading stops at the first non-digit; text with
    // no leading digits, including "", gives 0.
    const Case cases[] = {{"3abc", 3}, {"x3", 0}, {"  42", 42}, {"-7", -7}, {"+5", 5}, {"12,13", 12}, {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(parseLeadingInt(c.text), c.expected) << "text: '" << c.text << "'";
}

TEST(TestEnvironment, ReadsEveryTimeWithDefaultsAndExactFlags) {
    const ScopedEnv probe("ZD_TEST_PROBE", ScopedEnv::Unset{});
    EXPECT_EQ(testEnvInt("ZD_TEST_PROBE", 20), 20);
    EXPECT_EQ(testEnvText("ZD_TEST_PROBE", "host"), "host");
    EXPECT_FALSE(testEnvFlag("ZD_TEST_PROBE"));
    setEnvironmentValue("ZD_TEST_PROBE", "7");
    EXPECT_EQ(testEnvInt("ZD_TEST_PROBE", 20), 7);
    setEnvironmentValue("ZD_TEST_PROBE", "abc");
    // A set but non-numeric value gives 0, not the default.
    EXPECT_EQ(testEnvInt("ZD_TEST_PROBE", 20), 0);
    // Only the exact text "1" turns a flag on.
    for (const char* notOn : {"11", "true", " 1", "1 ", "0", "yes"}) {
        setEnvironmentValue("ZD_TEST_PROBE", notOn);
        EXPECT_FALSE(testEnvFlag("ZD_TEST_PROBE")) << notOn;
    }
    setEnvironmentValue("ZD_TEST_PROBE", "1");
    EXPECT_TRUE(testEnvFlag("ZD_TEST_PROBE"));
}

TEST(TestLog, NumbersUseStreamDefaults) {
    // Default stream formatting keeps 6 significant digits: 1000000 and 0.00001 switch to exponent
    // form, 0.0001 does not. logFixed always prints six decimals.
    EXPECT_EQ(logNumber(1000000.0f), "1e+06");
    EXPECT_EQ(logNumber(0.5f), "0.5");
    EXPECT_EQ(logNumber(3.0f), "3");
    EXPECT_EQ(logNumber(12.25f), "12.25");
    EXPECT_EQ(logNumber(0.0001f), "0.0001");
    EXPECT_EQ(logNumber(0.00001f), "1e-05");
    EXPECT_EQ(logNumber(true), "1");
    EXPECT_EQ(logFixed(1.5), "1.500000");
}

class HarnessTest : public ::testing::Test {
protected:
    TempDataFolder folder;
};

TEST_F(HarnessTest, LogLineOutsideTestModeWritesNothing) {
    ZiroDarezaduza game("");
    // An empty name is not test mode, so logLine leaves the log unopened.
    game.logLine("nothing");
    EXPECT_FALSE(game.testLog.is_open());
}

#ifdef _WIN32
// A file whose writes start to fail once it is open, the way they do on a full disk: the writing
// end of a named pipe, whose reading end closes on demand.
class ReaderThatGoes {
public:
    // The pipe name is made unique per process; it has one instance and receives only, with a 64
    // KiB input buffer.
    ReaderThatGoes()
        : name_("\\\\.\\pipe\\zd-log-" + std::to_string(GetCurrentProcessId())),
          reader_(CreateNamedPipeA(name_.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 1 << 16, 0,
                                   nullptr)) {}
    ~ReaderThatGoes() { go(); }
    ReaderThatGoes(const ReaderThatGoes&) = delete;
    ReaderThatGoes& operator=(const ReaderThatGoes&) = delete;

    const std::string& name() const { return name_; }
    void go() {
        // go resets the handle after closing it, so the destructor's call does nothing once the
        // test has called go.
        if (reader_ != INVALID_HANDLE_VALUE) CloseHandle(reader_);
        reader_ = INVALID_HANDLE_VALUE;
    }

private:
    std::string name_;
    HANDLE reader_;
};
#endif

// A log that cannot be written any more (Linux: a full disk; Windows: a pipe whose reader has
// gone): the run goes on, says which file failed, and is marked failed.
TEST_F(HarnessTest, ALogLineThatCannotBeWrittenFailsTheRun) {
    ZiroDarezaduza game("dump");
    game.outDir = folder.root();
#ifdef _WIN32
    ReaderThatGoes reader;
    game.testLog.open(reader.name(), std::ios::out | std::ios::binary);
#else
    game.testLog.open(folder.root() + "/log.txt");
#endif
    ASSERT_TRUE(game.testLog.is_open());
    game.logLine("first");
    EXPECT_FALSE(game.testOutputFailed);
    StderrCapture stderrText;
    {
#ifdef _WIN32
        reader.go();
#else
        FullDisk full(6);
#endif
        game.logLine("second");
        game.logLine("third");
    }
    const std::string said = stderrText.text();
    // The message names outDir's log.txt even on Windows, where the stream was opened on the pipe.
    const std::string saying = "ZiroDarezaduza: could not write " + folder.root() + "/log.txt: ";
    EXPECT_TRUE(isWriteFailureLine(said, saying)) << said;
    EXPECT_TRUE(game.testOutputFailed);
    // The failure is recorded and reported, but the run itself keeps going.
    EXPECT_TRUE(game.running);
}

TEST_F(HarnessTest, NamesAreExact) {
    // Matching is case-sensitive and untrimmed, so each of these is an unknown scenario.
    for (const char* name : {"nosuch", "DUMP", "dump ", "Spice"}) {
        ZiroDarezaduza game(name);
        game.runTestStep(0.0f);
        EXPECT_FALSE(game.running) << name;
        EXPECT_EQ(game.exitCode, ExitUnknownScenario) << name;
    }
}

TEST_F(HarnessTest, StepsAndTheirClock) {
    ZiroDarezaduza game("dump");
    game.stepClock = 3.0f;
    // setStep keeps the clock running; startStep also resets it to 0.
    game.setStep(4);
    EXPECT_EQ(game.testStep, 4u);
    EXPECT_EQ(game.stepClock, 3.0f);
    game.startStep(5);
    EXPECT_EQ(game.testStep, 5u);
    EXPECT_EQ(game.stepClock, 0.0f);
}

TEST_F(HarnessTest, TimeoutEndsTheRunWithItsLineAndCode) {
    ZiroDarezaduza game("dump");
    const std::string path = folder.root() + "/log.txt";
    game.testLog.open(path);
    // Exactly 1800 s is not yet a time-out; the clock must be strictly past it.
    game.stepClock = 1800.0f;
    game.checkTestTimeout();
    EXPECT_TRUE(game.running);
    // The clock of a run that never restarts it passes 1800 s in frame 107,854.
    float clock = 0.0f;
    int frames = 0;
    while (!(clock > 1800.0f)) {
        clock += 1.0f / 60.0f;
        ++frames;
    }
    // This is fewer than the 108,000 frames an exact sum would take, because rounding in the float
    // sum accumulates.
    EXPECT_EQ(frames, 107854);
    game.stepClock = clock;
    game.checkTestTimeout();
    EXPECT_FALSE(game.running);
    EXPECT_EQ(game.exitCode, ExitTestTimeout);
    std::ifstream log(path);
    std::string line;
    std::getline(log, line);
    EXPECT_EQ(line, "timeout");
}

TEST_F(HarnessTest, PlayingHandsInputAndCameraToTheFirstPlayer) {
    ZiroDarezaduza game("dump");
    game.input.jumpHeld = true;
    game.currentCamera.yaw = 1.25f;
    // Outside GameState::Playing, the hand-back leaves the first player's input as it was.
    game.handBackToFirstPlayer();
    EXPECT_FALSE(game.players[0].input.jumpHeld);
    game.gameState = GameState::Playing;
    game.handBackToFirstPlayer();
    EXPECT_TRUE(game.players[0].input.jumpHeld);
    EXPECT_EQ(game.players[0].camera.yaw, 1.25f);
}

}  // namespace
