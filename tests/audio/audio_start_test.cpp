/*
 * Checks how audio is set up. With a sound device, startAudio builds the effect bank and the music
 * tracks, and playMusic readies and plays only the requested track; under the test display, a game
 * started with "dump" initialises with no bank, no tracks and no current music, and later screen
 * changes and effects leave the music unset.
 */
#include <gtest/gtest.h>

#include "app/zirodarezaduza.h"
#include "tests/render/gl_test_display.h"
#include "tests/support/scoped_env.h"
#include "tests/support/shot_folder.h"
#include "tests/support/sound_test_device.h"
#include "tests/support/temp_data_folder.h"

// The audio steps of a normal start, without its window (the e2e.audio_title check runs
// the whole start and records what the device plays).
TEST(AudioStart, BuildsTheBankRegistersTheTracksAndPlaysTheTitle) {
    if (!soundTestDeviceReady()) GTEST_SKIP() << kNoSoundDevice;
    TempDataFolder folder;
    ZiroDarezaduza game("");
    game.startAudio();
    game.playMusic("title");

    ASSERT_NE(game.effectBank, nullptr);
    for (const EffectSlot& slot : game.effectBank->slots) {
        EXPECT_EQ(slot.voices.size(), 3u);
        EXPECT_GT(slot.buffer.getSampleCount(), 0u);
    }
    EXPECT_EQ(game.musicTracks.size(), 16u);
    EXPECT_EQ(game.currentMusic, "title");
    // Only the title track is prepared and playing; every other track has either no source or one
    // that is not playing.
    for (auto& [name, track] : game.musicTracks) {
        SCOPED_TRACE(name);
        EXPECT_EQ(track.prepared, name == "title");
        const sf::SoundSource* source = track.source();
        EXPECT_EQ(source != nullptr && source->getStatus() == sf::SoundSource::Playing, name == "title");
    }
    EXPECT_FLOAT_EQ(game.findMusicTrack("title")->loop->getVolume(), 70.0f);

    game.startAudio();  // a second start replaces the bank and the tracks
    EXPECT_NE(game.effectBank, nullptr);
    EXPECT_EQ(game.effectBank->slots[22].voices.size(), 3u);
    // The rebuilt tracks start unprepared, so the earlier playMusic call does not carry over.
    EXPECT_FALSE(game.findMusicTrack("title")->prepared);
}

TEST(AudioStartGl, ATestRunMakesNoSoundAtAll) {
    if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
    TempDataFolder folder;
    const ScopedEnv out("VAVEZE_OUT", shotFolder("audio_test_run"));
    ZiroDarezaduza game("dump");
    ASSERT_TRUE(game.initGame());
    EXPECT_EQ(game.effectBank, nullptr);
    EXPECT_TRUE(game.musicTracks.empty());
    EXPECT_TRUE(game.currentMusic.empty());
    // Neither changing screen nor playing an effect sets a current music track in this mode.
    game.goToScreen(GameState::Credits);
    game.playSound(SoundId::Fanfare, 1.0f);
    EXPECT_TRUE(game.currentMusic.empty());
}
