#pragma once

#include <cstdint>
#include <vector>

#include "content/boss_table.h"
#include "level/level.h"
#include "render/math3d.h"

enum BossState : int {
    BossIntro = 0,
    BossMoving = 1,
    BossAttacking = 2,
    BossVulnerable = 3,
    BossDefeated = 4,
    BossGone = 5,
};

enum BossAttack : int {
    AttackRingVolley = 0,
    AttackAimedVolley = 1,
    AttackLeapSlam = 2,
    AttackCharge = 3,
    AttackDropRain = 4,
    AttackHomingOrbs = 5,
    AttackSweepBeams = 6,
    AttackSummonMinions = 7,
    AttackTeleport = 8,
    AttackBlastField = 9,
};

// What a fight raised during one update; the arena step turns each into a sound.
enum BossEvent : std::uint32_t {
    BossEventRoar = 0,
    BossEventSlam = 1,
    BossEventShot = 2,
    BossEventZap = 3,
    BossEventVanish = 4,
    BossEventSummon = 5,
    BossEventCharge = 6,
};

enum BossMove : int {
    MoveChase = 0,
    MoveOrbitHover = 1,
    MoveCentre = 2,
    MoveWideOrbit = 3,
    MoveMirror = 4,
    MoveBurrow = 5,
    MoveHop = 6,
    MoveSlowHover = 7,
};

// A shock ring spreading over the floor; a player clears it by jumping.
struct BossRing {
    Vec3 centre;
    float radius = 0.0f;
    float growth = 0.0f;  // radius gained per second
    float life = 0.0f;
};

// A beam sweeping round the boss: harmless while its warning lasts.
struct BossBeam {
    Vec3 origin;
    float angle = 0.0f;      // heading
    float turnSpeed = 0.0f;  // radians per second, signed
    float length = 0.0f;
    float warning = 0.0f;
    float life = 0.0f;
};

// A drop falling onto a marked spot: harmless until it lands.
struct BossDrop {
    Vec3 pos;
    float fall = 0.0f;  // seconds until it lands
    float life = 0.0f;  // seconds it stays after landing
};

// A ground blast: harmless until it goes off.
struct BossBlast {
    Vec3 pos;
    float radius = 0.0f;
    float arming = 0.0f;  // seconds until it goes off
    float life = 0.0f;    // seconds it lasts after going off
};

// The running guardian or boss fight; at most one, held as an optional value. Its hazard
// lists make it a heavy record: it is moved, never copied.
struct BossFight {
    int row = 0;
    Vec3 pos;  // on the arena floor
    float hover = 0.0f;
    float yaw = 0.0f;
    int hp = 0;
    int maxHp = 0;
    int state = BossIntro;
    float timer = 0.0f;
    float phase = 1.0f;  // fury: raised by every hit
    float hitCooldown = 0.0f;
    float visibility = 1.0f;
    float orbitAngle = 0.0f;
    float hopClock = 0.0f;
    int cursor = 0;  // attacks ever started; the next is list entry cursor mod length
    int attacksDone = 0;
    int step = 0;
    int attack = 0;
    float clock = 0.0f;
    float shotTimer = 0.0f;
    std::uint8_t untouchable = 0;
    Vec3 chargeDir;
    Vec3 target;
    std::vector<BossRing> rings;
    std::vector<BossBeam> beams;
    std::vector<BossDrop> drops;
    std::vector<BossBlast> blasts;
    std::vector<std::uint32_t> events;

    BossFight() = default;
    BossFight(BossFight&&) noexcept = default;
    BossFight& operator=(BossFight&&) noexcept = default;
    BossFight(const BossFight&) = delete;
    BossFight& operator=(const BossFight&) = delete;
};

// A fresh fight for boss row `row`, standing in the level's fight arena, about to show itself.
BossFight initBossFight(int row, const Level& level);

// The fight's row of the boss table; a row outside the table reads its nearest row.
const BossInfo& bossRow(const BossFight& fight);
const BossInfo& bossRow(int row);

// Where the boss's body is: above its floor position by its size and hover.
Vec3 bossBodyCentre(const BossFight& fight);
