/*
 * Holds the out-of-line float mapping and the std::mt19937 instantiations that random.h declares
 * extern, so those templates are compiled once, here.
 */
#include "level/random.h"

float floatFromDraw(std::uint32_t draw, float lo, float hi) {
    // The top 24 bits times 2^-24 give an exactly representable float in [0, 1).
    const float unit = float(draw >> 8) * 0x1.0p-24f;
    const float span = hi - lo;
    const float scaled = unit * span;
    const float result = scaled + lo;
    return result;
}

template float randomFloat<std::mt19937>(std::mt19937&, float, float);
template std::int32_t randomInt<std::mt19937>(std::mt19937&, std::int32_t, std::int32_t);
template void shuffleList<std::mt19937>(std::vector<std::int32_t>&, std::mt19937&);
template std::int32_t randomSign<std::mt19937>(std::mt19937&);
template std::int32_t randomBit<std::mt19937>(std::mt19937&);
