#pragma once

#include "level/level.h"
#include "render/math3d.h"
#include "render/mesh.h"
#include "render/renderer3d.h"

struct BossFight;
struct BossInfo;
struct BossLook;
struct EnemyShot;
struct InputState;
struct PlayerState;

// Everything one hero figure needs: the hero row, where and how it stands, and its effects.
struct HeroPose {
    int hero = 0;
    Vec3 position;          // under the feet
    float yaw = 0.0f;
    float spin = 0.0f;      // extra turn about y; the ball-shaped hero also rolls by three times it
    float squash = 0.0f;    // positive squashes, negative stretches; used clamped to [-0.3, 0.4]
    float wingTilt = 0.0f;  // flap pulse, lowers the wings
    float clock = 0.0f;     // walk, wing, gear and golden animations
    float alpha = 1.0f;     // opacity of body, wings and trim
    float scale = 1.0f;
    bool shield = false;
    bool flameTrail = false;
    bool bubble = false;
    bool gliding = false;
    bool chargeSparks = false;
    bool form = false;  // Multiversal Form
};

// A hero's trim: its colour darkened to 55 %, the alpha moved 45 % toward opaque, then faded by alpha.
PackedColor heroTrimColor(PackedColor color, float alpha);

// The pose of a player's hero from its state and this frame's input.
HeroPose makeHeroPose(const PlayerState& state, int hero, const InputState& input, float animClock, float slowTimer);

constexpr float kPlatformDrawDistance = 150.0f;
constexpr float kDecorationDrawDistance = 120.0f;

// Builds every 3D figure of the game from the mesh set, through the renderer.
struct ModelPainter {
    ModelPainter(Renderer3D& renderer_, MeshSet& meshes_) : renderer(&renderer_), meshes(&meshes_) {}

    Renderer3D* renderer;
    MeshSet* meshes;
    float clock = 0.0f;          // the game's animation clock, copied in every frame
    float pillarFloor = -60.0f;  // platform pillars and far islands reach down to here

    void drawPart(const Mat4& parent, const Mesh& mesh, const Vec3& offset, const Vec3& scale, PackedColor color,
                  float yaw, float pitch, float roll, bool lit) const;
    void drawShadow(const Vec3& point, float radius, float darkness) const;
    void drawEyes(const Mat4& parent, const Vec3& centre, float spacing, float size, PackedColor eyeColor,
                  PackedColor pupilColor) const;

    void drawHero(const HeroPose& pose) const;

    void drawPlatform(const Platform& platform, int world) const;
    void drawPlatformPillar(const Platform& platform, PackedColor side) const;
    void drawDecoration(const Decoration& decoration, int world) const;
    // The level's platforms and decorations near the eye; far islands always.
    void drawLevelScenery(const Level& level, const Vec3& eye) const;

    // Enemies, pickups, portals, shots, boss hazards and bosses.
    void drawEnemy(const EnemySpawn& enemy, int world) const;
    void drawHeartPickup(const Vec3& point) const;
    void drawLostPage(const Vec3& point) const;
    void drawPortal(const Vec3& point, float size) const;
    // A turning crystal with a halo: a speaker or an object without a figure of its own.
    void drawGlowOrb(const Vec3& point, float size, PackedColor color) const;
    void drawEnemyShot(const EnemyShot& shot) const;
    void drawBossHazards(const BossFight& fight, float floorHeight) const;
    void drawBoss(const BossFight& fight, float floorHeight) const;
    // A region guardian's body from its row's generic values, and one of its extra parts.
    void drawMinibossBody(const BossInfo& row, const BossLook& look) const;
    void drawMinibossPart(int kind, const BossLook& look) const;

private:
    void drawPlatformRole(const Platform& platform, int world) const;
    void drawPlatformBody(const Platform& platform, int world, PackedColor top, PackedColor side) const;
    void drawClimbBrace(const Platform& platform, PackedColor side) const;
    void drawFarIsland(const Decoration& decoration, int world) const;
    void drawNearDecoration(const Decoration& decoration, int world) const;
    void drawBurrowedBoss(const BossFight& fight, const BossLook& look, float floorHeight) const;
    void drawStunnedStars(const BossFight& fight, float size) const;
    void drawEarlyStoryBoss(int row, const BossLook& look) const;  // rows 0-9
    void drawLateStoryBoss(int row, const BossLook& look) const;   // rows 10-19
};
