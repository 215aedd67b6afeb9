/*
 * Fills every effect slot of a bank by rendering its recipe to mono samples, loading them into the
 * slot's buffer and adding playback voices.
 */
#include "audio/sound_bank.h"

#include "audio/effect_synth.h"

void synthesizeEffect(EffectSlot& slot, const EffectRecipe& recipe) {
    const std::vector<std::int16_t> samples = renderEffect(recipe);
    // A failed load returns before any voices are added.
    if (!slot.buffer.loadFromSamples(samples.data(), samples.size(), 1, effectSampleRate)) return;
    slot.voices.reserve(slot.voices.size() + kEffectVoices);
    for (int voice = 0; voice < kEffectVoices; ++voice) slot.voices.emplace_back(slot.buffer);
}

void buildEffectBank(SoundEffectBank& bank) {
    for (int id = 0; id < kSoundIdCount; ++id)
        synthesizeEffect(bank.slots[std::size_t(id)], effectRecipe(static_cast<SoundId>(id)));
}
