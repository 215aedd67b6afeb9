#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "level/portable_math.h"
#include "level/random.h"

// The expected bits below are the correctly rounded results, worked out at 300 bits
// of precision apart from this code. They must hold on every platform: a mismatch
// there means levels differ between machines.

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

std::uint32_t bitsOf(float f) { return std::bit_cast<std::uint32_t>(f); }

// Distance in representable floats; +0 and -0 are one apart.
std::int64_t ulpDistance(float a, float b) {
    const auto ordered = [](float f) {
        const std::int32_t i = std::bit_cast<std::int32_t>(f);
        return i < 0 ? std::int64_t(INT32_MIN) - i - 1 : std::int64_t(i);
    };
    return std::llabs(ordered(a) - ordered(b));
}

// How the functions compare with a reference over a sweep.
struct Agreement {
    const char* name = "";
    std::int64_t count = 0;
    std::int64_t equal = 0;
    std::int64_t worst = 0;
    float worstAt = 0.0f;

    void add(float argument, float mine, float reference) {
        count++;
        if (bitsOf(mine) == bitsOf(reference)) equal++;
        const std::int64_t distance = ulpDistance(mine, reference);
        if (distance > worst) {
            worst = distance;
            worstAt = argument;
        }
    }
    double equalShare() const { return count ? double(equal) / double(count) : 0.0; }
    void report() const {
        std::printf("%s: %lld values, %.5f%% bit-equal, worst %lld ulp (at %a)\n", name, static_cast<long long>(count),
                    100.0 * equalShare(), static_cast<long long>(worst), double(worstAt));
    }
};

TEST(PortableMath, SineAndCosineGiveTheCorrectlyRoundedBits) {
    struct Row {
        float x;
        float sine;
        float cosine;
    };
    const Row rows[] = {
        {0x1p-149f, 0x1p-149f, 0x1p+0f},
        {0x1p-20f, 0x1p-20f, 0x1p+0f},
        {0x1p-1f, 0x1.eaee88p-2f, 0x1.c1528p-1f},
        {0x1.921fb6p-1f, 0x1.6a09e6p-1f, 0x1.6a09e6p-1f},  // pi/4, the kernel's edge
        {0x1p+0f, 0x1.aed548p-1f, 0x1.14a28p-1f},
        {0x1.921fb6p+0f, 0x1p+0f, -0x1.777a5cp-25f},  // pi/2
        {0x1p+1f, 0x1.d18f6ep-1f, -0x1.aa2266p-2f},
        {0x1.921fb6p+1f, -0x1.777a5cp-24f, -0x1p+0f},  // pi
        {0x1.2d97c8p+2f, -0x1p+0f, 0x1.99bc5cp-27f},   // 3pi/2
        {0x1.921fb6p+2f, 0x1.777a5cp-23f, 0x1p+0f},    // 2pi
        {16.0f, -0x1.26d02p-2f, -0x1.ea5258p-1f},
        {24.0f, -0x1.cfa7f8p-1f, 0x1.b25bfcp-2f},
        {256.0f, -0x1.ff9832p-1f, -0x1.45f746p-5f},
        {1000.0f, 0x1.a75cc2p-1f, 0x1.1ff026p-1f},
        {0x1.5fe5p+10f, 0x1.272486p-3f, 0x1.faa7c8p-1f},
        {0x1.fffffep+22f, 0x1.9f919ap-1f, -0x1.2b1386p-1f},  // last value reduced in double
        {0x1p+23f, 0x1.ba9f46p-2f, -0x1.cdb2cap-1f},         // first value reduced in integers
        {0x1.2ap+33f, 0x1.e84b56p-1f, 0x1.33fa82p-2f},
        {0x1.fffffep+127f, -0x1.0b3366p-1f, 0x1.b4bf2cp-1f},
    };
    for (const Row& row : rows) {
        for (const float sign : {1.0f, -1.0f}) {
            const float x = sign * row.x;
            EXPECT_EQ(bitsOf(portableSin(x)), bitsOf(sign * row.sine)) << "sin " << std::hexfloat << x;
            EXPECT_EQ(bitsOf(portableCos(x)), bitsOf(row.cosine)) << "cos " << std::hexfloat << x;
        }
    }
    EXPECT_EQ(bitsOf(portableSin(0.0f)), bitsOf(0.0f));
    EXPECT_EQ(bitsOf(portableSin(-0.0f)), bitsOf(-0.0f));
    EXPECT_EQ(bitsOf(portableCos(-0.0f)), bitsOf(1.0f));
}

