/*
 * Draws the level's platforms. Surface colours come from the world table row, are adjusted by
 * platform kind, and are faded by an alpha that only phase platforms lower. drawLevelScenery culls
 * by distance from the eye. drawPlatform then skips hidden platforms, gives ghosts a pulsing ring
 * and hands role platforms to drawPlatformRole. Every other platform gets a top slab over a body,
 * plus a pillar, a climb brace or a bounce torus where one applies. Sizes derive from radius,
 * halfHeight and halfDepth, with pos.y as the top surface.
 */
#include <algorithm>
#include <cmath>

#include "content/world_table.h"
#include "render/figure_colors.h"
#include "render/model_painter.h"

namespace {

// A crumbling platform that has fallen more than this is not drawn at all.
constexpr float kFallenOutOfSight = 30.0f;

// Clamps world into the table, so an index past either end reuses the first or last row.
const WorldInfo& worldRow(int world) {
    const std::vector<WorldInfo>& table = worldTable();
    return table[std::size_t(std::clamp(world, 0, int(table.size()) - 1))];
}

struct SurfaceColors {
    PackedColor top;
    PackedColor side;
    std::uint8_t alpha;
};

// Starts from the row's ground and trim colours, fully opaque, and tints them by kind. Phase
// platforms get alpha 230 while solid and 45 otherwise, which also keeps drawPlatform from giving
// them a climb brace.
SurfaceColors surfaceColors(const Platform& p, int world) {
    const WorldInfo& row = worldRow(world);
    SurfaceColors colors{row.groundColor, row.trimColor, 255};
    switch (p.kind) {
    case PlatformPhase:
        colors.top = lerpColor(row.groundColor, packColor(200, 240, 255), 0.5f);
        colors.side = lerpColor(row.trimColor, packColor(160, 200, 255), 0.5f);
        colors.alpha = p.solid ? 230 : 45;
        break;
    case PlatformCrumble:
        colors.top = lerpColor(row.groundColor, packColor(90, 70, 60), 0.35f);
        colors.side = lerpColor(row.trimColor, packColor(40, 30, 30), 0.3f);
        break;
    case PlatformBounce:
        colors.top = world == 5 ? packColor(120, 230, 255) : packColor(255, 120, 200);
        break;
    case PlatformIce:
        colors.top = packColor(200, 235, 255);
        colors.side = packColor(140, 190, 235);
        break;
    case PlatformArena:
        colors.side = lerpColor(row.trimColor, kFigureBlack, 0.25f);
        break;
    case PlatformMove:
    case PlatformOrbit:
        // Every moving platform of the library world is a book of its own colour.
        if (world == 8) {
            // Derived from home rather than pos, so a book keeps its colour as it moves. The & 63
            // keeps red in 60-123 and blue in 40-103; a home x of 10 gives red 60 + (70 & 63) =
            // 66.
            colors.side = packColor(std::uint8_t(60 + (truncatedInt(7.0f * p.home.x) & 63)), 30,
                                    std::uint8_t(40 + (truncatedInt(5.0f * p.home.z) & 63)));
        }
        break;
    default: break;
    }
    colors.top = withAlpha(colors.top, colors.alpha);
    colors.side = withAlpha(colors.side, colors.alpha);
    return colors;
}

// Only solid, bounce, ice and arena platforms without a role stand on a pillar; every other kind
// floats.
bool hasPillar(const Platform& p) {
    const bool stillKind = p.kind == PlatformSolid || p.kind == PlatformBounce || p.kind == PlatformIce ||
                           p.kind == PlatformArena;
    return stillKind && p.role == RoleNone;
}

}  // namespace

