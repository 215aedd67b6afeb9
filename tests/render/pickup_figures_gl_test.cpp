/*
 * Renders pickups, enemy shots and boss hazards into a twelve-cell picture sheet and saves it,
 * then renders one full game frame of a guardian fight to an image file. The sheet test paints
 * each cell's backdrop, draws one figure through the painter with that cell's own eye and look
 * point, saves the sheet, and requires enough figure pixels in every cell. The fight test drives
 * the real game update loop until a fight starts, forces two attacks one after the other, and
 * draws the frame into an offscreen render texture.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <optional>

#include "app/zirodarezaduza.h"
#include "gameplay/boss_fight.h"
#include "gameplay/level_effects.h"
#include "tests/render/figure_sheet.h"
#include "tests/support/temp_data_folder.h"

namespace {

// One fight record holding only the hazards a cell shows.
BossFight hazardsOf(int row) {
    // Every hazard list starts empty, so a cell shows only what the test pushes in; the row picks
    // the boss table entry whose colours the hazards take.
    BossFight fight;
    fight.row = row;
    return fight;
}

TEST_F(FigureSheet, PickupsShotsAndBossHazards) {
    open(4, 3, 300, 300);
    const sf::Color backdrop(96, 112, 140);
    painter.clock = 0.4f;
    const Vec3 closeEye{0.0f, 1.2f, 2.6f};
    const Vec3 closeLook{0.0f, 0.2f, 0.0f};
    const Vec3 floorEye{0.0f, 7.0f, 9.0f};
    const Vec3 floorLook{0.0f, 0.5f, 0.0f};

    // The backdrop is painted before the figure so that the pixel count at the end can tell the
    // figure apart from the cell's own fill.
    const auto cell = [&](int index, const Vec3& eye, const Vec3& look, const std::function<void()>& draw) {
        paintCell(index, backdrop);
        drawCell(index, eye, look, draw);
    };
    cell(0, closeEye, closeLook, [&] { painter.drawHeartPickup({0.0f, 0.2f, 0.0f}); });
    cell(1, {0.0f, 0.8f, 2.6f}, closeLook, [&] { painter.drawLostPage({0.0f, 0.4f, 0.0f}); });
    cell(2, {0.0f, 1.8f, 6.5f}, {0.0f, 1.8f, 0.0f}, [&] { painter.drawPortal({0.0f, 0.0f, 0.0f}, 1.0f); });
    cell(3, closeEye, closeLook, [&] { painter.drawGlowOrb({0.0f, 0.2f, 0.0f}, 0.5f, packColor(255, 210, 90, 255)); });
    cell(4, {0.0f, 1.6f, 3.2f}, {0.0f, 0.3f, 0.0f}, [&] {
        const PackedColor color = packColor(255, 150, 90, 255);
        // The four shots pair the two flag values with the two trailing values, so each
        // combination appears once; the third shot is also a little larger.
        painter.drawEnemyShot({{-0.9f, 0.3f, 0.0f}, {0.0f, 0.0f, 5.0f}, 1.0f, 0.38f, color, false, 0});
        painter.drawEnemyShot({{-0.3f, 0.3f, 0.0f}, {4.0f, 0.0f, 2.0f}, 1.0f, 0.38f, color, false, 1});
        painter.drawEnemyShot({{0.4f, 0.3f, 0.0f}, {0.0f, 0.0f, 4.0f}, 1.0f, 0.45f, color, true, 0});
        painter.drawEnemyShot({{1.0f, 0.3f, 0.0f}, {0.0f, 0.0f, 4.0f}, 1.0f, 0.38f, color, true, 1});
    });
    // Lives of 1.5 and 0.4 fall either side of the one-second fade, so one ring is drawn at full
    // strength and one faint.
    BossFight rings = hazardsOf(20);
    rings.rings.push_back({{0.0f, 0.0f, 0.0f}, 1.5f, 9.5f, 1.5f});
    rings.rings.push_back({{0.0f, 0.0f, 0.0f}, 3.5f, 9.5f, 0.4f});
    cell(5, floorEye, floorLook, [&] { painter.drawBossHazards(rings, 0.0f); });
    BossFight warning = hazardsOf(20);
    // Only the warning field differs from the next cell: 0.5 draws the thin floor strip and 0.0
    // draws the light bar.
    warning.beams.push_back({{-3.0f, 0.0f, 0.0f}, 1.5708f, 1.5f, 6.0f, 0.5f, 3.4f});
    cell(6, floorEye, floorLook, [&] { painter.drawBossHazards(warning, 0.0f); });
    BossFight live = hazardsOf(20);
    live.beams.push_back({{-3.0f, 0.0f, 0.0f}, 1.5708f, 1.5f, 6.0f, 0.0f, 3.4f});
    cell(7, floorEye, floorLook, [&] { painter.drawBossHazards(live, 0.0f); });
    BossFight falling = hazardsOf(20);
    // Falls of 0.15 and 1.1 put one drop just over its target circle and the other at the top of
    // its fall.
    falling.drops.push_back({{-1.5f, 0.0f, 0.0f}, 0.15f, 0.35f});
    falling.drops.push_back({{1.5f, 0.0f, 0.0f}, 1.1f, 0.35f});
    cell(8, {0.0f, 6.0f, 11.0f}, {0.0f, 2.0f, 0.0f}, [&] { painter.drawBossHazards(falling, 0.0f); });
    // Row 6 draws its falling drops pale yellow and unlit, and the second drop's fall of 0.0 draws
    // a standing light column instead of a ball.
    BossFight lightning = hazardsOf(6);
    lightning.drops.push_back({{-1.5f, 0.0f, 0.0f}, 0.15f, 0.35f});
    lightning.drops.push_back({{1.5f, 0.0f, 0.0f}, 0.0f, 0.35f});
    cell(9, {0.0f, 6.0f, 11.0f}, {0.0f, 2.0f, 0.0f}, [&] { painter.drawBossHazards(lightning, 0.0f); });
    BossFight arming = hazardsOf(20);
    // Arming 0.8 shows the flickering disc, and the next cell's 0.0 shows the pillar.
    arming.blasts.push_back({{0.0f, 0.0f, 0.0f}, 1.8f, 0.8f, 0.6f});
    cell(10, floorEye, floorLook, [&] { painter.drawBossHazards(arming, 0.0f); });
    BossFight blast = hazardsOf(20);
    blast.blasts.push_back({{0.0f, 0.0f, 0.0f}, 1.8f, 0.0f, 0.6f});
    cell(11, floorEye, floorLook, [&] { painter.drawBossHazards(blast, 0.0f); });

    const sf::Image image = save("pickups_hazards.png");
    // The beam's warning strip is the one thin figure of the sheet.
    for (int i = 0; i < 12; ++i) EXPECT_GT(figurePixels(image, i, backdrop), i == 6 ? 200 : 1500) << "cell " << i;
}

// Chapter 0's first guardian, entered by standing on its arena, with a shock ring spreading
// and a live beam sweeping while the hero keeps away, seen through the game's own frame.
TEST(GuardianFightPicture, ChapterZeroGuardianWithRingsAndBeams) {
    if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
    TempDataFolder folder;
    ZiroDarezaduza game("");
    game.startLevel(0, 0);
    game.gameState = GameState::Playing;
    game.cheatInvincible = true;
    ASSERT_FALSE(game.level.arenas.empty());
    const BossArena arena = game.level.arenas[0];
    PlayerState& hero = game.players[0].state;
    // Six units along −z from the centre puts the hero on the arena, and with zero velocity the 30
    // steps of 1/60 s (half a second) give the game time to start the fight.
    hero.pos = arena.centre + Vec3{0.0f, 0.0f, -6.0f};
    hero.vel = {};
    for (int i = 0; i < 30; ++i) game.updatePlaying(1.0f / 60.0f);
    ASSERT_TRUE(game.arenaFightOn);
    ASSERT_TRUE(game.bossFight.has_value());

    // Resetting clock, shot timer and step makes each forced attack start from its beginning; the
    // loop also stops once the attack leaves the attacking state, so the seconds are only an upper
    // limit.
    const auto runAttack = [&](int attack, float seconds) {
        game.bossFight->state = BossAttacking;
        game.bossFight->attack = attack;
        game.bossFight->clock = 0.0f;
        game.bossFight->shotTimer = 0.0f;
        game.bossFight->step = 0;
        for (float t = 0.0f; t < seconds && game.bossFight->state == BossAttacking; t += 1.0f / 60.0f) {
            game.updatePlaying(1.0f / 60.0f);
        }
    };
    runAttack(AttackLeapSlam, 2.0f);
    // The hero is placed relative to wherever the slam left the boss, so the sweep runs with the
    // hero off to one side.
    game.players[0].state.pos = game.bossFight->pos + Vec3{2.0f, 0.0f, -7.0f};
    runAttack(AttackSweepBeams, 1.0f);
    ASSERT_TRUE(game.bossFight.has_value());
    EXPECT_FALSE(game.bossFight->rings.empty());
    ASSERT_FALSE(game.bossFight->beams.empty());
    // A warning at or below zero means the first beam is live, so the frame shows the bar rather
    // than the strip.
    EXPECT_LE(game.bossFight->beams[0].warning, 0.0f);

    game.players[0].state.invulnerableTimer = 0.0f;  // not caught in a blink
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(960, 540, makeContextSettings(0)));
    game.renderTarget = &target;
    game.drawFrame();
    // The texture's context is made active first so that glGetError reads the error state of the
    // context that drawFrame drew into.
    ASSERT_TRUE(target.setActive(true));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    target.display();
    EXPECT_TRUE(target.getTexture().copyToImage().saveToFile(figureFolder() + "/guardian_fight.png"));
}

}  // namespace
