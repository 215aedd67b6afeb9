#pragma once

#include "audio/song.h"

// A named piece of music: rendered from its song generator on first play.
struct MusicTrack {
    SongGenerator generator = nullptr;
};
