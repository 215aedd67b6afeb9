#include <algorithm>

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Event.hpp>

#include "app/zirodarezaduza.h"

namespace {

constexpr float kTestFrameTime = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.05f;

void countDown(float& timer, float dt) { timer = std::max(timer - dt, 0.0f); }

}  // namespace

float ZiroDarezaduza::frameTime() {
    if (testMode) {
        paceTestFrame();
        return kTestFrameTime;
    }
    return wallFrameStep(frameClock.restart().asSeconds(), kLongestFrame);
}

// A test run keeps its fixed step, but while its lobby has sockets open it runs no faster than
// real time, so that two processes' match clocks stay comparable.
void ZiroDarezaduza::paceTestFrame() {
    if (lobby.role == mp::Role::None || lobby.offline) {
        testFramePacer.reset();
        return;
    }
    const double wait = testFramePacer.waitBefore(double(pacingClock.getElapsedTime().asMicroseconds()) * 1e-6);
    if (wait > 0.0) sf::sleep(sf::microseconds(sf::Int64(wait * 1e6)));
}

void ZiroDarezaduza::frameStep() {
    const float dt = frameTime();
    input = InputState{};
    player2Input = InputState{};

    if (testMode)
        feedTestInput(dt);
    else
        pollInput();
    if (!running) return;

    updateFrame(dt);
    drawFrame();

    if (!testMode) {
        if (mainWindow) mainWindow->display();
        return;
    }
    finishTestFrame();
    if (showWindow) {
        sf::Event event;
        while (showWindow->pollEvent(event)) {
            if (event.type == sf::Event::Closed) {
                running = false;
                runTestStep(dt);
                return;
            }
        }
        showWindow->clear(sf::Color::Black);
        showWindow->draw(sf::Sprite(testTexture->getTexture()));
        showWindow->display();
    }
    runTestStep(dt);
}

// Unlike a window, the off-screen target is never swapped, so nothing else waits for its
// frames: a software GL driver would queue frame after frame, each held in memory, while the
// game runs ahead.
void ZiroDarezaduza::finishTestFrame() {
    if (!testTexture) return;
    testTexture->display();
    if (testTexture->setActive(true)) testFrameFence.endFrame();
}

void ZiroDarezaduza::updateFrame(float dt) {
    const float wallTime = fpsClock.restart().asSeconds();
    fps = 0.95f * fps + 0.05f / std::max(wallTime, 0.001f);

    countDown(codeMessageTimer, dt);
    countDown(debugToastTimer, dt);

    if (gameState == GameState::Playing && settings.debugMode && currentSlot == -1 && !inMatch) dt *= gameSpeed;

    animClock += dt;
    painter.clock = animClock;
    stateTime += dt;

    updateMultiplayer(dt);

    switch (gameState) {
    case GameState::Dialogue: updateDialogue(dt); break;
    case GameState::Playing: updatePlaying(dt); break;
    case GameState::SpecialStage: updateSpecialStage(dt); break;
    case GameState::Cutscene: updateCutscene(dt); break;
    default: updateMenus(); break;
    }
}
