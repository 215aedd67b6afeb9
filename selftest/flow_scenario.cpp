/*
 * Walks one chapter from the title through slot, chapter, region and hero selection, the intro
 * story, a shortened boss fight, the portal exit, the outro and chapter-clear screen, then the
 * next hero choice, the pause screen and the credits. It uses menu inputs and moves the hero only
 * where a step needs it. testFlow adds a fixed frame to flowClock on each call and, once 0.4 s has
 * gathered, runs the current step. endFlowWhenDone stops the run after the final step sets
 * flowDone.
 */
#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "platform/platform.h"
#include "selftest/log_format.h"

namespace {

// Time is counted in calls at 1/60 s each, not in real elapsed time.
constexpr float kFlowFrame = 0.016666668f;
constexpr float kFlowGate = 0.4f;
constexpr float kVulnerableTime = 5.0f;
constexpr float kEndingShown = 4.0f;
const Vec3 kBesideBoss{0.6f, 0.0f, 0.6f};
const Vec3 kIntoPortal{0.0f, 0.2f, 0.0f};

// flowStep advances by one, so the order of these enumerators is the order of the path.
enum FlowStep : int {
    FlowTitle = 0,
    FlowSlots,
    FlowChapters,
    FlowRegionAndHero,
    FlowConfirmHero,
    FlowIntro,
    FlowPlaying,
    FlowBossMoving,
    FlowBossBeaten,
    FlowExit,
    FlowOutro,
    FlowClear,
    FlowNextHeroes,
    FlowPause,
    FlowEnding,
};

}  // namespace

// One chapter's whole menu and story path with menu keys only, run from the input driver
// before the update so that its presses act in the same frame. Every step waits 0.4 s.
void ZiroDarezaduza::testFlow() {
    flowClock += kFlowFrame;
    // A false result leaves flowClock past the gate, so the same step retries on every later call
    // until it acts.
    if (flowClock < kFlowGate || flowDone) return;
    if (flowStepActs()) {
        flowStep += 1;
        flowClock = 0.0f;
    }
}

// The current step's action; true when it moves on to the next step.
bool ZiroDarezaduza::flowStepActs() {
    PlayerState& hero = currentPlayer->state;
    switch (flowStep) {
    case FlowTitle:
        // Slot 0 starts empty on disk and in memory; FlowClear reads it back with loadSlot(0).
        removeFile(slotFilePath(0));
        saveSlots[0] = SaveSlot{};
        input.menuConfirm = true;
        return true;
    case FlowSlots:
        if (gameState != GameState::Saves) return false;
        saveScreenshot("flow_slots");
        input.menuConfirm = true;
        return true;
    case FlowChapters:
        if (gameState != GameState::Chapters) return false;
        saveScreenshot("flow_chapters");
        input.menuConfirm = true;
        return true;
    case FlowRegionAndHero:
        // The region screen may come first, and it is confirmed while shown. The step completes
        // only on hero select, where the right press moves off the first hero.
        if (gameState == GameState::RegionSelect) input.menuConfirm = true;
        if (gameState != GameState::HeroSelect) return false;
        input.menuRight = true;
        return true;
    case FlowConfirmHero:
        input.menuConfirm = true;
        return true;
    case FlowIntro:
        // Confirm keeps being pressed until the story dialogue appears; back then leaves it.
        if (gameState != GameState::Dialogue) {
            input.menuConfirm = true;
            return false;
        }
        saveScreenshot("flow_story");
        input.menuBack = true;
        return true;
    case FlowPlaying:
        if (gameState != GameState::Playing) return false;
        logLine("playing chapter " + logNumber(currentChapter + 1) + " as " + heroInfo(currentHero).name);
        noDamage = true;
        // Damage is switched off and the hero is put straight at the final arena's entry.
        hero.pos = level.finalArena.entry;
        hero.vel = {};
        return true;
    case FlowBossMoving:
        // Waits for BossMoving, then forces the boss to be vulnerable for 5 s with 1 hp.
        if (!bossFight || bossFight->state != BossMoving) return false;
        bossFight->state = BossVulnerable;
        bossFight->timer = kVulnerableTime;
        bossFight->hp = 1;
        return true;
    case FlowBossBeaten:
        // On each retry while the boss is vulnerable, the hero is moved beside it and attacks,
        // until the portal opens.
        if (bossFight && bossFight->state == BossVulnerable) {
            hero.pos = bossFight->pos + kBesideBoss;
            input.attackPressed = true;
        }
        if (!portalOpen) return false;
        logLine("boss beaten");
        return true;
    case FlowExit:
        // The portal may take the hero out before its arming reaches 1.
        if (gameState == GameState::Dialogue) return true;
        // Waits for full arming, then sets the hero 0.2 above the arena centre.
        if (exitArming < 1.0f) return false;
        hero.pos = level.finalArena.centre + kIntoPortal;
        return true;
    case FlowOutro:
        if (gameState != GameState::Dialogue) return false;
        input.menuBack = true;
        return true;
    case FlowClear: {
        if (gameState != GameState::ChapterClear) return false;
        saveScreenshot("flow_clear");
        const SaveSlot saved = loadSlot(0);
        logLine("save: used " + logNumber(int(saved.exists)) + " cleared " + logNumber(saved.chaptersCleared) +
                " hero " + logNumber(saved.lastHero) + " sparks " + logNumber(saved.bankedSparks));
        input.menuConfirm = true;
        return true;
    }
    case FlowNextHeroes:
        if (gameState != GameState::HeroSelect) return false;
        saveScreenshot("flow_next_heroes");
        logLine("next chapter offered: " + logNumber(currentChapter + 1));
        enterStateDirectly(GameState::Paused);
        return true;
    case FlowPause:
        saveScreenshot("flow_pause");
        enterStateDirectly(GameState::Credits);
        playMusic("words");
        return true;
    case FlowEnding:
        // Returns false, so flowStep never moves past the ending; flowDone then blocks every later
        // call at the gate.
        if (!(stateTime > kEndingShown)) return false;
        saveScreenshot("flow_ending");
        flowDone = true;
        return false;
    default: return false;
    }
}

// Called separately from testFlow; it ends the run only once the ending screenshot has been taken.
void ZiroDarezaduza::endFlowWhenDone() {
    if (flowDone) running = false;
}
