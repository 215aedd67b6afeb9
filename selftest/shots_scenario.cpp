/*
 * Runs the shots scenario as a step machine: testShots is called again and again, and most cases
 * wait on stepClock, take a screenshot, set up the next view and move testStep on. The menu
 * screens are shot once. Then, for each chapter from VAVEZE_FROM up to VAVEZE_TO, the tour shoots
 * the start, the middle of the route, each region gate from index 1 and the boss arena, and
 * watches the boss until it tires or 25 s pass. The place helpers only move the hero and the
 * camera. shotZone and shotPuzzle carry the region walk between frames.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "gameplay/boss_fight.h"
#include "selftest/log_format.h"
#include "selftest/test_env.h"

namespace {

// Passed as the fallback chapter index for VAVEZE_STORY.
constexpr int kDefaultStory = 4;
constexpr int kLastChapterIndex = chapterCount - 1;
constexpr float kFocusHeight = 1.4f;
constexpr float kBackEdgeInset = 1.5f;
constexpr float kArenaLift = 0.1f;
constexpr float kTiredWait = 25.0f;
constexpr float kNoBossGiveUp = 60.0f;
constexpr float kWholeLine = 999.0f;

// The per-chapter steps loop back to ShotsChapterStart through endShotsChapter. ShotsNextZone and
// ShotsZone alternate until the gates run out.
enum ShotsStep : std::uint32_t {
    ShotsTitle = 0,
    ShotsHeroes = 1,
    ShotsChapters = 2,
    ShotsStory = 3,
    ShotsStoryShown = 4,
    ShotsChapterStart = 10,
    ShotsStart = 11,
    ShotsMiddle = 12,
    ShotsBoss = 13,
    ShotsTired = 14,
    ShotsNextZone = 30,
    ShotsZone = 31,
};

// Region kind names lose their spaces so the screenshot file names carry none.
std::string withoutBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// Puzzle, brawl and word hunt gates are shown at the next puzzle room rather than at their gate
// platform.
bool roomGate(int kind) { return kind == RegionPuzzle || kind == RegionBrawl || kind == RegionWordHunt; }

const Platform* platformAt(const Level& level, int index) {
    return index >= 0 && index < int(level.platforms.size()) ? &level.platforms[std::size_t(index)] : nullptr;
}

}  // namespace

// A screenshot tour: the title, hero, chapter and story screens once, then every chapter of
// FROM..TO at its start, its middle, its regions and its boss.
void ZiroDarezaduza::testShots() {
    const std::string n = logNumber(botChapter + 1);
    switch (testStep) {
    case ShotsTitle:
        currentSlot = -1;
        enterStateDirectly(GameState::Title);
        playMusic("title");
        startStep(ShotsHeroes);
        break;
    case ShotsHeroes:
        if (!(stepClock >= 1.0f)) break;
        saveScreenshot("menu_title");
        goToScreen(GameState::HeroSelect);
        currentChapter = 4;
        currentHero = 9;
        startStep(ShotsChapters);
        break;
    case ShotsChapters:
        if (!(stepClock >= 0.5f)) break;
        saveScreenshot("menu_heroes");
        goToScreen(GameState::Chapters);
        menuSelection = 1;
        startStep(ShotsStory);
        break;
    case ShotsStory:
        if (!(stepClock >= 0.5f)) break;
        saveScreenshot("menu_chapters");
        // The story shot's chapter is VAVEZE_STORY clamped to a valid chapter index.
        startChapter(std::clamp(testEnvInt("VAVEZE_STORY", kDefaultStory), 0, kLastChapterIndex), false);
        startStep(ShotsStoryShown);
        break;
    case ShotsStoryShown:
        if (!(stepClock >= 1.5f)) break;
        dialogueTyped = kWholeLine;
        saveScreenshot("menu_story");
        // From here on, botChapter is the tour's current chapter, starting at VAVEZE_FROM clamped
        // to 0..last.
        botChapter = std::clamp(testEnvInt("VAVEZE_FROM"), 0, kLastChapterIndex);
        startStep(ShotsChapterStart);
        break;
    case ShotsChapterStart:
        // Heroes rotate with the chapter: if heroCount() were 4, chapter 6 would use hero 2.
        currentHero = botChapter % heroCount();
        startLevel(botChapter, 0);
        noDamage = true;
        startStep(ShotsStart);
        break;
    case ShotsStart:
        if (!(stepClock >= 1.5f)) break;
        saveScreenshot("ch" + n + "_a_start");
        placeShotsMiddle();
        startStep(ShotsMiddle);
        break;
    case ShotsMiddle:
        if (!(stepClock >= 1.0f)) break;
        saveScreenshot("ch" + n + "_b_middle");
        // Gate 0 is never shot because zones start at index 1. shotPuzzle restarts with each
        // chapter.
        shotZone = 1;
        shotPuzzle = 0;
        startStep(ShotsNextZone);
        break;
    case ShotsNextZone:
        if (shotZone < int(level.gates.size())) {
            placeShotsZone();
            startStep(ShotsZone);
        } else {
            placeShotsBoss();
            startStep(ShotsBoss);
        }
        break;
    case ShotsZone: {
        // An out-of-range shotZone falls back to ShotsNextZone, which then goes on to the boss.
        if (shotZone < 0 || shotZone >= int(level.gates.size())) {
            setStep(ShotsNextZone);
            break;
        }
        const RegionGate& gate = level.gates[std::size_t(shotZone)];
        // A brawl region gets 3 s before its shot, and any other region gets 1.4 s.
        if (!(stepClock >= (gate.kind == RegionBrawl ? 3.0f : 1.4f))) break;
        // Gives names such as ch3_z2_ followed by the gate's kind name without spaces, here for
        // gate index 1 of chapter 3.
        saveScreenshot("ch" + n + "_z" + logNumber(shotZone + 1) + "_" + withoutBlanks(regionKindName(gate.kind)));
        shotZone += 1;
        setStep(ShotsNextZone);
        break;
    }
    case ShotsBoss:
        if (!(stepClock >= 6.5f)) break;
        saveScreenshot("ch" + n + "_c_boss");
        startStep(ShotsTired);
        break;
    case ShotsTired:
        // With no boss fight yet, the tour waits up to 60 s of step time, then logs the miss and
        // moves to the next chapter.
        if (!bossFight) {
            if (stepClock >= kNoBossGiveUp) {
                logLine("chapter " + n + ": NO BOSS STARTED");
                endShotsChapter();
            }
            break;
        }
        if (!(stepClock >= 0.6f)) break;
        // The shot is taken once the boss is vulnerable, or after 25 s either way. The log line
        // says which of the two happened.
        if (bossFight->state != BossVulnerable && !(stepClock >= kTiredWait)) break;
        saveScreenshot("ch" + n + "_d_tired");
        logLine("chapter " + n + ": boss " + bossRow(bossFight->row).name +
                (bossFight->state == BossVulnerable ? " got tired" : " never tired") + " at " + logFixed(stepClock));
        endShotsChapter();
        break;
    default: break;
    }
}

// The next chapter of the tour, or the end: TO is read anew after every chapter.
void ZiroDarezaduza::endShotsChapter() {
    // VAVEZE_TO is an exclusive end clamped to 0..chapterCount, so a TO of 0 or one at or below
    // the next chapter ends the run.
    botChapter += 1;
    if (botChapter < std::clamp(testEnvInt("VAVEZE_TO", chapterCount), 0, chapterCount))
        setStep(ShotsChapterStart);
    else
        running = false;
}

// Halfway along the main path, past any ghost steps, looking at the next platform.
void ZiroDarezaduza::placeShotsMiddle() {
    const std::vector<std::int32_t>& route = level.route;
    if (route.empty()) return;
    const std::size_t last = route.size() - 1;
    // Starts at route.size()/2 and moves past ghost platforms, stopping at the last entry. For
    // example, a route of 9 starts at 4. A missing platform also ends the search there.
    std::size_t i = route.size() / 2;
    while (i < last) {
        const Platform* step = platformAt(level, route[i]);
        if (!step || !step->ghost) break;
        ++i;
    }
    const Platform* here = platformAt(level, route[i]);
    if (!here) return;
    PlayerState& hero = currentPlayer->state;
    hero.pos = here->pos;
    hero.vel = {};
    // With no next platform, the camera keeps its yaw.
    if (const Platform* next = i < last ? platformAt(level, route[i + 1]) : nullptr)
        currentCamera.yaw = std::atan2(next->pos.x - here->pos.x, next->pos.z - here->pos.z);
    currentCamera.focus = hero.pos + Vec3{0.0f, kFocusHeight, 0.0f};
}

// The region of gate shotZone: its puzzle room for a room region while rooms remain, else its
// entrance, standing 1.5 inside the platform's back edge and looking along it.
void ZiroDarezaduza::placeShotsZone() {
    const RegionGate& gate = level.gates[std::size_t(shotZone)];
    // Each room gate uses up one puzzle, taken in list order. Once the puzzles run out, the gate's
    // own platform is shown.
    int shown = gate.platform;
    if (roomGate(gate.kind) && shotPuzzle < int(level.puzzles.size())) {
        shown = level.puzzles[std::size_t(shotPuzzle)].room;
        shotPuzzle += 1;
    }
    const Platform* floor = platformAt(level, shown);
    if (!floor) return;
    const float a = floor->yaw;
    // The hero is placed d along the platform's yaw direction, 1.5 inside the back edge. For
    // example, halfDepth 4 gives d = -2.5, which puts the hero 2.5 behind the centre while the
    // camera looks along yaw.
    const float d = kBackEdgeInset - floor->halfDepth;
    PlayerState& hero = currentPlayer->state;
    hero.pos = floor->pos + Vec3{d * std::sin(a), 0.0f, d * std::cos(a)};
    hero.vel = {};
    currentCamera.yaw = a;
    currentCamera.focus = hero.pos + Vec3{0.0f, kFocusHeight, 0.0f};
}

// At the boss arena's entry. The last chapter's arena would first send guard waves that an
// idle hero never clears: they count as done, so the boss comes at once.
void ZiroDarezaduza::placeShotsBoss() {
    if (botChapter == kLastChapterIndex) guardWaves.guardsDone = true;
    PlayerState& hero = currentPlayer->state;
    // The hero starts 0.1 above the arena's entry point.
    hero.pos = level.finalArena.entry + Vec3{0.0f, kArenaLift, 0.0f};
    hero.vel = {};
    currentCamera.focus = hero.pos + Vec3{0.0f, kFocusHeight, 0.0f};
}
