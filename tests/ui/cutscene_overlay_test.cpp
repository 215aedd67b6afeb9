/*
 * Checks what drawCutsceneOverlay hands to the 2D draw log at a given cutsceneClock. The fixture
 * sets the Cutscene state, and drawAt sets the clock directly, clears the log and draws one frame,
 * so every check sees a single frame at an exact time. Full-screen fills are found by colour and
 * read for alpha. The subtitle is taken as the first text that is not the skip hint, and the
 * letterbox bars and hint are expected after every fill.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/zirodarezaduza.h"
#include "tests/support/draw_log_expect.h"
#include "tests/support/temp_data_folder.h"
#include "ui/cutscene.h"

// The cutscene's film layer as the 2D kit was asked to draw it: flashes, fades, letterbox,
// subtitles and the skip hint.

namespace expect = draw_log_expect;

namespace {

class CutsceneOverlay : public ::testing::Test {
protected:
    CutsceneOverlay() {
        game.drawLog = &log;
        game.gameState = GameState::Cutscene;
    }

    void drawAt(float t) {
        game.cutsceneClock = t;
        log.clear();
        game.drawCutsceneOverlay();
    }

    // The full-screen fill of this colour, if one was drawn.
    std::optional<sf::Color> screenFill(sf::Color rgb) const {
        // Fills are 980 by 560 from (-10, -10), reaching 10 px past each edge; matching RGB only
        // lets the caller read the alpha.
        for (const DrawnItem& item : expect::rectsAt(log, {-10.0f, -10.0f}))
            if (item.size == sf::Vector2f(980.0f, 560.0f) && item.fill.r == rgb.r && item.fill.g == rgb.g &&
                item.fill.b == rgb.b)
                return item.fill;
        return std::nullopt;
    }

    // The subtitle: the one text other than the hint.
    const DrawnItem* subtitle() const {
        for (const DrawnItem& item : log.items)
            if (item.kind == DrawnItem::Kind::Text && item.text != "Esc skips") return &item;
        return nullptr;
    }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
    DrawLog log;
};

TEST_F(CutsceneOverlay, FadesAndFlashesAtTheirMoments) {
    struct Case {
        float t;
        sf::Color rgb;
        int alpha;  // -1: not drawn
    };
    const sf::Color black(0, 0, 0), pale(200, 235, 255), white(255, 255, 255);
    // Black fades out over the first 1.2 s, at 127 halfway through at 0.6 s. A pale flash shows at
    // 16 s but not at 15.5 or 17, and white fills the screen at the 20.5 s cut and is gone by
    // 21.8. Black then returns between 24.8 and 26 s, full at 26.
    const Case cases[] = {
        {0.0f, black, 255},  {0.6f, black, 127}, {1.2f, black, -1},  {16.0f, pale, 140}, {15.5f, pale, -1},
        {17.0f, pale, -1},   {20.5f, white, 255}, {21.8f, white, -1}, {19.6f, white, -1}, {24.8f, black, -1},
        {25.4f, black, 127}, {26.0f, black, 255},
    };
    for (const Case& c : cases) {
        drawAt(c.t);
        const std::optional<sf::Color> fill = screenFill(c.rgb);
        if (c.alpha < 0) {
            EXPECT_FALSE(fill.has_value()) << c.t;
        } else {
            ASSERT_TRUE(fill.has_value()) << c.t;
            EXPECT_EQ(fill->a, c.alpha) << c.t;
        }
    }
}

// Bars and hint come last in every frame, over the flashes and fades.
TEST_F(CutsceneOverlay, LetterboxAndHintOverEverything) {
    for (const float t : {0.0f, 5.7f, 16.0f, 20.5f, 26.0f}) {
        drawAt(t);
        // At least the two bars and the hint.
        ASSERT_GE(log.items.size(), 3u);
        const DrawnItem& hint = log.items.back();
        // The hint sits at (944, 16) and must be the last item drawn.
        expect::text(log, "Esc skips", {944.0f, 16.0f}, 14, sf::Color(255, 255, 255, 150), 2, 0.0f);
        EXPECT_EQ(hint.text, "Esc skips");
        int bars = 0;
        bool afterBars = false;
        for (const DrawnItem& item : log.items) {
            // A bar is 980 by 58, black, with no outline, at y -10 or y 492.
            const bool bar = item.kind == DrawnItem::Kind::Rect && item.size == sf::Vector2f(980.0f, 58.0f) &&
                             item.fill == sf::Color::Black && item.outlineThickness == 0.0f &&
                             (item.position == sf::Vector2f(-10.0f, -10.0f) || item.position == sf::Vector2f(-10.0f, 492.0f));
            bars += bar ? 1 : 0;
            // Once both bars are seen, no later item may be a rectangle, so no fill lands over
            // them.
            if (bars == 2 && !bar) afterBars = true;
            if (afterBars) {
                EXPECT_NE(item.kind, DrawnItem::Kind::Rect) << t;
            }
        }
        EXPECT_EQ(bars, 2) << t;
    }
}

TEST_F(CutsceneOverlay, SubtitlesFadeInAndOut) {
    drawAt(5.4f);  // the first line fading out: k = 1 - smoothstep(0.5), a hair under 0.5 in floats
    const DrawnItem* line = subtitle();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, "After Xirv, the heroes flew out to see how far their universe went.");
    // 255 scaled by a fade just under 0.5 truncates to 127; the outline's 220 lands at 109 or 110
    // depending on rounding.
    EXPECT_EQ(line->fill, sf::Color(235, 235, 255, 127));
    EXPECT_TRUE(line->outline.a == 109 || line->outline.a == 110) << int(line->outline.a);
    EXPECT_EQ(line->outline.r + line->outline.g + line->outline.b, 0);
    EXPECT_EQ(line->position, sf::Vector2f(480.0f, 442.0f));
    EXPECT_EQ(line->characterSize, 22u);
    EXPECT_EQ(line->align, 1);
    EXPECT_EQ(line->outlineThickness, 2.0f);

    drawAt(5.7f);
    EXPECT_EQ(subtitle(), nullptr) << "between the first and the second line";

    drawAt(14.0f);
    line = subtitle();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, "Sl: Let's get a closer look.");
    // Lines by different speakers come in different colours, at full alpha mid-line with outline
    // alpha 220.
    EXPECT_EQ(line->fill, sf::Color(120, 255, 120, 255));
    EXPECT_EQ(line->outline, sf::Color(0, 0, 0, 220));

    drawAt(16.5f);
    line = subtitle();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, "Fr: Wait. Is it... looking at us?");
    EXPECT_EQ(line->fill, sf::Color(0, 200, 255, 255));

    // Each row shows exactly from its start to its end, fading in from nothing.
    for (const SubtitleLine& row : cutsceneSubtitles()) {
        drawAt(row.start);
        line = subtitle();
        ASSERT_NE(line, nullptr) << row.line;
        EXPECT_EQ(line->fill.a, 0) << row.line;
        drawAt(row.end + 0.01f);
        line = subtitle();
        if (line) {
            EXPECT_EQ(line->text.find(row.line), std::string::npos) << row.line;
        }
    }
    drawAt(21.0f);
    EXPECT_EQ(subtitle(), nullptr);
}

}  // namespace
