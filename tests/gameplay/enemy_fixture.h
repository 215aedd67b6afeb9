#pragma once

#include <cmath>

#include "audio/sound_log.h"
#include "tests/gameplay/play_fixture.h"
#include "tests/support/vec_expect.h"

// The flat test level with enemies placed by hand; the enemy steps can be driven alone.
class EnemyFixture : public PlayFixture {
protected:
    void SetUp() override {
        game.soundLog = &sounds;
        useFlatLevel();
    }

    // An enemy standing on `platform` (0 is the floor; -1 none). Returns its index.
    std::size_t addEnemy(int kind, const Vec3& pos, int platform = 0) {
        EnemySpawn enemy;
        enemy.kind = kind;
        enemy.pos = pos;
        enemy.home = pos;
        enemy.platform = platform;
        game.level.enemies.push_back(enemy);
        return game.level.enemies.size() - 1;
    }

    EnemySpawn& enemy(std::size_t index) { return game.level.enemies[index]; }

    int addBox(const Vec3& top, float halfWidth, int kind = PlatformSolid) {
        return addPlatform(game.level, top, halfWidth, halfWidth, 0.0f, false, kind);
    }

    // The hero standing still at a point (on the ground unless told otherwise).
    void placeHero(const Vec3& pos, bool onGround = true, int player = 0) {
        PlayerState& s = hero(player);
        s.pos = pos;
        s.vel = {};
        s.onGround = onGround;
    }

    void stepEnemies(int count, float e = kStep) {
        for (int i = 0; i < count; ++i) game.updateEnemies(e);
    }

    bool played(SoundId id, float pitch) const {
        for (const PlayedSound& sound : sounds.played)
            if (sound.id == id && sound.pitch == pitch) return true;
        return false;
    }

    SoundLog sounds;
};
