/*
 * Checks each local player's HUD panel, as recorded in the draw log when the whole HUD is drawn.
 * This covers the hearts, mastery bar, hero strip, cooldown bar, status tags, prompts and the fall
 * fade, plus the three-bar golden power panel of hero `kViz`. Each test changes hero and game
 * fields through the `HudFixture` helpers, calls `draw`, and compares the recorded items'
 * positions, sizes and colours. Panels for player 2 are checked at shifted x positions after
 * `twoPlayers`. Several tests loop over case tables with `SCOPED_TRACE`, so a failure names the
 * case.
 */
#include <gtest/gtest.h>

#include "content/hero_table.h"
#include "gameplay/mastery.h"
#include "tests/ui/hud_fixture.h"
#include "ui/packed_color.h"

// Each local player's panel and Viz's golden power HUD, drawn by the whole HUD.

namespace {

constexpr int kViz = 3;
constexpr int kTimeSlowHero = 15;

// Converts the packed colour stored in the hero table to an SFML colour, for comparing against
// recorded fills.
sf::Color heroColor(int hero) { return toSfColor(heroTable()[std::size_t(hero)].color); }

// Adds a filter for heart items on top of `HudFixture`. The fixture itself provides `draw`,
// `hero`, `useHero`, `twoPlayers` and the text and rect lookups.
class PlayerPanelDrawTest : public HudFixture {
protected:
    std::vector<DrawnItem> hearts() const { return itemsOf(DrawnItem::Kind::Heart); }
};

TEST_F(PlayerPanelDrawTest, HeartsMasteryAndHeroStripOfOnePlayer) {
    hero().maxHearts = 4;
    hero().hearts = 2;
    hero().masteryLevel = 3;
    game.masteryXp[0] = 70;  // level 2 by experience with 10 over: the bar reads 10 of level 3's 100
    hero().abilityCooldown = 0.25f;
    draw();

    const std::vector<DrawnItem> drawn = hearts();
    // There is one heart item per max heart. The first `hearts` of them are filled red and the
    // rest are drawn dark and translucent.
    ASSERT_EQ(drawn.size(), 4u);
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        // Hearts are spaced 38 px apart starting at x 22: items 0 to 3 sit at 22, 60, 98 and 136.
        EXPECT_EQ(drawn[k].position, sf::Vector2f(22.0f + 38.0f * float(k), 20.0f));
        EXPECT_EQ(drawn[k].size.x, 18.0f);
        EXPECT_EQ(drawn[k].fill, k < 2 ? sf::Color(255, 60, 90) : sf::Color(60, 40, 50, 180));
    }

    draw_log_expect::text(log, "Mastery Lv 3", {28.0f, 420.0f}, 14, sf::Color(255, 220, 90), 0, 2.0f);
    // The mastery bar is two rects at one spot: a 100-wide dark track first, then the fill drawn
    // over it.
    const std::vector<DrawnItem> bar = draw_log_expect::rectsAt(log, {146.0f, 427.0f});
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_EQ(bar[0].size, sf::Vector2f(100.0f, 7.0f));
    EXPECT_EQ(bar[0].fill, sf::Color(0, 0, 0, 110));
    EXPECT_FLOAT_EQ(bar[1].size.x, 10.0f);
    EXPECT_EQ(bar[1].fill, sf::Color(255, 220, 90));

    expectRect({16.0f, 474.0f}, {250.0f, 50.0f}, sf::Color(12, 10, 30, 210), sf::Color(255, 255, 255, 60), 1.5f);
    const HeroInfo& sl = heroTable()[0];
    draw_log_expect::text(log, sl.name + "  -  " + sl.abilityName, {28.0f, 480.0f}, 17, heroColor(0), 0, 2.0f);
    const std::vector<DrawnItem> cooldown = draw_log_expect::rectsAt(log, {28.0f, 508.0f});
    ASSERT_EQ(cooldown.size(), 2u);
    EXPECT_EQ(cooldown[0].size, sf::Vector2f(226.0f, 8.0f));
    EXPECT_EQ(cooldown[0].fill, sf::Color(255, 255, 255, 40));
    // With 0.25 s of cooldown left on hero 0, the fill is 226 * 0.75 = 169.5 px. This is
    // consistent with a one-second full cooldown, which the hero-0 case of the cooldown test also
    // implies.
    EXPECT_FLOAT_EQ(cooldown[1].size.x, 226.0f * 0.75f);
    EXPECT_EQ(cooldown[1].fill, sf::Color(200, 200, 210));
    EXPECT_FALSE(shows("P1")) << "no tag with one player";
    EXPECT_FALSE(shows("Shield"));

