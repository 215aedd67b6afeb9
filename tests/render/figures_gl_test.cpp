/*
 * Renders sheets of heroes, hero poses, platforms, world decorations and enemies into grids of
 * cells through the FigureSheet fixture, saves each sheet as an image, and checks every drawn cell
 * against its backdrop with figurePixels. Each test opens a grid and sets the painter's clock.
 * Then, for each cell, paintCell fills the backdrop before drawCell places a camera at an eye
 * point aimed at a target and runs the draw callback. The image is saved only after all cells are
 * drawn, and the checks read the saved image, so each check loop must recompute a cell's backdrop
 * colour the same way the drawing loop chose it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content/hero_table.h"
#include "content/world_table.h"
#include "level/level.h"
#include "render/model_painter.h"
#include "tests/render/figure_sheet.h"

namespace {

// Draws one hero per cell with a shadow under it on a shared backdrop. A cell passes when
// figurePixels reports more than 3000 for it, and a failure names the hero from the table.
TEST_F(FigureSheet, LineupOfAllHeroes) {
    const int heroes = heroCount();
    open(6, 3, 300, 300);
    const sf::Color backdrop(96, 112, 140);
    painter.clock = 0.3f;
    for (int i = 0; i < heroes; ++i) {
        paintCell(i, backdrop);
        // An eye at (0.9, 1.5, 3.3) aimed at (0, 0.6, 0) frames a figure standing at the origin
        // from a little to the right and above.
        drawCell(i, {0.9f, 1.5f, 3.3f}, {0, 0.6f, 0}, [&] {
            painter.drawShadow({0, 0, 0}, 0.5f, 0.35f);
            HeroPose pose;
            pose.hero = i;
            pose.yaw = 0.25f;
            pose.clock = 0.1f;
            painter.drawHero(pose);
        });
    }
    const sf::Image image = save("heroes.png");
    for (int i = 0; i < heroes; ++i) EXPECT_GT(figurePixels(image, i, backdrop), 3000) << heroTable()[i].name;
}

// There are 18 variants, so they fill the 6 by 3 sheet exactly. Each variant changes one to three
// fields of a default pose.
TEST_F(FigureSheet, HeroesInEveryPoseField) {
    struct Variant {
        const char* what;
        std::function<void(HeroPose&)> set;
    };
    const Variant variants[] = {
        {"charge sparks", [](HeroPose& p) { p.chargeSparks = true; }},
        {"gliding", [](HeroPose& p) { p.gliding = true; }},
        {"wing flap", [](HeroPose& p) { p.wingTilt = 1.0f; }},
        {"golden band", [](HeroPose& p) { p.clock = 0.9f; }},
        {"rolling", [](HeroPose& p) { p.spin = 0.35f; }},
        {"shield", [](HeroPose& p) { p.shield = true; }},
        {"flame trail", [](HeroPose& p) { p.flameTrail = true; p.yaw = 1.2f; }},
        {"squashed", [](HeroPose& p) { p.squash = 1.0f; }},
        {"stretched", [](HeroPose& p) { p.squash = -1.0f; }},
        {"bubble", [](HeroPose& p) { p.bubble = true; }},
        {"form", [](HeroPose& p) { p.form = true; }},
        {"half faded", [](HeroPose& p) { p.alpha = 0.5f; }},
        {"scaled up", [](HeroPose& p) { p.scale = 1.35f; }},
        {"faded with shield", [](HeroPose& p) { p.alpha = 0.25f; p.shield = true; }},
        {"spun", [](HeroPose& p) { p.spin = 0.8f; }},
        {"gear turned", [](HeroPose& p) { p.clock = 2.0f; }},
        {"form with flames", [](HeroPose& p) { p.form = true; p.flameTrail = true; p.yaw = -1.2f; }},
        {"winged form", [](HeroPose& p) { p.form = true; p.chargeSparks = true; p.wingTilt = 0.5f; }},
    };
    open(6, 3, 300, 300);
    const sf::Color backdrop(96, 112, 140);
    painter.clock = 0.3f;
    for (int i = 0; i < int(std::size(variants)); ++i) {
        paintCell(i, backdrop);
        drawCell(i, {0.9f, 1.5f, 3.6f}, {0, 0.6f, 0}, [&] {
            HeroPose pose;
            // The hero cycles through the table, so with n heroes variant i shows hero i mod n.
            pose.hero = i % heroCount();
            pose.yaw = 0.25f;
            // The variant's set runs after the defaults, so its fields win; for example, "flame
            // trail" moves yaw from 0.25 to 1.2.
            variants[i].set(pose);
            painter.drawShadow({0, 0, 0}, 0.5f, 0.35f);
            painter.drawHero(pose);
        });
    }
    const sf::Image image = save("hero_poses.png");
    // A cell passes with more than 2000 figure pixels, and a failure names the variant.
    for (int i = 0; i < int(std::size(variants)); ++i) EXPECT_GT(figurePixels(image, i, backdrop), 2000) << variants[i].what;
}

// Twenty entries fill the 5 by 4 grid. Each entry gives a world, which picks the sky backdrop and
// is passed to drawPlatform, a platform kind, a round or boxed shape, and a role.
TEST_F(FigureSheet, GalleryOfEveryPlatformKind) {
    struct Entry {
        const char* what;
        int world;
        std::int32_t kind;
        bool round;
        int role;
    };
    const Entry entries[] = {
        {"solid box", 0, PlatformSolid, false, RoleNone},     {"solid disc", 0, PlatformSolid, true, RoleNone},
        {"moving box", 0, PlatformMove, false, RoleNone},     {"orbit gear (world 4)", 4, PlatformOrbit, true, RoleNone},
        {"phase, solid", 1, PlatformPhase, false, RoleNone},  {"phase, faded", 1, PlatformPhase, false, RoleNone},
        {"crumble", 6, PlatformCrumble, false, RoleNone},     {"bounce disc (world 5)", 5, PlatformBounce, true, RoleNone},
        {"bounce box", 0, PlatformBounce, false, RoleNone},   {"ice", 7, PlatformIce, false, RoleNone},
        {"spin gear", 4, PlatformSpin, true, RoleNone},       {"spin box", 4, PlatformSpin, false, RoleNone},
        {"arena", 3, PlatformArena, true, RoleNone},          {"book (world 8)", 8, PlatformMove, false, RoleNone},
        {"crate", 0, PlatformSolid, false, RoleCrate},        {"crate block", 2, PlatformSolid, false, RoleCrateBlock},
        {"switch pillar", 3, PlatformSolid, true, RoleSwitchPillar}, {"tower column", 4, PlatformSolid, true, RoleClimbColumn},
        {"climb step", 5, PlatformSolid, false, RoleClimbStep}, {"ghost step", 0, PlatformSolid, true, RoleNone},
    };
    open(5, 4, 360, 270);
    painter.clock = 0.4f;
    painter.pillarFloor = -14.0f;
    for (int i = 0; i < int(std::size(entries)); ++i) {
        const Entry& e = entries[i];
        const sf::Color backdrop = opaqueSfColor(worldTable()[std::size_t(e.world)].skyColor);
        paintCell(i, backdrop);
        // Round platforms get 2.2 and boxes 2.5 as their first size; the other sizes are the same
        // for every entry.
        Platform p = makePlatform({0, 0, 0}, e.round ? 2.2f : 2.5f, 1.6f, 0.35f, e.round, e.kind);
        p.role = e.role;
        p.spin = 0.4f;
        // Index 5 ("phase, faded") is the only entry drawn non-solid, and index 19 ("ghost step")
        // is the only ghost. The same indices pick the lower threshold below, so all of them must
        // follow any reordering of the table.
        p.solid = i == 5 ? 0 : 1;
        p.ghost = i == 19 ? 1 : 0;
        p.home = {1.3f, 0, -0.7f};
        Vec3 eye{4.5f, 5.0f, 8.0f}, look{0, -1.5f, 0};
        // The tower column gets a half height of 5, a camera farther back and a lower target, so
        // the tall column fits in its cell.
        if (e.role == RoleClimbColumn) {
            p.radius = 1.6f;
            p.halfHeight = 5.0f;
            eye = {7, 4, 12};
            look = {0, -3, 0};
        }
        // Both crate roles become a cube with half extents of 1, raised to y 2 with its home kept
        // at the same height.
        if (e.role == RoleCrate || e.role == RoleCrateBlock) {
            p.radius = p.halfDepth = 1.0f;
            p.halfHeight = 1.0f;
            p.pos.y = p.home.y = 2.0f;
        }
        // The climb step is given home at the origin and a climb centre offset to (-4.5, 0, -3).
        if (e.role == RoleClimbStep) {
            p.home = {0, 0, 0};
            p.climbCentre = {-4.5f, 0, -3.0f};
        }
        drawCell(i, eye, look, [&] { painter.drawPlatform(p, e.world); });
    }
    const sf::Image image = save("platforms.png");
    for (int i = 0; i < int(std::size(entries)); ++i) {
        const sf::Color backdrop = opaqueSfColor(worldTable()[std::size_t(entries[i].world)].skyColor);
        // The ghost step only has to show more than 300 figure pixels; every other platform needs
        // 1500.
        EXPECT_GT(figurePixels(image, i, backdrop), i == 19 ? 300 : 1500) << entries[i].what;
    }
}

// Ten rows, one per world, of five columns each. Columns 0 to 2 draw styles 0 to 2 up close.
// Columns 3 and 4 draw styles 0 and 1 as distant decorations seen from (5, 2, 17).
TEST_F(FigureSheet, GalleryOfEveryWorldsDecorations) {
    open(5, 10, 300, 220);
    painter.clock = 0.7f;
    painter.pillarFloor = -6.0f;
    for (int world = 0; world < 10; ++world) {
        const sf::Color backdrop = opaqueSfColor(worldTable()[std::size_t(world)].skyColor);
        for (int column = 0; column < 5; ++column) {
            // cell = world * 5 + column, so world 3, column 4 is cell 19; the check loop inverts
            // this with cell / 5 and cell % 5.
            const int cell = world * 5 + column;
            paintCell(cell, backdrop);
            Decoration d;
            d.yaw = 0.4f;
            if (column < 3) {
                d.style = column;
                drawCell(cell, {1.2f, 1.5f, 3.4f}, {0, 0.75f, 0}, [&] { painter.drawDecoration(d, world); });
            } else {
                d.style = column - 3;
                d.distant = 1;
                drawCell(cell, {5, 2, 17}, {0, -1, 0}, [&] { painter.drawDecoration(d, world); });
            }
        }
    }
    const sf::Image image = save("decorations.png");
    for (int cell = 0; cell < 50; ++cell) {
        const sf::Color backdrop = opaqueSfColor(worldTable()[std::size_t(cell / 5)].skyColor);
        // Decorations only need more than 80 figure pixels, and a failure names the world and
        // column.
        EXPECT_GT(figurePixels(image, cell, backdrop), 80) << "world " << cell / 5 << ", column " << cell % 5;
    }
}

// Every kind in every world (a row per world, a column per kind), and in a last column a
// defeated walker mid-puff and a lunger winding up with its blinking shield.
TEST_F(FigureSheet, EveryEnemyKindInEveryWorld) {
    // One column per enemy kind, plus a last column for a defeated walker and a winding-up lunger.
    constexpr int kColumns = kEnemyKindCount + 1;
    open(kColumns, 10, 120, 120);
    painter.clock = 0.3f;
    std::vector<int> drawnCells;
    // drawEnemyCell records every cell it draws. The check loop visits only those cells, so the
    // empty last-column cells of worlds 2 to 9 are never checked.
    auto drawEnemyCell = [&](int cell, int world, const EnemySpawn& enemy) {
        paintCell(cell, opaqueSfColor(worldTable()[std::size_t(world)].skyColor));
        // Turrets and lungers raise both the eye and the target by 0.2.
        const float lift = enemy.kind == EnemyTurret || enemy.kind == EnemyLunger ? 0.2f : 0.0f;
        drawCell(cell, {0.9f, 1.2f + lift, 1.8f + lift}, {0, 0.5f + lift, 0}, [&] { painter.drawEnemy(enemy, world); });
        drawnCells.push_back(cell);
    };
    for (int world = 0; world < 10; ++world) {
        for (int kind = 0; kind < kEnemyKindCount; ++kind) {
            EnemySpawn enemy;
            enemy.kind = kind;
            enemy.yaw = 0.5f;
            // The phase staggers the kinds, for example 0.6 for kind 2.
            enemy.phase = 0.3f * float(kind);
            enemy.dashTimer = 1.0f;
            drawEnemyCell(world * kColumns + kind, world, enemy);
        }
    }
    EnemySpawn puff;
    puff.yaw = 0.5f;
    puff.alive = 0;
    puff.deathTimer = 0.2f;
    // Cell kEnemyKindCount is the last column of row 0, so the puff is drawn against world 0's sky
    // with the default kind.
    drawEnemyCell(kEnemyKindCount, 0, puff);
    EnemySpawn windingUp;
    windingUp.kind = EnemyLunger;
    windingUp.yaw = 0.5f;
    windingUp.dashTimer = 0.3f;
    // The clock is changed just before this last draw, so only the winding-up lunger sees 0.05. It
    // sits in the last column of row 1 with world 1's sky.
    painter.clock = 0.05f;
    drawEnemyCell(kColumns + kEnemyKindCount, 1, windingUp);

    const sf::Image image = save("enemies.png");
    for (const int cell : drawnCells) {
        // cell / kColumns recovers the row, and so the world whose sky was painted in that cell.
        const sf::Color backdrop = opaqueSfColor(worldTable()[std::size_t(cell / kColumns)].skyColor);
        EXPECT_GT(figurePixels(image, cell, backdrop), 1000) << "world " << cell / kColumns << ", kind " << cell % kColumns;
    }
}

}  // namespace
