/*
 * Checks the special stage's HUD through the draw log: the world title, the orb counter with its
 * diamond, the next gate's quota line, the help line, the progress bar with its gate markers, and
 * the centred message. The fixture builds the stage for world 4 and fixes animClock and stateTime,
 * so colours that cycle with animClock can be predicted through cycling(). Each test changes stage
 * fields and calls draw(), which clears the log first.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/zirodarezaduza.h"
#include "content/world_table.h"
#include "render/figure_colors.h"
#include "tests/support/draw_log_expect.h"
#include "tests/support/temp_data_folder.h"

// The special stage's HUD as the 2D kit is asked to draw it, without a display.

namespace {

const sf::Color kSoftWhite(255, 255, 255, 220);
// Colour of the quota line while the orbs are short of the gate's quota.
const sf::Color kShort(255, 200, 120);
// Colour of the quota line once the quota is reached, and of a passed gate's marker.
const sf::Color kMet(140, 255, 170);
const std::string kHelp = "Left / Right to steer, Space to jump. Gather orbs, dodge the silence mines!";
// A fixed animClock gives the cycling colours known phases: 5 for the bar fill and 10 for a won
// message.
constexpr float kClock = 2.5f;

// Unpacks the packed cycling colour into an sf::Color with the same channels, so it can be
// compared with logged fills.
sf::Color cycling(float phase) {
    const PackedColor c = cyclingColor(phase, 255);
    return {colorRed(c), colorGreen(c), colorBlue(c), colorAlpha(c)};
}

class SpecialStageHud : public ::testing::Test {
protected:
    SpecialStageHud() {
        game.drawLog = &log;
        game.animClock = kClock;
        game.specialStage = buildSpecialStage(4);
        game.gameState = GameState::SpecialStage;
        // One second in, so the help line is still up.
        game.stateTime = 1.0f;
    }

    SpecialStage& stage() { return game.specialStage; }

    void draw() {
        log.clear();
        game.drawSpecialStageHud();
    }

    std::vector<DrawnItem> rectsAt(sf::Vector2f position) const { return draw_log_expect::rectsAt(log, position); }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
    DrawLog log;
};

TEST_F(SpecialStageHud, TitleOrbsQuotaAndHelpAtTheStart) {
    stage().orbs = 7;
    draw();
    using draw_log_expect::text;
    text(log, "Special Stage: " + worldInfo(4).name, {480.0f, 16.0f}, 18, kSoftWhite, 1);
    // The count is drawn left-aligned beside the diamond at (36, 40).
    text(log, "7", {52.0f, 24.0f}, 28, sf::Color::White, 0);
    text(log, "Gate 1: " + std::to_string(stage().quotas[0]) + " orbs", {936.0f, 24.0f}, 22, kShort, 2);
    text(log, kHelp, {480.0f, 476.0f}, 15, kSoftWhite, 1);

    const DrawnItem* diamond = log.firstOf(DrawnItem::Kind::Convex);
    ASSERT_NE(diamond, nullptr);
    EXPECT_EQ(diamond->position, sf::Vector2f(36.0f, 40.0f));
    EXPECT_EQ(diamond->fill, sf::Color(255, 220, 60));
    ASSERT_EQ(diamond->vertices.size(), 4u);
    // Corners are relative to the diamond's position, making it 16 wide and 22 tall.
    const sf::Vector2f corners[4] = {{0.0f, -11.0f}, {8.0f, 0.0f}, {0.0f, 11.0f}, {-8.0f, 0.0f}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(diamond->vertices[std::size_t(i)].position, corners[i]) << i;
    // The four texts are the title, the count, the quota line and the help; no message text is
    // drawn yet.
    EXPECT_EQ(log.countOf(DrawnItem::Kind::Text), 4) << "no message at the start";

    game.stateTime = 4.0f;
    draw();
    EXPECT_EQ(log.findText(kHelp), nullptr) << "the help goes after 4 s";
}

TEST_F(SpecialStageHud, TheQuotaTurnsGreenWhenReachedAndGoesAfterTheThirdGate) {
    struct Case {
        int passed;
        int orbs;
        std::string line;
        sf::Color color;
    };
    // The quota counts as met at exactly the quota, not only above it. With gatesPassed at 2 the
    // line names gate 3, and after the third gate no quota line is drawn.
    const Case cases[] = {
        {0, stage().quotas[0] - 1, "Gate 1: " + std::to_string(stage().quotas[0]) + " orbs", kShort},
        {0, stage().quotas[0], "Gate 1: " + std::to_string(stage().quotas[0]) + " orbs", kMet},
        {2, stage().quotas[2] - 1, "Gate 3: " + std::to_string(stage().quotas[2]) + " orbs", kShort},
        {3, 0, "", sf::Color()},
    };
    for (const Case& c : cases) {
        stage().gatesPassed = c.passed;
        stage().orbs = c.orbs;
        draw();
        // At most one text starts with "Gate ".
        EXPECT_EQ(draw_log_expect::textsStartingWith(log, "Gate "), c.line.empty() ? 0 : 1) << c.passed;
        if (c.line.empty()) continue;
        const DrawnItem* line = log.findText(c.line);
        ASSERT_NE(line, nullptr) << c.line;
        EXPECT_EQ(line->fill, c.color) << c.line;
    }
}

TEST_F(SpecialStageHud, ProgressBarAndGateMarkers) {
    stage().distance = 160.0f;
    stage().gatesPassed = 0;
    draw();
    // Both the track and its fill start at (200, 510).
    const std::vector<DrawnItem> bar = rectsAt({200.0f, 510.0f});
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_EQ(bar[0].size, sf::Vector2f(560.0f, 8.0f));
    EXPECT_EQ(bar[0].fill, sf::Color(255, 255, 255, 50));
    // Distance 160 fills a quarter of the 560-wide track: 140.
    EXPECT_EQ(bar[1].size, sf::Vector2f(140.0f, 8.0f));
    EXPECT_EQ(bar[1].fill, cycling(kClock * 2.0f));
    for (const DrawnItem& rect : bar) EXPECT_EQ(rect.outlineThickness, 0.0f);

    // Markers are 4 wide, placed 2 units left of each third of the track: 200 + 186.67 - 2 =
    // 384.67 and 200 + 373.33 - 2 = 571.33. The third marker sits at the track's end, 760 - 2.
    const float marks[3] = {200.0f + 560.0f / 3.0f - 2.0f, 200.0f + 1120.0f / 3.0f - 2.0f, 758.0f};
    for (int passed : {0, 3}) {
        stage().gatesPassed = passed;
        // With all three gates passed, the run is set past the end so the fill is clamped to the
        // track.
        stage().distance = passed == 3 ? 700.0f : 160.0f;
        draw();
        for (int k = 0; k < 3; ++k) {
            bool found = false;
            for (const DrawnItem& item : log.items) {
                if (item.kind != DrawnItem::Kind::Rect || item.position.y != 504.0f ||
                    std::abs(item.position.x - marks[k]) > 1e-3f)
                    continue;
                found = true;
                EXPECT_EQ(item.size, sf::Vector2f(4.0f, 20.0f));
                // Marker k turns green once more than k gates are passed.
                EXPECT_EQ(item.fill, passed > k ? kMet : sf::Color::White) << k;
            }
            EXPECT_TRUE(found) << "marker " << k;
        }
    }
    // The last draw in the loop used distance 700.
    EXPECT_EQ(rectsAt({200.0f, 510.0f})[1].size.x, 560.0f) << "the bar stops full";
}

TEST_F(SpecialStageHud, TheMessageBySizeAndColour) {
    struct Case {
        const char* what;
        bool won;
        bool failed;
        unsigned size;
        sf::Color color;
    };
    // A plain message is white and a failed one red. A won message is larger, at 32, and takes the
    // cycling colour at phase animClock * 4.
    const Case cases[] = {
        {"a gate passed", false, false, 26, sf::Color::White},
        {"a gate shut", false, true, 26, sf::Color(255, 140, 140)},
        {"the shard won", true, false, 32, cycling(kClock * 4.0f)},
    };
    for (const Case& c : cases) {
        stage().won = c.won;
        stage().failed = c.failed;
        stage().message = c.what;
        stage().messageTimer = 1.0f;
        draw();
        draw_log_expect::text(log, c.what, {480.0f, 170.0f}, c.size, c.color, 1, 3.0f);
        // A zero timer hides the message whatever its flags.
        stage().messageTimer = 0.0f;
        draw();
        EXPECT_EQ(log.findText(c.what), nullptr) << c.what;
    }
}

}  // namespace
