#include <string>

#include "app/debug_mode.h"
#include "app/zirodarezaduza.h"
#include "selftest/log_format.h"

namespace {

// Five capital letters: never the twelve-character debug code.
const std::string kWrongCode = "WRONG";
const sf::Vector2f kCodeBoxCorner{940.0f, 20.0f};
const Vec3 kHitFromTheSide{1.0f, 0.0f, 0.0f};
constexpr float kJumpHeld = 1.0f;

enum DebugStep : std::uint32_t {
    DebugTitle = 0,
    DebugClickCorner,
    DebugCodeBox,
    DebugChapter,
    DebugCheats,
    DebugFlight,
    DebugBossShot,
    DebugClosing,
};

}  // namespace

// The title's hidden code box with a wrong code and the debug code, then the debug panel's
// cheats in chapter 2.
void ZiroDarezaduza::testDebug() {
    switch (testStep) {
    case DebugTitle:
        settings.debugMode = false;
        currentSlot = -1;
        enterStateDirectly(GameState::Title);
        playMusic("title");
        startStep(DebugClickCorner);
        break;
    case DebugClickCorner:
        if (!(stepClock >= 0.5f)) break;
        scriptedInput.clickPos = kCodeBoxCorner;
        scriptedInput.clickRequest = true;
        startStep(DebugCodeBox);
        break;
    case DebugCodeBox:
        if (!(stepClock >= 0.3f)) break;
        runCodeBoxChecks();
        startStep(DebugChapter);
        break;
    case DebugChapter:
        if (!(stepClock >= 0.5f)) break;
        saveScreenshot("debug_title");
        startLevel(1, 0);
        debugPanelOpen = true;
        startStep(DebugCheats);
        break;
    case DebugCheats:
        if (!(stepClock >= 4.5f)) break;
        runCheatChecks();
        startStep(DebugFlight);
        break;
    case DebugFlight:
        if (!(stepClock >= 1.2f)) break;
        runFlightAndGuardianChecks();
        startStep(DebugBossShot);
        break;
    case DebugBossShot:
        if (!(stepClock >= 3.0f)) break;
        saveScreenshot("debug_boss");
        applyCheat(4);
        startStep(DebugClosing);
        break;
    case DebugClosing:
        if (!(stepClock >= 3.0f)) break;
        runDebugClosingChecks();
        running = false;
        break;
    default: break;
    }
}

void ZiroDarezaduza::typeCodeText(const std::string& text) {
    for (const char c : text) typeCodeChar(std::uint32_t(static_cast<unsigned char>(c)));
}

// A wrong code leaves debug mode off; the debug code switches it on and into the settings file.
void ZiroDarezaduza::runCodeBoxChecks() {
    logLine(std::string("code box ") + (codeBoxOpen ? "opened" : "NOT opened"));
    typeCodeText(kWrongCode);
    checkDebugCode();
    logLine(std::string("wrong code: debug ") + (settings.debugMode ? "ON (bad)" : "still off"));

    codeBoxOpen = true;
    codeText.clear();
    playSound(SoundId::Click, 0.8f);
    typeCodeText(debugCode());
    saveScreenshot("debug_code");
    checkDebugCode();
    const Settings saved = loadSettings();
    logLine(std::string("right code: debug ") + (settings.debugMode ? "on" : "OFF (bad)") + ", saved setting " +
            (saved.debugMode ? "on" : "off"));
}

// Invincible, the information line and +50 sparks; a hit that takes no heart; then flying up.
void ZiroDarezaduza::runCheatChecks() {
    saveScreenshot("debug_panel");
    applyCheat(1);
    applyCheat(9);
    applyCheat(3);
    PlayerState& hero = currentPlayer->state;
    const int heartsBefore = hero.hearts;
    hurtPlayer(hero.pos + kHitFromTheSide);
    logLine("invincible: hearts " + logNumber(heartsBefore) + " -> " + logNumber(hero.hearts) + ", sparks " +
            logNumber(sparks));
    applyCheat(2);
    scriptedInput.jumpHoldTime = kJumpHeld;
}

// How high the flight rose, then the trip to the current region's guardian arena.
void ZiroDarezaduza::runFlightAndGuardianChecks() {
    logLine("fly: rose to " + logFixed(currentPlayer->state.pos.y) + " above the start");
    applyCheat(2);
    applyCheat(4);
    if (currentRegion < 0 || currentRegion >= int(level.arenas.size())) {
        logLine("to the act's boss: act " + logNumber(currentRegion + 1) + ", no arena");
        return;
    }
    const Vec3 entry = level.arenas[std::size_t(currentRegion)].entry;
    logLine("to the act's boss: act " + logNumber(currentRegion + 1) + ", " +
            logFixed(lengthXZ(currentPlayer->state.pos - entry)) + " from its arena entry");
}

// The beaten guardian, the next region, shards and game speed, and the refusal in a save.
void ZiroDarezaduza::runDebugClosingChecks() {
    const bool beaten = !level.arenas.empty() && level.arenas.front().warpOpen;
    logLine(std::string("beat the boss: arena ") + (beaten ? "beaten" : "NOT beaten"));
    applyCheat(5);
    logLine("skip act: now in act " + logNumber(currentRegion + 1));
    applyCheat(6);
    applyCheat(10);
    applyCheat(8);
    logLine("shards " + logNumber(countLostPages(unsavedShards)) + ", speed x" + logFixed(gameSpeed));
    applyCheat(8);
    applyCheat(8);
    saveScreenshot("debug_info");
    currentSlot = 0;
    applyCheat(3);
    logLine("in a save: " + debugToast);
    currentSlot = -1;
}
