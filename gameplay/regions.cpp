#include "app/zirodarezaduza.h"
#include "gameplay/play_math.h"

namespace {

constexpr float kCrossroadsBannerTime = 3.0f;
constexpr float kRegionBannerTime = 4.0f;

}  // namespace

// Where the current player is: back on the hub, or through a region's gate. The banner and
// the gate cool-down run on dt, which the gameplay step gives to the first player only;
// the Silence Chase's pursuer runs on the scaled time.
void ZiroDarezaduza::updateRegionsAndChase(float dt, float scaledDt) {
    countDown(regionBannerTimer, dt);
    countDown(gateCooldown, dt);

    const PlayerState& s = currentPlayer->state;
    const bool onHub = s.onGround && platformAtIndex(level, level.hubPlatform) && s.platform == level.hubPlatform;
    if (onHub && !atCrossroads) {
        atCrossroads = true;
        regionBannerTimer = kCrossroadsBannerTime;
    }

    for (int i = 0; i < int(level.gates.size()); ++i) {
        const int entrance = level.gates[std::size_t(i)].platform;
        if (!s.onGround || !platformAtIndex(level, entrance) || s.platform != entrance) continue;
        if (i == currentRegion && !atCrossroads) continue;
        currentRegion = i;
        atCrossroads = false;
        regionBannerTimer = kRegionBannerTime;
        playSound(SoundId::Chime, 0.8f);
    }

    for (SilenceChase& chase : level.chases)
        if (!chase.escaped) updateSilenceChase(chase, scaledDt);
}
