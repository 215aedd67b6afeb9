/*
 * Renders sheets of figures to images for inspection, and checks that each cell drew something
 * without touching its edge. BossSheet frames each boss by its table size and draws it through the
 * painter. FeatureSheet builds one level holding every feature and enemy variant and draws it
 * through the game's own renderer. Each test opens a grid of cells, paints the backdrop, draws,
 * saves the image and counts the pixels that differ from kBackdrop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/zirodarezaduza.h"
#include "content/boss_table.h"
#include "gameplay/boss_fight.h"
#include "level/paths.h"
#include "tests/render/figure_sheet.h"
#include "tests/support/temp_data_folder.h"

// Sheets to look at: every boss and guardian, the states of a boss figure, and the level's
// features with every enemy variant's gear.

namespace {

// Every cell is painted this colour first, and the pixel counts treat anything else as figure.
const sf::Color kBackdrop(96, 112, 140);

// A three-quarter view from the front that holds the whole figure of a boss of size d,
// stars above it included.
void frameBoss(float d, Vec3& eye, Vec3& look) {
    look = {0.0f, 1.5f * d, 0.0f};
    // The direction is not a unit vector (its length is about 1.05), so for d = 2 the eye sits
    // about 10.5 from the look point, at height 1.5·2 + 0.32·10 = 6.2.
    eye = look + Vec3{std::sin(0.55f), 0.32f, std::cos(0.55f)} * (5.0f * d);
}

BossFight standingBoss(int row, int state = BossMoving) {
    BossFight fight;
    fight.row = row;
    fight.state = state;
    // Timer 1.0 is overridden wherever a state's growth depends on it; yaw 0.25 turns the figure
    // slightly away from the camera.
    fight.timer = 1.0f;
    fight.yaw = 0.25f;
    return fight;
}

class BossSheet : public FigureSheet {
protected:
    void drawBossCell(int cell, const BossFight& fight) {
        paintCell(cell, kBackdrop);
        Vec3 eye, look;
        frameBoss(bossRow(fight).size, eye, look);
        // The boss is drawn on a floor at height 0, and drawCell supplies the camera.
        drawCell(cell, eye, look, [&] { painter.drawBoss(fight, 0.0f); });
    }

    // Every cell shows a figure and leaves the band inside its edge clear.
    void expectWholeFigures(const sf::Image& image, int cells, int minimumPixels, const std::function<std::string(int)>& name) {
        for (int cell = 0; cell < cells; ++cell) {
            // The count must exceed the minimum, so an empty or tiny cell fails; the edge band
            // must show only backdrop, so a figure cut off by the frame fails too.
            EXPECT_GT(figurePixels(image, cell, kBackdrop), minimumPixels) << name(cell);
            EXPECT_EQ(edgePixels(image, cell, kBackdrop), 0) << name(cell) << " reaches its cell's edge";
        }
    }
};

TEST_F(BossSheet, StoryBosses) {
    // Five by four cells of 256 pixels, one cell per story boss.
    open(5, 4, 256, 256);
    painter.clock = 0.3f;
    for (int row = 0; row < storyBossCount; ++row) drawBossCell(row, standingBoss(row));
    const sf::Image image = save("bosses_story.png");
    // Failures are labelled with the boss's table name.
    expectWholeFigures(image, storyBossCount, 2500, [](int cell) { return bossTable()[std::size_t(cell)].name; });
}

TEST_F(BossSheet, Guardians) {
    // Guardians get smaller cells and a lower pixel minimum than the story bosses.
    open(10, 8, 160, 160);
    painter.clock = 0.3f;
    // Guardian rows follow the story rows in the table, so cell i shows row storyBossCount + i.
    for (int i = 0; i < guardianCount; ++i) drawBossCell(i, standingBoss(storyBossCount + i));
    const sf::Image image = save("guardians.png");
    expectWholeFigures(image, guardianCount, 1200,
                       [](int cell) { return "guardian row " + std::to_string(storyBossCount + cell); });
}

TEST_F(BossSheet, StatesOfABossFigure) {
    open(3, 2, 320, 320);
    painter.clock = 0.3f;

    BossFight intro = standingBoss(0, BossIntro);
    // By the growth cases in the recording test, intro at 1.4 and defeat at 1.25 each show the
    // figure half-grown.
    intro.timer = 1.4f;
    BossFight defeated = standingBoss(4, BossDefeated);
    defeated.timer = 1.25f;
    BossFight flashing = standingBoss(8);
    // A cooldown of 0.51 falls in a flashing twentieth, so this figure shows white.
    flashing.hitCooldown = 0.51f;
    BossFight fading = standingBoss(15);
    fading.visibility = 0.5f;
    BossFight burrowed = standingBoss(5);
    // Untouchable with a negative hover, row 5 draws only its shadow, fin and ripple.
    burrowed.untouchable = 1;
    burrowed.hover = -1.5f;
    BossFight stunned = standingBoss(1, BossVulnerable);

    const BossFight* states[] = {&intro, &defeated, &flashing, &fading, &burrowed, &stunned};
    const char* names[] = {"intro at 1.4", "defeated at 1.25", "hit flash", "visibility 0.5", "row 5 burrowed", "stunned"};
    for (int i = 0; i < 6; ++i) {
        // The growing and shrinking ones are framed at their full size, so they show smaller.
        drawBossCell(i, *states[i]);
    }
    const sf::Image image = save("boss_states.png");
    // The minimum is low because half-grown, faded and burrowed figures cover few pixels.
    expectWholeFigures(image, 6, 400, [&](int cell) { return std::string(names[cell]); });
}

// One scene with every feature: a rail, a pad, two rings (one pulsing), a relic, a running
// trial with a taken orb, an ambush wall, and every enemy variant with its gear.
class FeatureSheet : public FigureSheet {
protected:
    FeatureSheet() {
        // Fog starts far beyond the camera's distance of about 23, so the scene is drawn unfogged.
        game.renderer.fogStart = 200.0f;
        game.renderer.fogEnd = 255.0f;
        game.animClock = 0.62f;
        // The painter clock and the game clock are set together, so figures and level objects
        // animate at the same moment.
        game.painter.clock = game.animClock;
        game.painter.pillarFloor = -3.0f;
        buildScene(game.level);
    }

    static void buildScene(Level& level) {
        // The level starts empty, so platform indices begin at 0 and the ambush's platform 1 is
        // the small second platform.
        level = Level{};
        level.world = 0;
        addPlatform(level, {0, 0, 0}, 17.0f, 17.0f, 0.0f, true, PlatformSolid);
        addPlatform(level, {-11, 0.3f, -5}, 4.0f, 4.0f, 0.0f, true, PlatformSolid);
        AmbushSpot ambush;
        ambush.platform = 1;
        ambush.active = 1;
        level.ambushes.push_back(ambush);

        Rail rail;
        rail.points = {{-14, 1.5f, 6}, {-9, 3.0f, 3}, {-5, 3.0f, -3}, {1, 4.5f, -8}};
        // Lengths are built before the rail is copied into the level, so the stored copy carries
        // them.
        buildRailLengths(rail);
        level.rails.push_back(rail);
        level.pads.push_back({{-5, 0, 7}, {-5, 0, -2}, 2.6f});
        level.rings.push_back({{6, 3, 3}, {14, 8, 3}, 0.0f});
        level.rings.push_back({{11, 3, -3}, {11, 9, -12}, 0.3f});
        level.relics.push_back({{-1.5f, 1.4f, 4.0f}, 0, 0});

        level.hasTrial = 1;
        level.trialCentre = {3, 0, -6};
        level.trialOrbs = {{6, 1.2f, -8}, {7, 1.6f, -5}, {0, 1.2f, -9}};
        // There is one flag per orb, in the order of trialOrbs, so only the second orb is taken.
        level.trialTaken = {false, true, false};
        level.trialRunning = 1;
        level.trialTime = 30.0f;
        level.trialTimeLeft = 21.0f;

        // The returned reference points into level.enemies, and the next push_back can invalidate
        // it. So each enemy's fields are set before the next call, as with sniper.
        const auto enemy = [&level](int kind, const Vec3& at) -> EnemySpawn& {
            EnemySpawn e;
            e.kind = kind;
            e.pos = e.home = at;
            e.yaw = 0.3f;
            level.enemies.push_back(e);
            return level.enemies.back();
        };
        enemy(EnemyShield, {-8, 0, 10}).elite = 1;
        enemy(EnemyShield, {-5.5f, 0, 11}).hitFlash = 0.2f;
        EnemySpawn& sniper = enemy(EnemySniper, {-2.5f, 0, 11});
        sniper.state = 1;
        sniper.stateTimer = 0.8f;
        sniper.aimPoint = {1.5f, 1.0f, 3.0f};
        enemy(EnemyCharger, {0.5f, 0, 11}).state = 1;
        enemy(EnemyCharger, {3.0f, 0, 11}).state = 3;
        enemy(EnemySplitter, {5.5f, 0, 11});
        enemy(EnemySplitter, {7.3f, 0, 11}).splitChild = 1;
        enemy(EnemyBomber, {9.5f, 2.2f, 10});
    }

    void drawScene() {
        const Level& level = game.level;
        // Platforms are drawn first, then enemies, then the rest of the level objects through the
        // game.
        for (const Platform& platform : level.platforms) game.painter.drawPlatform(platform, level.world);
        for (const EnemySpawn& e : level.enemies) game.painter.drawEnemy(e, level.world);
        game.drawLevelObjects();
    }

    // Declared before game, so the folder is built before it and destroyed after it.
    TempDataFolder folder;
    ZiroDarezaduza game{""};
};

TEST_F(FeatureSheet, EveryFeatureAndEveryGear) {
    open(1, 1, 1280, 720);
    paintCell(0, kBackdrop);
    // The game's renderer is passed so that its fog settings apply to this cell.
    drawCell(0, {0.0f, 10.5f, 21.0f}, {0.0f, 0.0f, 1.5f}, [&] { drawScene(); }, &game.renderer);
    const sf::Image image = save("level_features.png");
    // At least 100000 of the 921600 pixels must differ from the backdrop.
    EXPECT_GT(figurePixels(image, 0, kBackdrop), 100000);
}

}  // namespace