    hero().masteryLevel = kMasteryMaxLevel;
    hero().maxHearts = 0;
    draw();
    draw_log_expect::text(log, "Mastery MAX", {28.0f, 420.0f}, 14, sf::Color(255, 220, 90), 0, 2.0f);
    // At max level the fill is the full 100 px, whatever experience is stored.
    EXPECT_FLOAT_EQ(draw_log_expect::rectsAt(log, {146.0f, 427.0f}).at(1).size.x, 100.0f);
    // With `maxHearts` at zero, no heart items are drawn at all.
    EXPECT_TRUE(hearts().empty());
}

TEST_F(PlayerPanelDrawTest, SecondPlayerSitsAtTheRightEdge) {
    twoPlayers();
    useHero(1, 9);
    hero(1).shield = true;
    hero(0).shield = true;
    draw();
    const std::vector<DrawnItem> drawn = hearts();
    // Two players with three hearts each. Player 2's hearts start at x 820, which is 798 right of
    // player 1's, so item 5 is at 820 + 2 * 38 = 896.
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[0].position.x, 22.0f);
    EXPECT_EQ(drawn[3].position.x, 820.0f);
    EXPECT_EQ(drawn[5].position.x, 896.0f);
    draw_log_expect::text(log, "P1", {18.0f, 44.0f}, 13, heroColor(0), 0, 2.0f);
    draw_log_expect::text(log, "P2", {816.0f, 44.0f}, 13, heroColor(9), 0, 2.0f);
    EXPECT_NE(draw_log_expect::textAt(log, "Shield", {44.0f, 44.0f}), nullptr);
    EXPECT_NE(draw_log_expect::textAt(log, "Shield", {842.0f, 44.0f}), nullptr);
    EXPECT_EQ(textsStartingWith("Mastery Lv").at(1).position, sf::Vector2f(710.0f, 420.0f));
    EXPECT_EQ(rectAt({496.0f, 474.0f}).size, sf::Vector2f(250.0f, 50.0f));
    const HeroInfo& second = heroTable()[9];
    draw_log_expect::text(log, second.name + "  -  " + second.abilityName, {508.0f, 480.0f}, 17, heroColor(9), 0, 2.0f);
}

