#include <algorithm>
#include <cmath>
#include <string>

#include "app/zirodarezaduza.h"
#include "selftest/log_format.h"
#include "selftest/test_env.h"

namespace {

constexpr int kFirstHero = 0;
constexpr int kSecondHero = 9;
constexpr float kFocusHeight = 1.4f;
constexpr float kBeforeRoom = 5.0f;
constexpr float kApart = 1.5f;
constexpr float kArenaLift = 0.2f;
constexpr float kBossCap = 240.0f;
constexpr float kGuardianBeatenTimer = 0.3f;

enum DuoStep : std::uint32_t {
    DuoStart = 0,
    DuoFirstShot,
    Duo40s,
    Duo90s,
    Duo150s,
    DuoPuzzle,
    DuoBoss,
    DuoEnd,
};

void placePlayer(Player& player, const Vec3& point) {
    player.state.pos = point;
    player.state.vel = {};
    player.camera.focus = point + Vec3{0.0f, kFocusHeight, 0.0f};
}

}  // namespace

// Two local players on one screen: the autopilot plays the first, a follower the second; shots
// over two and a half minutes of one clock, then at a puzzle room and at the boss arena.
void ZiroDarezaduza::testDuo() {
    switch (testStep) {
    case DuoStart:
        currentSlot = -1;
        twoPlayerMode = true;
        currentHero = kFirstHero;
        player2Hero = kSecondHero;
        startLevel(std::clamp(testEnvInt("VAVEZE_FROM"), 0, chapterCount - 1), 0);
        noDamage = true;
        routeTarget = 1;
        startStep(DuoFirstShot);
        break;
    case DuoFirstShot:
        if (!(stepClock >= 4.0f)) break;
        saveScreenshot("duo_a_start");
        setStep(Duo40s);
        break;
    case Duo40s:
        if (!(stepClock >= 40.0f)) break;
        saveScreenshot("duo_b_40s");
        setStep(Duo90s);
        break;
    case Duo90s:
        if (!(stepClock >= 90.0f)) break;
        saveScreenshot("duo_c_90s");
        setStep(Duo150s);
        break;
    case Duo150s:
        if (!(stepClock >= 150.0f)) break;
        saveScreenshot("duo_d_150s");
        logLine("after 150s: zone " + logNumber(currentRegion + 1) + ", path " + logNumber(routeTarget) + "/" +
                logNumber(level.route.size()) + ", falls " + logNumber(falls) + ", P2 caught up " +
                logNumber(catchUpCount) + " times");
        // A guardian fight still running would keep the boss arena from starting: it is won
        // now, and its rewards are handed out before the players go to the arena.
        if (arenaFightOn && currentArena + 1 < int(level.arenas.size())) beatTheBoss(kGuardianBeatenTimer);
        if (!level.puzzles.empty()) placeDuoAtPuzzle();
        startStep(DuoPuzzle);
        break;
    case DuoPuzzle:
        if (!(stepClock >= 2.0f)) break;
        saveScreenshot("duo_e_puzzle");
        placeDuoAtArena();
        startStep(DuoBoss);
        break;
    case DuoBoss:
        if (!(stepClock >= 8.0f)) break;
        saveScreenshot("duo_f_boss");
        logLine(std::string("boss fight: ") + (arenaFightOn ? "started" : "NOT started") +
                (bossFight ? ", boss hp " + logNumber(bossFight->hp) : std::string()));
        startStep(DuoEnd);
        break;
    case DuoEnd:
        if (!portalOpen && !(stepClock >= kBossCap)) break;
        logLine(std::string("boss ") + (portalOpen ? "beaten" : "still standing") + " after " +
                logNumber(int(stepClock)) + "s");
        saveScreenshot("duo_g_end");
        running = false;
        break;
    default: break;
    }
}

// Both players a little before the first puzzle room, side by side, looking along it.
void ZiroDarezaduza::placeDuoAtPuzzle() {
    const int room = level.puzzles.front().room;
    if (room < 0 || room >= int(level.platforms.size())) return;
    const Platform& floor = level.platforms[std::size_t(room)];
    const float a = floor.yaw;
    const Vec3 forward{std::sin(a), 0.0f, std::cos(a)};
    const Vec3 right{std::cos(a), 0.0f, -std::sin(a)};
    const Vec3 before = floor.pos - forward * kBeforeRoom;
    placePlayer(players[0], before - right * kApart);
    placePlayer(players[1], before + right * kApart);
    players[0].camera.yaw = a;
    players[1].camera.yaw = a;
    makePlayerCurrent(0);
}

// Both players at the boss region's arena entry, apart along world x.
void ZiroDarezaduza::placeDuoAtArena() {
    if (level.arenas.empty()) return;
    const Vec3 entry = level.arenas.back().entry;
    placePlayer(players[0], entry + Vec3{-kApart, kArenaLift, 0.0f});
    placePlayer(players[1], entry + Vec3{kApart, kArenaLift, 0.0f});
    makePlayerCurrent(0);
}
