#pragma once

#include "gameplay/player.h"
#include "render/math3d.h"

constexpr float kDomainTime = 6.0f;
constexpr float kDomainFullRadius = 15.0f;
constexpr float kRainGaugeFull = 100.0f;

// Whether a target of the given radius at `point` is in the breath's cone: it reaches 6.5
// ahead of the mouth (plus the radius) and widens by 0.45 per unit.
bool inBreathCone(const Vec3& mouth, const Vec3& facing, const Vec3& point, float radius);

// Where the breath leaves the hero, and the way it blows.
Vec3 breathMouth(const PlayerState& state);
Vec3 breathFacing(const PlayerState& state);

// The golden dome grows to its full radius in its first 0.7 s.
float domainRadius(float domainTimer);