TEST_F(PlayerPanelDrawTest, CooldownBarScalesByTheAbilitysFullCooldown) {
    struct Case {
        int hero;
        float left;
        float width;
        bool ready;
    };
    // Each case lists the seconds left, the expected fill width out of 226 and whether the bar
    // shows as ready. Read as 226 * (1 - left / full), the widths give half a bar at 4.5 s for
    // `kTimeSlowHero` and at 0.5 s for hero 0. Zero left means full width, ready, in the hero's
    // colour. Too much time left clamps the width to 0.
    const Case cases[] = {
        {kTimeSlowHero, 4.5f, 113.0f, false},
        {kTimeSlowHero, 0.0f, 226.0f, true},
        {kTimeSlowHero, 20.0f, 0.0f, false},
        {14, 0.45f, 0.0f, false},
        {0, 0.5f, 113.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hero " << c.hero << " with " << c.left << " s left");
        useHero(0, c.hero);
        hero().abilityCooldown = c.left;
        draw();
        const std::vector<DrawnItem> bar = draw_log_expect::rectsAt(log, {28.0f, 508.0f});
        ASSERT_EQ(bar.size(), 2u);
        EXPECT_NEAR(bar[1].size.x, c.width, 0.001f);
        EXPECT_EQ(bar[1].fill, c.ready ? heroColor(c.hero) : sf::Color(200, 200, 210));
    }
}

TEST_F(PlayerPanelDrawTest, RevLineAndCyclingMultiversalForm) {
    twoPlayers();
    hero(1).spinCharging = true;
    hero(0).form = true;
    game.animClock = 0.0f;
    draw();
    // The rev line for player 2 is centred at x 720, the middle of the right half of the 960-wide
    // view.
    draw_log_expect::text(log, "Revving... let go!", {720.0f, 400.0f}, 18, sf::Color::White, 1, 2.0f);
    // (80 + 175 (0.5 + 0.5 sin p)) for p = 0, 2.1 and 4.2, truncated.
    draw_log_expect::text(log, "MULTIVERSAL FORM", {28.0f, 448.0f}, 18, sf::Color(167, 243, 91), 0, 2.0f);
    game.animClock = 0.25f;
    draw();
    // A quarter second later the colour must differ from the one seen at clock 0.
    EXPECT_NE(log.findText("MULTIVERSAL FORM")->fill, sf::Color(167, 243, 91)) << "the colour cycles";
}

TEST_F(PlayerPanelDrawTest, FormPromptNeedsTenShardsAndFiftySparksForPlayerOne) {
    struct Case {
        std::uint32_t shards;
        int sparks;
        bool shown;
    };
    // The shards are a bit mask. 0x1FF holds nine shards and 0x3FF holds ten. The last case sets
    // bits 20 to 31 and still fails, so those bits are not counted: it holds nine shards.
    const Case cases[] = {{0x1FFu, 200, false},
                          {0x3FFu, 49, false},
                          {0x3FFu, 50, true},
                          {0xFFFFFu, 50, true},
                          {0xFFF00000u | 0x1FFu, 60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.shards << std::dec << " shards, " << c.sparks << " sparks");
        game.unsavedShards = c.shards;
        game.sparks = c.sparks;
        // `twoPlayers` is applied in every case so that the single-prompt check also covers player
        // 2's panel.
        twoPlayers();
        draw();
        if (!c.shown) {
            EXPECT_FALSE(shows("Press F for the Multiversal Form"));
            continue;
        }
        draw_log_expect::text(log, "Press F for the Multiversal Form", {28.0f, 452.0f}, 13,
                              sf::Color(255, 255, 255, 200), 0, 2.0f);
        EXPECT_EQ(textCount("Press F for the Multiversal Form"), 1) << "never for player 2";
    }

    // With a slot selected, the shard count comes from that slot's `verseShards`. Here 0x3FF gives
    // ten shards while `unsavedShards` is zero, and `sparks` still holds the last case's 50.
    game.currentSlot = 0;  // a saved game reads the slot's shards
    game.saveSlots[0].verseShards = 0x3FF;
    game.unsavedShards = 0;
    game.twoPlayerMode = false;
    draw();
    EXPECT_TRUE(shows("Press F for the Multiversal Form"));
}

TEST_F(PlayerPanelDrawTest, FallFadeDarkensAndClears) {
    struct Case {
        float timer;
        int alpha;
    };
    // The fade rises from alpha 0 at 1.1 s to 255 at 0.6 s, then falls to 0. For example, 0.85 s
    // is half of the 0.5 s rise (255 * 0.25 / 0.5 = 127.5, truncated to 127), and 0.06 s gives 255
    // * 0.06 / 0.6 = 25.5, so 25.
    for (const Case& c : {Case{1.1f, 0}, Case{0.85f, 127}, Case{0.6f, 255}, Case{0.3f, 127}, Case{0.06f, 25}}) {
        SCOPED_TRACE(c.timer);
        hero().deathTimer = c.timer;
        draw();
        const DrawnItem fade = rectAt({-200.0f, -200.0f});
        // The fade covers the 960-wide view with a 200 px margin on every side.
        EXPECT_EQ(fade.size, sf::Vector2f(1360.0f, 940.0f));
        EXPECT_EQ(fade.fill, sf::Color(0, 0, 0, sf::Uint8(c.alpha)));
    }
    hero().deathTimer = 0.0f;
    draw();
    EXPECT_TRUE(draw_log_expect::rectsAt(log, {-200.0f, -200.0f}).empty());

    twoPlayers();
    hero(1).deathTimer = 0.6f;
    draw();
    // In two-player mode, player 2's fade covers only the right half (x 480, width 480), with the
    // same vertical margins.
    const DrawnItem half = rectAt({480.0f, -200.0f});
    EXPECT_EQ(half.size, sf::Vector2f(480.0f, 940.0f));
    EXPECT_EQ(half.fill, sf::Color(0, 0, 0, 255));
    EXPECT_TRUE(draw_log_expect::rectsAt(log, {0.0f, -200.0f}).empty()) << "player 1 still sees";
}

// Every test in this fixture starts with player 1 on hero `kViz`, which is the hero that draws the
// golden power panel.
class GoldenPowersDrawTest : public PlayerPanelDrawTest {
protected:
    GoldenPowersDrawTest() { useHero(0, kViz); }

    // The fill of the power bar at this offset.
    DrawnItem barFill(float offset, float px = 16.0f) const {
        // Each power bar is a dark track and a fill drawn at x `px` + 110. `px` is 16 for player
        // 1's panel, which puts the bars at x 126, and the bars sit 10, 29 and 48 px below the
        // panel top. Returns the fill rect, or an empty item when the pair is not there.
        const std::vector<DrawnItem> bar = draw_log_expect::rectsAt(log, {px + 110.0f, 350.0f + offset});
        EXPECT_EQ(bar.size(), 2u) << "bar at offset " << offset;
        return bar.size() == 2 ? bar[1] : DrawnItem{};
    }
};

TEST_F(GoldenPowersDrawTest, ThreeBarsOnTheirPanel) {
    hero().flightGauge = 1.75f;
    hero().breathCooldown = 1.25f;
    hero().rainGauge = 40.0f;
    draw();
    expectRect({16.0f, 350.0f}, {220.0f, 64.0f}, sf::Color(12, 10, 30, 210), sf::Color(255, 255, 255, 60), 1.5f);

    struct Bar {
        const char* label;
        float offset;
        float width;
        sf::Color color;
    };
    // A flight gauge of 1.75 and a breath cooldown of 1.25 each give half of the 100 px bar. A
    // rain gauge of 40 gives 40 px, so the rain bar reads the gauge in percent.
    for (const Bar& bar :
         {Bar{"FLIGHT", 10.0f, 50.0f, sf::Color(255, 200, 50)}, Bar{"BREATH", 29.0f, 50.0f, sf::Color(255, 150, 40)},
          Bar{"GOLDEN RAIN", 48.0f, 40.0f, sf::Color(255, 215, 80)}}) {
        SCOPED_TRACE(bar.label);
        draw_log_expect::text(log, bar.label, {26.0f, 347.0f + bar.offset}, 12, sf::Color(255, 238, 190), 0, 2.0f);
        const std::vector<DrawnItem> rects = draw_log_expect::rectsAt(log, {126.0f, 350.0f + bar.offset});
        ASSERT_EQ(rects.size(), 2u);
        EXPECT_EQ(rects[0].size, sf::Vector2f(100.0f, 8.0f));
        EXPECT_EQ(rects[0].fill, sf::Color(0, 0, 0, 130));
        EXPECT_FLOAT_EQ(rects[1].size.x, bar.width);
        EXPECT_EQ(rects[1].fill, bar.color);
    }
    EXPECT_TRUE(textsStartingWith("Press ").empty()) << "no rain prompt before the gauge is full";

    // A large flight gauge fills the bar to 100 px and no further, and a long breath cooldown
    // empties its bar to 0 px. Both are clamped to the track.
    hero().flightGauge = 9.0f;
    hero().breathCooldown = 4.0f;
    draw();
    EXPECT_FLOAT_EQ(barFill(10.0f).size.x, 100.0f) << "clamped";
    EXPECT_FLOAT_EQ(barFill(29.0f).size.x, 0.0f) << "clamped";
}

TEST_F(GoldenPowersDrawTest, DomainExpansionTintAndTitles) {
    struct Case {
        float timer;
        int tint;
        int titleAlpha;  // -1: no titles
        unsigned domainSize, rainSize;
    };
    // The expected tint falls by 42 or 43 per 0.125 s, from 205 at 6 s to 120 at 5.75 s. It then
    // holds at 35 and reads 17 at 0.3 s. The titles grow over the first quarter second, are faded
    // at 3.75 s and are gone by 3.3 s.
    const Case cases[] = {
        {6.0f, 205, 255, 24, 38}, {5.875f, 162, 255, 29, 49}, {5.75f, 120, 255, 34, 60},
        {3.75f, 35, 178, 34, 60}, {3.3f, 35, -1, 0, 0},       {0.3f, 17, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        hero().domainTimer = c.timer;
        draw();
        const DrawnItem tint = rectAt({0.0f, -200.0f});
        EXPECT_EQ(tint.size, sf::Vector2f(960.0f, 940.0f));
        EXPECT_EQ(tint.fill, sf::Color(255, 190, 40, sf::Uint8(c.tint)));
        if (c.titleAlpha < 0) {
            EXPECT_FALSE(shows("DOMAIN EXPANSION"));
            continue;
        }
        const auto l = sf::Uint8(c.titleAlpha);
        draw_log_expect::text(log, "DOMAIN EXPANSION", {480.0f, 236.0f}, c.domainSize, sf::Color(255, 250, 225, l), 1,
                              3.0f, sf::Color(110, 60, 0, l));
        const DrawnItem* rain = draw_log_expect::textAt(log, "GOLDEN RAIN", {480.0f, 276.0f});
        ASSERT_NE(rain, nullptr);
        EXPECT_EQ(rain->characterSize, c.rainSize);
        EXPECT_EQ(rain->fill, sf::Color(255, 200, 40, l));
        EXPECT_EQ(rain->outline, sf::Color(90, 45, 0, l));
        EXPECT_EQ(rain->outlineThickness, 4.0f);
    }

    hero().domainTimer = 3.0f;
    hero().rainGauge = 100.0f;
    draw();
    // While the domain runs, the rain bar shows the time left instead of the gauge: 3 s gives half
    // the bar.
    EXPECT_FLOAT_EQ(barFill(48.0f).size.x, 50.0f) << "the rain bar shows the domain's time left";
    EXPECT_NE(draw_log_expect::textAt(log, "GOLDEN RAIN", {26.0f, 395.0f}), nullptr) << "not ready while it runs";
    EXPECT_TRUE(textsStartingWith("Press ").empty());
}

TEST_F(GoldenPowersDrawTest, RainReadyBlinksAndNamesTheBoundKeys) {
    hero().rainGauge = 100.0f;
    struct Blink {
        float clock;
        sf::Color color;
    };
    // The rain fill alternates between pale and deep gold as `animClock` changes, while the label
    // stays fixed.
    for (const Blink& b : {Blink{0.1f, sf::Color(255, 250, 200)}, Blink{0.2f, sf::Color(255, 210, 60)},
                           Blink{0.4f, sf::Color(255, 250, 200)}}) {
        SCOPED_TRACE(b.clock);
        game.animClock = b.clock;
        draw();
        draw_log_expect::text(log, "RAIN READY!", {26.0f, 395.0f}, 12, sf::Color(255, 238, 190), 0, 2.0f);
        EXPECT_EQ(barFill(48.0f).fill, b.color);
    }
    draw_log_expect::text(log, "Press T: Domain Expansion!", {20.0f, 332.0f}, 13, sf::Color(255, 230, 140), 0, 2.0f);

    // The prompt names each bound key, skips -1 slots and joins the names with " / ". Key codes 0
    // and 2 are shown as A and C. With every slot at -1, "(none)" is shown.
    game.controls.actions[controls::GoldenRain].keys = {0, -1, 2};
    draw();
    EXPECT_TRUE(shows("Press A / C: Domain Expansion!"));
    game.controls.actions[controls::GoldenRain].keys = {-1, -1, -1};
    draw();
    EXPECT_TRUE(shows("Press (none): Domain Expansion!"));
}

// Player 2 also gets the power panel, at x 724, 708 px right of player 1's. The prompt and the
// bridge message belong only to player 1 on hero `kViz`.
TEST_F(GoldenPowersDrawTest, SecondPlayersPanelHasNoPromptOrBridgeMessage) {
    useHero(0, 0);
    useHero(1, kViz);
    twoPlayers();
    hero(1).rainGauge = 100.0f;
    game.bridgeMessageTimer = 2.0f;
    game.bridgeMessageText = "The bridge only rises once all four guardians are beaten.";
    draw();
    EXPECT_EQ(rectAt({724.0f, 350.0f}).size, sf::Vector2f(220.0f, 64.0f));
    EXPECT_TRUE(shows("RAIN READY!"));
    EXPECT_TRUE(textsStartingWith("Press ").empty());
    EXPECT_FALSE(shows(game.bridgeMessageText));

    useHero(0, kViz);
    draw();
    // Once player 1 is on hero `kViz`, the bridge message is drawn centred at the top of the view.
    draw_log_expect::text(log, game.bridgeMessageText, {480.0f, 150.0f}, 18, sf::Color(255, 220, 120), 1, 2.0f);
}

TEST_F(PlayerPanelDrawTest, OtherHeroesHaveNoPowerPanelOrBridgeMessage) {
    hero().rainGauge = 100.0f;
    hero().domainTimer = 4.0f;
    game.bridgeMessageTimer = 2.0f;
    game.bridgeMessageText = "The bridge stays down.";
    draw();
    // For other heroes, the gauges and the domain timer draw nothing, and the bridge message stays
    // hidden.
    EXPECT_TRUE(draw_log_expect::rectsAt(log, {16.0f, 350.0f}).empty());
    EXPECT_FALSE(shows("FLIGHT"));
    EXPECT_FALSE(shows("DOMAIN EXPANSION"));
    EXPECT_FALSE(shows("The bridge stays down."));
}

}  // namespace