void ModelPainter::drawPlatform(const Platform& p, int world) const {
    if (p.swallowed) return;
    if (p.crumbleState == CrumbleFalling && p.crumbleFall > kFallenOutOfSight) return;

    if (p.ghost) {
        // A ghost is only a white ring at its home, its alpha pulsing between 20 and 80.
        const Mat4 place = modelMatrix({p.home.x, p.home.y + 0.05f, p.home.z}, {p.radius, 1.0f, p.radius}, 0, 0, 0);
        const std::uint8_t alpha = clampedByte(truncatedInt(50.0f + 30.0f * std::sin(3.0f * clock)));
        renderer->submitMesh(meshes->thinRing, place, withAlpha(kFigureWhite, alpha), false);
        return;
    }
    // Roles from RoleCrate to RoleClimbColumn are drawn by drawPlatformRole instead of the slab,
    // pillar and torus; a role in that range without a case there draws nothing.
    if (p.role >= RoleCrate && p.role <= RoleClimbColumn) {
        drawPlatformRole(p, world);
        return;
    }

    const SurfaceColors colors = surfaceColors(p, world);
    drawPlatformBody(p, world, colors.top, colors.side);
    if (hasPillar(p)) drawPlatformPillar(p, colors.side);
    // The brace is drawn only for fully opaque climb steps.
    if (p.role == RoleClimbStep && colors.alpha == 255) drawClimbBrace(p, colors.side);
    if (p.kind == PlatformBounce) {
        // The torus spans 60 % of the platform's smaller half extent and pulses 5 %, phased by
        // home.x so that neighbouring pads pulse out of step.
        const float e = p.round ? p.radius : std::min(p.radius, p.halfDepth);
        const float pulse = 1.0f + 0.05f * std::sin(5.0f * clock + p.home.x);
        const Mat4 place = modelMatrix({p.pos.x, p.pos.y + 0.05f, p.pos.z}, {0.6f * e * pulse, 0.5f, 0.6f * e * pulse},
                                       0, 0, 0);
        renderer->submitMesh(meshes->torus, place, worldRow(world).accentColor, true);
    }
}

void ModelPainter::drawPlatformRole(const Platform& p, int world) const {
    const WorldInfo& row = worldRow(world);
    const MeshSet& m = *meshes;
    const float r = p.radius, hh = p.halfHeight, d = p.halfDepth;
    // middle is the centre of a body whose top is pos.y and whose bottom is pos.y - 2 *
    // halfHeight.
    const Vec3 middle{p.pos.x, p.pos.y - hh, p.pos.z};
    auto submit = [this](const Mesh& mesh, const Vec3& at, const Vec3& scale, float yaw, PackedColor color) {
        renderer->submitMesh(mesh, modelMatrix(at, scale, yaw, 0.0f, 0.0f), color, true);
    };

    switch (p.role) {
    case RoleCrate: {
        const PackedColor band = packColor(110, 70, 35);
        submit(m.cube, middle, {2.0f * r, 2.0f * hh, 2.0f * d}, p.yaw, packColor(170, 115, 60));
        for (const float i : {-1.0f, 1.0f}) {
            // Two bands sit 0.8 halfHeight above and below the middle, 2 % larger than the box so
            // they show over its faces; a third band crosses the depth vertically.
            submit(m.cube, {p.pos.x, p.pos.y - hh + 0.8f * hh * i, p.pos.z}, {2.04f * r, 0.28f * hh, 2.04f * d}, p.yaw,
                   band);
        }
        submit(m.cube, middle, {2.04f * r, 2.04f * hh, 0.28f * d}, p.yaw, band);
        break;
    }
    case RoleCrateBlock:
        // The yaw is offset by home.x, so each block is turned differently.
        submit(m.lowSphere, middle, {1.15f * r, 1.1f * hh, 1.15f * d}, p.yaw + p.home.x,
               lerpColor(row.trimColor, packColor(120, 120, 120), 0.6f));
        break;
    case RoleSwitchPillar:
        submit(m.cylinder, middle, {0.8f * r, 2.0f * hh, 0.8f * r}, 0.0f,
               lerpColor(row.trimColor, packColor(200, 200, 200), 0.4f));
        submit(m.cylinder, {p.pos.x, p.pos.y - 0.1f, p.pos.z}, {r, 0.2f, r}, 0.0f, row.groundColor);
        break;
    case RoleClimbColumn: {
        submit(m.cylinder, middle, {r, 2.0f * hh, r}, 0.0f, lerpColor(row.trimColor, packColor(150, 150, 160), 0.3f));
        const float ring = 1.05f * r;
        // Rings start 2 below the top and repeat every 3 while inside the column; with halfHeight
        // 5 they sit at 2, 5 and 8 below pos.y.
        for (float k = 2.0f; k < 2.0f * hh; k += 3.0f) {
            submit(m.torus, {p.pos.x, p.pos.y - k, p.pos.z}, {ring, ring, ring}, 0.0f, row.accentColor);
        }
        submit(m.cone, {p.pos.x, p.pos.y + 1.5f, p.pos.z}, {1.1f * r, 3.0f, 1.1f * r}, 0.0f,
               lerpColor(row.accentColor, kFigureBlack, 0.3f));
        break;
    }
    default: break;
    }
}

