/*
 * Tests the HUD feature lines: relic count, combo counter and banner, trial timer, ambush wave
 * line, hint, and the multi-line relic banner. Each test sets game or level state, calls the
 * fixture's `draw()`, then checks the logged texts and rectangles by position, size and colour.
 */
#include <gtest/gtest.h>

#include "tests/ui/hud_fixture.h"

// The feature lines: relics, combos, the trial, ambushes, the hint and the relic banner.

namespace {

class FeatureHudDrawTest : public HudFixture {};

TEST_F(FeatureHudDrawTest, RelicCountReadsTheMaskInUseAndStepsBackForCompetitiveMatches) {
    // Bits 1, 2, 4 and 59 count, but bit 62 does not, so the count reads 4 of 60. The fixture's
    // starting slot reads `relicMasks[3]`.
    game.relicMasks[3] = 0b10110 | (std::int64_t(1) << 59) | (std::int64_t(1) << 62);  // bit 62 is no relic
    game.relicMasks[1] = 0b1;
    draw();
    draw_log_expect::text(log, "Relics 4 / 60", {940.0f, 42.0f}, 14, sf::Color(255, 210, 90), 2, 2.0f);

    // Switching to slot 1 reads that slot's mask, which has a single bit set.
    game.currentSlot = 1;
    draw();
    EXPECT_TRUE(shows("Relics 1 / 60"));

    struct Case {
        MatchMode mode;
        bool shown;
    };
    // Inside a match, only the Together mode keeps the relic count; the three competitive modes
    // hide it.
    for (const Case& c : {Case{MatchMode::Together, true}, Case{MatchMode::Race, false}, Case{MatchMode::Battle, false},
                          Case{MatchMode::AttackRace, false}}) {
        game.inMatch = true;
        game.matchMode = c.mode;
        draw();
        EXPECT_EQ(shows("Relics 1 / 60"), c.shown) << "mode " << int(c.mode);
    }
}

TEST_F(FeatureHudDrawTest, ComboCounterAndItsTimerBar) {
    struct Case {
        int count;
        float timer;
        float barLength;  // -1: no counter
    };
    // A count of 1 shows nothing, and neither does a zero timer even at 5. Otherwise the bar is 48
    // units per second left: 1.25 s gives 60 and 2.5 s gives 120.
    for (const Case& c : {Case{1, 2.0f, -1.0f}, Case{2, 1.25f, 60.0f}, Case{7, 2.5f, 120.0f}, Case{5, 0.0f, -1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.count << " at " << c.timer);
        game.comboCount = c.count;
        game.comboTimer = c.timer;
        draw();
        const std::string text = std::to_string(c.count) + " in a row!";
        if (c.barLength < 0.0f) {
            EXPECT_FALSE(shows(text));
            EXPECT_TRUE(draw_log_expect::rectsAt(log, {820.0f, 92.0f}).empty());
            continue;
        }
        draw_log_expect::text(log, text, {940.0f, 62.0f}, 22, sf::Color(255, 230, 120), 2, 3.0f);
        const DrawnItem bar = rectAt({820.0f, 92.0f});
        EXPECT_FLOAT_EQ(bar.size.x, c.barLength);
        EXPECT_EQ(bar.size.y, 5.0f);
        EXPECT_EQ(bar.fill, sf::Color(255, 230, 120));
        EXPECT_EQ(bar.outlineThickness, 0.0f);
    }

    game.comboBannerTimer = 0.5f;
    game.comboBannerText = "GREAT!   5 in a row   +10 sparks";
    draw();
    // The banner at 0.5 s left is drawn at alpha 127, the same half fade as the debug message.
    draw_log_expect::text(log, game.comboBannerText, {480.0f, 128.0f}, 24, sf::Color(255, 220, 90, 127), 1, 3.0f);
}

TEST_F(FeatureHudDrawTest, TrialLineTurnsRedUnderFiveSeconds) {
    Level& level = game.level;
    // The level the fixture provides must have a trial with at least four orbs, or the index 3
    // below would be out of range.
    ASSERT_TRUE(level.hasTrial);
    const std::string orbs = std::to_string(level.trialOrbs.size());
    ASSERT_GE(level.trialOrbs.size(), 4u);
    level.trialTaken.assign(level.trialOrbs.size(), false);
    // Orbs 0 and 3 are taken, so the line reads "2 / n orbs".
    level.trialTaken[0] = level.trialTaken[3] = true;
    level.trialRunning = 1;
    struct Case {
        float left;
        const char* seconds;
        sf::Color color;
    };
    // Seconds round up: 4.2 reads "5" and 23.01 reads "24". The colour turns red only below 5, so
    // 5.0 stays pale and 0.0 is red.
    for (const Case& c : {Case{4.2f, "5", sf::Color(255, 110, 110)}, Case{5.0f, "5", sf::Color(255, 240, 170)},
                          Case{23.01f, "24", sf::Color(255, 240, 170)}, Case{0.0f, "0", sf::Color(255, 110, 110)}}) {
        SCOPED_TRACE(c.left);
        level.trialTimeLeft = c.left;
        draw();
        draw_log_expect::text(log, std::string("TRIAL   ") + c.seconds + "s   2 / " + orbs + " orbs", {480.0f, 152.0f},
                              22, c.color, 1, 3.0f);
    }
    // Once the trial stops running, the line disappears.
    level.trialRunning = 0;
    draw();
    EXPECT_TRUE(textsStartingWith("TRIAL").empty());
}

TEST_F(FeatureHudDrawTest, OneAmbushLineForTheFirstRunningAmbush) {
    std::vector<AmbushSpot>& ambushes = game.level.ambushes;
    ASSERT_FALSE(ambushes.empty());
    // The first ambush is running with nothing spawned, which reads as wave 1. The copy has two
    // waves spawned and reads as wave 2. Only the first running ambush gets a line.
    ambushes[0].active = 1;
    ambushes[0].wavesSpawned = 0;
    ambushes[0].waves = 3;
    AmbushSpot second = ambushes[0];
    second.wavesSpawned = 2;
    ambushes.push_back(second);
    draw();
    draw_log_expect::text(log, "AMBUSH   wave 1 / 3", {480.0f, 152.0f}, 22, sf::Color(255, 110, 110), 1, 3.0f);
    EXPECT_EQ(textsStartingWith("AMBUSH").size(), 1u);

    // A beaten ambush is skipped, so the line moves to the copy; deactivating the copy leaves no
    // line.
    ambushes[0].beaten = 1;
    draw();
    EXPECT_TRUE(shows("AMBUSH   wave 2 / 3")) << "a beaten ambush gives way to the next running one";
    ambushes[1].active = 0;
    draw();
    EXPECT_TRUE(textsStartingWith("AMBUSH").empty());
}

TEST_F(FeatureHudDrawTest, RelicBannerLinesAndTheHintBelowIt) {
    game.hintTimer = 3.0f;
    game.hintText = "An ambush! Beat every wave.";
    draw();
    draw_log_expect::text(log, game.hintText, {480.0f, 236.0f}, 22, sf::Color::White, 1, 3.0f);
    // At 0.25 s left the hint is drawn at alpha 127.
    game.hintTimer = 0.25f;
    draw();
    draw_log_expect::text(log, game.hintText, {480.0f, 236.0f}, 22, sf::Color(255, 255, 255, 127), 1, 3.0f);

    game.hintTimer = 3.0f;
    // An active relic banner pushes the hint down from y 236 to y 300.
    game.relicBannerTimer = 0.5f;
    game.relicBannerText = "RELIC FOUND!   5 / 60\n\nNew perk: Keen Eye - Sparks glow brighter\n";
    draw();
    draw_log_expect::text(log, game.hintText, {480.0f, 300.0f}, 22, sf::Color::White, 1, 3.0f);
    // The banner's title line is size 30 at y 176. Each following line is size 17, 24 units apart:
    // y 216, 240 and 264.
    draw_log_expect::text(log, "RELIC FOUND!   5 / 60", {480.0f, 176.0f}, 30, sf::Color(255, 210, 80, 127), 1, 3.0f);
    const DrawnItem* empty = draw_log_expect::textAt(log, "", {480.0f, 216.0f});
    ASSERT_NE(empty, nullptr) << "an empty middle line keeps its place";
    EXPECT_EQ(empty->characterSize, 17u);
    draw_log_expect::text(log, "New perk: Keen Eye - Sparks glow brighter", {480.0f, 240.0f}, 17,
                          sf::Color(255, 245, 220, 127), 1, 3.0f);
    EXPECT_EQ(draw_log_expect::textAt(log, "", {480.0f, 264.0f}), nullptr) << "a final line end adds no line";

    // Clearing the text removes the banner while its timer is still positive, and the hint stays
    // visible.
    game.relicBannerText.clear();
    draw();
    EXPECT_TRUE(shows(game.hintText));
    EXPECT_TRUE(textsStartingWith("RELIC").empty());
}

}  // namespace
