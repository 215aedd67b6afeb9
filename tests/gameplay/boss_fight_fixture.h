#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "gameplay/boss_update.h"

// One fight on a bare arena of radius 15 round the origin, stepped at the fixed test frame
// toward a target the test moves. Rows come from the boss table, or from a row of the
// test's own through `info`.
class BossFightFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr float kRadius = 15.0f;
    static constexpr float kLimit = kRadius - 1.5f;

    BossFightFixture() {
        level.finalArena.centre = {0.0f, 0.0f, 0.0f};
        level.finalArena.radius = kRadius;
        level.finalArena.platform = 0;
    }

    void start(int row) { fight = initBossFight(row, level); }

    // The fight straight into one attack of its row, at the given fury.
    void startAttack(int row, int attack, float phase = 1.0f) {
        start(row);
        fight.state = BossAttacking;
        fight.attack = attack;
        fight.phase = phase;
    }

    void step(float dt = kStep) {
        if (info) {
            BossFrame frame(fight, *info, level, shots, enemies, rng);
            frame.targetPos = target;
            frame.dt = dt;
            stepBossFight(frame);
        } else {
            updateBossFight(fight, dt, target, level, shots, enemies, rng);
        }
    }

    // Steps until `done` holds and returns the seconds taken; fails after `limit` seconds.
    float runUntil(const std::function<bool()>& done, float limit) {
        float seconds = 0.0f;
        while (!done()) {
            if (seconds > limit) {
                ADD_FAILURE() << "still waiting after " << limit << " s";
                return seconds;
            }
            step();
            seconds += kStep;
        }
        return seconds;
    }

    // Runs the attack started by startAttack until the boss moves again; returns its length.
    float runAttack(float limit = 10.0f) {
        return runUntil([this] { return fight.state != BossAttacking; }, limit);
    }

    // A frame of this fight on this arena, for calling the movement pieces one by one.
    BossFrame frameOf(float dt = kStep) {
        BossFrame frame(fight, info ? *info : bossRow(fight), level, shots, enemies, rng);
        frame.targetPos = target;
        frame.dt = dt;
        frame.speed = frame.info.speed * (0.8f + 0.2f * fight.phase);
        frame.d = lengthXZ(fight.pos - target);
        return frame;
    }

    int eventsOf(std::uint32_t event) const {
        int count = 0;
        for (const std::uint32_t e : fight.events) count += e == event ? 1 : 0;
        return count;
    }

    Level level;
    BossFight fight;
    std::vector<EnemyShot> shots;
    std::vector<EnemySpawn> enemies;
    std::mt19937 rng{12345};
    Vec3 target{6.0f, 0.0f, 0.0f};
    const BossInfo* info = nullptr;
};
