#include <algorithm>
#include <cmath>
#include <string>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "selftest/log_format.h"
#include "selftest/test_env.h"

namespace {

constexpr int kWorlds = 10;
constexpr float kBackFromRing = 3.0f;
constexpr float kBelowRing = 2.0f;
constexpr float kFocusHeight = 1.4f;
constexpr float kStageLimit = 120.0f;

enum SpecialStep : std::uint32_t {
    SpecialStart = 0,
    SpecialWorld,
    SpecialRing,
    SpecialRun,
};

int specialEnd() { return std::clamp(testEnvInt("VAVEZE_TO", kWorlds), 0, kWorlds); }

}  // namespace

// The special-stage ring of the first chapter of every world FROM..TO: into the ring, through
// the stage, and back in the chapter; then the count of Verse Shards won.
void ZiroDarezaduza::testSpecial() {
    switch (testStep) {
    case SpecialStart:
        currentSlot = -1;
        specialWorld = std::clamp(testEnvInt("VAVEZE_FROM"), 0, kWorlds - 1);
        setStep(SpecialWorld);
        [[fallthrough]];
    case SpecialWorld: startSpecialWorld(); break;
    case SpecialRing:
        if (!(stepClock >= 1.0f)) break;
        saveScreenshot("sp_v" + logNumber(specialWorld) + "_ring");
        placeHeroAt(level.portalSpot - Vec3{0.0f, 1.0f, 0.0f});
        startStep(SpecialRun);
        break;
    case SpecialRun: checkSpecialStage(); break;
    default: break;
    }
}

// The first chapter of world specialWorld, the hero a little back from and below its ring.
void ZiroDarezaduza::startSpecialWorld() {
    const int w = specialWorld;
    if (w >= specialEnd()) {
        logLine("shards: " + logNumber(countLostPages(unsavedShards)) + " / 10");
        running = false;
        return;
    }
    currentHero = w % heroCount();
    startLevel(2 * w, 0);
    noDamage = true;
    if (!level.hasPortal) {
        logLine("verse " + logNumber(w) + ": NO RING");
        specialWorld += 1;
        return;
    }
    const float yaw = currentCamera.yaw;
    placeHeroAt(level.portalSpot + Vec3{-kBackFromRing * std::sin(yaw), -kBelowRing, -kBackFromRing * std::cos(yaw)});
    currentCamera.focus = currentPlayer->state.pos + Vec3{0.0f, kFocusHeight, 0.0f};
    startStep(SpecialRing);
}

// Every frame of the stage: its screenshots, then the result once back in the chapter, or the
// limit when it never started or never ended.
void ZiroDarezaduza::checkSpecialStage() {
    const std::string w = logNumber(specialWorld);
    const bool inStage = gameState == GameState::SpecialStage;
    if (inStage && stepClock >= 4.0f && stepClock < 4.02f) saveScreenshot("sp_v" + w + "_run");
    if (inStage && specialStage.messageTimer > 0.0f && specialStage.won && stepClock > 1.0f && !wonShotTaken) {
        saveScreenshot("sp_v" + w + "_won");
        wonShotTaken = true;
    }
    if (gameState == GameState::Playing && stepClock > 2.0f) {
        const SaveSlot* slot = activeSlot();
        const std::uint32_t shards = slot ? std::uint32_t(slot->verseShards) : unsavedShards;
        const bool shardWon = level.world >= 0 && level.world < kWorlds && ((shards >> level.world) & 1u);
        const bool ringThere = level.hasPortal && !level.portalUsed && !shardWon;
        const SpecialStage& stage = specialStage;
        logLine("verse " + w + ": " + (stage.won ? "WON" : "failed") + " with " + logNumber(stage.orbs) +
                " orbs (needed " + logNumber(stage.quotas[0]) + "/" + logNumber(stage.quotas[1]) + "/" +
                logNumber(stage.quotas[2]) + "), back in the act: " + (ringThere ? "ring still there" : "ring gone"));
        specialWorld += 1;
        wonShotTaken = false;
        setStep(SpecialWorld);
        return;
    }
    if (stepClock > kStageLimit) {
        logLine("verse " + w + ": special stage never started/ended");
        setStep(SpecialWorld);
        specialWorld += 1;
    }
}
