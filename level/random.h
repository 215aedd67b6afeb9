#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

// The drawing rules behind every generated space. Equal seeds give equal levels on
// every machine only with exactly these rules, so builders never use the standard
// library's distributions or std::shuffle. A generator is anything whose call
// operator returns the next 32-bit output (std::mt19937 in the game).

// One draw mapped into [lo, hi): two single-precision roundings, multiply then add.
float floatFromDraw(std::uint32_t draw, float lo, float hi);

template <typename Generator>
std::uint32_t nextDraw(Generator& rng) {
    return std::uint32_t(rng());
}

template <typename Generator>
float randomFloat(Generator& rng, float lo, float hi) {
    return floatFromDraw(nextDraw(rng), lo, hi);
}

// Multiply-and-reject: an integer in [lo, hi], both ends included. The full 32-bit
// range (n = 0) takes one draw as it is.
template <typename Generator>
std::int32_t randomInt(Generator& rng, std::int32_t lo, std::int32_t hi) {
    const std::uint32_t n = std::uint32_t(hi) - std::uint32_t(lo) + 1u;
    if (n == 0u) return std::int32_t(std::uint32_t(lo) + nextDraw(rng));
    std::uint64_t m = std::uint64_t(nextDraw(rng)) * n;
    std::uint32_t low = std::uint32_t(m);
    if (low < n) {
        const std::uint32_t threshold = (0u - n) % n;
        while (low < threshold) {
            m = std::uint64_t(nextDraw(rng)) * n;
            low = std::uint32_t(m);
        }
    }
    return std::int32_t(std::uint32_t(lo) + std::uint32_t(m >> 32));
}

template <typename Generator>
void shuffleList(std::vector<std::int32_t>& list, Generator& rng) {
    const std::int32_t count = std::int32_t(list.size());
    for (std::int32_t i = 1; i < count; i++) {
        const std::int32_t j = randomInt(rng, 0, i);
        if (j != i) std::swap(list[std::size_t(i)], list[std::size_t(j)]);
    }
}

// +1 when the top bit of one draw is set, else -1.
template <typename Generator>
std::int32_t randomSign(Generator& rng) {
    return (nextDraw(rng) >> 31) != 0u ? 1 : -1;
}

// The top bit of one draw.
template <typename Generator>
std::int32_t randomBit(Generator& rng) {
    return std::int32_t(nextDraw(rng) >> 31);
}

extern template float randomFloat<std::mt19937>(std::mt19937&, float, float);
extern template std::int32_t randomInt<std::mt19937>(std::mt19937&, std::int32_t, std::int32_t);
extern template void shuffleList<std::mt19937>(std::vector<std::int32_t>&, std::mt19937&);
extern template std::int32_t randomSign<std::mt19937>(std::mt19937&);
extern template std::int32_t randomBit<std::mt19937>(std::mt19937&);
