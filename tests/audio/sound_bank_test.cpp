/*
 * These tests check the sound effect bank on a real audio device, and are skipped when none is
 * ready. Each sound id has a slot holding a mono 44100 Hz buffer rendered from that effect's
 * recipe, three voices bound to that buffer, and a play counter, nextVoice. playSound picks the
 * voice given by the counter modulo three and sets that voice's pitch and volume for the call. The
 * volume comes from settings.soundVolume at the moment of the call. Calls with a volume of zero or
 * less, an id outside the bank, an empty voice list or no bank at all change nothing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/zirodarezaduza.h"
#include "audio/effect_synth.h"
#include "tests/support/sound_test_device.h"
#include "tests/support/temp_data_folder.h"

namespace {

class SoundBankTest : public ::testing::Test {
protected:
    // The bank must be created and built before any test reads a slot. The volume is set to 60 so
    // that later checks can tell voices played before a volume change apart from those played
    // after.
    void SetUp() override {
        if (!soundTestDeviceReady()) GTEST_SKIP() << kNoSoundDevice;
        game.effectBank = std::make_unique<SoundEffectBank>();
        game.buildEffectBank();
        game.settings.soundVolume = 60;
    }
    // Slots are indexed by the id's integer value.
    EffectSlot& slot(SoundId id) { return game.effectBank->slots[std::size_t(id)]; }

    // Members are built in declaration order, so the temp folder exists before the game is
    // constructed and is removed only after the game is destroyed.
    TempDataFolder folder;
    ZiroDarezaduza game{""};
};

// Returns the status of each voice, in voice order, so a whole slot can be compared in one check.
std::vector<sf::SoundSource::Status> statuses(const EffectSlot& slot) {
    std::vector<sf::SoundSource::Status> result;
    for (const sf::Sound& voice : slot.voices) result.push_back(voice.getStatus());
    return result;
}

}  // namespace

TEST_F(SoundBankTest, EverySlotHoldsItsEffectWithThreeVoicesBoundToItsOwnBuffer) {
    for (int id = 0; id < kSoundIdCount; ++id) {
        SCOPED_TRACE(id);
        const EffectSlot& s = slot(static_cast<SoundId>(id));
        const std::vector<std::int16_t> samples = renderEffect(effectRecipe(static_cast<SoundId>(id)));
        // The slot's buffer must hold exactly the samples that renderEffect produces for the same
        // recipe.
        ASSERT_EQ(s.buffer.getSampleCount(), samples.size());
        EXPECT_TRUE(std::equal(samples.begin(), samples.end(), s.buffer.getSamples()));
        EXPECT_EQ(s.buffer.getChannelCount(), 1u);
        EXPECT_EQ(s.buffer.getSampleRate(), 44100u);
        ASSERT_EQ(s.voices.size(), 3u);
        for (const sf::Sound& voice : s.voices) EXPECT_EQ(voice.getBuffer(), &s.buffer);
        EXPECT_EQ(s.nextVoice, 0u);
    }
}

TEST_F(SoundBankTest, CallsTakeTheVoicesInTurnAtTheSoundVolumeAndPitch) {
    using Status = sf::SoundSource::Status;
    // Reward lasts over a second, so every voice started during this test is still playing when it
    // is checked.
    EffectSlot& reward = slot(SoundId::Reward);  // over a second long: nothing ends during the test
    game.playSound(SoundId::Reward, 0.5f);
    EXPECT_EQ(statuses(reward), (std::vector<Status>{Status::Playing, Status::Stopped, Status::Stopped}));
    game.playSound(SoundId::Reward, 1.0f);
    game.playSound(SoundId::Reward, 1.5f);
    EXPECT_EQ(statuses(reward), (std::vector<Status>{Status::Playing, Status::Playing, Status::Playing}));
    // nextVoice keeps counting past the voice count instead of wrapping. After three calls it is
    // 3, and the next call uses voice 3 % 3 = 0.
    EXPECT_EQ(reward.nextVoice, 3u);

    game.settings.soundVolume = 100;
    game.playSound(SoundId::Reward, 1.8f);  // the fourth call restarts the oldest voice
    EXPECT_EQ(reward.nextVoice, 4u);
    // Voice 0 was restarted by the fourth call, at pitch 1.8 and the new volume of 100. Voices 1
    // and 2 keep the pitch and the volume of 60 from their own calls.
    const float pitches[] = {1.8f, 1.0f, 1.5f};
    const float volumes[] = {100.0f, 60.0f, 60.0f};
    for (std::size_t v = 0; v < 3; ++v) {
        EXPECT_FLOAT_EQ(reward.voices[v].getPitch(), pitches[v]) << v;
        EXPECT_FLOAT_EQ(reward.voices[v].getVolume(), volumes[v]) << v;
        EXPECT_EQ(reward.voices[v].getStatus(), Status::Playing) << v;
    }
    // Each slot has its own counter, so playing Reward leaves Jump's counter at 0.
    EXPECT_EQ(slot(SoundId::Jump).nextVoice, 0u) << "each effect counts its own plays";
}

TEST_F(SoundBankTest, SoundVolumeZeroLeavesEverythingAsItWas) {
    // Both zero and negative volumes are skipped before any voice is touched, so the counter stays
    // 0 and voice 0 stays stopped.
    for (int volume : {0, -10}) {
        game.settings.soundVolume = volume;
        game.playSound(SoundId::Chime, 1.0f);
        EXPECT_EQ(slot(SoundId::Chime).nextVoice, 0u);
        EXPECT_EQ(slot(SoundId::Chime).voices[0].getStatus(), sf::SoundSource::Stopped);
    }
    game.settings.soundVolume = 10;
    game.playSound(SoundId::Chime, 1.0f);
    EXPECT_EQ(slot(SoundId::Chime).nextVoice, 1u);
    // The first call that is heard uses voice 0 at the current volume of 10.
    EXPECT_FLOAT_EQ(slot(SoundId::Chime).voices[0].getVolume(), 10.0f);
}

TEST_F(SoundBankTest, IdsOutsideTheBankAndSilentSlotsAreIgnored) {
    // Negative and large ids alike are ignored without touching any slot.
    for (int outside : {-1, 23, 1000}) game.playSound(static_cast<SoundId>(outside), 1.0f);
    for (int id = 0; id < kSoundIdCount; ++id) EXPECT_EQ(slot(static_cast<SoundId>(id)).nextVoice, 0u) << id;

    // A slot with no voices must be skipped without advancing its counter; with no voices, a
    // modulo over the voice count would otherwise have nothing to pick from.
    slot(SoundId::Zap).voices.clear();  // as a buffer that was refused leaves it
    game.playSound(SoundId::Zap, 1.0f);
    EXPECT_EQ(slot(SoundId::Zap).nextVoice, 0u);

    game.effectBank.reset();
    game.playSound(SoundId::Jump, 1.0f);  // no bank: nothing, and no crash
    EXPECT_EQ(game.effectBank, nullptr);
}
