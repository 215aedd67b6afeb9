#pragma once

#include <array>
#include <vector>

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include "audio/sound_id.h"

// The synthesized effects, each played on the next of its three voices in turn.
struct SoundEffectBank {
    struct Effect {
        sf::SoundBuffer buffer;
        std::array<sf::Sound, 3> voices;
        int nextVoice = 0;
    };
    std::vector<Effect> effects;  // indexed by SoundId once built
};
