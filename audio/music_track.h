#pragma once

#include <functional>
#include <optional>
#include <string>

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include "audio/song.h"
#include "platform/file_stream.h"

// A named piece of music. Prepared on its first play: an override file streamed in a loop,
// or else its song rendered into a looping sound. Members are destroyed in reverse order:
// the stream before the file it reads, the loop sound before the buffer it plays.
struct MusicTrack {
    std::string overridePath;            // "music/<name>.ogg", relative to the working folder
    std::function<Song()> generator;
    FileStream file;                     // the override file, when there is one
    sf::Music stream;                    // opened only for an override file
    bool streaming = false;              // the override file is open and is what plays
    bool prepared = false;               // preparation has run, whatever came of it
    sf::SoundBuffer buffer;              // the rendered song
    std::optional<sf::Sound> loop;       // present after a successful render

    // What this track plays through: the stream, the loop sound, or null when it is silent.
    sf::SoundSource* source();
};

std::string musicOverridePath(const std::string& name);

// Runs the track's preparation once; a failed preparation is never retried.
void prepareMusicTrack(MusicTrack& track);
