#pragma once

// The spice tour's clock: the fixed test frame summed in single precision, and its narrow
// windows, open on both sides (0.9 < clock < 0.92 holds the 55th frame after a restart alone).
constexpr float kSpiceFrame = 0.016666668f;

constexpr bool insideSpiceWindow(float clock, float low, float high) { return clock > low && clock < high; }
