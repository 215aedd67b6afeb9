#include "level/portable_math.h"

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

// Everything here is +, -, *, /, sqrt, rounding to an integer and conversions, each
// rounded once as IEEE-754 prescribes; the file must never be built with contracted
// multiply-adds or fast-math. Work is done in double and rounded once to float.
static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<float>::is_iec559);
static_assert(FLT_EVAL_METHOD == 0, "doubles must be evaluated as doubles, not in wider registers");

namespace {

constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kThreeQuarterPi = 0x1.2d97c7f3321d2p+1;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// Pi/2 in three parts: the first two hold 30 bits each, so their product with any
// quadrant count below 2^23 is exact.
constexpr double kHalfPiHead = 0x1.921fb54p+0;
constexpr double kHalfPiMiddle = 0x1.10b46118p-30;
constexpr double kHalfPiTail = 0x1.313198a2e0370p-61;

// Below this the count of quarter turns is found in double; above, every float is an
// integer and the count comes from the bits of 2/pi.
constexpr float kLargeArgument = 0x1p23f;
constexpr float kKernelReach = 0x1.921fb6p-1f;

// 2/pi = 0.A2F9836E 4E441529 ... in hexadecimal, after one word of zeros.
constexpr std::array<std::uint32_t, 9> kTwoOverPiWords = {
    0x00000000u, 0xA2F9836Eu, 0x4E441529u, 0xFC2757D1u, 0xF534DDC0u,
    0xDB629599u, 0x3C439041u, 0xFE5163ABu, 0xDEBBC561u,
};

// Taylor coefficients, each the double nearest to its exact value: (-1)^k / (2k + 1)!
// from k = 1 for the sine, (-1)^k / (2k)! from k = 1 for the cosine, and (-1)^k / (2k + 1)
// from k = 1 for the arc tangent.
constexpr std::array<double, 8> kSinTerms = {
    -0x1.5555555555555p-3, 0x1.1111111111111p-7,  -0x1.a01a01a01a01ap-13, 0x1.71de3a556c734p-19,
    -0x1.ae64567f544e4p-26, 0x1.6124613a86d09p-33, -0x1.ae7f3e733b81fp-41, 0x1.952c77030ad4ap-49,
};
constexpr std::array<double, 8> kCosTerms = {
    -0x1p-1,               0x1.5555555555555p-5,  -0x1.6c16c16c16c17p-10, 0x1.a01a01a01a01ap-16,
    -0x1.27e4fb7789f5cp-22, 0x1.1eed8eff8d898p-29, -0x1.93974a8c07c9dp-37, 0x1.ae7f3e733b81fp-45,
};
constexpr std::array<double, 10> kAtanTerms = {
    -0x1.5555555555555p-2, 0x1.999999999999ap-3, -0x1.2492492492492p-3, 0x1.c71c71c71c71cp-4,
    -0x1.745d1745d1746p-4, 0x1.3b13b13b13b14p-4, -0x1.1111111111111p-4, 0x1.e1e1e1e1e1e1ep-5,
    -0x1.af286bca1af28p-5, 0x1.8618618618618p-5,
};

// x = quadrant * pi/2 + rest, with |rest| a little over pi/4 at most.
struct QuarterTurns {
    std::int32_t quadrant = 0;
    double rest = 0.0;
};

// Adding and taking away 1.5 * 2^52 rounds a double below 2^51 to the nearest integer
// (ties to even, the rounding every program starts in).
constexpr double kRoundingShift = 0x1.8p52;

// Cody-Waite: the first subtraction is exact, so no bits are lost to cancellation.
QuarterTurns reduceModerate(float x) {
    const double d = double(x);
    const double count = (d * kTwoOverPi + kRoundingShift) - kRoundingShift;
    const double rest = ((d - count * kHalfPiHead) - count * kHalfPiMiddle) - count * kHalfPiTail;
    return {std::int32_t(count), rest};
}

// Payne-Hanek in integers for |x| >= 2^23: x = m * 2^e with a 24-bit m and e >= 0.
// Bits of 2/pi worth 4 or more once multiplied by x are whole turns and are skipped;
// a 160-bit window of the rest times m gives the quadrant and 126+ bits of fraction.
QuarterTurns reduceLarge(float x) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x) & 0x7FFFFFFFu;
    const std::uint32_t mantissa = (bits & 0x7FFFFFu) | 0x800000u;
    const std::int32_t exponent = std::int32_t(bits >> 23) - 150;
    const std::int32_t firstWord = (exponent + 30) / 32;
    const std::int32_t fractionBits = 32 * (firstWord + 4) - exponent;

    std::array<std::uint32_t, 5> product{};
    std::uint64_t carry = 0;
    for (std::size_t limb = 0; limb < product.size(); limb++) {
        const std::uint64_t word = kTwoOverPiWords[std::size_t(firstWord) + 4 - limb];
        const std::uint64_t sum = word * mantissa + carry;
        product[limb] = std::uint32_t(sum);
        carry = sum >> 32;
    }
    // Line the two quadrant bits up with the top of the window.
    const std::int32_t shift = 158 - fractionBits;
    if (shift > 0) {
        for (std::size_t limb = product.size() - 1; limb > 0; limb--)
            product[limb] = (product[limb] << shift) | (product[limb - 1] >> (32 - shift));
        product[0] <<= shift;
    }
    std::int32_t quadrant = std::int32_t(product[4] >> 30);
    product[4] &= 0x3FFFFFFFu;
    const bool pastHalf = (product[4] & 0x20000000u) != 0;
    if (pastHalf) {
        // Round to the nearer quadrant: the fraction becomes 1 - fraction, negated below.
        quadrant++;
        std::uint64_t borrow = 1;
        for (std::uint32_t& limb : product) {
            const std::uint64_t flipped = std::uint64_t(~limb) + borrow;
            limb = std::uint32_t(flipped);
            borrow = flipped >> 32;
        }
        product[4] &= 0x3FFFFFFFu;
    }
    const double fraction = ((double(product[1]) * 0x1p-126 + double(product[2]) * 0x1p-94) +
                             double(product[3]) * 0x1p-62) +
                            double(product[4]) * 0x1p-30;
    double rest = fraction * kHalfPi;
    if (pastHalf) rest = -rest;
    if (x < 0.0f) return {-quadrant, -rest};
    return {quadrant, rest};
}

