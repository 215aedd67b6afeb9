#pragma once

#include <vector>

#include "audio/sound_id.h"

// One playSound call as the caller made it.
struct PlayedSound {
    SoundId id = SoundId::Jump;
    float pitch = 1.0f;

    bool operator==(const PlayedSound&) const = default;
};

// Every playSound call of one or more frames, in call order, whether or not a bank
// exists, the id is in range or the sound volume lets it be heard.
struct SoundLog {
    std::vector<PlayedSound> played;

    int countOf(SoundId id) const {
        int count = 0;
        for (const PlayedSound& sound : played) count += sound.id == id ? 1 : 0;
        return count;
    }
    // The most recent call, or null when nothing was played.
    const PlayedSound* last() const { return played.empty() ? nullptr : &played.back(); }
    void clear() { played.clear(); }
};
