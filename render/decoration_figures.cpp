/*
 * Draws the level's scenery props. Swallowed decorations draw nothing; distant ones become tall
 * backdrop columns rising from the pillar floor, and near ones become small props picked by world
 * and style. Near props are meshes placed under one root frame that carries the decoration's
 * position, yaw and uniform scale, so every offset below is in units of that scale. A few props
 * move with the painter's clock.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/world_table.h"
#include "render/figure_colors.h"
#include "render/model_painter.h"

namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2.0f;

// Any world number outside the table reads the nearest end row, so world 12 in a ten-row table
// uses row 9.
const WorldInfo& worldRow(int world) {
    const std::vector<WorldInfo>& table = worldTable();
    return table[std::size_t(std::clamp(world, 0, int(table.size()) - 1))];
}

}  // namespace

void ModelPainter::drawDecoration(const Decoration& decoration, int world) const {
    if (decoration.swallowed) return;
    if (decoration.distant)
        drawFarIsland(decoration, world);
    else
        drawNearDecoration(decoration, world);
}

void ModelPainter::drawFarIsland(const Decoration& decoration, int world) const {
    const float s = decoration.scale;
    const float floor = pillarFloor;
    // The column runs from the pillar floor to four scale units above the decoration; for pos.y
    // 10, floor -20 and scale 1, h is 34 and the middle sits at -3.
    const float h = decoration.pos.y - floor + 4.0f * s;
    // Written as a negated test so a zero, negative or NaN height draws nothing.
    if (!(h > 0.0f)) return;
    const float middle = floor + h / 2.0f;
    // Each mesh is stretched to its given height and placed by its centre height y, turned by the
    // decoration's yaw only, and lit.
    auto submit = [&](const Mesh& mesh, float y, const Vec3& scale, PackedColor color) {
        renderer->submitMesh(mesh, modelMatrix({decoration.pos.x, y, decoration.pos.z}, scale, decoration.yaw, 0, 0),
                             color, true);
    };

    const WorldInfo& row = worldRow(world);
    // Worlds 9 and 8 have their own column whatever the style; other worlds use a cone for style 0
    // and a cylinder for every other style.
    if (world == 9) {
        submit(meshes->cube, middle, {1.2f * s, h, 1.2f * s}, packColor(225, 225, 235));
    } else if (world == 8) {
        // The red channel grows by 30 per style step and clampedByte stops it at 255: style 2
        // gives 150, style 6 and above give 255.
        submit(meshes->cube, middle, {3.0f * s, h, 0.8f * s},
               packColor(clampedByte(90 + 30 * decoration.style), 40, 35));
    } else if (decoration.style == 0) {
        submit(meshes->cone, middle, {2.6f * s, h, 2.6f * s}, lerpColor(row.trimColor, kFigureBlack, 0.15f));
        submit(meshes->cone, floor + 0.88f * h, {0.75f * s, 0.25f * h, 0.75f * s}, row.groundColor);
    } else {
        submit(meshes->cylinder, middle, {1.8f * s, h, 1.8f * s}, lerpColor(row.trimColor, kFigureBlack, 0.2f));
        // A flat top of ground colour, slightly wider than the column; its 0.6 height does not
        // follow the scale.
        submit(meshes->cylinder, floor + h, {1.85f * s, 0.6f, 1.85f * s}, row.groundColor);
    }
}

void ModelPainter::drawNearDecoration(const Decoration& decoration, int world) const {
    const MeshSet& m = *meshes;
    const float s = decoration.scale;
    const float c = clock;
    const Mat4 root = modelMatrix(decoration.pos, {s, s, s}, decoration.yaw, 0.0f, 0.0f);
    auto part = [&](const Mesh& mesh, const Vec3& offset, const Vec3& scale, PackedColor color, float yaw = 0.0f,
                    float pitch = 0.0f, float roll = 0.0f, bool lit = true) {
        drawPart(root, mesh, offset, scale, color, yaw, pitch, roll, lit);
    };
    // Any style other than 0 or 1, negative ones included, counts as 2.
    const int style = decoration.style == 0 || decoration.style == 1 ? decoration.style : 2;
    const int look = world >= 0 && world <= 8 ? world : 9;

    // Worlds outside 0..8 take look 9. Each look owns three consecutive cases, so look 4 with
    // style 0 gives case 12, the gear; look 9 gives 27..29, which only default handles.
    switch (look * 3 + style) {
    case 0:  // tree
        part(m.cylinder, {0, 0.6f, 0}, {0.15f, 1.2f, 0.15f}, packColor(120, 80, 50));
        part(m.sphere, {0, 1.6f, 0}, {0.8f, 0.7f, 0.8f}, packColor(60, 170, 70));
        break;
    case 1:  // flower
        part(m.cylinder, {0, 0.25f, 0}, {0.03f, 0.5f, 0.03f}, packColor(60, 140, 60));
        part(m.sphere, {0, 0.55f, 0}, {0.16f, 0.08f, 0.16f}, packColor(255, 230, 90));
        break;
    case 2:  // rock
        part(m.lowSphere, {0, 0.15f, 0}, {0.4f, 0.3f, 0.35f}, packColor(150, 150, 140));
        break;
    case 3:  // crystal
        part(m.octahedron, {0, 0.9f, 0}, {0.3f, 0.9f, 0.3f}, packColor(220, 230, 255, 200));
        break;
    case 4:  // small crystal
        part(m.octahedron, {0, 0.5f, 0}, {0.2f, 0.5f, 0.2f}, packColor(255, 210, 255, 200));
        break;
    case 5:  // glass pane
        part(m.cube, {0, 0.3f, 0}, {0.05f, 0.6f, 0.5f}, packColor(200, 220, 255, 150));
        break;
    case 6:  // coral
        for (int i = 0; i < 3; ++i) {
            // The three cones sit 2.1 radians apart, about a third of a turn, on a ring of radius
            // 0.2, and grow from 0.8 to 1.2 tall.
            const float a = 2.1f * float(i);
            part(m.cone, {0.2f * std::cos(a), 0.4f, 0.2f * std::sin(a)}, {0.15f, 0.8f + 0.2f * float(i), 0.15f},
                 packColor(255, 110, 130));
        }
        break;
    case 7:  // shell ring
        part(m.torus, {0, 0.1f, 0}, {0.3f, 0.6f, 0.3f}, packColor(255, 220, 230), 0.0f, 0.5f);
        break;
    case 8:  // kelp
        for (int j = 0; j < 3; ++j) {
            // Three stalks at x -0.15, 0 and 0.15, 1.4 to 1.8 tall, each swaying by up to 0.1
            // radian of roll with its own phase j.
            part(m.cylinder, {0.15f * float(j) - 0.15f, 0.7f, 0}, {0.04f, 1.4f + 0.2f * float(j), 0.04f},
                 packColor(60, 180, 90), 0.0f, 0.0f, 0.1f * std::sin(float(j) + c));
        }
        break;
    case 9:  // lightning rod
        part(m.cylinder, {0, 1.0f, 0}, {0.05f, 2.0f, 0.05f}, packColor(90, 90, 100));
        // Unlit, so the tip keeps its full colour and reads as a glow; the ember and the candle
        // flame use the same switch.
        part(m.lowSphere, {0, 2.05f, 0}, {0.1f, 0.1f, 0.1f}, packColor(255, 240, 120), 0, 0, 0, false);
        break;
    case 10:  // post
        part(m.cylinder, {0, 0.5f, 0}, {0.35f, 1.0f, 0.35f}, packColor(150, 150, 165));
        break;
    case 11:  // boulder
        part(m.lowSphere, {0, 0.15f, 0}, {0.4f, 0.3f, 0.35f}, packColor(100, 100, 115));
        break;
    case 12:  // turning gear
        // The quarter-turn pitch stands the gear up and the roll, equal to the clock, keeps it
        // turning.
        part(m.gear, {0, 0.6f, 0}, {0.6f, 0.12f, 0.6f}, packColor(200, 160, 70), 0.0f, kQuarterTurn, c);
        break;
    case 13:  // post
        part(m.cylinder, {0, 0.7f, 0}, {0.12f, 1.4f, 0.12f}, packColor(150, 110, 60));
        break;
    case 14:  // crate
        part(m.cube, {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, packColor(130, 100, 70));
        break;
    case 15:  // lollipop
        part(m.cylinder, {0, 0.5f, 0}, {0.04f, 1.0f, 0.04f}, packColor(255, 255, 255));
        part(m.cylinder, {0, 1.1f, 0}, {0.4f, 0.08f, 0.4f}, packColor(255, 100, 160), 0.0f, kQuarterTurn);
        break;
    case 16:  // cupcake
        part(m.cylinder, {0, 0.2f, 0}, {0.35f, 0.4f, 0.35f}, packColor(200, 130, 90));
        part(m.sphere, {0, 0.45f, 0}, {0.38f, 0.25f, 0.38f}, packColor(255, 200, 230));
        part(m.lowSphere, {0, 0.72f, 0}, {0.08f, 0.08f, 0.08f}, packColor(230, 30, 50));
        break;
    case 17:  // candy stick
        part(m.cylinder, {0, 0.6f, 0}, {0.06f, 1.2f, 0.06f}, packColor(255, 80, 80));
        break;
    case 18:  // obsidian spike
        part(m.cone, {0, 0.7f, 0}, {0.3f, 1.4f, 0.3f}, packColor(30, 25, 35));
        break;
    case 19:  // dead tree
        part(m.cylinder, {0, 0.6f, 0}, {0.1f, 1.2f, 0.1f}, packColor(50, 40, 35));
        part(m.cylinder, {0.2f, 1.0f, 0}, {0.05f, 0.5f, 0.05f}, packColor(50, 40, 35), 0.0f, 0.0f, -0.8f);
        break;
    case 20:  // ember rock
        part(m.lowSphere, {0, 0.2f, 0}, {0.35f, 0.3f, 0.35f}, packColor(60, 40, 35));
        part(m.lowSphere, {0, 0.25f, 0}, {0.2f, 0.2f, 0.2f}, packColor(255, 120, 30), 0, 0, 0, false);
        break;
    case 21:  // fir
        for (int k = 0; k < 3; ++k) {
            // Tiers narrow by 0.15 as they rise: widths 0.6, 0.45 and 0.3 at heights 0.5, 0.95 and
            // 1.4.
            const float width = 0.6f - 0.15f * float(k);
            part(m.cone, {0, 0.5f + 0.45f * float(k), 0}, {width, 0.7f, width}, packColor(60, 120, 90));
        }
        break;
    case 22:  // ice spike
        part(m.cone, {0, 0.6f, 0}, {0.25f, 1.2f, 0.25f}, packColor(190, 230, 255, 210));
        break;
    case 23:  // snowman
        part(m.sphere, {0, 0.3f, 0}, {0.35f, 0.3f, 0.35f}, packColor(250, 252, 255));
        part(m.sphere, {0, 0.75f, 0}, {0.24f, 0.22f, 0.24f}, packColor(250, 252, 255));
        break;
    case 24:  // book pile
        for (int k = 0; k < 4; ++k) {
            // Each book turns 0.3 radian further than the one below, and its red and green rise
            // with k from 80,40 to 200,85, all within a byte.
            part(m.cube, {0, 0.1f + 0.2f * float(k), 0}, {0.6f, 0.18f, 0.45f},
                 packColor(std::uint8_t(80 + 40 * k), std::uint8_t(40 + 15 * k), 50), 0.3f * float(k));
        }
        break;
    case 25:  // candle
        part(m.cylinder, {0, 0.3f, 0}, {0.08f, 0.6f, 0.08f}, packColor(250, 240, 220));
        part(m.cone, {0, 0.7f + 0.02f * std::sin(9.0f * c), 0}, {0.05f, 0.15f, 0.05f}, packColor(255, 200, 80), 0, 0,
             0, false);
        break;
    case 26:  // leaning book
        part(m.cube, {0, 0.5f, 0}, {0.1f, 1.0f, 0.6f}, packColor(240, 230, 200), 0.0f, 0.0f, 0.2f);
        break;
    default:  // the blank world: floating cubes that bob and tumble
        // The yaw doubles as the bob's phase, so cubes with different yaws float out of step while
        // all of them tumble with the clock.
        part(m.cube, {0, 0.6f + 0.2f * std::sin(c + decoration.yaw), 0}, {0.35f, 0.35f, 0.35f},
             packColor(240, 240, 250), 0.5f * c, 0.3f * c);
        break;
    }
}
