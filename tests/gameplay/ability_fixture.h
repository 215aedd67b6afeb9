#pragma once

#include <vector>

#include "content/hero_table.h"
#include "tests/gameplay/enemy_fixture.h"

// The flat test level with one chosen hero, the sounds of each frame recorded.
class AbilityFixture : public EnemyFixture {
protected:
    // A fresh hero of row `row`: standing at the floor's middle, or still in the air above it.
    void useHero(int row, bool inAir = false, float height = 5.0f) {
        game.players[0].hero = row;
        hero() = PlayerState{};
        if (inAir) {
            hero().pos = {0.0f, height, 0.0f};
        } else {
            hero().onGround = true;
            hero().platform = 0;
        }
        game.makePlayerCurrent(0);
        game.slowTimer = 0.0f;
        game.flashTimer = 0.0f;
        game.enemyShots.clear();
        game.particles.clear();
        sounds.clear();
    }

    // One frame and the sounds it made.
    std::vector<PlayedSound> frameSounds(const InputState& input) {
        sounds.clear();
        frame(input);
        return sounds.played;
    }

    static InputState abilityPress() {
        InputState input;
        input.abilityPressed = true;
        input.abilityHeld = true;
        return input;
    }

    // The ability run alone on the current player, as the controller's step would run it.
    void runAbility(const InputState& input, const Vec3& aim = {0.0f, 0.0f, 1.0f}) {
        game.makePlayerCurrent(0);
        game.input = input;
        game.updateHeroAbility(kStep, aim);
    }

    EnemyShot shotAt(const Vec3& pos) const {
        EnemyShot shot;
        shot.pos = pos;
        shot.life = 5.0f;
        shot.size = 0.3f;
        return shot;
    }

    // A vulnerable boss of row `row` standing at `pos`.
    BossFight& openBoss(int row, const Vec3& pos) {
        game.bossFight = initBossFight(row, game.level);
        game.bossFight->pos = pos;
        game.bossFight->state = BossVulnerable;
        game.bossFight->timer = 10.0f;
        return *game.bossFight;
    }

};
