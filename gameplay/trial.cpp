/*
 * Runs the hub trial from state kept in the level: trialRunning, trialTimeLeft, and trialTaken,
 * which is kept parallel to trialOrbs. The first player starts it at the stone once the cooldown
 * is over, no arena fight is on and the chapter clock has passed 4 s. Each running frame counts
 * the time down and marks orbs within 1.5 of any local player's chest. The trial ends in a win or
 * a timeout, and both set a 3 s cooldown so standing at the stone doesn't restart it at once.
 */
#include <cmath>
#include <string>

#include "app/zirodarezaduza.h"
#include "gameplay/play_math.h"

namespace {

constexpr float kStoneReach = 1.6f;
constexpr float kStoneHeight = 2.0f;
constexpr float kQuietStart = 4.0f;
constexpr float kOrbReach = 1.5f;
constexpr float kCooldown = 3.0f;
constexpr float kHintTime = 3.0f;
constexpr int kTrialSparks = 20;
constexpr int kTrialRelic = 2;  // the third relic of the chapter

}  // namespace

// The hub's orb hunt: the first player starts it at the stone, either player takes orbs,
// and the clock runs once a frame. Winning again pays the sparks again; the relic only once.
void ZiroDarezaduza::updateTrial(float dt) {
    if (!level.hasTrial || level.trialOrbs.empty()) return;
    countDown(level.trialCooldown, dt);

    const PlayerState& first = players[0].state;
    if (!level.trialRunning && level.trialCooldown <= 0.0f && !arenaFightOn && chapterClock > kQuietStart &&
        lengthXZ(first.pos - level.trialCentre) <= kStoneReach && std::fabs(first.pos.y - level.trialCentre.y) <= kStoneHeight) {
        level.trialRunning = 1;
        level.trialTimeLeft = level.trialTime;
        level.trialTaken.assign(level.trialOrbs.size(), false);
        hintText = "TRIAL!  Grab all " + std::to_string(level.trialOrbs.size()) + " orbs in " +
                   std::to_string(int(level.trialTime)) + " seconds";
        hintTimer = kHintTime;
        playSound(SoundId::Tick, 1.2f);
        if (testMode) logLine("  trial started");
    }
    if (!level.trialRunning) return;

    level.trialTimeLeft -= dt;
    // Keeps trialTaken as long as trialOrbs, even if the orbs change while the trial runs.
    level.trialTaken.resize(level.trialOrbs.size(), false);
    bool allTaken = true;
    for (std::size_t k = 0; k < level.trialOrbs.size(); ++k) {
        const Vec3 orb = level.trialOrbs[k];
        // The loop stops once the orb is taken, so two players on one orb give only one sound and
        // one burst.
        for (int i = 0; i < localPlayerCount() && !level.trialTaken[k]; ++i) {
            if (lengthVec3(chestOf(players[std::size_t(i)].state) - orb) >= kOrbReach) continue;
            level.trialTaken[k] = true;
            playSound(SoundId::Pickup, 1.3f);
            spawnBurst(orb, packColor(255, 240, 160), 10, 4.0f, 0.14f, true);
        }
        allTaken = allTaken && level.trialTaken[k];
    }

    // Checked before the clock, so a last orb taken as time runs out still wins.
    if (allTaken) {
        level.trialRunning = 0;
        level.trialBeaten = 1;
        level.trialCooldown = kCooldown;
        sparks += kTrialSparks;
        hintText = "Trial beaten with " + std::to_string(int(level.trialTimeLeft)) + "s to spare!  +" +
                   std::to_string(kTrialSparks) + " sparks";
        hintTimer = kHintTime;
        playSound(SoundId::Fanfare, 1.0f);
        // The relic index is 3 per chapter plus 2; for example, chapter 1 gives relic 5.
        collectRelic(3 * currentChapter + kTrialRelic, level.trialCentre + Vec3{0.0f, 1.5f, 0.0f});
        if (testMode) logLine("  trial beaten");
    } else if (level.trialTimeLeft <= 0.0f) {
        level.trialRunning = 0;
        level.trialCooldown = kCooldown;
        hintText = "Out of time!  Touch the stone to try again";
        hintTimer = kHintTime;
        playSound(SoundId::Denied, 1.0f);
    }
}
