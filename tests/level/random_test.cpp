#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "level/random.h"

// Reference values below come from a separate implementation of the published
// MT19937 and of the drawing rules (float results rounded to single precision
// after each operation), not from the code under test.

namespace {

// Hands out a fixed list of raw draws and counts how many were taken.
struct ScriptedDraws {
    std::vector<std::uint32_t> draws;
    std::size_t taken = 0;

    std::uint32_t operator()() {
        if (taken >= draws.size()) {
            ADD_FAILURE() << "more draws taken than scripted";
            return 0;
        }
        return draws[taken++];
    }
};

std::uint32_t bitsOf(float f) { return std::bit_cast<std::uint32_t>(f); }

TEST(Random, MersenneTwisterMatchesThePublishedSequence) {
    struct Row {
        std::uint32_t seed;
        std::uint32_t first[5];
    };
    const Row rows[] = {
        {5489u, {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u}},
        {1234u, {822569775u, 2137449171u, 2671936806u, 3512589365u, 1880026316u}},
        {12345u, {3992670690u, 3823185381u, 1358822685u, 561383553u, 789925284u}},
        {0u, {2357136044u, 2546248239u, 3071714933u, 3626093760u, 2588848963u}},
    };
    for (const Row& row : rows) {
        std::mt19937 rng(row.seed);
        for (std::uint32_t expected : row.first) EXPECT_EQ(nextDraw(rng), expected) << "seed " << row.seed;
    }
    std::mt19937 rng(5489u);
    std::uint32_t x = 0;
    for (int i = 0; i < 10000; i++) x = nextDraw(rng);
    EXPECT_EQ(x, 4123659995u);
}

TEST(Random, FloatDrawsFromSeedMatchReference) {
    std::mt19937 rng(1234u);
    EXPECT_EQ(bitsOf(randomFloat(rng, 3.2f, 4.6f)), 0x405df5ccu);
    EXPECT_EQ(bitsOf(randomFloat(rng, 0.7f, 1.3f)), 0x3f7fa420u);
    EXPECT_EQ(bitsOf(randomFloat(rng, -10.0f, 10.0f)), 0x401c4c98u);
    EXPECT_EQ(bitsOf(randomFloat(rng, 0.0f, 1.0f)), 0x3f515ddcu);
    EXPECT_EQ(bitsOf(randomFloat(rng, 3.2f, 4.6f)), 0x40740539u);
    EXPECT_EQ(bitsOf(randomFloat(rng, -2.5f, 40.25f)), 0x41bd579eu);
}

TEST(Random, FloatSpanIsASinglePrecisionDifference) {
    EXPECT_EQ(bitsOf(4.6f - 3.2f), 0x3fb33332u);  // 1.3999999
    EXPECT_EQ(1.3f - 0.7f, 0.59999996f);
    // A fused multiply-add would round once and give 4.5413947 and 3.3644207 here.
    EXPECT_EQ(bitsOf(floatFromDraw(4115177196u, 3.2f, 4.6f)), 0x4091531cu);
    EXPECT_EQ(bitsOf(floatFromDraw(504415490u, 3.2f, 4.6f)), 0x405752acu);
}

TEST(Random, FloatEnds) {
    EXPECT_EQ(floatFromDraw(0xFFFFFFFFu, 0.0f, 1.0f), 0.99999994f);
    for (std::uint32_t x : {0u, 1u, 255u}) {
        EXPECT_EQ(floatFromDraw(x, 3.2f, 4.6f), 3.2f);
        EXPECT_EQ(floatFromDraw(x, -7.5f, 2.0f), -7.5f);
    }
    // The final rounding of the addition may land on hi itself.
    EXPECT_EQ(floatFromDraw(0xFFFFFFFFu, 3.2f, 4.6f), 4.6f);
}

TEST(Random, IntegerRejectionCases) {
    struct Case {
        std::int32_t lo, hi;
        std::vector<std::uint32_t> draws;
        std::int32_t expected;
        std::size_t drawsTaken;
    };
    const Case cases[] = {
        // n = 3: only a draw of 0 is rejected.
        {0, 2, {0u, 1431655765u}, 0, 2},
        {0, 2, {1431655765u}, 0, 1},
        {0, 2, {1431655766u}, 1, 1},
        {0, 2, {0xFFFFFFFFu}, 2, 1},
        // n = 100: rejected while the low 32 bits of 100x are below 96, not below 100.
        {0, 99, {0u, 85899346u, 1030792152u}, 24, 3},
        {0, 99, {1030792152u}, 24, 1},
        // n = 4 never redraws, even on a low word of 0.
        {4, 7, {0u}, 4, 1},
        {4, 7, {0x40000000u}, 5, 1},
        {4, 7, {0xFFFFFFFFu}, 7, 1},
        // n = 7: rejected while the low word of 7x is below 4.
        {0, 6, {613566757u, 1840700270u, 1227133514u}, 2, 3},
        // n = 5: 0 exactly below 858993460.
        {0, 4, {858993459u}, 0, 1},
        {0, 4, {858993460u}, 1, 1},
        // n = 2 is the top bit.
        {0, 1, {0x7FFFFFFFu}, 0, 1},
        {0, 1, {0x80000000u}, 1, 1},
        {10, 10, {123456u}, 10, 1},
        // The full 32-bit range takes one draw as it is.
        {INT_MIN, INT_MAX, {5u}, INT_MIN + 5, 1},
        {INT_MIN, INT_MAX, {0u}, INT_MIN, 1},
        {0, -1, {0xFFFFFFFFu}, -1, 1},
    };
    for (const Case& c : cases) {
        ScriptedDraws draws{c.draws};
        EXPECT_EQ(randomInt(draws, c.lo, c.hi), c.expected) << "[" << c.lo << ", " << c.hi << "]";
        EXPECT_EQ(draws.taken, c.drawsTaken) << "[" << c.lo << ", " << c.hi << "]";
    }
}

TEST(Random, IntegerDrawsFromSeedMatchReference) {
    std::mt19937 rng(12345u);
    EXPECT_EQ(randomInt(rng, 0, 2), 2);
    EXPECT_EQ(randomInt(rng, 0, 99), 89);
    EXPECT_EQ(randomInt(rng, 4, 7), 5);
    EXPECT_EQ(randomInt(rng, -5, 5), -4);
    EXPECT_EQ(randomInt(rng, 0, 6), 1);
    EXPECT_EQ(randomInt(rng, 100, 100), 100);
    EXPECT_EQ(randomInt(rng, 0, 4), 1);
}

TEST(Random, ShuffleDrawsOncePerElementAfterTheFirst) {
    std::vector<std::int32_t> empty;
    std::vector<std::int32_t> single = {42};
    ScriptedDraws none{{}};
    shuffleList(empty, none);
    shuffleList(single, none);
    EXPECT_EQ(none.taken, 0u);
    EXPECT_EQ(single, std::vector<std::int32_t>{42});

    // i = 1: n = 2, top bit 0 -> j = 0, swap. i = 2: n = 3, x = 0 rejected, then
    // 0xFFFFFFFF -> j = 2, no swap. i = 3: n = 4, x >> 30 = 1 -> swap 3 and 1.
    std::vector<std::int32_t> four = {10, 11, 12, 13};
    ScriptedDraws draws{{0x12345678u, 0u, 0xFFFFFFFFu, 0x40000000u}};
    shuffleList(four, draws);
    EXPECT_EQ(draws.taken, 4u);
    EXPECT_EQ(four, (std::vector<std::int32_t>{11, 13, 12, 10}));

    std::vector<std::int32_t> ten = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::mt19937 rng(77u);
    shuffleList(ten, rng);
    EXPECT_EQ(ten, (std::vector<std::int32_t>{9, 7, 3, 0, 5, 1, 2, 8, 4, 6}));
    EXPECT_EQ(nextDraw(rng), 1465232825u);
}

TEST(Random, SignAndBitDrawsReadTheTopBit) {
    ScriptedDraws draws{{0x80000000u, 0x7FFFFFFFu, 0xFFFFFFFFu, 0u}};
    EXPECT_EQ(randomSign(draws), 1);
    EXPECT_EQ(randomSign(draws), -1);
    EXPECT_EQ(randomBit(draws), 1);
    EXPECT_EQ(randomBit(draws), 0);
    EXPECT_EQ(draws.taken, 4u);
}

}  // namespace
