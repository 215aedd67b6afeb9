#include "audio/music_track.h"

#include <limits>

#include "audio/song_synth.h"

namespace {

// Only a regular file is handed to the stream: SFML's probe never returns on a folder
// and blocks on a FIFO. Any other entry counts as a file that did not open.
bool openOverride(MusicTrack& track) {
    if (track.overridePath.empty()) return false;
    if (!track.file.open(track.overridePath, std::numeric_limits<std::uint64_t>::max())) return false;
    if (!track.stream.openFromStream(track.file)) {
        track.file.close();
        return false;
    }
    track.streaming = true;
    track.stream.setLoop(true);
    return true;
}

void renderLoop(MusicTrack& track) {
    if (!track.generator) return;
    const std::vector<std::int16_t> samples = renderSong(track.generator());
    if (!track.buffer.loadFromSamples(samples.data(), samples.size(), 1, songSampleRate)) return;
    track.loop.emplace(track.buffer);
    track.loop->setLoop(true);
}

}  // namespace

sf::SoundSource* MusicTrack::source() {
    if (streaming) return &stream;
    if (loop) return &*loop;
    return nullptr;
}

std::string musicOverridePath(const std::string& name) { return "music/" + name + ".ogg"; }

void prepareMusicTrack(MusicTrack& track) {
    if (track.prepared) return;
    track.prepared = true;
    if (!openOverride(track)) renderLoop(track);
}
