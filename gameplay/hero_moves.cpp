/*
 * Runs the hero's Multiversal Form and spin attack each frame, together with the ground pound, all
 * on the current player's state. updateMultiversalForm switches the Form on a press, takes sparks
 * for each whole second and spawns colored sparkles. updateSpinAttack either starts or keeps a
 * ground pound at a fixed downward speed, or starts a spin. landGroundPound clears the pound flag
 * that updateSpinAttack set and hits what lies around the landing point through hitAround.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"

namespace {

constexpr int kFormShards = 10;
constexpr int kFormSparks = 50;
constexpr float kSparkleEvery = 0.08f;
constexpr float kSpinTime = 0.4f;
constexpr float kSpinCooldown = 0.5f;
constexpr float kAirSpinLift = 4.5f;
constexpr int kPoundLevel = 10;
constexpr float kPoundSpeed = -28.0f;
constexpr float kPoundReach = 3.0f;
constexpr float kPoundBossReach = 2.0f;

// Maps a phase to a color channel from 80 to 255: a sine of -1 gives 80 and a sine of 1 gives 255.
std::uint8_t formChannel(float phase) { return std::uint8_t(80.0f + 175.0f * (0.5f + 0.5f * std::sin(phase))); }

}  // namespace

// The Form costs one spark a second and ends when the sparks run out.
void ZiroDarezaduza::updateMultiversalForm(float dt) {
    PlayerState& s = currentPlayer->state;
    if (input.formPressed) {
        if (s.form) {
            s.form = false;
        } else if (verseShardCount() >= kFormShards && sparks >= kFormSparks) {
            s.form = true;
            s.formTimer = 0.0f;
            playSound(SoundId::Reward, 0.7f);
            spawnBurst(chestOf(s), packColor(255, 255, 255), 40, 8.0f, 0.2f, true);
            flashTimer = 0.3f;
        }
    }
    if (!s.form) return;

    s.formTimer += dt;
    // A loop rather than an if, so a long frame spanning several seconds still charges each whole
    // second, and the fraction carries over.
    while (s.formTimer >= 1.0f) {
        s.formTimer -= 1.0f;
        sparks -= 1;
    }
    if (sparks < 1) {
        sparks = 0;
        s.form = false;
        return;
    }
    // The remainder drops below dt only on the frame that crossed a multiple of 0.08 s, so a
    // sparkle appears about once per interval.
    if (std::fmod(animClock, kSparkleEvery) < dt) {
        const float t = 6.0f * animClock;
        // Offsets of 2.1 and 4.2, about a third of a turn each, stagger the three channels so the
        // color cycles through hues.
        const PackedColor hue = packColor(formChannel(t), formChannel(t + 2.1f), formChannel(t + 4.2f));
        spawnBurst(chestOf(s), hue, 1, 2.0f, 0.12f, false);
    }
}

// A second attack press in the air, after the air spin, smashes down from mastery level 10.
void ZiroDarezaduza::updateSpinAttack() {
    PlayerState& s = currentPlayer->state;
    const Vec3 pound{0.0f, kPoundSpeed, 0.0f};
    if (input.attackPressed && !s.onGround && s.airSpinUsed) {
        if (s.groundPound) {
            s.vel = pound;
            return;
        }
        if (s.masteryLevel >= kPoundLevel && s.deathTimer <= 0.0f) {
            s.groundPound = true;
            s.vel = pound;
            s.dashTimer = 0.0f;
            playSound(SoundId::Whoosh, 0.7f);
            return;
        }
    }

    // Holds the fall speed constant each frame until landGroundPound clears the flag, and no spin
    // can start meanwhile.
    if (s.groundPound) {
        s.vel = pound;
        return;
    }
    if (!input.attackPressed || s.spinCooldown > 0.0f || s.spinCharging) return;
    s.spinTimer = kSpinTime;
    s.spinCooldown = kSpinCooldown;
    s.spun = true;
    if (!s.onGround && !s.airSpinUsed) {
        // max keeps a faster upward jump, so only a slower or falling hero is lifted to 4.5.
        s.vel.y = std::max(s.vel.y, kAirSpinLift);
        s.airSpinUsed = true;
    }
    playSound(SoundId::Swish, 1.0f);
}

void ZiroDarezaduza::landGroundPound() {
    PlayerState& s = currentPlayer->state;
    s.groundPound = false;
    s.squash = 0.4f;
    playSound(SoundId::Boom, 1.4f);
    spawnBurst(s.pos, packColor(230, 220, 200), 18, 6.0f, 0.14f, true);
    hitAround(s.pos, kPoundReach, kPoundBossReach);
}
