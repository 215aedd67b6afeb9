/*
 * Handles relic pickups and launch pads and rings. touchPadsAndRelics tests the current player
 * against the level's pads, rings and hidden relics. A found relic goes to collectRelic, which
 * sets its bit in the active save's mask, or in a spare mask with no save, and hands out the
 * banner, sparks and the Stout Heart bonus.
 */
#include <cmath>
#include <cstdint>

#include "app/zirodarezaduza.h"
#include "gameplay/relic_perks.h"

namespace {

// This is the mask entry just past the save slots, used when no slot is active.
constexpr int kNoSaveMask = kSaveSlotCount;
constexpr int kStoutHeartRelics = 15;
constexpr float kRelicBannerTime = 4.5f;
constexpr int kRelicSparks = 10;

constexpr float kPadReach = 1.3f;
constexpr float kPadHeight = 0.7f;
constexpr float kPadSpeed = 19.0f;
constexpr float kRingReach = 1.9f;
constexpr float kRingSpeed = 17.0f;
constexpr float kRingPulse = 0.6f;
constexpr float kLaunchLock = 0.5f;
constexpr float kRelicReach = 1.5f;

}  // namespace

// Records relic `bit` in the mask of the game in use and pays for it. A bit outside
// 0..59, or one found before, changes nothing at all.
void ZiroDarezaduza::collectRelic(int bit, const Vec3& point) {
    if (bit < 0 || bit >= kRelicBitCount) return;
    const int maskIndex = activeSlot() ? currentSlot : kNoSaveMask;
    const std::uint64_t before = std::uint64_t(relicMasks[std::size_t(maskIndex)]);
    const std::uint64_t relic = std::uint64_t(1) << bit;
    if (before & relic) return;

    // The count is read before the bit is stored, so foundBefore + 1 is the new total.
    const int foundBefore = relicCount();
    relicMasks[std::size_t(maskIndex)] = std::int64_t(before | relic);
    if (activeSlot()) saveRelicMask(currentSlot, relicMasks[std::size_t(maskIndex)]);

    relicBannerTimer = kRelicBannerTime;
    relicBannerText = relicBannerFor(foundBefore + 1);
    // The bonus fires only on the relic that makes exactly 15. It raises both the cap and the
    // current hearts of each local player.
    if (foundBefore + 1 == kStoutHeartRelics) {
        for (int i = 0; i < localPlayerCount(); ++i) {
            PlayerState& s = players[std::size_t(i)].state;
            s.maxHearts += 1;
            s.hearts += 1;
        }
    }
    sparks += kRelicSparks;
    playSound(SoundId::Reward, 1.1f);
    spawnBurst(point, packColor(255, 210, 80), 34, 8.0f, 0.14f, true);
    if (testMode) logLine("  relic " + std::to_string(bit) + " found (" + std::to_string(foundBefore + 1) + ")");
}

// Pads and rings fire only for a hero that is neither launched nor on a rail, and each
// launch locks both (and rail grabs) for 0.5 s; hidden relics are picked up always.
void ZiroDarezaduza::touchPadsAndRelics() {
    PlayerState& s = currentPlayer->state;
    const Vec3 centre = chestOf(s);

    if (s.railCooldown <= 0.0f && s.launchTimer <= 0.0f && s.rail == -1) {
        for (const LaunchLink& pad : level.pads) {
            // Pads use floor distance from the feet plus a height window, and only the first pad
            // in reach fires.
            if (lengthXZ(pad.from - s.pos) >= kPadReach || std::fabs(pad.from.y - s.pos.y) >= kPadHeight) continue;
            launchPlayer(s, pad.to, kPadSpeed);
            s.railCooldown = kLaunchLock;
            playSound(SoundId::Spring, 1.3f);
            spawnBurst(pad.from, packColor(120, 255, 220), 14, 6.0f, 0.14f, true);
            break;
        }
        // A pad launch just set railCooldown, which stops this loop, so at most one launch happens
        // per call.
        for (std::size_t i = 0; i < level.rings.size() && s.railCooldown <= 0.0f; ++i) {
            LaunchLink& ring = level.rings[i];
            if (lengthVec3(ring.from - centre) >= kRingReach) continue;
            launchPlayer(s, ring.to, kRingSpeed);
            s.railCooldown = kLaunchLock;
            // The ring's yaw is set to the pulse value as it fires.
            ring.yaw = kRingPulse;
            playSound(SoundId::Spring, 1.6f);
            spawnBurst(ring.from, packColor(255, 200, 90), 18, 6.0f, 0.14f, true);
            break;
        }
    }

    for (std::size_t i = 0; i < level.relics.size(); ++i) {
        if (level.relics[i].found || lengthVec3(level.relics[i].pos - centre) >= kRelicReach) continue;
        // The relic is marked found before collectRelic runs. An invalid or already-owned bit
        // therefore still hides it from later frames.
        level.relics[i].found = 1;
        const HiddenRelic relic = level.relics[i];
        collectRelic(relic.saveBit, relic.pos);
    }
}
