/*
 * Keeps the table of named music tracks and switches which one plays. Each track is registered
 * with a song generator and an override path, and is prepared only when playMusic first asks for
 * it.
 */
#include "app/zirodarezaduza.h"

#include "content/world_table.h"

void ZiroDarezaduza::addMusicTrack(const std::string& name, std::function<Song()> generator) {
    // Erasing first makes re-registration replace the whole track, since try_emplace keeps an
    // existing entry and its prepared state.
    musicTracks.erase(name);
    MusicTrack& track = musicTracks.try_emplace(name).first->second;
    track.overridePath = musicOverridePath(name);
    track.generator = std::move(generator);
}

void ZiroDarezaduza::registerSongs() {
    addMusicTrack("title", songTitle);
    const std::vector<WorldInfo>& worlds = worldTable();
    for (std::size_t world = 0; world < worlds.size(); ++world)
        addMusicTrack("verse" + std::to_string(world), worlds[world].music);
    addMusicTrack("miniboss", songMiniboss);
    addMusicTrack("boss", songBoss);
    addMusicTrack("null", songNull);
    addMusicTrack("words", songWords);
    addMusicTrack("special", songSpecial);
}

MusicTrack* ZiroDarezaduza::findMusicTrack(const std::string& name) {
    const auto found = musicTracks.find(name);
    return found == musicTracks.end() ? nullptr : &found->second;
}

void ZiroDarezaduza::playMusic(const std::string& name) {
    if (testMode || name == currentMusic) return;
    if (MusicTrack* playing = currentMusic.empty() ? nullptr : findMusicTrack(currentMusic))
        if (sf::SoundSource* source = playing->source()) source->stop();
    // The name is stored even when no track has it, so asking again for the same unknown name
    // returns early.
    currentMusic = name;
    MusicTrack* next = findMusicTrack(name);
    if (!next) return;
    prepareMusicTrack(*next);
    sf::SoundSource* source = next->source();
    if (!source) return;
    source->setVolume(float(settings.musicVolume));
    source->play();
}

void ZiroDarezaduza::applyMusicVolume() {
    if (MusicTrack* track = findMusicTrack(currentMusic))
        if (sf::SoundSource* source = track->source()) source->setVolume(float(settings.musicVolume));
}
