#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "app/zirodarezaduza.h"
#include "audio/sound_log.h"
#include "tests/support/temp_data_folder.h"

// A headless game object in test mode, its log in a temporary folder and its sounds
// recorded, run frame by frame at the fixed test step as the frame loop runs a match.
class MatchFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    MatchFixture() {
        game.testMode = true;
        game.testLog.open(folder.root() + "/log.txt");
        game.soundLog = &sounds;
    }

    void frame(const InputState& first = {}) {
        game.updateMultiplayer(kStep);
        game.input = first;
        if (game.gameState == GameState::Playing) game.updatePlaying(kStep);
    }
    void frames(int count, const InputState& first = {}) {
        for (int i = 0; i < count; ++i) frame(first);
    }

    std::string log() const {
        std::ifstream in(folder.root() + "/log.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool logHas(const std::string& line) const { return log().find(line) != std::string::npos; }

    PlayerState& hero() { return game.players[0].state; }

    // An offline practice lobby of the host and `bots` Battle bots, its match started.
    void startPractice(MatchMode mode, int bots, int map = 0) {
        game.lobby.startPractice("Host", 1);
        game.lobby.setMatchSettings(std::uint8_t(MatchMode::Battle), map, 0);
        for (int i = 0; i < bots; ++i) ASSERT_TRUE(game.lobby.addBot(2, 1));
        game.lobby.setMatchSettings(std::uint8_t(mode), map, 0);
        game.lobby.startMatch();
        frame();
    }

    // A member another machine plays, as its last State left it.
    static mp::Member remote(int id, const Vec3& at, int matchNumber, std::uint16_t flags = 1) {
        mp::Member member;
        member.id = id;
        member.name = "P" + std::to_string(id);
        member.shownPos = at;
        member.receivedPos = at;
        member.matchNumber = matchNumber;
        member.statusFlags = flags;
        member.stateAge = 0.0f;
        return member;
    }

    // A running Battle match of the practice host, countdown over, the hero alone on
    // a flat floor at the origin.
    void startFlatBattle(MatchMode mode = MatchMode::Battle) {
        startPractice(mode, 0);
        game.matchCountdown = 0.0f;
        game.stateSendTimer = 0.0f;
        game.level = Level{};
        initLevel(game.level);
        addPlatform(game.level, {0.0f, 0.0f, 0.0f}, 30.0f, 30.0f, 0.0f, true, PlatformSolid);
        hero() = PlayerState{};
        game.heartTimers.clear();
        game.stage.orbPoints.clear();
        game.shieldTaken.clear();
        game.shieldTimers.clear();
    }

    mp::LobbyEvent hitFrom(int attacker, int damage, float dirX, float dirZ) const {
        mp::LobbyEvent hit;
        hit.kind = mp::LobbyEvent::Kind::HitTaken;
        hit.attackerId = attacker;
        hit.hitKind = 3;
        hit.damage = damage;
        hit.dirX = dirX;
        hit.dirZ = dirZ;
        return hit;
    }

    TempDataFolder folder;
    SoundLog sounds;
    ZiroDarezaduza game{""};
};