void ModelPainter::drawPlatformBody(const Platform& p, int world, PackedColor top, PackedColor side) const {
    const MeshSet& m = *meshes;
    const float r = p.radius, hh = p.halfHeight, d = p.halfDepth;
    // The top is a 0.3 slab ending at pos.y, and the slightly inset body fills the rest below it.
    // With halfHeight 1 the body is 1.7 tall and centred at pos.y - 1.15; a halfHeight of 0.15 or
    // less leaves only the slab.
    const float bodyHeight = 2.0f * hh - 0.3f;
    const float bodyCentre = p.pos.y - 0.3f - bodyHeight / 2.0f;
    auto submit = [this](const Mesh& mesh, const Vec3& at, const Vec3& scale, float yaw, PackedColor color, bool lit) {
        renderer->submitMesh(mesh, modelMatrix(at, scale, yaw, 0.0f, 0.0f), color, lit);
    };

    // Round spinning platforms, and round orbiting ones in world 4, become a gear turned by
    // p.spin, with a hub a little taller than the gear so that it shows through.
    const bool gearWheel = p.round && (p.kind == PlatformSpin || (p.kind == PlatformOrbit && world == 4));
    if (gearWheel) {
        submit(m.gear, {p.pos.x, p.pos.y - hh, p.pos.z}, {r, 2.0f * hh, r}, p.spin,
               lerpColor(top, worldRow(world).accentColor, 0.3f), true);
        submit(m.cylinder, {p.pos.x, p.pos.y - hh + 0.01f, p.pos.z}, {0.25f * r, 2.0f * hh + 0.02f, 0.25f * r}, p.spin,
               side, true);
        return;
    }
    if (p.round) {
        submit(m.cylinder, {p.pos.x, p.pos.y - 0.15f, p.pos.z}, {r, 0.3f, r}, 0.0f, top, true);
        if (bodyHeight > 0.0f) {
            submit(m.cylinder, {p.pos.x, bodyCentre, p.pos.z}, {0.97f * r, bodyHeight, 0.97f * r}, 0.0f, side, true);
        }
        // Arenas add an unlit accent ring just above the rim.
        if (p.kind == PlatformArena) {
            submit(m.thinRing, {p.pos.x, p.pos.y + 0.03f, p.pos.z}, {0.98f * r, 1.0f, 0.98f * r}, 0.0f,
                   worldRow(world).accentColor, false);
        }
        return;
    }
    submit(m.cube, {p.pos.x, p.pos.y - 0.15f, p.pos.z}, {2.0f * r, 0.3f, 2.0f * d}, p.yaw, top, true);
    if (bodyHeight > 0.0f) {
        submit(m.cube, {p.pos.x, bodyCentre, p.pos.z}, {1.94f * r, bodyHeight, 1.94f * d}, p.yaw, side, true);
    }
}

