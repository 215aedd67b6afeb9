/*
 * Builds the game object and starts it. The constructor loads settings, controls and every save
 * slot; initGame then checks graphics, loads the font and relic masks, and sets up either a test
 * run's off-screen target, log and optional mirror window or the real window and audio, ending on
 * the title screen. runGame drives frameStep until running turns false and returns the exit code.
 */
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/data_folder.h"
#include "app/ui_font.h"
#include "app/window_icon.h"
#include "app/window_placement.h"
#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "platform/display_check.h"
#include "platform/error_box.h"
#include "platform/platform.h"
#include "render/context_settings.h"
#include "render/gl_check.h"

namespace {

constexpr unsigned kTestWidth = 1280;
constexpr unsigned kTestHeight = 720;
constexpr unsigned kGameSeed = 12345;

}  // namespace

ZiroDarezaduza::ZiroDarezaduza(const std::string& scenarioName)
    : testName(scenarioName), testMode(!scenarioName.empty()), masteryXp(heroCount(), 0) {
    removeStaleTemporaries(dataDirectory());
    settings = loadSettings();
    setupControls();
    for (int slot = 0; slot < kSaveSlotCount; ++slot) saveSlots[slot] = loadSlot(slot);
    // A fixed seed, so each launch starts gameRng from the same state.
    gameRng.seed(kGameSeed);
}

ZiroDarezaduza::~ZiroDarezaduza() = default;

bool ZiroDarezaduza::createTestTexture() {
    // ZD_TEST_AA=0 starts at the fallback without antialiasing, for CI's scenario runs.
    if (getEnv("ZD_TEST_AA") != "0") {
        testTexture.emplace();
        // A 4x antialiased target is tried first; failing that, or when ZD_TEST_AA is 0, one
        // without antialiasing; if both fail the optional is left empty.
        if (testTexture->create(kTestWidth, kTestHeight, makeContextSettings(4))) return true;
    }
    testTexture.emplace();
    if (testTexture->create(kTestWidth, kTestHeight, makeContextSettings(0))) return true;
    testTexture.reset();
    return false;
}

// One line on standard error; outside test runs also a message box, which on Windows is the only
// place a player who started the game from the desktop can read it.
void ZiroDarezaduza::reportStartupFailure(const std::string& reason) const {
    std::cerr << "ZiroDarezaduza: " << reason << std::endl;
    if (!testMode) showErrorBox("ZiroDarezaduza", reason);
}

// Asked before any font, texture or window touches OpenGL: on a machine that cannot draw, the
// window library either crashes or retries a texture forever.
bool ZiroDarezaduza::graphicsUsable() const {
    std::string problem = findDisplayProblem();
    if (problem.empty()) problem = findOpenGlProblem();
    if (problem.empty()) return true;
    reportStartupFailure(problem);
    return false;
}

bool ZiroDarezaduza::initGame() {
    // Fails with a message at the first unmet need, in this order: graphics, font, test target,
    // test log.
    if (!graphicsUsable()) return false;
    if (!loadFirstUsableFont(uiFont, uiFontCandidates())) {
        reportStartupFailure("no usable font found");
        return false;
    }

    for (int slot = 0; slot < kSaveSlotCount; ++slot) relicMasks[slot] = loadRelicMask(slot);

    if (testMode) {
        // Test output goes to VAVEZE_OUT, or to the working folder when it is unset or empty.
        outDir = getEnv("VAVEZE_OUT");
        if (outDir.empty()) outDir = ".";
        makeFolders(outDir);
        if (!createTestTexture()) {
            reportStartupFailure("cannot create the off-screen render target");
            return false;
        }
        // Drawing goes to the off-screen texture; the mirror window only copies it in frameStep.
        renderTarget = &*testTexture;
        if (!openTestLog()) {
            reportStartupFailure("cannot open " + outDir + "/log.txt");
            return false;
        }
        // VAVEZE_SHOW=1 adds a window capped at 60 fps that shows the test frames.
        if (getEnv("VAVEZE_SHOW") == "1") {
            showWindow.emplace(sf::VideoMode(kTestWidth, kTestHeight, 32), "ZiroDarezaduza - test run",
                               sf::Style::Titlebar | sf::Style::Resize | sf::Style::Close);
            placeOnDesktop(*showWindow);
            showWindow->setFramerateLimit(60);
        }
    } else {
        createWindow();
        startAudio();
    }

    gameState = GameState::Title;
    stateTime = 0.0f;
    menuSelection = 0;
    eraseMode = false;
    eraseCandidate = -1;
    playMusic("title");
    frameClock.restart();
    return true;
}

void ZiroDarezaduza::createWindow() {
    const sf::ContextSettings context = makeContextSettings(4);
    // Any earlier window is destroyed before the new one is created.
    mainWindow.reset();
    mainWindow.emplace();
    const sf::Uint32 decorations = sf::Style::Titlebar | sf::Style::Resize | sf::Style::Close;
    if (settings.fullscreen) {
        mainWindow->create(sf::VideoMode::getDesktopMode(), "ZiroDarezaduza", sf::Style::Fullscreen, context);
    } else {
        mainWindow->create(sf::VideoMode(1280, 720, 32), "ZiroDarezaduza", decorations, context);
        placeOnDesktop(*mainWindow);
    }
    mainWindow->setVerticalSyncEnabled(true);
    mainWindow->setFramerateLimit(120);
    // With key repeat off, a held key yields one KeyPressed, so handleEvent's flags mark presses,
    // not holds.
    mainWindow->setKeyRepeatEnabled(false);
    const sf::Image icon = makeWindowIcon();
    mainWindow->setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
    renderTarget = &*mainWindow;
}

int runGame(const std::string& scenarioName) {
    ZiroDarezaduza game(scenarioName);
    if (!game.initGame()) return ExitStartupFailed;
    while (game.running) game.frameStep();
    // A failed test output changes only an ExitOk result; an earlier failure code is kept.
    if (game.testOutputFailed && game.exitCode == ExitOk) return ExitTestOutputFailed;
    return game.exitCode;
}
