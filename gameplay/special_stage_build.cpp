/*
 * Lays out a world's special-stage course from a Mersenne Twister seeded only by the clamped world
 * index, so a world gets the same course each time as long as the draws keep their order. Segments
 * start at distance 30 and repeat every 16 units while they begin more than 20 short of the track
 * end, which gives 37 of them on the 640 track. Each segment picks one item pattern. Three gates
 * then sit at the thirds of the track, and each gate's quota is a share of the orbs lying before
 * it.
 */
#include <algorithm>
#include <cstdint>
#include <random>

#include "gameplay/special_stage.h"
#include "level/portable_math.h"
#include "level/random.h"

namespace {

constexpr int kLastWorld = 9;
constexpr float kFirstSegment = 30.0f;
constexpr float kSegmentSpacing = 16.0f;
constexpr float kTrackEndMargin = 20.0f;
constexpr float kOrbHeight = 0.6f;
constexpr float kMineHeight = 0.5f;
constexpr float kArcHeight = 2.2f;
constexpr float kArcStep = 0.25f * kPi;
constexpr float kMineChanceBase = 0.25f;
constexpr float kMineChancePerWorld = 0.04f;
constexpr float kQuotaPerWorld = 0.01f;
constexpr std::array<float, kSpecialGateCount> kQuotaShares = {0.5f, 0.55f, 0.6f};

void addItem(SpecialStage& stage, float distance, int lane, float height, int kind) {
    stage.items.push_back({distance, kSpecialLanes[std::size_t(lane)], height, kind, false});
}

// One 16-unit segment of the course from its start d, in its pattern's item order.
void addSegment(SpecialStage& stage, std::mt19937& rng, float d, float mineChance) {
    // The draws come in a fixed order: pattern, then lane, then a roll only in the last pattern.
    // Changing that order reshuffles every later segment.
    const std::int32_t pattern = randomInt(rng, 0, 4);
    const std::int32_t lane = randomInt(rng, 0, 2);
    switch (pattern) {
    case 0:
        for (int i = 0; i < 5; ++i) addItem(stage, d + 2.2f * float(i), lane, kOrbHeight, kSpecialOrb);
        break;
    case 1:
        for (int i = 0; i < 6; ++i) addItem(stage, d + 2.0f * float(i), i % 3, kOrbHeight, kSpecialOrb);
        break;
    case 2:
        for (int other = 0; other < 3; ++other) {
            if (other == lane) {
                for (int i = 0; i < 3; ++i) addItem(stage, d + 2.0f * float(i), other, kOrbHeight, kSpecialOrb);
            } else {
                addItem(stage, d + 2.0f, other, kMineHeight, kSpecialMine);
            }
        }
        break;
    case 3:
        // The mine sits under the top of the arc below. Steps of 45 degrees lift the five orbs by
        // 0, about 1.56, 2.2, 1.56 and 0, and the third orb is at d + 3, over the mine.
        addItem(stage, d + 3.0f, lane, kMineHeight, kSpecialMine);
        for (int i = 0; i < 5; ++i) {
            const float lift = kArcHeight * portableSin(kArcStep * float(i));
            addItem(stage, d + 1.5f * float(i), lane, lift + kOrbHeight, kSpecialOrb);
        }
        break;
    default: {
        for (int i = 0; i < 4; ++i) addItem(stage, d + 2.5f * float(i), (lane + i) % 3, kOrbHeight, kSpecialOrb);
        const float roll = randomFloat(rng, 0.0f, 1.0f);
        // mineChance runs from 0.25 in world 0 to 0.61 in world 9.
        if (mineChance > roll) addItem(stage, d + 11.0f, (lane + 1) % 3, kMineHeight, kSpecialMine);
        break;
    }
    }
}

}  // namespace

SpecialStage buildSpecialStage(int world) {
    SpecialStage stage;
    stage.world = std::clamp(world, 0, kLastWorld);
    stage.length = kSpecialTrackLength;

    std::mt19937 rng(std::uint32_t(stage.world) * 977u + 5u);
    const float mineChance = kMineChanceBase + kMineChancePerWorld * float(stage.world);
    for (float d = kFirstSegment; stage.length - kTrackEndMargin > d; d += kSegmentSpacing)
        addSegment(stage, rng, d, mineChance);

    stage.gatePositions = {stage.length / 3.0f, 2.0f * stage.length / 3.0f, stage.length};
    for (std::size_t k = 0; k < kSpecialGateCount; ++k) {
        const float gate = stage.gatePositions[k];
        const auto before = std::count_if(stage.items.begin(), stage.items.end(), [gate](const SpecialItem& item) {
            return item.kind == kSpecialOrb && item.distance < gate;
        });
        // For example, world 9 at the last gate gives a share of 0.09 + 0.6 = 0.69. With 150 orbs
        // before the gate, the quota is int(103.5) = 103.
        const float share = kQuotaPerWorld * float(stage.world) + kQuotaShares[k];
        const float quota = share * float(before);
        stage.quotas[k] = int(quota);
    }
    return stage;
}
