#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/math3d.h"

// Small colour and number rules shared by the figure builders.

constexpr PackedColor kFigureBlack = packColor(0, 0, 0, 255);
constexpr PackedColor kFigureWhite = packColor(255, 255, 255, 255);

constexpr PackedColor withAlpha(PackedColor color, std::uint8_t alpha) {
    return (color & 0x00FFFFFFu) | (PackedColor(alpha) << 24);
}

// Truncated toward zero, kept inside the int range (NaN gives 0).
inline int truncatedInt(float value) {
    if (std::isnan(value)) return 0;
    return int(std::clamp(value, -2147483520.0f, 2147483520.0f));
}

// An alpha byte from a fraction, clamped to 0..1 and truncated.
inline std::uint8_t alphaOf(float fraction) {
    return std::uint8_t(truncatedInt(std::clamp(fraction, 0.0f, 1.0f) * 255.0f));
}

inline std::uint8_t clampedByte(int value) { return std::uint8_t(std::clamp(value, 0, 255)); }

// One channel of the cycling hues of the Multiversal Form and the portal, 80 to 255.
inline std::uint8_t cyclingChannel(float phase) {
    return clampedByte(truncatedInt((std::sin(phase) * 0.5f + 0.5f) * 175.0f + 80.0f));
}

inline PackedColor cyclingColor(float phase, std::uint8_t alpha) {
    return packColor(cyclingChannel(phase), cyclingChannel(phase + 2.1f), cyclingChannel(phase + 4.2f), alpha);
}
