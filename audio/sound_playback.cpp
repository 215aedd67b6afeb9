/*
 * Plays effects through the bank's rotating voices, logging every non-bot call first, even when
 * the bank, id or volume stops playback.
 */
#include "app/zirodarezaduza.h"

void ZiroDarezaduza::buildEffectBank() {
    if (effectBank) ::buildEffectBank(*effectBank);
}

// Bots make no sounds.
void ZiroDarezaduza::playSound(SoundId id, float pitch) {
    if (botIsCurrent()) return;
    if (soundLog) soundLog->played.push_back({id, pitch});
    const int index = static_cast<int>(id);
    if (!effectBank || index < 0 || index >= kSoundIdCount) return;
    EffectSlot& slot = effectBank->slots[std::size_t(index)];
    if (slot.voices.empty() || settings.soundVolume <= 0) return;
    // Plays rotate: with three voices, play 4 reuses voice 0.
    sf::Sound& voice = slot.voices[slot.nextVoice % slot.voices.size()];
    ++slot.nextVoice;
    voice.setVolume(float(settings.soundVolume));
    voice.setPitch(pitch);
    voice.play();
}
