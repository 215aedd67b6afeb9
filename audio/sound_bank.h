#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include "audio/effect_recipe.h"
#include "audio/sound_id.h"

constexpr int kEffectVoices = 3;

// One effect of the bank: its samples and the voices that play them in turn.
struct EffectSlot {
    sf::SoundBuffer buffer;
    std::vector<sf::Sound> voices;  // declared after the buffer, so destroyed before it
    std::uint64_t nextVoice = 0;    // plays of this effect so far
};

// The 23 synthesized effects, indexed by SoundId. The slots never move once built, so a
// voice's buffer stays where it was bound; they are destroyed from the last to the first.
struct SoundEffectBank {
    std::array<EffectSlot, kSoundIdCount> slots;

    SoundEffectBank() = default;
    SoundEffectBank(const SoundEffectBank&) = delete;
    SoundEffectBank& operator=(const SoundEffectBank&) = delete;
};

// Renders the recipe into the slot's buffer and, when the buffer takes the samples, binds
// three voices to it; a refused buffer leaves the slot without voices.
void synthesizeEffect(EffectSlot& slot, const EffectRecipe& recipe);

// Fills every slot with its recipe, in id order.
void buildEffectBank(SoundEffectBank& bank);
