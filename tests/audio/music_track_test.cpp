/*
 * Exercises the game's music tracks against a real sound device: registration, lazy preparation on
 * first play, switching, volume, override files and test mode. Each MusicTrackTest runs in a fresh
 * temporary data folder with the working folder moved to its program subfolder, so relative paths
 * such as music/boss.ogg land there. Tests call addMusicTrack, playMusic and applyMusicVolume
 * directly, then read a track's prepared, streaming, loop, buffer and stream members to see which
 * path it took. CountingSong generators record how often a song is rendered, which is how the
 * tests check that a track is prepared at most once.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <thread>

#include <SFML/System/Sleep.hpp>

#include "app/zirodarezaduza.h"
#include "audio/song_synth.h"
#include "tests/audio/song_table.h"
#include "tests/support/menu_driver.h"
#include "tests/support/scoped_working_folder.h"
#include "tests/support/sound_test_device.h"
#include "tests/support/temp_data_folder.h"

namespace {

using Status = sf::SoundSource::Status;
namespace fs = std::filesystem;

// Four seconds of a plain tune at 120 bpm: cheap to render, and long enough that no
// offset a test reads wraps around the loop.
Song shortSong(const std::string& lead) {
    Song song;
    // One triangle voice at volume 0.4 with vibrato off, its pattern being the lead passed through
    // repeatPattern with a count of 4.
    song.tracks = {{SongWaveTriangle, 0.4f, repeatPattern(lead, 4), false}};
    return song;
}

// A song generator that counts its calls.
struct CountingSong {
    // Shared, so every copy of the struct and every generator made from it counts into one number
    // that the test can read after the generator has gone to the game.
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    std::string lead = "A4 C5 E5 A5 E5 C5 A4 -";

    std::function<Song()> generator() const {
        // The lambda holds its own copies of the counter pointer and the lead, so it keeps working
        // after the CountingSong is gone, as with the temporary in the test-mode test.
        return [calls = calls, lead = lead] {
            ++*calls;
            return shortSong(lead);
        };
    }
    int count() const { return *calls; }
};

// Waits until the source has played past the offset; false when it never does.
bool playsPast(const sf::SoundSource& source, float seconds) {
    const auto offset = [&] {
        // A rendered loop is an sf::Sound; any other source is read as an sf::SoundStream, which
        // is what an override track plays.
        if (const auto* sound = dynamic_cast<const sf::Sound*>(&source)) return sound->getPlayingOffset().asSeconds();
        return static_cast<const sf::SoundStream&>(source).getPlayingOffset().asSeconds();
    };
    // Polls every 10 ms for at most 500 rounds, about five seconds, before giving up.
    for (int i = 0; i < 500 && offset() < seconds; ++i) sf::sleep(sf::milliseconds(10));
    return offset() >= seconds;
}

float offsetOf(const MusicTrack& track) {
    // Reads the stream for an override track and the rendered loop otherwise, so the loop must
    // already exist on that path.
    return track.streaming ? track.stream.getPlayingOffset().asSeconds() : track.loop->getPlayingOffset().asSeconds();
}

Status statusOf(MusicTrack& track) {
    const sf::SoundSource* source = track.source();
    // A track without a source, because it was never prepared or its preparation failed, counts as
    // stopped, so callers can count playing tracks over all of them.
    return source ? source->getStatus() : Status::Stopped;
}

// Writes a short tone as an Ogg Vorbis file.
void writeOgg(const std::string& path) {
    // 22050 mono samples at 44100 Hz make half a second; the sign flips every 50 samples, a period
    // of 100 samples, about 441 Hz.
    std::vector<std::int16_t> tone(22050);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = std::int16_t((i / 50) % 2 ? 6000 : -6000);
    sf::SoundBuffer buffer;
    ASSERT_TRUE(buffer.loadFromSamples(tone.data(), tone.size(), 1, 44100));
    // Makes the parent folder first so saving into music/ works in a fresh working folder; a
    // failed ASSERT returns from this function only.
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_TRUE(buffer.saveToFile(path));
}

// A stuck open can never be cancelled: when the call does not return in time the whole
// test program ends with a failure.
template <class Call>
void finishWithin(std::chrono::seconds limit, const char* what, Call call) {
    // The promise is shared with the thread, so it stays alive even when the call hangs and this
    // function has already given up.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    // Detached, because a thread that never returns could not be joined.
    std::thread([done, call]() mutable {
        call();
        done->set_value();
    }).detach();
    if (finished.wait_for(limit) == std::future_status::ready) return;
    std::fprintf(stderr, "FAILED: %s did not return within %lld s\n", what, static_cast<long long>(limit.count()));
    std::fflush(stderr);
    // _Exit ends the process at once, running no destructors, since the stuck thread still uses
    // the game those destructors would tear down.
    std::_Exit(1);
}

class MusicTrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here, before any track is added, keeps a machine without audio from failing
        // every test.
        if (!soundTestDeviceReady()) GTEST_SKIP() << kNoSoundDevice;
    }
    MusicTrack& track(const std::string& name) {
        // A name that is not found records a failure naming it.
        MusicTrack* found = game.findMusicTrack(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // Members are built top to bottom: the temp folder exists before the working folder moves into
    // its program subfolder, and the game is built inside it; destruction runs in reverse, game
    // first.
    TempDataFolder folder;
    ScopedWorkingFolder workingFolder{folder.root() + "/program"};
    ZiroDarezaduza game{""};
    // songB has its own counter and a different lead, so its render and its count stay apart from
    // songA's.
    CountingSong songA, songB{std::make_shared<int>(0), "E4 G4 B4 E5 B4 G4 E4 -"};
};

}  // namespace

TEST_F(MusicTrackTest, RegisteringMakesSixteenUnpreparedTracksAndRendersNothing) {
    game.registerSongs();
    std::vector<std::string> names;
    // The names are compared with the sorted table, so musicTracks must iterate in name order and
    // hold exactly the table's names.
    for (const auto& [name, t] : game.musicTracks) names.push_back(name);
    std::vector<std::string> expected;
    for (const SongTableRow& row : songTable) expected.push_back(row.trackName);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    for (auto& [name, t] : game.musicTracks) {
        SCOPED_TRACE(name);
        // Registration only records where an override would be and keeps the generator; nothing is
        // rendered or opened until a track is played.
        EXPECT_EQ(t.overridePath, "music/" + name + ".ogg");
        EXPECT_FALSE(t.prepared);
        EXPECT_FALSE(t.streaming);
        EXPECT_FALSE(t.loop.has_value());
        EXPECT_EQ(t.buffer.getSampleCount(), 0u);
        EXPECT_EQ(t.stream.getDuration(), sf::Time::Zero);
        ASSERT_TRUE(t.generator);
    }
    // verse0 to verse9 map in order to the ten world rows, each yielding the same Song as that
    // world's music generator.
    for (int world = 0; world < 10; ++world)
        EXPECT_EQ(track("verse" + std::to_string(world)).generator(), worldTable()[std::size_t(world)].music());
    EXPECT_EQ(track("title").generator(), songTitle());
    EXPECT_EQ(track("null").generator(), songNull());
    EXPECT_TRUE(game.currentMusic.empty());
}

TEST_F(MusicTrackTest, EachNamePlaysItsOwnSongLoopingAlone) {
    game.registerSongs();
    game.settings.musicVolume = 30;
    for (const SongTableRow& row : songTable) {
        SCOPED_TRACE(row.trackName);
        // Each play must render its own song bit for bit into a 16-bit mono 44100 Hz buffer, loop
        // it at the music volume, and leave exactly one track playing.
        game.playMusic(row.trackName);
        MusicTrack& t = track(row.trackName);
        ASSERT_TRUE(t.loop.has_value());
        EXPECT_FALSE(t.streaming);
        const std::vector<std::int16_t> expected = renderSong(row.generator());
        ASSERT_EQ(t.buffer.getSampleCount(), expected.size());
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), t.buffer.getSamples()));
        EXPECT_EQ(t.buffer.getChannelCount(), 1u);
        EXPECT_EQ(t.buffer.getSampleRate(), 44100u);
        EXPECT_TRUE(t.loop->getLoop());
        EXPECT_FLOAT_EQ(t.loop->getVolume(), 30.0f);
        int playing = 0;
        // statusOf lets the tracks never played so far count as stopped.
        for (auto& [name, other] : game.musicTracks) playing += statusOf(other) == Status::Playing ? 1 : 0;
        EXPECT_EQ(playing, 1);
        EXPECT_EQ(t.loop->getStatus(), Status::Playing);
    }
}

TEST_F(MusicTrackTest, AskingForTheCurrentTrackAgainChangesNothing) {
    game.addMusicTrack("a", songA.generator());
    game.settings.musicVolume = 50;
    game.playMusic("a");
    MusicTrack& a = track("a");
    ASSERT_TRUE(playsPast(*a.source(), 0.1f));
    const float before = offsetOf(a);
    // Changing the setting without applyMusicVolume must not reach a track that is asked for again
    // while already current.
    game.settings.musicVolume = 90;
    game.playMusic("a");
    // GE rather than EQ because the track keeps playing between the two reads.
    EXPECT_GE(offsetOf(a), before) << "not restarted";
    EXPECT_FLOAT_EQ(a.loop->getVolume(), 50.0f);
    EXPECT_EQ(a.loop->getStatus(), Status::Playing);
    EXPECT_EQ(songA.count(), 1);
}

TEST_F(MusicTrackTest, EmptyAndUnknownNamesStopTheMusic) {
    game.addMusicTrack("a", songA.generator());
    game.playMusic("a");
    MusicTrack& a = track("a");
    EXPECT_EQ(a.loop->getStatus(), Status::Playing);

    game.playMusic("");
    // An empty name stops the current track and clears currentMusic; asking for it twice is
    // harmless.
    EXPECT_EQ(a.loop->getStatus(), Status::Stopped);
    EXPECT_TRUE(game.currentMusic.empty());
    game.playMusic("");
    EXPECT_TRUE(game.currentMusic.empty());

    game.playMusic("a");
    EXPECT_EQ(a.loop->getStatus(), Status::Playing);
    // An unknown name is still stored as current, yet stops the previous track.
    game.playMusic("nosuch");
    EXPECT_EQ(game.currentMusic, "nosuch");
    EXPECT_EQ(a.loop->getStatus(), Status::Stopped);
    game.applyMusicVolume();  // nothing registered under the current name: nothing to set
    game.playMusic("a");
    EXPECT_EQ(a.loop->getStatus(), Status::Playing);
    // Stopping and restarting never renders again: one call in total.
    EXPECT_EQ(songA.count(), 1);
}

TEST_F(MusicTrackTest, SwitchingBackRestartsATrackFromItsBeginning) {
    game.addMusicTrack("verse0", songA.generator());
    game.addMusicTrack("boss", songB.generator());
    game.playMusic("verse0");
    MusicTrack& verse = track("verse0");
    // Waiting past half a second makes a restart from zero show as a smaller offset.
    ASSERT_TRUE(playsPast(*verse.source(), 0.5f));
    const float before = offsetOf(verse);
    game.playMusic("boss");
    EXPECT_EQ(verse.loop->getStatus(), Status::Stopped);
    EXPECT_EQ(track("boss").loop->getStatus(), Status::Playing);
    game.playMusic("verse0");
    EXPECT_LT(offsetOf(verse), before);
    EXPECT_EQ(track("boss").loop->getStatus(), Status::Stopped);
    EXPECT_EQ(songA.count(), 1);
    EXPECT_EQ(songB.count(), 1);
}

TEST_F(MusicTrackTest, TheMusicVolumeAppliesAtStartAndOnEveryChange) {
    game.addMusicTrack("title", songA.generator());
    // Entering the settings screen starts the title track at the volume the settings begin with,
    // 70 here; the first button raises it by 10 and the change reaches the playing track at once.
    game.goToScreen(GameState::Settings);
    MusicTrack& title = track("title");
    EXPECT_FLOAT_EQ(title.loop->getVolume(), 70.0f);
    menu_driver::clickButton(game, 0);  // Music volume
    EXPECT_EQ(game.settings.musicVolume, 80);
    EXPECT_FLOAT_EQ(title.loop->getVolume(), 80.0f);

    game.settings.musicVolume = 0;
    // Stopping first makes the next request a real switch, which applies the current volume, here
    // 0, when the track starts.
    game.playMusic("");
    game.playMusic("title");
    EXPECT_FLOAT_EQ(title.loop->getVolume(), 0.0f);
    EXPECT_EQ(title.loop->getStatus(), Status::Playing) << "volume 0 still plays";
    game.settings.musicVolume = 40;
    game.applyMusicVolume();
    EXPECT_FLOAT_EQ(title.loop->getVolume(), 40.0f);
}

TEST_F(MusicTrackTest, AnOverrideFileStreamsInALoopAndTheSongIsNeverRendered) {
    // Written before the tracks are added, at the working folder's music/boss.ogg, the override
    // path of a track named boss.
    writeOgg("music/boss.ogg");
    game.addMusicTrack("boss", songA.generator());
    game.addMusicTrack("title", songB.generator());
    game.settings.musicVolume = 60;
    game.playMusic("boss");
    MusicTrack& boss = track("boss");
    EXPECT_TRUE(boss.prepared);
    EXPECT_TRUE(boss.streaming);
    EXPECT_FALSE(boss.loop.has_value());
    EXPECT_TRUE(boss.stream.getLoop());
    EXPECT_EQ(boss.stream.getStatus(), Status::Playing);
    EXPECT_FLOAT_EQ(boss.stream.getVolume(), 60.0f);
    // writeOgg's 22050 samples at 44100 Hz give half a second.
    EXPECT_NEAR(boss.stream.getDuration().asSeconds(), 0.5f, 0.01f);
    EXPECT_TRUE(playsPast(boss.stream, 0.1f));

    game.settings.musicVolume = 20;
    game.applyMusicVolume();
    EXPECT_FLOAT_EQ(boss.stream.getVolume(), 20.0f);
    game.playMusic("title");
    EXPECT_EQ(boss.stream.getStatus(), Status::Stopped);
    game.playMusic("boss");
    EXPECT_EQ(boss.stream.getStatus(), Status::Playing);
    // The override replaced boss's song, so songA never ran; songB ran once when title was played.
    EXPECT_EQ(songA.count(), 0);
    EXPECT_EQ(songB.count(), 1);
}

TEST_F(MusicTrackTest, AnOverrideThatIsNoPlayableFileFallsBackToTheSongInTime) {
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
    };
    // Each case puts something at the override path that cannot be streamed as sound; preparation
    // must give up on it and render the song instead.
    const Case cases[] = {
        {"folder", [](const std::string& path) { fs::create_directories(path); }},
#ifndef _WIN32
        {"fifo", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
#endif
        {"folder behind a link",
         [](const std::string& path) {
             fs::create_directories("elsewhere");
             fs::create_directory_symlink(fs::absolute("elsewhere"), path);
         }},
        {"empty file", [](const std::string& path) { std::ofstream{path}; }},
        {"not a sound file", [](const std::string& path) { std::ofstream{path} << "OggS and then nothing of the kind"; }},
        {"dangling link", [](const std::string& path) { fs::create_symlink("nowhere.ogg", path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own working folder, numbered by its index, so the file one case
        // leaves at music/boss.ogg never reaches the next.
        const std::string caseFolder = folder.root() + "/case-" + std::to_string(&c - cases);
        ScopedWorkingFolder inCase(caseFolder);
        fs::create_directories("music");
        c.make("music/boss.ogg");
        CountingSong song;
        // Adding boss again with a fresh counter replaces the track, so each case prepares from
        // scratch.
        game.addMusicTrack("boss", song.generator());
        // With boss current from the previous case, asking for it again would change nothing;
        // clearing first makes each play a real switch.
        game.playMusic("");
        // Opening a FIFO that has no writer can block, so the call is bounded and a hang ends the
        // whole program.
        finishWithin(std::chrono::seconds(20), c.name, [this] { game.playMusic("boss"); });
        MusicTrack& boss = track("boss");
        EXPECT_FALSE(boss.streaming);
        ASSERT_TRUE(boss.loop.has_value());
        EXPECT_EQ(boss.loop->getStatus(), Status::Playing);
        EXPECT_EQ(song.count(), 1);
    }
}

TEST_F(MusicTrackTest, PreparationRunsOnceEvenWhenItFails) {
    // An empty generator leaves nothing to render: preparation fails, the track stays without a
    // source, and the name still becomes current.
    game.addMusicTrack("quiet", {});
    game.playMusic("quiet");
    MusicTrack& quiet = track("quiet");
    EXPECT_TRUE(quiet.prepared);
    EXPECT_EQ(quiet.source(), nullptr);
    EXPECT_EQ(game.currentMusic, "quiet");

    // Setting a generator afterwards does not help, because prepared stays true after the failed
    // attempt.
    quiet.generator = songA.generator();
    game.playMusic("");
    game.playMusic("quiet");
    EXPECT_EQ(quiet.source(), nullptr) << "a failed preparation is never retried";
    EXPECT_EQ(songA.count(), 0);

    game.addMusicTrack("a", songA.generator());
    // Switching back and forth among these names renders songA's track only the first time.
    for (const char* name : {"a", "quiet", "a", "", "a"}) game.playMusic(name);
    EXPECT_EQ(songA.count(), 1);
}

TEST_F(MusicTrackTest, AddingUnderATakenNameReplacesTheTrack) {
    game.addMusicTrack("a", songA.generator());
    game.playMusic("a");
    game.playMusic("");
    // Replacing the track resets prepared and the loop, so the next play renders songB even though
    // songA's track was already prepared.
    game.addMusicTrack("a", songB.generator());
    MusicTrack& a = track("a");
    EXPECT_FALSE(a.prepared);
    EXPECT_FALSE(a.loop.has_value());
    game.playMusic("a");
    EXPECT_EQ(songA.count(), 1);
    EXPECT_EQ(songB.count(), 1);
    EXPECT_EQ(game.musicTracks.size(), 1u);
}

TEST_F(MusicTrackTest, ALevelResumedAfterSettingsKeepsTheTitleTrack) {
    game.addMusicTrack("title", songA.generator());
    game.addMusicTrack("verse0", songB.generator());
    game.currentSlot = -1;
    // Starting level 0 plays verse0; the pause, settings and resume steps then check which track
    // survives.
    game.startLevel(0, 0);
    ASSERT_EQ(game.gameState, GameState::Playing);
    EXPECT_EQ(statusOf(track("verse0")), Status::Playing);

    game.gameState = GameState::Paused;
    game.stateTime = 1.0f;
    menu_driver::clickButton(game, 2);  // Settings
    ASSERT_EQ(game.gameState, GameState::Settings);
    // Opening settings from the pause menu switches to the title track and stops the level's
    // track.
    EXPECT_EQ(statusOf(track("title")), Status::Playing);
    EXPECT_EQ(statusOf(track("verse0")), Status::Stopped);
    menu_driver::wait(game, 0.2f);
    menu_driver::frame(game, menu_driver::press(&InputState::menuBack));
    ASSERT_EQ(game.gameState, GameState::Paused);
    menu_driver::wait(game, 0.2f);
    menu_driver::frame(game, menu_driver::press(&InputState::menuBack));  // Resume
    ASSERT_EQ(game.gameState, GameState::Playing);
    // Resuming does not switch back: the title track started by the settings screen keeps playing
    // in the level.
    EXPECT_EQ(game.currentMusic, "title");
    EXPECT_EQ(statusOf(track("title")), Status::Playing);
    EXPECT_EQ(statusOf(track("verse0")), Status::Stopped);
}

TEST(MusicInTestMode, NothingPlaysAndTheCurrentNameStaysEmpty) {
    TempDataFolder folder;
    // Built with "dump" rather than an empty argument; in this mode playMusic neither prepares a
    // track nor records a name.
    ZiroDarezaduza game("dump");
    // A track holds SFML sound objects, which open the device: only add one when there is a device.
    const bool withTrack = soundTestDeviceReady();
    if (withTrack) game.addMusicTrack("title", CountingSong{}.generator());
    for (const char* name : {"title", "words", ""}) game.playMusic(name);
    EXPECT_TRUE(game.currentMusic.empty());
    if (withTrack) {
        EXPECT_FALSE(game.findMusicTrack("title")->prepared);
    }
}