QuarterTurns reduce(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude <= kKernelReach) return {0, double(x)};
    if (magnitude < kLargeArgument) return reduceModerate(x);
    return reduceLarge(x);
}

// terms[0] + z * (terms[1] + z * (... + z * terms[N - 1])).
template <std::size_t N>
double horner(const std::array<double, N>& terms, double z) {
    double sum = terms[N - 1];
    for (std::size_t i = N - 1; i-- > 0;) sum = terms[i] + z * sum;
    return sum;
}

double sinKernel(double r) {
    if (r == 0.0) return r;  // keeps the sign of a zero
    const double z = r * r;
    return r + r * z * horner(kSinTerms, z);
}

double cosKernel(double r) {
    const double z = r * r;
    return 1.0 + z * horner(kCosTerms, z);
}

double atanSeries(double t) {
    const double z = t * t;
    return t + t * z * horner(kAtanTerms, z);
}

// The arc tangent of 0 <= t <= 1. Halving the angle twice, each time by t / (1 + sqrt(1 + t^2)),
// brings t below the tangent of pi/16, where the series needs few terms.
double atanUnit(double t) {
    const double half = t / (1.0 + std::sqrt(1.0 + t * t));
    const double quarter = half / (1.0 + std::sqrt(1.0 + half * half));
    return 4.0 * atanSeries(quarter);
}

// The sine of x plus that many quarter turns: the cosine is the sine a quarter turn on.
float sineAfterQuarterTurns(float x, std::int32_t turns) {
    if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
    const QuarterTurns reduced = reduce(x);
    const std::int32_t quadrant = reduced.quadrant + turns;
    const double value = (quadrant & 1) != 0 ? cosKernel(reduced.rest) : sinKernel(reduced.rest);
    return float((quadrant & 2) != 0 ? -value : value);
}

}  // namespace

float portableSin(float x) { return sineAfterQuarterTurns(x, 0); }

float portableCos(float x) { return sineAfterQuarterTurns(x, 1); }

float portableAtan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
    const bool leftHalf = std::signbit(x);
    const double across = std::fabs(double(x));
    const double up = std::fabs(double(y));
    double angle = 0.0;
    if (up == 0.0) {
        angle = leftHalf ? kPi : 0.0;
    } else if (across == 0.0) {
        angle = kHalfPi;
    } else if (std::isinf(up)) {
        angle = !std::isinf(across) ? kHalfPi : (leftHalf ? kThreeQuarterPi : kQuarterPi);
    } else if (std::isinf(across)) {
        angle = leftHalf ? kPi : 0.0;
    } else {
        const double first = up <= across ? atanUnit(up / across) : kHalfPi - atanUnit(across / up);
        angle = leftHalf ? kPi - first : first;
    }
    return float(std::signbit(y) ? -angle : angle);
}
