#pragma once

#include <initializer_list>

#include "tests/multiplayer/match_fixture.h"

// A practice Battle of the host and its bots, and small hand-made levels for the brain.
class BotFixture : public MatchFixture {
protected:
    // An offline practice lobby of the host and one bot per level (hero `hero`), its
    // Battle started on `map`: the countdown still runs.
    void startBotBattle(std::initializer_list<int> levels, int hero = 2, int map = 0) {
        game.lobby.startPractice("Host", 1);
        game.lobby.setMatchSettings(std::uint8_t(MatchMode::Battle), map, 0);
        for (int level : levels) ASSERT_TRUE(game.lobby.addBot(hero, level));
        game.lobby.startMatch();
        frame();
        ASSERT_EQ(game.bots.size(), levels.size());
    }

    // The countdown over, and the bots' own lobby entries too old to be anyone's target,
    // so that a brain sees only the host's player and what a test adds.
    void startBrainTest(std::initializer_list<int> levels) {
        startBotBattle(levels);
        game.matchCountdown = 0.0f;
        for (mp::Member& member : game.lobby.members)
            if (member.bot) member.stateAge = 99.0f;
    }

    // A BotHit event: the host routed a spin (kind 3) on the bot.
    mp::LobbyEvent hitOnBot(int target, int attacker, int damage, float dirX, float dirZ) const {
        mp::LobbyEvent hit = hitFrom(attacker, damage, dirX, dirZ);
        hit.kind = mp::LobbyEvent::Kind::BotHit;
        hit.targetId = target;
        return hit;
    }

    BattleBot& bot(std::size_t index) { return game.bots[index]; }
    PlayerState& botState(std::size_t index) { return game.bots[index].player.state; }

    // The level becomes nothing but these platforms (solid squares of half size `half`
    // in x and `depth` in z, tops at the given heights).
    void useLevel(std::initializer_list<std::pair<Vec3, Vec3>> squares) {
        game.level = Level{};
        initLevel(game.level);
        for (const auto& [centre, half] : squares)
            addPlatform(game.level, centre, half.x, half.z, 0.0f, false, PlatformSolid);
    }

    // A bot standing on the ground at the point, its camera looking along +z, due to think.
    static void standAt(BattleBot& bot, const Vec3& at) {
        bot.thinkTimer = 0.0f;
        bot.player.state = PlayerState{};
        bot.player.state.pos = at;
        bot.player.state.onGround = true;
        bot.player.camera.yaw = 0.0f;
    }

    // The brain once for the bot as updateBots runs it, the host's player current after.
    InputState think(BattleBot& bot, float dt = kStep) {
        game.makeBotCurrent(bot.player);
        game.thinkBot(bot, dt);
        const InputState made = game.input;
        game.makePlayerCurrent(0);
        return made;
    }

    // The host's own player somewhere harmless: a target for the bots.
    void placeHost(const Vec3& at) {
        hero() = PlayerState{};
        hero().pos = at;
    }
};
