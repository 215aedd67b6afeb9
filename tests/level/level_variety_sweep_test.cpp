/*
 * Runs the variety pass over built chapters 0 through 19 and applies the shared before/after
 * invariants to each. It also asks for at least one ambush per chapter and for rails, rings, pads,
 * relics and enemy variants somewhere across the sweep. A second test checks that equal input
 * gives equal output.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "level/chapter_builder.h"
#include "level/level_variety.h"
#include "tests/level/variety_invariants.h"

namespace {

constexpr std::int32_t kChapters = 20;

TEST(LevelVarietySweep, EveryChapterKeepsTheRules) {
    std::size_t rails = 0;
    std::size_t rings = 0;
    std::size_t pads = 0;
    std::size_t relics = 0;
    std::size_t ambushes = 0;
    std::size_t variants = 0;
    for (std::int32_t chapter = 0; chapter < kChapters; chapter++) {
        SCOPED_TRACE(chapter);
        const Level before = buildChapterLevel(chapter);
        // The pass leaves a level with a route shorter than eight unchanged, so this guard makes
        // sure every built chapter is long enough to be changed.
        ASSERT_GE(before.route.size(), 8u);
        Level after = before;
        addLevelVariety(after);
        checkVarietyInvariants(before, after);
        rails += after.rails.size();
        rings += after.rings.size();
        pads += after.pads.size();
        relics += after.relics.size();
        ambushes += after.ambushes.size();
        // Enemies whose kind is EnemyShield or later in the kind ordering are counted as variants.
        for (const EnemySpawn& enemy : after.enemies) variants += enemy.kind >= EnemyShield ? 1u : 0u;
        EXPECT_GE(after.ambushes.size(), 1u) << "the Journey's fight platforms take an ambush";
    }
    EXPECT_GT(rails, 0u);
    EXPECT_GT(rings, 0u);
    EXPECT_GT(pads, 0u);
    EXPECT_GT(relics, 20u);
    EXPECT_GE(ambushes, 20u);
    EXPECT_GT(variants, 0u);
}

// Two separately built copies of a chapter must come out equal, so the pass may depend only on the
// level's own contents.
TEST(LevelVarietySweep, TwoPassesOverAChapterAreEqual) {
    for (std::int32_t chapter = 0; chapter < kChapters; chapter++) {
        Level a = buildChapterLevel(chapter);
        Level b = buildChapterLevel(chapter);
        addLevelVariety(a);
        addLevelVariety(b);
        EXPECT_EQ(a, b) << chapter;
    }
}

}  // namespace
