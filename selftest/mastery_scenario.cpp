/*
 * Shows hero 5 with 1900 experience on the hero select screen, then on its mastery page, saving a
 * screenshot of each after a second.
 */
#include "app/zirodarezaduza.h"

namespace {

constexpr int kShownHero = 5;
constexpr int kShownExperience = 1900;
constexpr int kMasteryBackPosition = 2;

}  // namespace

// The hero select and mastery screens with a hero that has experience (kept in memory only).
void ZiroDarezaduza::testMasteryScreen() {
    switch (testStep) {
    case 0:
        currentSlot = -1;
        loadMastery();
        // Set after loadMastery, so it overwrites the loaded value; nothing here saves it.
        masteryXp[kShownHero] = kShownExperience;
        currentChapter = 0;
        currentHero = kShownHero;
        goToScreen(GameState::HeroSelect);
        menuSelection = kShownHero;
        startStep(1);
        break;
    case 1:
        if (!(stepClock > 1.0f)) break;
        saveScreenshot("heroes_screen");
        masteryPageHero = kShownHero;
        // Switches screens by hand with enterStateDirectly's resets, but leaves menuSelection on
        // position 2 rather than 0.
        gameState = GameState::Mastery;
        stateTime = 0.0f;
        eraseMode = false;
        eraseCandidate = -1;
        menuSelection = kMasteryBackPosition;
        startStep(2);
        break;
    case 2:
        if (!(stepClock > 1.0f)) break;
        saveScreenshot("mastery_screen");
        running = false;
        break;
    default: break;
    }
}
