#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/zirodarezaduza.h"
#include "tests/support/temp_data_folder.h"

// The "bot" scenario's input driver and the real gameplay step at the fixed test frame,
// without drawing, on hand-made levels or chapter levels; the test log goes to a file.
class AutopilotFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    AutopilotFixture() {
        game.testName = "bot";
        game.testLog.open(logPath());
    }

    // One test-mode frame: input driver, gameplay step, hand-back to the first player.
    void frame() {
        game.input = InputState{};
        game.player2Input = InputState{};
        game.feedTestInput(kStep);
        lastInput = game.input;
        game.updatePlaying(kStep);
        game.handBackToFirstPlayer();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }

    // A fresh hand-made level; platforms are added with roundPlatform.
    void newLevel() {
        initLevel(game.level);
        game.gameState = GameState::Playing;
        game.players[0] = Player{};
        game.makePlayerCurrent(0);
        game.routeTarget = 1;
        game.noDamage = true;
    }

    int roundPlatform(const Vec3& pos, float radius, int kind = PlatformSolid) {
        return addPlatform(game.level, pos, radius, radius, 0.0f, true, kind);
    }

    // The hero stands on the platform's top at an offset from its centre; that is also the
    // respawn point.
    void standOn(int platform, const Vec3& offset = {}) {
        const Platform& p = game.level.platforms[std::size_t(platform)];
        hero().pos = p.pos + offset;
        hero().pos.y = p.pos.y;
        hero().vel = {};
        hero().onGround = true;
        hero().platform = platform;
        hero().lastPlatform = platform;
        game.respawnPoint = hero().pos;
    }

    PlayerState& hero() { return game.players[0].state; }

    std::string logPath() const { return folder.root() + "/log.txt"; }
    std::string logText() const {
        std::ifstream log(logPath());
        return std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
    InputState lastInput;  // what the driver wrote in the last frame
};
