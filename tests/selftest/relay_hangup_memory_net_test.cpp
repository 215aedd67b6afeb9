// The "mp" test run's host whose relay hangs up right after the handshake: the run falls
// back to the multiplayer home screen, where nothing paces its frames, and waits there.
// Every frame is still finished before the next, so the GL driver holds no backlog of them.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include "app/zirodarezaduza.h"
#include "multiplayer/relay_frames.h"
#include "tests/render/gl_test_display.h"
#include "tests/support/net/fake_broker.h"
#include "tests/support/net/raw_mqtt.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_data_folder.h"

namespace {

constexpr int kHeldFrames = 20 * 60;
// The whole process, game and test: a host stays within 400 MB however long it waits.
constexpr long kPeakLimitKb = 400 * 1024L;
// Finished frames leave nothing behind; one left in the driver's queue holds a few hundred KB.
constexpr long kHeldGrowthLimitKb = 32 * 1024L;

// The process's highest resident memory so far.
long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class RelayHangUpMemory : public ::testing::Test {
protected:
    void SetUp() override {
        if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
        ASSERT_TRUE(broker.listening());
        ASSERT_TRUE(game.initGame());
    }

    // Frames of the run, the broker served between them, until done() holds (at most 10 s).
    bool runUntil(const std::function<bool()>& done) {
        return nettest::pumpUntil(
            [this] {
                game.frameStep();
                broker.service();
            },
            [&] { return !game.running || done(); }, 10.0) &&
               game.running;
    }

    TempDataFolder folder;
    nettest::FakeBroker broker;
    const std::string brokerAddress = "127.0.0.1:" + std::to_string(broker.port());
    ScopedEnv brokers{"ZD_RELAY_BROKERS", brokerAddress + "," + brokerAddress};
    ScopedEnv local{"ZD_LOCAL_ADDRESS", "127.0.0.1"};
    ScopedEnv out{"VAVEZE_OUT", folder.root() + "/out"};
    ScopedEnv role{"VAVEZE_MP", "host"};
    ScopedEnv global{"VAVEZE_GLOBAL", "1"};
    ScopedEnv antialias{"ZD_TEST_AA", "0"};
    ZiroDarezaduza game{"mp"};
};

TEST_F(RelayHangUpMemory, TheHomeScreenAfterALostRelayKeepsItsFramesFinished) {
    ASSERT_TRUE(runUntil([&] {
        return game.lobby.role == mp::Role::Host &&
               broker.heard().find(mp::relayTopic(game.lobby.roomId, "host")) != std::string::npos;
    })) << "the host never subscribed: " << game.lobby.error;
    ASSERT_TRUE(broker.reply(rawmqtt::connAck(0) + rawmqtt::subAck({0})));
    ASSERT_TRUE(runUntil([&] { return !game.lobby.inviteCode.empty(); }));
    broker.hangUp();
    ASSERT_TRUE(runUntil([&] { return game.gameState == GameState::MultiplayerMenu; }));
    ASSERT_EQ(game.lobby.role, mp::Role::None);

    const long peakOnArrival = peakResidentKb();
    for (int frame = 0; frame < kHeldFrames && game.running; ++frame) game.frameStep();
    EXPECT_TRUE(game.running) << "the run ended on the home screen";
    EXPECT_EQ(game.gameState, GameState::MultiplayerMenu);
    const long peak = peakResidentKb();
    EXPECT_LE(peak, kPeakLimitKb) << "peak " << peak / 1024 << " MB";
    EXPECT_LE(peak - peakOnArrival, kHeldGrowthLimitKb)
        << "20 s on the home screen raised the peak from " << peakOnArrival / 1024 << " MB to " << peak / 1024 << " MB";
}

}  // namespace
