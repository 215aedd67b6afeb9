#include <string>

#include "app/zirodarezaduza.h"
#include "platform/platform.h"
#include "selftest/log_format.h"
#include "selftest/open_regions.h"

namespace {

constexpr int kPlayedSlot = 0;
constexpr float kArenaLift = 0.3f;
constexpr float kBeatenTimer = 0.3f;
constexpr std::uint32_t kEveryShard = 1023;
constexpr int kFormSparks = 60;
const Vec3 kHitFromTheSide{1.0f, 0.0f, 0.0f};

enum ActSaveStep : std::uint32_t {
    ActSaveStart = 0,
    ActSaveGuardian,
    ActSaveReadBack,
    ActSaveRegionStart,
    ActSaveForm,
    ActSaveInForm,
};

}  // namespace

// Progress saving played for real in the first slot: a guardian's win writes it, the region
// select follows from it, a chapter starts at a region, and the Multiversal Form.
void ZiroDarezaduza::testActSave() {
    switch (testStep) {
    case ActSaveStart:
        removeFile(slotFilePath(kPlayedSlot));
        saveSlots[kPlayedSlot] = SaveSlot{};
        currentSlot = kPlayedSlot;
        currentChapter = 0;
        startLevel(0, 0);
        noDamage = true;
        if (!level.arenas.empty()) placeHeroAt(level.arenas.front().entry + Vec3{0.0f, kArenaLift, 0.0f});
        startStep(ActSaveGuardian);
        break;
    case ActSaveGuardian:
        if (!(stepClock >= 3.0f) || !bossFight) break;
        beatTheBoss(kBeatenTimer);
        startStep(ActSaveReadBack);
        break;
    case ActSaveReadBack:
        if (!(stepClock >= 1.5f)) break;
        reportActSaveProgress();
        startStep(ActSaveRegionStart);
        break;
    case ActSaveRegionStart:
        if (!(stepClock >= 1.0f)) break;
        startActSaveAtRegion();
        startStep(ActSaveForm);
        break;
    case ActSaveForm:
        if (!(stepClock >= 2.0f)) break;
        saveScreenshot("actsave_act2");
        unsavedShards = kEveryShard;
        saveSlots[kPlayedSlot].verseShards = int(kEveryShard);
        sparks = kFormSparks;
        noDamage = false;
        scriptedInput.formPress = true;
        startStep(ActSaveInForm);
        break;
    case ActSaveInForm: checkFormAndHit(); break;
    default: break;
    }
}

// The slot as the guardian's win wrote it, and the region select that follows from it.
void ZiroDarezaduza::reportActSaveProgress() {
    saveScreenshot("actsave_cleared");
    const SaveSlot saved = loadSlot(kPlayedSlot);
    logLine("after act 1: save says chapter " + logNumber(saved.chapterInProgress + 1) + " act " +
            logNumber(saved.guardiansBeaten + 1) + ", cleared chapters " + logNumber(saved.chaptersCleared));
    saveSlots[kPlayedSlot] = saved;
    goToScreen(GameState::RegionSelect);
    logLine("region select: " + logNumber(openRegionCount(currentChapter, activeSlot())) + " of 6 open, highlighted " +
            logNumber(menuSelection));
}

// A start at the first region instead of the Crossroads, measured from that region's entrance.
void ZiroDarezaduza::startActSaveAtRegion() {
    saveScreenshot("actsave_actselect");
    startLevel(0, 1);
    noDamage = true;
    const int left = unbeatenGuardianCount();
    std::string distance = "(no gate)";
    if (currentRegion >= 0 && currentRegion < int(level.gates.size())) {
        const int entrance = level.gates[std::size_t(currentRegion)].platform;
        if (entrance >= 0 && entrance < int(level.platforms.size()))
            distance = logFixed(lengthXZ(currentPlayer->state.pos - level.platforms[std::size_t(entrance)].pos));
    }
    logLine("started at act " + logNumber(currentRegion + 1) + ", standing " + distance + " from its start, guardians left " +
            logNumber(left));
}

// The Form is on, a hit in it takes no heart, and after 3 s the sparks it burns are gone.
void ZiroDarezaduza::checkFormAndHit() {
    PlayerState& hero = currentPlayer->state;
    if (stepClock >= 0.1f && !formHitDone) {
        logLine(std::string("form: ") + (hero.form ? "on" : "OFF") + ", sparks " + logNumber(sparks));
        const int heartsBefore = hero.hearts;
        hurtPlayer(hero.pos + kHitFromTheSide);
        logLine("hit while in form: hearts " + logNumber(heartsBefore) + " -> " + logNumber(hero.hearts));
        formHitDone = true;
        return;
    }
    if (!(stepClock >= 3.0f)) return;
    saveScreenshot("actsave_form");
    logLine("after 3s in form: sparks " + logNumber(sparks) + ", form " + (hero.form ? "on" : "off"));
    running = false;
}
