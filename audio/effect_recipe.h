#pragma once

#include <vector>

#include "audio/sound_id.h"

// Every sound effect is a few tone segments mixed by addition.
enum EffectWave : int {
    EffectWaveSquare = 0,
    EffectWaveTriangle = 1,
    EffectWaveNoise = 2,  // any other value sounds as noise too
};

struct EffectSegment {
    float start = 0.0f;     // seconds from the beginning of the effect
    float duration = 0.0f;  // seconds
    float startFreq = 0.0f; // Hz, gliding linearly to endFreq; unused by noise
    float endFreq = 0.0f;
    EffectWave wave = EffectWaveSquare;
    float volume = 0.0f;

    bool operator==(const EffectSegment&) const = default;
};

using EffectRecipe = std::vector<EffectSegment>;

// The recipe of one effect; an id outside the table gives an empty recipe.
const EffectRecipe& effectRecipe(SoundId id);
