/*
 * Runs ambush spots, platforms that lock local players in until a series of enemy waves is
 * cleared. updateAmbushes starts one when a living player lands on its platform, but never while
 * an arena fight or another ambush is running, so at most one runs at a time. Each frame it then
 * holds players inside the platform. Wave enemies carry the tag 1000 plus the ambush index, so the
 * next wave waits until livingEnemiesTagged reports none and a delay runs out. After the last
 * wave, beatAmbush marks the spot beaten and pays out, and updateAmbushes skips it from then on.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/zirodarezaduza.h"
#include "gameplay/play_math.h"
#include "level/platform_motion.h"
#include "level/random.h"

namespace {

// Enemies of ambush i carry tag 1000 + i, which ties each wave to its ambush.
constexpr int kAmbushTagBase = 1000;
// Kinds are picked by cycling this list; Shield and Charger each appear twice, so they come up
// twice as often.
constexpr std::array<int, 8> kWaveKinds = {EnemyShield, EnemyCharger, EnemySplitter, EnemySniper,
                                           EnemyWalker, EnemyHopper,  EnemyShield,   EnemyCharger};
// From this chapter on, every wave holds one more enemy.
constexpr int kLateChapter = 10;
constexpr float kRingSpread = 0.6f;
constexpr float kBurstLift = 0.6f;
constexpr float kEliteSize = 0.6875f;

constexpr float kFirstWaveDelay = 0.9f;
constexpr float kNextWaveDelay = 1.2f;
constexpr float kStartHintTime = 3.0f;
constexpr float kWaveHintTime = 1.5f;
constexpr float kBeatenHintTime = 3.0f;
// Players more than 1.5 below the platform's top are not held, so one who has fallen off is not
// pulled back.
constexpr float kLockBelowTop = 1.5f;
constexpr float kLockInset = 0.8f;
constexpr int kAmbushSparks = 15;
constexpr int kAmbushXp = 60;

// Running means started and not yet beaten; any running ambush blocks others from starting.
bool ambushRunning(const AmbushSpot& ambush) { return ambush.active && !ambush.beaten; }

// Holds a body inside the platform's footprint shrunk by the inset.
void holdInside(const Platform& platform, Vec3& pos) {
    // A round platform pulls a body back along its own direction to radius - 0.8. Example: radius
    // 3 gives a limit of 2.2, so a body 4 away is scaled by 0.55. A body at distance 0 returns
    // early, so there is no division by zero.
    if (platform.round) {
        const float limit = std::max(platform.radius - kLockInset, 0.0f);
        const Vec3 offset{pos.x - platform.pos.x, 0.0f, pos.z - platform.pos.z};
        const float distance = lengthXZ(offset);
        if (distance <= limit) return;
        pos.x = platform.pos.x + offset.x * (limit / distance);
        pos.z = platform.pos.z + offset.z * (limit / distance);
        return;
    }
    // A rectangular platform clamps in its own frame to ±(radius - 0.8) across and ±(halfDepth -
    // 0.8) along, then maps back; only x and z are written, so height is kept.
    const Vec3 local = platformLocalPoint(platform, pos);
    const float across = std::max(platform.radius - kLockInset, 0.0f);
    const float along = std::max(platform.halfDepth - kLockInset, 0.0f);
    const Vec3 held = platformFramePoint(platform, {std::clamp(local.x, -across, across), 0.0f,
                                                   std::clamp(local.z, -along, along)});
    pos.x = held.x;
    pos.z = held.z;
}

}  // namespace

// The next wave of ambush `index`: a ring of enemies round the platform, one more than the
// wave before (and one more again from chapter 10 on), some of them elite.
void ZiroDarezaduza::spawnAmbushWave(int index) {
    // A bad index or a missing platform spawns nothing.
    if (index < 0 || index >= int(level.ambushes.size())) return;
    const AmbushSpot& ambush = level.ambushes[std::size_t(index)];
    const Platform* found = platformAtIndex(level, ambush.platform);
    if (!found) return;
    const Platform platform = *found;
    const int k = ambush.wavesSpawned;
    const int c = currentChapter;
    // Example: the third wave (k = 2) in chapter 12 has 3 + 2 + 1 = 6 enemies.
    const int count = 3 + k + (c >= kLateChapter ? 1 : 0);
    const float depth = platform.round ? platform.radius : platform.halfDepth;

    for (int i = 0; i < count; ++i) {
        // Adding k radians turns each wave's ring, so a wave does not stand where the last one
        // did.
        const float a = kTwoPi * float(i) / float(count) + float(k);
        const Vec3 offset{kRingSpread * platform.radius * std::cos(a), 0.0f, kRingSpread * depth * std::sin(a)};
        EnemySpawn enemy;
        // Example: chapter 4, wave k = 1, enemy 2 gives (4 + 3 + 2) % 8 = 1, a Charger.
        enemy.kind = kWaveKinds[std::size_t((c + 3 * k + i) % int(kWaveKinds.size()))];
        // Round platforms use the offset in world axes; others use it in the platform's own frame.
        enemy.pos = platform.round ? platform.pos + offset : platformFramePoint(platform, offset);
        enemy.home = enemy.pos;
        enemy.phase = 0.4f * float(i);
        enemy.platform = ambush.platform;
        enemy.tag = kAmbushTagBase + index;
        enemy.stateTimer = 0.8f + 0.3f * float(i);
        // An enemy is elite when the roll falls below 0.15 plus 0.02 per chapter, for example 0.35
        // in chapter 10.
        if (float(c) * 0.02f + 0.15f > randomFloat(gameRng, 0.0f, 1.0f)) {
            enemy.elite = 1;
            enemy.hp = 2;
            enemy.size = kEliteSize;
        }
        const Vec3 at = enemy.pos;
        level.enemies.push_back(enemy);
        spawnBurst(at + Vec3{0.0f, kBurstLift, 0.0f}, packColor(255, 80, 80), 12, 5.0f, 0.14f, true);
    }
    playSound(SoundId::Spring, 0.6f);
}

// Every ambush of the level, once a frame for all local players: one starts when a player
// lands on its platform, locks the players in and sends its waves, and pays out once.
void ZiroDarezaduza::updateAmbushes(float dt) {
    for (int a = 0; a < int(level.ambushes.size()); ++a) {
        if (level.ambushes[std::size_t(a)].beaten) continue;
        const Platform* found = platformAtIndex(level, level.ambushes[std::size_t(a)].platform);
        // An ambush whose platform index is invalid is skipped.
        if (!found) continue;
        const Platform platform = *found;
        const int platformIndex = level.ambushes[std::size_t(a)].platform;

        if (!level.ambushes[std::size_t(a)].active) {
            if (arenaFightOn || std::any_of(level.ambushes.begin(), level.ambushes.end(), ambushRunning)) continue;
            bool landed = false;
            for (int i = 0; i < localPlayerCount() && !landed; ++i) {
                const PlayerState& s = players[std::size_t(i)].state;
                // A player counts only when grounded on this platform and not dying.
                landed = s.onGround && s.platform == platformIndex && s.deathTimer <= 0.0f;
            }
            if (!landed) continue;
            AmbushSpot& ambush = level.ambushes[std::size_t(a)];
            ambush.active = 1;
            ambush.wavesSpawned = 0;
            // No wave spawns on the start frame; the first comes after 0.9 s.
            ambush.waveTimer = kFirstWaveDelay;
            hintText = "AMBUSH!  Beat every wave to get out";
            hintTimer = kStartHintTime;
            playSound(SoundId::Alarm, 1.0f);
            if (testMode) logLine("  ambush on platform " + std::to_string(platformIndex));
            continue;
        }

        for (int i = 0; i < localPlayerCount(); ++i) {
            PlayerState& s = players[std::size_t(i)].state;
            // Holding runs on every frame of the ambush, between waves too.
            if (s.deathTimer <= 0.0f && s.pos.y >= platform.pos.y - kLockBelowTop) holdInside(platform, s.pos);
        }

        // The timer stands still while any enemy of this ambush lives, so the 1.2 s gap counts
        // from the moment the wave is cleared.
        if (livingEnemiesTagged(kAmbushTagBase + a) > 0) continue;
        countDown(level.ambushes[std::size_t(a)].waveTimer, dt);
        if (level.ambushes[std::size_t(a)].waveTimer > 0.0f) continue;

        // An ambush with 0 waves is beaten 0.9 s after it starts.
        if (level.ambushes[std::size_t(a)].wavesSpawned < level.ambushes[std::size_t(a)].waves) {
            spawnAmbushWave(a);
            AmbushSpot& ambush = level.ambushes[std::size_t(a)];
            ambush.wavesSpawned += 1;
            ambush.waveTimer = kNextWaveDelay;
            // Hints start from the second wave: with 3 waves they read "Wave 2 / 3", then "Wave 3
            // / 3".
            if (ambush.wavesSpawned >= 2) {
                hintText = "Wave " + std::to_string(ambush.wavesSpawned) + " / " + std::to_string(ambush.waves);
                hintTimer = kWaveHintTime;
            }
        } else {
            // This is reached once the last wave is cleared and its delay has run out.
            beatAmbush(a, platform.pos);
        }
    }
}

// The lock opens: a heart, sparks, a fanfare and experience for every local player.
void ZiroDarezaduza::beatAmbush(int index, const Vec3& centre) {
    // Marking it beaten makes updateAmbushes skip this spot from now on.
    level.ambushes[std::size_t(index)].beaten = 1;
    PickupSpot heart;
    heart.pos = centre + Vec3{0.0f, 1.0f, 0.0f};
    level.hearts.push_back(heart);
    // The sparks go once to the shared count; the experience goes to each local player.
    sparks += kAmbushSparks;
    hintText = "Ambush beaten!  +" + std::to_string(kAmbushSparks) + " sparks";
    hintTimer = kBeatenHintTime;
    playSound(SoundId::Fanfare, 1.0f);
    spawnBurst(centre + Vec3{0.0f, 1.0f, 0.0f}, packColor(255, 220, 120), 30, 7.0f, 0.14f, true);
    // Each player is made current in turn so addMasteryXp applies to that player; player 0 is left
    // current.
    for (int i = 0; i < localPlayerCount(); ++i) {
        makePlayerCurrent(i);
        addMasteryXp(kAmbushXp);
        storeCurrentPlayer();
    }
    makePlayerCurrent(0);
    if (testMode) logLine("  ambush beaten");
}
