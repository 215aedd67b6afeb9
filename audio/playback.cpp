/*
 * Plays sound effects through a ring of voices per effect, so a quick repeat starts on the next
 * voice and can overlap the last one; the log records every request, even muted or unknown ones.
 * playMusic here only records the name.
 */
#include "app/zirodarezaduza.h"

void ZiroDarezaduza::playSound(SoundId id, float pitch) {
    if (soundLog) soundLog->played.push_back({id, pitch});
    const int index = static_cast<int>(id);
    if (!effectBank || index < 0 || index >= int(effectBank->effects.size())) return;
    if (settings.soundVolume <= 0) return;
    SoundEffectBank::Effect& effect = effectBank->effects[index];
    sf::Sound& voice = effect.voices[effect.nextVoice];
    effect.nextVoice = (effect.nextVoice + 1) % int(effect.voices.size());
    voice.setBuffer(effect.buffer);
    voice.setVolume(float(settings.soundVolume));
    voice.setPitch(pitch);
    voice.play();
}

void ZiroDarezaduza::playMusic(const std::string& name) {
    if (testMode || name == currentMusic) return;
    currentMusic = name;
}
