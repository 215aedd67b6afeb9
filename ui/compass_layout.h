#pragma once

#include <optional>
#include <string>
#include <vector>

#include <SFML/Graphics/Color.hpp>

#include "render/math3d.h"

// The compass strip at the top of the HUD: one marker per target, placed by its direction
// from the camera's heading. Targets outside the strip's field of view are pinned to an
// end with an arrow and drawn fainter; markers that would overlap stack in rows below.

struct CompassMarker {
    float x = 0.0f;
    std::string label;
    std::string distance;
    sf::Color color;
    bool offStrip = false;
};

constexpr float kCompassCentreX = 480.0f;
constexpr float kCompassMarkerReach = 196.0f;
constexpr float kCompassHalfView = 1.75f;
constexpr float kCompassNearest = 4.0f;
constexpr float kCompassCharWidth = 9.0f;
constexpr float kCompassRowGap = 8.0f;

// The marker of a target seen from a player's position and camera heading; none when the
// target is closer than 4 units.
std::optional<CompassMarker> placeCompassMarker(const Vec3& player, float cameraYaw, const Vec3& target,
                                                const std::string& label, sf::Color color);

// The row of each marker, taken in the given order (sorted by x): the first row whose
// right edge the marker's label clears, else a new row below. Widths are estimated at 9
// units per character, so stacking costs no text layout.
std::vector<int> stackCompassRows(const std::vector<CompassMarker>& markers);
