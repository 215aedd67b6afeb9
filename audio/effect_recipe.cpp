/*
 * Holds the fixed recipe of every sound effect in one table and hands recipes out by id. A row is
 * matched to an id only by its position: effectRecipe casts the id to an int and indexes the
 * table, so row order must follow the numbering of SoundId. The array has exactly kSoundIdCount
 * entries; with fewer rows the trailing entries would be empty vectors, and more rows would not
 * compile. Segments in a row may overlap: Pickup's second tone starts at 0.05 s while the first
 * runs to 0.06 s, and the renderer sums overlapping segments.
 */
#include "audio/effect_recipe.h"

#include <array>

namespace {

// Short aliases that keep each table row on one line; they are the same enum values.
constexpr EffectWave Square = EffectWaveSquare;
constexpr EffectWave Triangle = EffectWaveTriangle;
constexpr EffectWave Noise = EffectWaveNoise;

// start, duration, start Hz, end Hz, wave, volume
const std::array<EffectRecipe, kSoundIdCount> kRecipes = {{
    /* Jump */ {{0.0f, 0.14f, 280.0f, 720.0f, Square, 0.5f}},
    /* Pickup */ {{0.0f, 0.06f, 1320.0f, 1320.0f, Square, 0.4f}, {0.05f, 0.12f, 1760.0f, 1760.0f, Square, 0.4f}},
    /* Hurt */ {{0.0f, 0.32f, 620.0f, 120.0f, Square, 0.6f}, {0.0f, 0.2f, 0.0f, 0.0f, Noise, 0.4f}},
    /* Spring */ {{0.0f, 0.22f, 200.0f, 1100.0f, Triangle, 0.9f}},
    /* Poof */ {{0.0f, 0.18f, 0.0f, 0.0f, Noise, 0.7f}, {0.0f, 0.1f, 500.0f, 160.0f, Square, 0.4f}},
    /* Hit */ {{0.0f, 0.25f, 0.0f, 0.0f, Noise, 0.9f}, {0.0f, 0.25f, 260.0f, 60.0f, Square, 0.6f}},
    /* Swish */ {{0.0f, 0.2f, 0.0f, 0.0f, Noise, 0.35f}, {0.0f, 0.2f, 500.0f, 900.0f, Triangle, 0.4f}},
    /* Whoosh */ {{0.0f, 0.25f, 0.0f, 0.0f, Noise, 0.45f}},
    /* Chime */
    {{0.0f, 0.08f, 880.0f, 880.0f, Square, 0.4f},
     {0.08f, 0.08f, 1175.0f, 1175.0f, Square, 0.4f},
     {0.16f, 0.2f, 1760.0f, 1760.0f, Square, 0.4f}},
    /* Fanfare */
    {{0.0f, 0.12f, 523.0f, 523.0f, Square, 0.45f},
     {0.12f, 0.12f, 659.0f, 659.0f, Square, 0.45f},
     {0.24f, 0.12f, 784.0f, 784.0f, Square, 0.45f},
     {0.36f, 0.5f, 1047.0f, 1047.0f, Square, 0.45f},
     {0.36f, 0.5f, 523.0f, 523.0f, Triangle, 0.6f}},
    /* Click */ {{0.0f, 0.06f, 990.0f, 1320.0f, Square, 0.35f}},
    /* Reward */
    {{0.0f, 0.15f, 784.0f, 784.0f, Triangle, 0.8f},
     {0.15f, 0.15f, 988.0f, 988.0f, Triangle, 0.8f},
     {0.3f, 0.15f, 1175.0f, 1175.0f, Triangle, 0.8f},
     {0.45f, 0.6f, 1568.0f, 1568.0f, Triangle, 0.8f}},
    /* Teleport */ {{0.0f, 0.12f, 2000.0f, 400.0f, Triangle, 0.7f}, {0.06f, 0.12f, 400.0f, 2400.0f, Triangle, 0.6f}},
    /* Fire */ {{0.0f, 0.35f, 0.0f, 0.0f, Noise, 0.6f}, {0.0f, 0.35f, 160.0f, 90.0f, Square, 0.35f}},
    /* Boost */ {{0.0f, 0.18f, 150.0f, 600.0f, Triangle, 0.9f}},
    /* Flap */ {{0.0f, 0.08f, 0.0f, 0.0f, Noise, 0.3f}, {0.0f, 0.08f, 300.0f, 500.0f, Triangle, 0.4f}},
    /* Shield */ {{0.0f, 0.3f, 400.0f, 800.0f, Triangle, 0.7f}, {0.1f, 0.3f, 600.0f, 1200.0f, Triangle, 0.5f}},
    /* Boom */ {{0.0f, 0.6f, 0.0f, 0.0f, Noise, 0.9f}, {0.0f, 0.5f, 120.0f, 40.0f, Square, 0.5f}},
    /* Zap */ {{0.0f, 0.3f, 0.0f, 0.0f, Noise, 0.8f}, {0.0f, 0.3f, 2400.0f, 300.0f, Square, 0.35f}},
    /* Tick */ {{0.0f, 0.03f, 2200.0f, 2200.0f, Square, 0.3f}, {0.25f, 0.03f, 1700.0f, 1700.0f, Square, 0.3f}},
    /* Splash */ {{0.0f, 0.4f, 0.0f, 0.0f, Noise, 0.5f}, {0.0f, 0.2f, 300.0f, 900.0f, Triangle, 0.3f}},
    /* Denied */ {{0.0f, 0.15f, 220.0f, 180.0f, Square, 0.4f}},
    /* Alarm */
    {{0.0f, 0.7f, 0.0f, 0.0f, Noise, 0.6f},
     {0.0f, 0.7f, 140.0f, 70.0f, Square, 0.6f},
     {0.0f, 0.7f, 147.0f, 72.0f, Square, 0.5f}},
}};

// Returned for ids outside the table; as a static object, the reference stays valid for the whole
// run.
const EffectRecipe kNoRecipe;

}  // namespace

const EffectRecipe& effectRecipe(SoundId id) {
    const int index = static_cast<int>(id);
    // Both ends are checked because the id comes from an enum cast: a negative value or one equal
    // to kSoundIdCount gets the empty recipe instead of reading past the array.
    if (index < 0 || index >= kSoundIdCount) return kNoRecipe;
    return kRecipes[std::size_t(index)];
}
