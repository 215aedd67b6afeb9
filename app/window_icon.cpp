/*
 * Paints the 64x64 window icon pixel by pixel inside a disc of radius 31. The disc holds a dark
 * radial gradient, a cyan ring at radius 22 and a pink flattened-ellipse outline. A five-pointed
 * star in the centre covers all of these, and pixels outside the disc stay transparent.
 */
#include "app/window_icon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct Rgba {
    float r, g, b, a;
};

float clampUnit(float t) { return std::clamp(t, 0.0f, 1.0f); }

// Each blend is truncated, so channels stay whole numbers before the Uint8 conversion.
float blendChannel(float c, float target, float k) { return std::trunc(c + (target - c) * k); }

Rgba blendToward(const Rgba& c, const Rgba& target, float k) {
    return {blendChannel(c.r, target.r, k), blendChannel(c.g, target.g, k), blendChannel(c.b, target.b, k),
            blendChannel(c.a, target.a, k)};
}

Rgba iconPixel(float dx, float dy, float r) {
    // The gradient runs from (40, 20, 90) at the centre to (10, 5, 30) at radius 31.
    const float t = clampUnit(r / 31.0f);
    Rgba colour{std::trunc(40.0f - 30.0f * t), std::trunc(20.0f - 15.0f * t), std::trunc(90.0f - 60.0f * t), 255.0f};

    const float ringDistance = std::fabs(r - 22.0f);
    // The ring's weight is 1 at radius 22 and falls to 0 at 1.6 away; at radius 22.8 the colour
    // goes halfway to cyan.
    if (ringDistance < 1.6f) colour = blendToward(colour, {120, 220, 255, 255}, clampUnit(1.0f - ringDistance / 1.6f));

    // q = 20 traces an ellipse reaching about 13.5 up and down but about 36.5 sideways, so the
    // disc's edge clips its left and right ends.
    const float q = std::sqrt(0.3f * dx * dx + 2.2f * dy * dy);
    const float outlineDistance = std::fabs(q - 20.0f);
    if (outlineDistance < 1.4f)
        colour = blendToward(colour, {255, 120, 200, 255}, clampUnit(1.0f - outlineDistance / 1.4f));

    const float theta = std::atan2(dy, dx);
    // The sixth power of |cos(2.5 theta)| makes five narrow lobes; the radius runs from 13 * 0.36
    // = 4.68 between points to 13 at the tips. The pi/2 shift puts one tip straight up, since y
    // grows downward.
    const float starRadius =
        13.0f * (0.36f + 0.64f * std::pow(std::fabs(std::cos(2.5f * (theta + std::numbers::pi_v<float> / 2.0f))), 6.0f));
    if (r < starRadius) {
        const float k = clampUnit(1.0f - r / starRadius);
        // The star replaces any colour beneath it, running from white at the centre to (255, 250,
        // 200) at its edge.
        colour = {255.0f, std::trunc(250.0f + 5.0f * k), std::trunc(200.0f + 55.0f * k), 255.0f};
    }
    return colour;
}

}  // namespace

sf::Image makeWindowIcon() {
    constexpr unsigned kSize = 64;
    sf::Image icon;
    icon.create(kSize, kSize, sf::Color(0, 0, 0, 0));
    for (unsigned y = 0; y < kSize; ++y) {
        for (unsigned x = 0; x < kSize; ++x) {
            // Measuring from 31.5 puts the centre between the four middle pixels, so the icon is
            // symmetric.
            const float dx = float(x) - 31.5f;
            const float dy = float(y) - 31.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r > 31.0f) continue;
            const Rgba c = iconPixel(dx, dy, r);
            icon.setPixel(x, y, sf::Color(sf::Uint8(c.r), sf::Uint8(c.g), sf::Uint8(c.b), sf::Uint8(c.a)));
        }
    }
    return icon;
}
