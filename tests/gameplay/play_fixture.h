#pragma once

#include <gtest/gtest.h>

#include "app/zirodarezaduza.h"
#include "tests/support/temp_data_folder.h"

// A game object driven by the gameplay step at the fixed test frame, with scripted input.
class PlayFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void frame(const InputState& first = {}, const InputState& second = {}) {
        game.input = first;
        game.player2Input = second;
        game.updatePlaying(kStep);
    }

    void frames(int count, const InputState& first = {}) {
        for (int i = 0; i < count; ++i) frame(first);
    }

    PlayerState& hero(int player = 0) { return game.players[std::size_t(player)].state; }

    // A level of one round floor of radius 20 at height 0, the hero standing in its middle.
    // It has no Lost Page to pick up.
    void useFlatLevel() {
        game.level = Level{};
        initLevel(game.level);
        game.level.lostPageFound = 1;
        addPlatform(game.level, {0.0f, 0.0f, 0.0f}, 20.0f, 20.0f, 0.0f, true, PlatformSolid);
        game.gameState = GameState::Playing;
        game.players[0].state = PlayerState{};
        game.makePlayerCurrent(0);
        frame();
    }

    static InputState held(bool InputState::*key) {
        InputState input;
        input.*key = true;
        return input;
    }

    static InputState jumpPress() {
        InputState input;
        input.jumpPressed = true;
        input.jumpHeld = true;
        return input;
    }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
};
