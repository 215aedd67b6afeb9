/*
 * These tests check the sound log, which records every playSound call as an id and pitch, in call
 * order. A SoundLog is attached through game.soundLog, and these tests run without an effect bank.
 * The log records calls even when no bank exists, the volume is zero or the id is out of range.
 * This lets menu tests check which sounds were asked for without needing an audio device. A second
 * test drives the title menu and checks the click sounds and pitches it requests.
 */
#include <gtest/gtest.h>

#include "app/zirodarezaduza.h"
#include "tests/support/menu_driver.h"
#include "tests/support/temp_data_folder.h"

namespace {

using namespace menu_driver;

class SoundLogTest : public ::testing::Test {
protected:
    // The log is attached in the constructor, so it is in place before any test body plays a
    // sound.
    SoundLogTest() { game.soundLog = &log; }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
    SoundLog log;
};

TEST_F(SoundLogTest, RecordsEveryCallInOrderWithoutABank) {
    ASSERT_EQ(game.effectBank, nullptr);
    game.playSound(SoundId::Jump, 1.0f);
    game.settings.soundVolume = 0;
    // Calls at volume 0 and with id 23 are still logged, so the log shows requests, not sounds
    // actually played.
    game.playSound(SoundId::Alarm, 0.5f);
    game.playSound(static_cast<SoundId>(23), 1.8f);
    game.playSound(SoundId::Jump, 1.25f);

    const std::vector<PlayedSound> expected = {
        {SoundId::Jump, 1.0f}, {SoundId::Alarm, 0.5f}, {static_cast<SoundId>(23), 1.8f}, {SoundId::Jump, 1.25f}};
    EXPECT_EQ(log.played, expected);
    EXPECT_EQ(log.countOf(SoundId::Jump), 2);
    // last() gives the most recent entry, and after clear() it returns null.
    EXPECT_EQ(*log.last(), (PlayedSound{SoundId::Jump, 1.25f}));
    log.clear();
    EXPECT_EQ(log.last(), nullptr);
}

TEST_F(SoundLogTest, MenuMovesClickAndChoicesClickHigher) {
    game.goToScreen(GameState::Title);
    frame(game, press(&InputState::menuDown));
    wait(game, 0.2f);
    frame(game, press(&InputState::menuUp));
    const std::vector<PlayedSound> moves = {{SoundId::Click, 1.0f}, {SoundId::Click, 1.0f}};
    EXPECT_EQ(log.played, moves);

    log.clear();
    confirm(game);  // Play
    EXPECT_EQ(game.gameState, GameState::Saves);
    ASSERT_NE(log.last(), nullptr);
    // Confirming a menu choice clicks at pitch 1.3, while moving the selection clicks at 1.0.
    EXPECT_EQ(*log.last(), (PlayedSound{SoundId::Click, 1.3f}));
}

}  // namespace
