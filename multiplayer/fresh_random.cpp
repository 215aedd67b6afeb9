/*
 * Draws two values from std::random_device and combines them into one.
 */
#include "multiplayer/fresh_random.h"

#include <random>

namespace mp {

std::uint32_t freshRandomU32() {
    std::random_device source;
    const std::uint32_t first = source();
    const std::uint32_t second = source();
    return (first << 16) ^ second;
}

}  // namespace mp
