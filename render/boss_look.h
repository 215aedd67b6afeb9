#pragma once

#include "render/math3d.h"
#include "render/mesh.h"

struct BossFight;
struct BossInfo;
struct ModelPainter;

// What one drawBoss call shares with every body it draws: the root frame, the row's size,
// the clock, and the colour rule of the hit flash and the visibility fade.
struct BossLook {
    Mat4 root;
    float size = 1.0f;        // the row's size: parts written with a factor of it scale with the boss
    float clock = 0.0f;
    bool flash = false;       // the hit flash is on in this frame
    float visibility = 1.0f;  // clamped to 0..1
    PackedColor mainColor = 0;    // the row's own colours, before the flash rule
    PackedColor accentColor = 0;
    PackedColor main = 0;    // the four shared colours, flashed and faded
    PackedColor accent = 0;
    PackedColor dark = 0;
    PackedColor white = 0;

    // White while the flash is on, else the colour; its alpha faded by the visibility either way.
    PackedColor flashColor(PackedColor color) const;
    // White while the flash is on, else the tint, always translucent: alpha 0.85 of the visibility.
    PackedColor glass(PackedColor tint) const;
    // The colour as it is, with the alpha share of the visibility; it never flashes.
    PackedColor fadeOnly(PackedColor color, float share) const;
};

// How large the figure stands: growing in over the intro, trembling away over the defeat, else 1.
float bossGrowth(const BossFight& fight, float clock);

// The hit flash: on in alternate twentieths of a second while the hit cooldown runs.
bool bossFlashOn(const BossFight& fight);

BossLook makeBossLook(const BossFight& fight, const BossInfo& row, float growth, float clock);

// The angles of one part about its own centre.
struct PartTurn {
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
};

// Places a body's parts under the boss's root frame (or under a frame of the body's own).
struct BossParts {
    const ModelPainter& painter;
    MeshSet& mesh;
    const BossLook& look;
    Mat4 frame = look.root;

    void part(const Mesh& shape, const Vec3& offset, const Vec3& scale, PackedColor color, bool lit,
              PartTurn turn = {}) const;
    void eyes(const Vec3& centre, float spacing, float size, PackedColor eyeColor, PackedColor pupilColor) const;
};