TEST(PortableMath, NonFiniteArgumentsGiveTheQuietNaN) {
    const float quiet = std::numeric_limits<float>::quiet_NaN();
    for (const float x : {kInfinity, -kInfinity, quiet, -quiet, std::numeric_limits<float>::signaling_NaN()}) {
        EXPECT_EQ(bitsOf(portableSin(x)), bitsOf(quiet)) << x;
        EXPECT_EQ(bitsOf(portableCos(x)), bitsOf(quiet)) << x;
    }
    for (const float nan : {quiet, -quiet}) {
        for (const float other : {0.0f, -1.0f, kInfinity}) {
            EXPECT_EQ(bitsOf(portableAtan2(nan, other)), bitsOf(quiet)) << other;
            EXPECT_EQ(bitsOf(portableAtan2(other, nan)), bitsOf(quiet)) << other;
        }
    }
}

TEST(PortableMath, ArcTangentGivesTheCorrectlyRoundedBits) {
    constexpr float kPiBits = 0x1.921fb6p+1f;
    constexpr float kHalfPiBits = 0x1.921fb6p+0f;
    constexpr float kQuarterPiBits = 0x1.921fb6p-1f;
    constexpr float kThreeQuarterPiBits = 0x1.2d97c8p+1f;
    struct Row {
        float y;
        float x;
        float angle;
    };
    const Row rows[] = {
        // Zeros and infinities as the C library defines them.
        {0.0f, 1.0f, 0.0f},
        {-0.0f, 1.0f, -0.0f},
        {0.0f, -1.0f, kPiBits},
        {-0.0f, -1.0f, -kPiBits},
        {0.0f, 0.0f, 0.0f},
        {-0.0f, 0.0f, -0.0f},
        {0.0f, -0.0f, kPiBits},
        {-0.0f, -0.0f, -kPiBits},
        {2.0f, 0.0f, kHalfPiBits},
        {-2.0f, -0.0f, -kHalfPiBits},
        {kInfinity, kInfinity, kQuarterPiBits},
        {kInfinity, -kInfinity, kThreeQuarterPiBits},
        {-kInfinity, -kInfinity, -kThreeQuarterPiBits},
        {-kInfinity, 5.0f, -kHalfPiBits},
        {5.0f, kInfinity, 0.0f},
        {-5.0f, kInfinity, -0.0f},
        {5.0f, -kInfinity, kPiBits},
        {-5.0f, -kInfinity, -kPiBits},
        // Every octant, and ratios far from one.
        {0.5f, 2.0f, 0x1.f5b76p-3f},
        {1.0f, 1.0f, kQuarterPiBits},
        {-1.0f, -1.0f, -kThreeQuarterPiBits},
        {-3.0f, -4.0f, -0x1.3fc176p+1f},
        {-100.0f, 37.5f, -0x1.36475p+0f},
        {0.25f, -1000.0f, 0x1.921784p+1f},
        {0x1.4484cp-100f, -1.0f, kPiBits},
        {7.0f, 0x1.79ca1p-67f, kHalfPiBits},
        {0x1.c363ccp+127f, 0x1.b38fb8p-127f, kHalfPiBits},
    };
    for (const Row& row : rows)
        EXPECT_EQ(bitsOf(portableAtan2(row.y, row.x)), bitsOf(row.angle)) << std::hexfloat << row.y << ", " << row.x;
}