void ModelPainter::drawClimbBrace(const Platform& p, PackedColor side) const {
    const float vx = p.climbCentre.x - p.home.x;
    const float vz = p.climbCentre.z - p.home.z;
    const float length = std::sqrt(vx * vx + vz * vz);
    // The brace points from home toward climbCentre in the horizontal plane; at 0.5 or less, or
    // NaN, nothing is drawn. A beam is centred half the length out from pos along that heading,
    // and a strut pitched by -0.6 hangs lower at three quarters of it.
    if (!(length > 0.5f)) return;
    const float ux = vx / length, uz = vz / length;
    const float heading = std::atan2(ux, uz);
    const PackedColor color = lerpColor(side, kFigureBlack, 0.3f);
    const float hh = p.halfHeight;
    renderer->submitMesh(meshes->cube,
                         modelMatrix({p.pos.x + 0.5f * length * ux, p.pos.y - 1.1f * hh, p.pos.z + 0.5f * length * uz},
                                     {0.7f * p.radius, 1.2f * hh, length}, heading, 0.0f, 0.0f),
                         color, true);
    renderer->submitMesh(meshes->cube,
                         modelMatrix({p.pos.x + 0.75f * length * ux, p.pos.y - 2.0f * hh - 0.6f,
                                      p.pos.z + 0.75f * length * uz},
                                     {0.35f, 1.6f, 0.5f * length}, heading, -0.6f, 0.0f),
                         color, true);
}

void ModelPainter::drawPlatformPillar(const Platform& p, PackedColor side) const {
    // The pillar begins 0.02 above the body's bottom so the two overlap, and runs down to
    // pillarFloor. Bands lie 4 below its top and then every 7 while inside it; a top at 10 over
    // the default floor of -60 gives a height of 70 and ten bands.
    const float top = p.pos.y - 2.0f * p.halfHeight + 0.02f;
    const float height = top - pillarFloor;
    // A platform at or below the floor gets no pillar.
    if (!(height > 0.0f)) return;
    const PackedColor column = lerpColor(side, kFigureBlack, 0.28f);
    const PackedColor band = lerpColor(side, kFigureBlack, 0.12f);
    const float r = p.radius, d = p.halfDepth;
    const Mesh& mesh = p.round ? meshes->cylinder : meshes->cube;
    const Vec3 columnScale = p.round ? Vec3{0.96f * r, height, 0.96f * r} : Vec3{1.92f * r, height, 1.92f * d};
    const Vec3 bandScale = p.round ? Vec3{0.98f * r, 0.5f, 0.98f * r} : Vec3{1.95f * r, 0.5f, 1.95f * d};
    const float yaw = p.round ? 0.0f : p.yaw;

    renderer->submitMesh(mesh, modelMatrix({p.pos.x, top - height / 2.0f, p.pos.z}, columnScale, yaw, 0.0f, 0.0f),
                         column, true);
    for (int n = 0;; ++n) {
        const float k = 4.0f + 7.0f * float(n);
        if (!(k < height)) break;
        renderer->submitMesh(mesh, modelMatrix({p.pos.x, top - k, p.pos.z}, bandScale, yaw, 0.0f, 0.0f), band, true);
    }
}

// Distance is measured from each platform's pos; distant decorations skip the test and are drawn
// at any range.
void ModelPainter::drawLevelScenery(const Level& level, const Vec3& eye) const {
    for (const Platform& platform : level.platforms) {
        if (lengthVec3(platform.pos - eye) <= kPlatformDrawDistance) drawPlatform(platform, level.world);
    }
    for (const Decoration& decoration : level.decorations) {
        if (decoration.distant || lengthVec3(decoration.pos - eye) <= kDecorationDrawDistance) {
            drawDecoration(decoration, level.world);
        }
    }
}
