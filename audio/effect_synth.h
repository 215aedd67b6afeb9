#pragma once

#include <cstdint>
#include <vector>

#include "audio/effect_recipe.h"

constexpr int effectSampleRate = 44100;

// Renders one recipe into signed 16-bit mono samples. Pure: the same recipe always gives
// the same samples, since every recipe's noise starts from the same state.
std::vector<std::int16_t> renderEffect(const EffectRecipe& recipe);

// Samples in the buffer of a recipe: its end time in seconds times the rate, truncated, plus one.
std::size_t effectLength(const EffectRecipe& recipe);
