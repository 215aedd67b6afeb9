/*
 * Checks the layout helpers that shape a frame, none of which needs a display. frameWorld and
 * highlightedChapter pick the world each game state shows. Further tests cover dark-world
 * lighting, letterbox and split-screen viewports, and the flash alpha. The sky tests compare the
 * gradient and star vertex arrays directly, reading each star as three consecutive vertices, so
 * 160 stars take 480 vertices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "content/chapter_table.h"
#include "content/world_table.h"
#include "render/frame_layout.h"
#include "render/sky.h"

namespace {

// Builds the chapter list in the order the menu stores it: the first row's ten buttons carry ids
// 0, 2, ..., 18, then the second row's carry 1, 3, ..., 19, each labelled id + 1, and Back follows
// with id 100 at index 20. Button index and chapter id therefore differ: index 3 holds chapter 6
// and index 10 holds chapter 1.
std::vector<MenuButton> chapterListButtons() {
    std::vector<MenuButton> buttons;
    for (int r = 0; r < 2; ++r) {
        for (int j = 0; j < 10; ++j) buttons.push_back({std::to_string(2 * j + r + 1), 0, 0, 72, 60, true, 2 * j + r});
    }
    buttons.push_back({"Back", 70, 456, 200, 44, true, 100});
    return buttons;
}

TEST(FrameWorld, ChapterListFollowsTheHighlightedButton) {
    const std::vector<MenuButton> buttons = chapterListButtons();
    EXPECT_EQ(highlightedChapter(buttons, 20), 19) << "Back (id 100) counts as the last chapter";
    EXPECT_EQ(highlightedChapter(buttons, 10), 1) << "second row, first column";
    EXPECT_EQ(highlightedChapter(buttons, 3), 6);
    EXPECT_EQ(highlightedChapter(buttons, 99), 19) << "a selection past the list reads its last button";
    // A negative selection reads the first button, id 0, and an empty list gives chapter 0.
    EXPECT_EQ(highlightedChapter(buttons, -4), 0);
    EXPECT_EQ(highlightedChapter({}, 0), 0);

    FrameWorldInputs inputs;
    inputs.state = GameState::Chapters;
    inputs.highlightedChapter = highlightedChapter(buttons, 20);
    // In the Chapters state, frameWorld shows the highlighted chapter's world from chapterTable;
    // chapter 6 lies in world 3.
    EXPECT_EQ(frameWorld(inputs), chapterTable()[19].world);
    inputs.highlightedChapter = 6;
    EXPECT_EQ(frameWorld(inputs), 3);
}

TEST(FrameWorld, EveryStateTakesItsWorld) {
    struct Case {
        GameState state;
        int world;
    };
    // The inputs stay fixed while each state picks one of them. Hero, region and mastery screens
    // use chapter 5, giving world 2. Dialogue uses chapter 14, giving world 7. Play, pause and
    // chapter clear use the level's world 4. Credits, the true ending and the special stage use
    // world 9. The remaining menus use the time-based world: 22 s / 7 gives 3.
    FrameWorldInputs inputs;
    inputs.currentChapter = 5;
    inputs.dialogueChapter = 14;
    inputs.levelWorld = 4;
    inputs.stateTime = 22.0f;
    const Case cases[] = {
        {GameState::HeroSelect, 2},  {GameState::RegionSelect, 2}, {GameState::Mastery, 2},
        {GameState::Dialogue, 7},    {GameState::Playing, 4},      {GameState::Paused, 4},
        {GameState::ChapterClear, 4}, {GameState::Credits, 9},     {GameState::TrueEnding, 9},
        {GameState::SpecialStage, 9}, {GameState::Title, 3},       {GameState::Saves, 3},
        {GameState::Settings, 3},    {GameState::ControlsScreen, 3}, {GameState::Cutscene, 3},
        {GameState::MultiplayerMenu, 3}, {GameState::Lobby, 3},    {GameState::MatchResults, 3},
    };
    for (const Case& c : cases) {
        inputs.state = c.state;
        EXPECT_EQ(frameWorld(inputs), c.world) << gameStateName(c.state);
    }
}

// The world is floor(stateTime / 7) mod 10. For example, 13.9 gives 1, 70 wraps to 0, and 7 * 1234
// + 0.5 gives 1234 mod 10 = 4. Negative times and 1e30 both land on world 0.
TEST(FrameWorld, MenusStepThroughTheWorldsEverySevenSeconds) {
    FrameWorldInputs inputs;
    inputs.state = GameState::Settings;
    const std::pair<float, int> cases[] = {{0.0f, 0}, {6.99f, 0}, {13.9f, 1}, {14.0f, 2}, {69.9f, 9}, {70.0f, 0},
                                           {7.0f * 1234.0f + 0.5f, 4}, {-3.0f, 0}, {1.0e30f, 0}};
    for (const auto& [time, world] : cases) {
        inputs.stateTime = time;
        EXPECT_EQ(frameWorld(inputs), world) << "state time " << time;
    }
}

// Out-of-range world and chapter indices are clamped to the ends: world 42 and chapter 300 end at
// world 9, and chapter -7 at world 0.
TEST(FrameWorld, OutOfRangeIndicesAreClamped) {
    FrameWorldInputs inputs;
    inputs.state = GameState::Playing;
    inputs.levelWorld = 42;
    EXPECT_EQ(frameWorld(inputs), 9);
    inputs.state = GameState::Dialogue;
    inputs.dialogueChapter = -7;
    EXPECT_EQ(frameWorld(inputs), 0);
    inputs.state = GameState::HeroSelect;
    inputs.currentChapter = 300;
    EXPECT_EQ(frameWorld(inputs), 9);
}

// Exactly worlds 3, 6, 8 and 9 are dark, and they get ambient 0.55 instead of 0.45.
TEST(FrameLayout, DarkWorldsAreLitMore) {
    for (int w = 0; w < 10; ++w) {
        const bool dark = w == 3 || w == 6 || w == 8 || w == 9;
        EXPECT_EQ(isDarkWorld(w), dark) << w;
        EXPECT_FLOAT_EQ(worldAmbient(w), dark ? 0.55f : 0.45f) << w;
    }
}

// The interface keeps a 16:9 shape, 960 by 540 at scale 1, and the viewport is given as fractions
// of the target, so a 1920 by 1080 target fills 0 to 1 on both axes.
TEST(FrameLayout, LetterboxKeepsTheInterfaceAspect) {
    const sf::FloatRect full = letterboxViewport(1920, 1080);
    EXPECT_FLOAT_EQ(full.left, 0.0f);
    EXPECT_FLOAT_EQ(full.top, 0.0f);
    EXPECT_FLOAT_EQ(full.width, 1.0f);
    EXPECT_FLOAT_EQ(full.height, 1.0f);

    // 1280x1024: scale 4/3, the interface 720 pixels high, bars of 152 above and below.
    const sf::FloatRect tall = letterboxViewport(1280, 1024);
    EXPECT_FLOAT_EQ(tall.left, 0.0f);
    EXPECT_FLOAT_EQ(tall.width, 1.0f);
    EXPECT_NEAR(tall.height * 1024.0f, 720.0f, 1e-3f);
    EXPECT_NEAR(tall.top * 1024.0f, 152.0f, 1e-3f);

    // At 2000 by 540 the height fits at scale 1, so the width is 960, centred with side bars of
    // (2000 - 960) / 2 = 520.
    const sf::FloatRect wide = letterboxViewport(2000, 540);
    EXPECT_NEAR(wide.width * 2000.0f, 960.0f, 1e-3f);
    EXPECT_NEAR(wide.left * 2000.0f, 520.0f, 1e-3f);
    EXPECT_FLOAT_EQ(wide.height, 1.0f);

    const sf::FloatRect empty = letterboxViewport(0, 720);
    EXPECT_FLOAT_EQ(empty.width, 1.0f) << "a zero-sized target divides by nothing";
}

// Without split screen the player gets the whole target. A split half is width / 2 wide, and the
// right half is flush with the right edge at x = width - half. For a width of 1281, both halves
// are 640 wide, at x 0 and x 641, so column 640 belongs to neither.
TEST(FrameLayout, SplitScreenHalves) {
    EXPECT_EQ(playerViewport(0, false, 1281, 720), (PixelRect{0, 0, 1281, 720}));
    EXPECT_EQ(playerViewport(0, true, 1281, 720), (PixelRect{0, 0, 640, 720}));
    EXPECT_EQ(playerViewport(1, true, 1281, 720), (PixelRect{641, 0, 640, 720}));
    EXPECT_EQ(playerViewport(1, true, 1280, 720), (PixelRect{640, 0, 640, 720}));
}

TEST(FrameLayout, FlashFadesOverItsLastQuarterSecond) {
    // The alpha is 640 * timer, capped at 160 from 0.25 s, and 0 for timers of zero or less; for
    // example, 0.1 gives 64.
    const std::pair<float, int> cases[] = {{0.0f, 0}, {-1.0f, 0}, {0.1f, 64}, {0.2f, 128}, {0.25f, 160}, {3.0f, 160}};
    for (const auto& [timer, alpha] : cases) EXPECT_EQ(flashAlpha(timer), alpha) << timer;
}

// Star k takes vertices 3k to 3k + 2, and its centre y is read as the mean of the first two.
float starCentreY(const sf::VertexArray& stars, std::size_t star) {
    return (stars[3 * star].position.y + stars[3 * star + 1].position.y) / 2.0f;
}

// The gradient is a four-corner triangle strip. Vertex 0, top-left, carries the opaque sky-top
// colour, and vertex 3, bottom-right, carries the sky colour.
TEST(Sky, GradientRunsFromTheTopColourToTheSkyColour) {
    const WorldInfo& world = worldTable()[0];
    const sf::VertexArray gradient = skyGradient(world, 1280, 720);
    ASSERT_EQ(gradient.getVertexCount(), 4u);
    EXPECT_EQ(gradient.getPrimitiveType(), sf::TriangleStrip);
    EXPECT_EQ(gradient[1].position, sf::Vector2f(1280, 0));
    EXPECT_EQ(gradient[2].position, sf::Vector2f(0, 720));
    EXPECT_EQ(gradient[0].color, sf::Color(colorRed(world.skyTopColor), colorGreen(world.skyTopColor),
                                           colorBlue(world.skyTopColor)));
    EXPECT_EQ(gradient[3].color, sf::Color(colorRed(world.skyColor), colorGreen(world.skyColor),
                                           colorBlue(world.skyColor)));
}

// Bright worlds get empty arrays and dark worlds 160 stars. World 6 is skipped here because its
// embers span the whole sky and are tested below. The other dark worlds' stars must be 1 to 3
// pixels wide and centred in the top 70 %, which is y at most 504 at a height of 720.
TEST(Sky, StarsOnlyInDarkWorldsAndInTheUpperSky) {
    for (int w = 0; w < 10; ++w) {
        const sf::VertexArray stars = skyStars(w, 1280, 720, 3.0f);
        if (!isDarkWorld(w)) {
            EXPECT_EQ(stars.getVertexCount(), 0u) << w;
            continue;
        }
        ASSERT_EQ(stars.getVertexCount(), 480u) << w;
        if (w == 6) continue;
        for (std::size_t i = 0; i < 160; ++i) {
            // A star's width is the x difference between its first two vertices.
            const float size = stars[3 * i + 1].position.x - stars[3 * i].position.x;
            EXPECT_GE(size, 1.0f);
            EXPECT_LE(size, 3.0f);
            EXPECT_GE(starCentreY(stars, i), 0.0f);
            EXPECT_LE(starCentreY(stars, i), 720.0f * 0.7f);
        }
    }
}

// Between clock 0 and clock 123.4, every vertex keeps its position. Only alpha changes, staying
// between 60 and 210, and at least one vertex must differ.
TEST(Sky, StarsStayInPlaceAndTwinkle) {
    const sf::VertexArray early = skyStars(3, 800, 600, 0.0f);
    const sf::VertexArray late = skyStars(3, 800, 600, 123.4f);
    bool twinkled = false;
    for (std::size_t v = 0; v < early.getVertexCount(); ++v) {
        EXPECT_EQ(early[v].position, late[v].position);
        twinkled = twinkled || early[v].color.a != late[v].color.a;
        EXPECT_GE(late[v].color.a, 60);
        EXPECT_LE(late[v].color.a, 210);
    }
    EXPECT_TRUE(twinkled);
    // The first star of seed 102: x from the first draw of a fresh mt19937.
    std::mt19937 rng(102);
    // rng() >> 8 keeps the top 24 bits of the 32-bit draw, and the product scales them into [0, 1)
    // and then across the width of 800.
    EXPECT_FLOAT_EQ(early[0].position.x, float(rng() >> 8) * (1.0f / 16777216.0f) * 800.0f);
}

// World 6's embers must stay within rows 0 to 719 and keep red 255 and green 150 up to clock
// 360000, which is 100 hours of float time.
TEST(Sky, EmbersKeepRisingThroughTheWholeSkyForHours) {
    for (const float clock : {0.0f, 1.0f, 60.0f, 3600.0f, 36000.0f, 360000.0f}) {
        const sf::VertexArray embers = skyStars(6, 1280, 720, clock);
        ASSERT_EQ(embers.getVertexCount(), 480u);
        for (std::size_t i = 0; i < 160; ++i) {
            const float y = starCentreY(embers, i);
            EXPECT_GE(y, 0.0f) << "clock " << clock;
            EXPECT_LT(y, 720.0f) << "clock " << clock;
            EXPECT_EQ(embers[3 * i].color.r, 255);
            EXPECT_EQ(embers[3 * i].color.g, 150);
        }
    }
    const sf::VertexArray before = skyStars(6, 1280, 720, 10.0f);
    const sf::VertexArray after = skyStars(6, 1280, 720, 10.1f);
    int rose = 0;
    // Screen y grows downward, so rising means a smaller centre y after 0.1 s; more than 150 of
    // the 160 embers must rise.
    for (std::size_t i = 0; i < 160; ++i) rose += starCentreY(after, i) < starCentreY(before, i) ? 1 : 0;
    EXPECT_GT(rose, 150) << "all but those wrapping to the bottom rise";
}

}  // namespace
