/*
 * Element records that a Level holds, with int enums for their kinds and count constants that size
 * the name tables in level.cpp. Every record has a defaulted operator==, so comparing two Levels
 * compares runtime fields such as timers, taken flags and crumble state as well as layout.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/math3d.h"

// The element records a Level is made of. Plain values: every list is owned by
// value, cross references are indices into Level::platforms (-1 none).

enum PlatformKind : int {
    // Values index the name table in order; kPlatformKindCount must stay one past the last value.
    PlatformSolid = 0,
    PlatformMove = 1,
    PlatformOrbit = 2,
    PlatformPhase = 3,
    PlatformCrumble = 4,
    PlatformBounce = 5,
    PlatformIce = 6,
    PlatformSpin = 7,
    PlatformArena = 8,
};
constexpr int kPlatformKindCount = 9;

enum PlatformRole : int {
    RoleNone = 0,
    RoleCrate = 1,
    RoleCrateBlock = 2,
    RoleSwitchPillar = 3,
    // Climb columns are left out when finishLevel finds the lowest platform; climb steps and the
    // climb exit carry a climbCentre.
    RoleClimbColumn = 4,
    RoleClimbStep = 5,
};

enum CrumbleState : int {
    CrumbleWhole = 0,
    CrumbleShaking = 1,
    CrumbleFalling = 2,
};

enum EnemyKind : int {
    // The variety pass turns some bound Walkers and Hoppers into Shield, Charger, Splitter or
    // Sniper and some Flyers into Bombers; Chasers and Lungers are never made elite.
    EnemyWalker = 0,
    EnemyHopper = 1,
    EnemyFlyer = 2,
    EnemyTurret = 3,
    EnemyChaser = 4,
    EnemyLunger = 5,
    EnemyShield = 6,
    EnemySniper = 7,
    EnemyCharger = 8,
    EnemySplitter = 9,
    EnemyBomber = 10,
};
constexpr int kEnemyKindCount = 11;

enum PuzzleKind : int {
    // The chapter builder's Puzzle regions cycle only through the first four values; Brawl and
    // Word Hunt come from their own region kinds.
    PuzzleSwitches = 0,
    PuzzleCrystalOrder = 1,
    PuzzleCrateShove = 2,
    PuzzleLightTiles = 3,
    PuzzleBrawl = 4,
    PuzzleWordHunt = 5,
};
constexpr int kPuzzleKindCount = 6;

enum RegionKind : int {
    // Region 0 of a chapter is always Journey; names and hints in level.cpp are indexed by these
    // values.
    RegionJourney = 0,
    RegionPuzzle = 1,
    RegionBrawl = 2,
    RegionWordHunt = 3,
    RegionSilenceChase = 4,
    RegionClimb = 5,
};
constexpr int kRegionKindCount = 6;

struct Platform {
    std::int32_t kind = PlatformSolid;
    std::uint8_t round = 0;
    // home is the placed position and the one chase distances are measured from; pos and prevPos
    // start equal to it.
    Vec3 home;
    Vec3 pos;
    Vec3 prevPos;
    float radius = 0.0f;
    // Default matches makePlatform's box value; round platforms get 0.8 there.
    float halfHeight = 0.6f;
    float halfDepth = 0.0f;
    float yaw = 0.0f;
    Vec3 axis = {1.0f, 0.0f, 0.0f};
    float amplitude = 0.0f;
    float speed = 1.0f;
    float phase = 0.0f;
    float spin = 0.0f;
    float prevSpin = 0.0f;
    float spinSpeed = 0.0f;
    float crumbleTimer = 0.0f;
    float crumbleFall = 0.0f;
    std::int32_t crumbleState = CrumbleWhole;
    std::uint8_t solid = 1;
    // A ghost or swallowed platform, or any with a role, is never used as a link end, a ring or
    // pad middle, a relic anchor or an ambush spot.
    std::uint8_t ghost = 0;
    std::uint8_t swallowed = 0;
    float squash = 0.0f;
    std::int32_t role = RoleNone;
    Vec3 climbCentre;

    bool operator==(const Platform&) const = default;
};

struct EnemySpawn {
    std::int32_t kind = EnemyWalker;
    Vec3 pos;
    Vec3 home;
    float yaw = 0.0f;
    float phase = 0.0f;
    float fallSpeed = 0.0f;
    // −1 for enemies bound to no platform, such as climb flyers; the variety pass converts only
    // Walkers and Hoppers that have one.
    std::int32_t platform = -1;
    std::uint8_t alive = 1;
    float size = 0.55f;
    float deathTimer = 0.0f;
    std::int32_t tag = -1;
    std::uint8_t waveGuard = 0;
    float dashTimer = 0.0f;
    Vec3 dashVel;
    std::int32_t hp = 1;
    // Elite enemies get hp 2 and 1.25 times their size, 0.6875 from the default.
    std::uint8_t elite = 0;
    std::uint8_t splitChild = 0;
    std::int32_t state = 0;
    float stateTimer = 0.0f;
    float hitCooldown = 0.0f;
    float hitFlash = 0.0f;
    Vec3 aimPoint;
    Vec3 chargeDir;

    bool operator==(const EnemySpawn&) const = default;
};

// A spark, a heart or a checkpoint; for a checkpoint `taken` means touched.
struct PickupSpot {
    Vec3 pos;
    std::uint8_t taken = 0;

    bool operator==(const PickupSpot&) const = default;
};

struct Geyser {
    std::int32_t platform = -1;
    Vec3 offset;
    float timer = 0.0f;
    float period = 0.0f;

    bool operator==(const Geyser&) const = default;
};

struct Decoration {
    Vec3 pos;
    std::int32_t style = 0;
    float scale = 1.0f;
    float yaw = 0.0f;
    // 1 for far scenery; trial placement ignores distant decorations.
    std::uint8_t distant = 0;
    std::uint8_t swallowed = 0;

    bool operator==(const Decoration&) const = default;
};

// One puzzle room. Points, the reset spot and the Crate Shove cells are in room
// space: relative to the room platform's centre, turned by its yaw.
struct Puzzle {
    std::int32_t kind = PuzzleSwitches;
    // Room platform index; the room and its reveal platforms are kept out of the variety pass.
    std::int32_t room = -1;
    std::vector<Vec3> points;
    std::vector<std::int32_t> pieces;
    std::vector<bool> state;
    std::vector<bool> startState;
    std::vector<std::int32_t> order;
    std::int32_t progress = 0;
    float showClock = -1.0f;
    float flashTimer = 0.0f;
    std::int32_t flashPiece = -1;
    float countdown = 0.0f;
    float timeLimit = 0.0f;
    Vec3 resetSpot;
    std::uint8_t hasResetSpot = 0;
    std::int32_t crate = -1;
    Vec3 crateCell;
    Vec3 crateStart;
    Vec3 goal;
    Vec3 cratePrev;
    float glideTimer = 0.0f;
    std::vector<Vec3> blocks;
    std::int32_t waves = 0;
    std::int32_t waveSize = 3;
    std::int32_t wavesSpawned = 0;
    float waveTimer = 0.0f;
    std::uint8_t brawlStarted = 0;
    std::vector<Vec3> fragments;
    std::vector<std::vector<std::int32_t>> fragmentPaths;
    std::vector<bool> found;
    std::vector<std::int32_t> reveal;
    std::uint8_t solved = 0;
    std::uint8_t entered = 0;
    float solvedAt = 0.0f;

    bool operator==(const Puzzle&) const = default;
};

struct RegionGate {
    std::int32_t kind = RegionJourney;
    std::string name;
    std::int32_t platform = -1;
    Vec3 pos;
    float yaw = 0.0f;

    bool operator==(const RegionGate&) const = default;
};

struct SilenceChase {
    // path has one point more than platforms, the end box's point, which is not listed in
    // platforms; platformDistances runs parallel to platforms.
    std::vector<Vec3> path;
    std::int32_t startPlatform = -1;
    std::int32_t endPlatform = -1;
    float speed = 0.0f;
    float distance = 0.0f;
    std::uint8_t started = 0;
    std::uint8_t escaped = 0;
    std::vector<std::int32_t> platforms;
    std::vector<float> platformDistances;
    std::vector<std::int32_t> eaten;

    bool operator==(const SilenceChase&) const = default;
};

struct BossArena {
    Vec3 centre;
    Vec3 entry;
    float radius = 15.0f;
    std::int32_t platform = -1;
    // Chapter number for the last region, 20 + 4·chapter + region for guardians.
    std::int32_t boss = 0;
    // Extra platforms owned by the arena, kept out of the variety pass.
    std::vector<std::int32_t> platforms;
    std::uint8_t warpOpen = 0;

    bool operator==(const BossArena&) const = default;
};

// The level's copy of the boss region's arena: the first four fields of BossArena.
struct FinalArena {
    Vec3 centre;
    Vec3 entry;
    // Filled by finishLevel from the last BossArena.
    float radius = 13.0f;
    std::int32_t platform = -1;

    bool operator==(const FinalArena&) const = default;
};

struct Rail {
    // lengths and length are filled by buildRailLengths from points; sparks along a rail are
    // spaced by length.
    std::vector<Vec3> points;
    std::vector<float> lengths;
    float length = 0.0f;

    bool operator==(const Rail&) const = default;
};

// A jump pad or a launch ring. Rings are laid with yaw 0; play uses a ring's yaw
// as its pulse timer.
struct LaunchLink {
    Vec3 from;
    Vec3 to;
    float yaw = 0.0f;

    bool operator==(const LaunchLink&) const = default;
};

struct HiddenRelic {
    Vec3 pos;
    // 3·chapter for the first relic, 3·chapter + 1 for the second.
    std::int32_t saveBit = 0;
    std::uint8_t found = 0;

    bool operator==(const HiddenRelic&) const = default;
};

struct AmbushSpot {
    std::int32_t platform = -1;
    std::int32_t wavesSpawned = 0;
    // Set to 3 by the variety pass when difficulty is above 0.5, otherwise 2.
    std::int32_t waves = 2;
    std::uint8_t active = 0;
    std::uint8_t beaten = 0;
    float waveTimer = 0.0f;

    bool operator==(const AmbushSpot&) const = default;
};