// The ranges level builders meet: angles and headings of a few turns, track distances and
// platform clocks into the thousands. Compared with the C library in float (within one
// ulp: libraries differ there) and with its double result rounded to float, which is the
// correctly rounded value but for rare double roundings.
TEST(PortableMath, SineAndCosineAgreeWithTheLibraryOverTheBuildersRanges) {
    Agreement sinLibrary{"sin vs float library"};
    Agreement cosLibrary{"cos vs float library"};
    Agreement sinRounded{"sin vs rounded double library"};
    Agreement cosRounded{"cos vs rounded double library"};
    const auto check = [&](float x) {
        const float s = portableSin(x);
        const float c = portableCos(x);
        sinLibrary.add(x, s, std::sin(x));
        cosLibrary.add(x, c, std::cos(x));
        sinRounded.add(x, s, float(std::sin(double(x))));
        cosRounded.add(x, c, float(std::cos(double(x))));
        ASSERT_EQ(bitsOf(portableSin(-x)), bitsOf(-s)) << std::hexfloat << x;
        ASSERT_EQ(bitsOf(portableCos(-x)), bitsOf(c)) << std::hexfloat << x;
    };
    constexpr std::int32_t kSteps = 1 << 20;
    for (std::int32_t i = 0; i <= kSteps; i++) check(-1100.0f + 2200.0f * (float(i) / float(kSteps)));
    // Every float between 1/64 and 16, spaced by a prime number of representable values.
    for (std::uint32_t bits = bitsOf(0x1p-6f); bits < bitsOf(16.0f); bits += 37) check(std::bit_cast<float>(bits));

    for (const Agreement* agreement : {&sinLibrary, &cosLibrary, &sinRounded, &cosRounded}) {
        agreement->report();
        EXPECT_LE(agreement->worst, 1) << agreement->name << " at " << std::hexfloat << agreement->worstAt;
    }
    EXPECT_GE(sinRounded.equalShare(), 0.99999);
    EXPECT_GE(cosRounded.equalShare(), 0.99999);
}

// Far from zero other C libraries lose accuracy, so only glibc is a fair reference there.
TEST(PortableMath, SineAndCosineAgreeWithGlibcOverEveryFloatMagnitude) {
#ifndef __GLIBC__
    GTEST_SKIP() << "only glibc is accurate for every argument";
#else
    Agreement sinLibrary{"sin vs glibc, all magnitudes"};
    Agreement cosLibrary{"cos vs glibc, all magnitudes"};
    const std::uint32_t last = bitsOf(std::numeric_limits<float>::max());
    for (std::uint32_t bits = 0; bits <= last; bits += 1031) {
        for (const float x : {std::bit_cast<float>(bits), -std::bit_cast<float>(bits)}) {
            sinLibrary.add(x, portableSin(x), std::sin(x));
            cosLibrary.add(x, portableCos(x), std::cos(x));
        }
    }
    for (const Agreement* agreement : {&sinLibrary, &cosLibrary}) {
        agreement->report();
        EXPECT_LE(agreement->worst, 1) << agreement->name << " at " << std::hexfloat << agreement->worstAt;
    }
#endif
}

TEST(PortableMath, ArcTangentAgreesWithTheLibrary) {
    Agreement library{"atan2 vs float library"};
    Agreement rounded{"atan2 vs rounded double library"};
    const auto check = [&](float y, float x) {
        const float mine = portableAtan2(y, x);
        library.add(y, mine, std::atan2(y, x));
        rounded.add(y, mine, float(std::atan2(double(y), double(x))));
        ASSERT_EQ(bitsOf(portableAtan2(-y, x)), bitsOf(-mine)) << std::hexfloat << y << ", " << x;
    };
    // Differences of positions, as builders turn them into headings.
    std::mt19937 rng(2024u);
    for (std::int32_t i = 0; i < 1 << 19; i++) {
        const float y = randomFloat(rng, -1000.0f, 1000.0f);
        const float x = randomFloat(rng, -1000.0f, 1000.0f);
        check(y, x);
    }
    // Every pairing of signs and of magnitudes from the tiniest to the largest.
    std::vector<float> magnitudes = {0.0f, 0x1p-149f, 0x1p-126f, std::numeric_limits<float>::max(), kInfinity};
    for (float m = 0x1p-40f; m < 0x1p+40f; m *= 1.37f) magnitudes.push_back(m);
    for (const float y : magnitudes)
        for (const float x : magnitudes)
            for (const float sy : {1.0f, -1.0f})
                for (const float sx : {1.0f, -1.0f}) check(sy * y, sx * x);

    for (const Agreement* agreement : {&library, &rounded}) {
        agreement->report();
        EXPECT_LE(agreement->worst, 1) << agreement->name << " at y = " << std::hexfloat << agreement->worstAt;
    }
    EXPECT_GE(rounded.equalShare(), 0.99999);
}

}  // namespace
