/*
 * Runs the special stage. startSpecialStage builds the course and keeps where the hero stood. Each
 * frame, updateSpecialStage moves the runner and then calls touchSpecialItems and meetSpecialGate,
 * and when endTimer runs out, closeSpecialStage puts the hero back. An endTimer above 0 means the
 * run is over. After a loss or a quit the frame stops there. After a win the runner stays at its
 * distance but can still steer, jump and take items, and no further gate is checked.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "app/zirodarezaduza.h"
#include "content/world_table.h"

namespace {

constexpr int kLastWorld = 9;
constexpr float kBaseSpeed = 17.0f;
constexpr float kSpeedGain = 9.0f;
constexpr float kMineSlowFactor = 0.6f;
constexpr float kSteerRate = 9.0f;
constexpr float kSideLimit = 3.2f;
constexpr float kJumpSpeed = 11.0f;
constexpr float kGravity = 30.0f;

constexpr float kReachAlong = 1.0f;
constexpr float kReachAcross = 0.95f;
constexpr float kReachHeight = 1.0f;
constexpr float kBodyLift = 0.6f;

constexpr int kMineCost = 8;
constexpr float kMineSlowTime = 0.8f;
constexpr float kMineFlash = 0.25f;

constexpr float kQuitTime = 0.5f;
constexpr float kShutTime = 2.5f;
constexpr float kWonTime = 4.0f;
constexpr float kGateMessageTime = 2.0f;

constexpr float kReturnLift = 0.3f;
constexpr float kReturnShield = 1.5f;

void countDown(float& timer, float dt) { timer = std::max(timer - dt, 0.0f); }

// A box test around the body lifted 0.6. A mine at height 0.5 is touched on the ground and missed
// once height passes 0.9. The 0.95 reach across is under half the 2.4 lane gap, so only one lane
// is reached at a time.
bool touches(const SpecialStage& stage, const SpecialItem& item) {
    return std::fabs(item.distance - stage.distance) <= kReachAlong && std::fabs(item.side - stage.side) <= kReachAcross &&
           std::fabs(item.height - (stage.height + kBodyLift)) <= kReachHeight;
}

}  // namespace

// Leaves the level for the run of its world's shard. Refused while a match runs: a member
// who left for it would freeze for everyone else.
void ZiroDarezaduza::startSpecialStage() {
    if (inMatch) return;
    const Vec3 standing = currentPlayer->state.pos;
    specialStage = buildSpecialStage(level.world);
    // Set after the assignment, because buildSpecialStage returns a fresh stage whose
    // savedPosition would otherwise overwrite it.
    specialStage.savedPosition = standing;
    goToScreen(GameState::SpecialStage);
    playMusic("special");
    playSound(SoundId::Reward, 1.5f);
}

// One frame of the run: quitting, the closing count, running, steering, jumping, items, gates.
void ZiroDarezaduza::updateSpecialStage(float dt) {
    SpecialStage& stage = specialStage;
    // Pause quits only a run that is still on; the half-second closing count then runs with failed
    // set.
    if (input.pausePressed && stage.endTimer <= 0.0f) {
        stage.failed = true;
        stage.endTimer = kQuitTime;
    }
    countDown(stage.messageTimer, dt);
    countDown(flashTimer, dt);

    if (stage.endTimer > 0.0f) {
        stage.endTimer -= dt;
        if (stage.endTimer <= 0.0f) {
            closeSpecialStage();
            return;
        }
        // A lost or quit run stays frozen until it closes; only a won run goes on to the steps
        // below.
        if (!stage.won) return;
    }

    countDown(stage.mineSlowTimer, dt);
    if (stage.endTimer <= 0.0f) {
        // Speed rises with progress from 17 to 26. At distance 320 of 640 it is 21.5, and 12.9
        // while a mine slows it.
        const float speed = std::min(stage.distance / stage.length, 1.0f) * kSpeedGain + kBaseSpeed;
        stage.distance += speed * (stage.mineSlowTimer > 0.0f ? kMineSlowFactor : 1.0f) * dt;
    }
    stage.side = std::clamp(stage.side + input.moveX * kSteerRate * dt, -kSideLimit, kSideLimit);

    // Jumps start only from the ground. A speed of 11 up against gravity of 30 peaks about 2.0
    // high after 0.37 s.
    if (input.jumpPressed && stage.height <= 0.0f) {
        stage.verticalSpeed = kJumpSpeed;
        playSound(SoundId::Jump, 1.0f);
    }
    stage.verticalSpeed -= kGravity * dt;
    stage.height = std::max(stage.height + stage.verticalSpeed * dt, 0.0f);
    // Landing clears the downward speed so it doesn't build up while the runner is grounded.
    if (stage.height == 0.0f) stage.verticalSpeed = std::max(stage.verticalSpeed, 0.0f);

    touchSpecialItems();
    if (stage.endTimer > 0.0f) return;
    meetSpecialGate();
}

void ZiroDarezaduza::touchSpecialItems() {
    SpecialStage& stage = specialStage;
    for (SpecialItem& item : stage.items) {
        if (item.taken || !touches(stage, item)) continue;
        item.taken = true;
        if (item.kind == kSpecialOrb) {
            stage.orbs += 1;
            playSound(SoundId::Pickup, 1.0f);
        } else {
            // A mine costs 8 orbs without going below 0, and it slows the run for 0.8 s.
            stage.orbs = std::max(stage.orbs - kMineCost, 0);
            stage.mineSlowTimer = kMineSlowTime;
            flashTimer = kMineFlash;
            playSound(SoundId::Hurt, 1.0f);
        }
    }
}

// The next gate, once reached: it opens for enough orbs, else the run is lost.
void ZiroDarezaduza::meetSpecialGate() {
    SpecialStage& stage = specialStage;
    const int k = stage.gatesPassed;
    // Gates are met in order. The check waits until the runner reaches the next gate; the last
    // gate is at the track's end.
    if (k < 0 || k >= kSpecialGateCount || stage.distance < stage.gatePositions[std::size_t(k)]) return;

    if (stage.orbs < stage.quotas[std::size_t(k)]) {
        stage.failed = true;
        stage.endTimer = kShutTime;
        stage.message = "Not enough orbs... the gate stays shut.";
        stage.messageTimer = kShutTime;
        playSound(SoundId::Denied, 1.0f);
        return;
    }
    stage.gatesPassed = k + 1;
    playSound(SoundId::Chime, 1.0f);
    // No gate message follows the last gate, because the shard message below replaces it.
    stage.message = stage.gatesPassed < kSpecialGateCount ? "Gate " + std::to_string(stage.gatesPassed) + " passed!" : "";
    stage.messageTimer = kGateMessageTime;
    if (stage.gatesPassed < kSpecialGateCount) return;

    stage.won = true;
    stage.endTimer = kWonTime;
    grantVerseShard(stage.world);
    playSound(SoundId::Reward, 1.0f);
    stage.message = "You got the Verse Shard of " + worldInfo(stage.world).name + "!";
    stage.messageTimer = kWonTime;
}

// The shard's bit goes into the slot in use, written at once, or into the No Save game's shards.
void ZiroDarezaduza::grantVerseShard(int world) {
    // The clamp keeps the shift within bits 0..9.
    const int bit = 1 << std::clamp(world, 0, kLastWorld);
    if (currentSlot >= 0 && currentSlot < kSaveSlotCount) {
        SaveSlot& slot = saveSlots[std::size_t(currentSlot)];
        slot.verseShards |= bit;
        slot.exists = true;
        saveSlot(currentSlot, slot);
        return;
    }
    unsavedShards |= std::uint32_t(bit);
}

// Back to the level where the hero stood, shielded for a moment; the portal is spent.
void ZiroDarezaduza::closeSpecialStage() {
    level.portalUsed = 1;
    goToScreen(GameState::Playing);
    PlayerState& state = currentPlayer->state;
    // The hero returns 0.3 above the saved spot, at rest, and invulnerable for 1.5 s.
    state.pos = specialStage.savedPosition + Vec3{0.0f, kReturnLift, 0.0f};
    state.vel = {};
    state.invulnerableTimer = kReturnShield;
    playMusic(arenaFightOn ? std::string("boss") : "verse" + std::to_string(level.world));
}
