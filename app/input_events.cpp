/*
 * Turns each window event into one-frame flags for the next update. handleEvent stops the game on
 * Closed, lets the rebinding screen take its events, and otherwise routes keys, text, clicks, pad
 * buttons and axes, and touches to the helpers here. These set fields of input and player2Input,
 * the code box or lobby text, the debug panel, the touch roles, or the mouse-look state that
 * input_held.cpp reads. frameStep clears input and player2Input before polling, so a flag set here
 * lasts one frame.
 */
#include <cmath>

#include "app/input_rules.h"
#include "app/zirodarezaduza.h"
#include "platform/platform.h"

namespace {

// The UI size handed to the rebinding screen along with each point converted by toUiSpace.
const sf::Vector2f kUiSize(960.0f, 540.0f);
// Hysteresis for pad menu steps: at 70 the axis steps and latches, at 45 nothing happens, and
// under 30 the latch opens again.
constexpr float kPadStepPush = 60.0f;
constexpr float kPadStepRelease = 30.0f;

using Key = sf::Keyboard::Key;

// Key presses, clicks, touches, pointer moves and wheel turns of the rebinding screen go
// to it and nowhere else; true when the event was one of those.
bool routeToControlsScreen(ZiroDarezaduza& game, const sf::Event& event) {
    controls::Controls& screen = game.controls;
    bool leave = false;
    switch (event.type) {
    case sf::Event::KeyPressed: leave = screen.onKeyPressed(event.key.code); break;
    case sf::Event::MouseButtonPressed:
        // Only the left button clicks; other buttons are still taken by this screen and do
        // nothing.
        if (event.mouseButton.button == sf::Mouse::Left)
            leave = screen.onClick(game.toUiSpace({event.mouseButton.x, event.mouseButton.y}), kUiSize);
        break;
    case sf::Event::TouchBegan:
        leave = screen.onClick(game.toUiSpace({event.touch.x, event.touch.y}), kUiSize);
        break;
    case sf::Event::MouseMoved:
        screen.onMouseMove(game.toUiSpace({event.mouseMove.x, event.mouseMove.y}), kUiSize);
        break;
    case sf::Event::MouseWheelScrolled:
        // A horizontal wheel turn is not the screen's, so it falls through to the normal handling.
        if (event.mouseWheelScroll.wheel != sf::Mouse::VerticalWheel) return false;
        screen.onWheel(event.mouseWheelScroll.delta);
        break;
    default: return false;
    }
    if (leave) game.goToScreen(GameState::Settings);
    return true;
}

void pauseOnFocusLoss(ZiroDarezaduza& game) {
    // Only Playing outside a match pauses; a match keeps running when the window loses focus.
    if (game.gameState != GameState::Playing || game.inMatch) return;
    game.gameState = GameState::Paused;
    game.stateTime = 0.0f;
    game.menuSelection = 0;
    game.eraseMode = false;
    game.eraseCandidate = -1;
}

// One Backspace press removes one character, whether its key event, its typed
// character or both arrive: the second half of a pair is dropped.
bool firstHalfOfBackspace(ZiroDarezaduza& game, BackspaceEcho thisHalf, BackspaceEcho otherHalf) {
    // Example: the key event comes first and sets backspaceEcho to Character, so the typed 8 that
    // follows only clears it; if one half never comes, the next press still counts, since the
    // other half is what is awaited.
    if (game.backspaceEcho == thisHalf) {
        game.backspaceEcho = BackspaceEcho::None;
        return false;
    }
    game.backspaceEcho = otherHalf;
    return true;
}

void textEntered(ZiroDarezaduza& game, std::uint32_t codePoint) {
    if (game.codeBoxOpen) {
        constexpr std::uint32_t kBackspace = 8;
        // Every non-backspace code point goes to the code box; a backspace only when it is the
        // first half of its press.
        if (codePoint != kBackspace ||
            firstHalfOfBackspace(game, BackspaceEcho::Character, BackspaceEcho::Key))
            game.typeCodeChar(codePoint);
    }
    // Lobby text gets its code points separately, while text entry is active on the multiplayer
    // menu.
    if (game.textEntryMode != 0 && game.gameState == GameState::MultiplayerMenu) game.typeLobbyChar(codePoint);
}

void lobbyEntryKey(ZiroDarezaduza& game, const sf::Event::KeyEvent& key) {
    switch (key.code) {
    case Key::Backspace: {
        // Mode 1 edits the player name, mode 2 the join code; any other mode has no text.
        std::string* text = game.textEntryMode == 1 ? &game.playerName
                             : game.textEntryMode == 2 ? &game.codeEntry
                                                       : nullptr;
        if (text && !text->empty()) text->pop_back();
        break;
    }
    case Key::V:
        if (key.control) game.pasteLobbyText();
        break;
    case Key::Enter: {
        // Whether to join is decided before commitPlayerName runs, from the mode and code as they
        // were at the key press.
        const bool join = game.textEntryMode == 2 && !game.codeEntry.empty();
        game.commitPlayerName();
        if (join) game.joinByCode();
        break;
    }
    case Key::Escape:
    case Key::Tab: game.commitPlayerName(); break;
    default: break;
    }
}

void codeBoxKey(ZiroDarezaduza& game, int key) {
    switch (key) {
    case Key::Escape: game.codeBoxOpen = false; break;
    case Key::Enter: game.checkDebugCode(); break;
    case Key::Backspace:
        if (firstHalfOfBackspace(game, BackspaceEcho::Key, BackspaceEcho::Character) && !game.codeText.empty())
            game.codeText.pop_back();
        break;
    default: break;
    }
}

void boundActionKey(ZiroDarezaduza& game, int key) {
    // In two-player mode, keys reserved for player two never trigger player one's bound actions.
    if (game.twoPlayerMode && reservedForPlayerTwo(key)) return;
    const controls::Controls& bindings = game.controls;
    InputState& input = game.input;
    input.jumpPressed |= bindings.actionHasKey(controls::Jump, key);
    input.attackPressed |= bindings.actionHasKey(controls::Spin, key);
    input.abilityPressed |= bindings.actionHasKey(controls::Ability, key);
    input.formPressed |= bindings.actionHasKey(controls::Transform, key);
    input.breathPressed |= bindings.actionHasKey(controls::GoldenBreath, key);
    input.domainPressed |= bindings.actionHasKey(controls::GoldenRain, key);
    input.pausePressed |= bindings.actionHasKey(controls::Pause, key);
}

void fixedKey(ZiroDarezaduza& game, int key) {
    InputState& input = game.input;
    InputState& second = game.player2Input;
    // Fixed keys work whatever the bindings are, and keyPressed also passes each key through
    // boundActionKey, so one key can set both a bound action and a menu flag.
    switch (key) {
    case Key::A:
    case Key::Left: input.menuLeft = true; break;
    case Key::D:
    case Key::Right: input.menuRight = true; break;
    case Key::W:
    case Key::Up: input.menuUp = true; break;
    case Key::S:
    case Key::Down: input.menuDown = true; break;
    case Key::Escape:
    // Back and pause share these keys, so one press both leaves a menu and pauses play.
    case Key::Backspace:
        input.menuBack = true;
        input.pausePressed = true;
        break;
    case Key::Space: input.menuConfirm = true; break;
    case Key::Enter:
        input.menuConfirm = true;
        second.abilityPressed = true;
        break;
    case Key::RControl:
    case Key::Numpad0: second.jumpPressed = true; break;
    case Key::RShift:
        // Right Shift attacks for player two only in two-player mode, unlike Numpad1.
        if (game.twoPlayerMode) second.attackPressed = true;
        break;
    case Key::Numpad1: second.attackPressed = true; break;
    case Key::Numpad2: second.abilityPressed = true; break;
    case Key::Numpad3: second.formPressed = true; break;
    case Key::F11:
        // The new fullscreen choice is saved at once; the window is rebuilt later, when
        // windowRebuildPending is handled.
        game.settings.fullscreen = !game.settings.fullscreen;
        game.settings.saveSettings();
        game.windowRebuildPending = true;
        break;
    default: break;
    }
}

void keyPressed(ZiroDarezaduza& game, const sf::Event::KeyEvent& event) {
    // Precedence: lobby text entry, then the code box, then the debug panel toggle and its digit
    // cheats, and only then game keys.
    if (game.textEntryMode != 0 && game.gameState == GameState::MultiplayerMenu) {
        lobbyEntryKey(game, event);
        return;
    }
    const int key = event.code;
    if (game.codeBoxOpen) {
        codeBoxKey(game, key);
        return;
    }
    const bool playing = game.gameState == GameState::Playing;
    if (game.settings.debugMode && playing && (key == Key::F1 || key == Key::Tilde)) {
        game.debugPanelOpen = !game.debugPanelOpen;
        return;
    }
    if (game.debugPanelOpen && playing && key >= Key::Num0 && key <= Key::Num9) {
        // Num1 to Num9 are consecutive, so key - Num0 gives cheats 1 to 9; Num0 is cheat 10,
        // matching the panel's last row.
        game.applyCheat(key == Key::Num0 ? 10 : key - Key::Num0);
        return;
    }
    if (key == Key::Unknown) return;
    boundActionKey(game, key);
    fixedKey(game, key);
}

void mouseButtonPressed(ZiroDarezaduza& game, const sf::Event::MouseButtonEvent& event) {
    // The pointer is kept in UI space, but the mouse-look anchor below stays in window pixels, the
    // units sf::Mouse::setPosition uses later.
    game.input.pointer = game.toUiSpace({event.x, event.y});
    if (event.button == sf::Mouse::Left) {
        game.input.clicked = true;
        game.input.attackPressed = true;
    } else if (event.button == sf::Mouse::Right && game.gameState == GameState::Playing) {
        // Mouse look starts only in Playing and hides the cursor until the right button is
        // released.
        game.mouseLook = true;
        game.mouseLookAnchor = {event.x, event.y};
        showCursor(game.mainWindow, false);
    }
}

void setPadButton(InputState& input, int number) {
    // Pad buttons 4 and 5 both transform, and 1 and 3 both use the ability; 8 sets no press flag
    // here.
    switch (number) {
    case 0: input.jumpPressed = true; break;
    case 1:
    case 3: input.abilityPressed = true; break;
    case 2: input.attackPressed = true; break;
    case 7: input.pausePressed = true; break;
    case 4:
    case 5: input.formPressed = true; break;
    case 6: input.breathPressed = true; break;
    case 9: input.domainPressed = true; break;
    default: break;
    }
}

void padButtonPressed(ZiroDarezaduza& game, const sf::Event::JoystickButtonEvent& event) {
    const int number = padButtonNumber(event.button);
    // Menu confirm and back come from any pad; action flags come only from the pad padOfPlayer
    // assigns to each player, and both players get them if that pad is theirs.
    if (number == 0) game.input.menuConfirm = true;
    if (number == 1) game.input.menuBack = true;
    const int pad = int(event.joystickId);
    const bool secondPad = game.padConnected[1];
    if (pad == padOfPlayer(0, game.twoPlayerMode, secondPad)) setPadButton(game.input, number);
    if (pad == padOfPlayer(1, game.twoPlayerMode, secondPad)) setPadButton(game.player2Input, number);
}

// A stick or D-pad push past 60 gives one menu step; that axis gives no other until it
// has come back under 30. Each pad and axis keeps its own latch.
void padMoved(ZiroDarezaduza& game, const sf::Event::JoystickMoveEvent& event) {
    // Ids from sf::Joystick::Count up are ignored before padMoveLatch is indexed.
    if (event.joystickId >= sf::Joystick::Count) return;
    float value = event.position;
    int axis = 0;
    switch (event.axis) {
    case sf::Joystick::X: axis = 0; break;
    case sf::Joystick::Y: axis = 1; break;
    case sf::Joystick::PovX: axis = 2; break;
    case sf::Joystick::PovY:
        axis = 3;
        // After this scaling, PovY follows the Y rule below: a non-negative value steps down.
        value *= -padHatUpSign();
        break;
    default: return;
    }
    const bool vertical = axis == 1 || axis == 3;
    bool& latch = game.padMoveLatch[event.joystickId][axis];
    if (std::abs(value) > kPadStepPush && !latch) {
        latch = true;
        InputState& input = game.input;
        if (vertical)
            (value >= 0.0f ? input.menuDown : input.menuUp) = true;
        else
            (value >= 0.0f ? input.menuRight : input.menuLeft) = true;
    } else if (std::abs(value) < kPadStepRelease) {
        latch = false;
    }
}

void touchMoved(ZiroDarezaduza& game, int finger, sf::Vector2f point) {
    game.touchFingers[finger] = point;
    // The stick finger moves the virtual stick point; the camera finger turns player one's yaw by
    // 0.01 per UI unit dragged, so 50 units to the right turns it by -0.5.
    if (finger == game.stickFinger) game.stickPoint = point;
    if (finger == game.cameraFinger) {
        game.players[0].camera.yaw -= (point.x - game.cameraFingerPoint.x) * 0.01f;
        game.cameraFingerPoint = point;
    }
}

void touchEnded(ZiroDarezaduza& game, int finger) {
    game.touchFingers.erase(finger);
    if (game.stickFinger == finger) game.stickFinger = -1;
    if (game.cameraFinger == finger) game.cameraFinger = -1;
}

}  // namespace

void ZiroDarezaduza::handleEvent(const sf::Event& event) {
    // Closed is checked before the rebinding screen, so the window can always be closed.
    if (event.type == sf::Event::Closed) {
        running = false;
        return;
    }
    if (gameState == GameState::ControlsScreen && routeToControlsScreen(*this, event)) return;

    switch (event.type) {
    case sf::Event::LostFocus: pauseOnFocusLoss(*this); break;
    case sf::Event::TextEntered: textEntered(*this, event.text.unicode); break;
    case sf::Event::KeyPressed: keyPressed(*this, event.key); break;
    case sf::Event::MouseButtonPressed: mouseButtonPressed(*this, event.mouseButton); break;
    case sf::Event::MouseButtonReleased:
        if (event.mouseButton.button == sf::Mouse::Right && mouseLook) {
            mouseLook = false;
            showCursor(mainWindow, true);
        }
        break;
    case sf::Event::MouseMoved:
        input.pointer = toUiSpace({event.mouseMove.x, event.mouseMove.y});
        input.pointerMoved = true;
        break;
    case sf::Event::JoystickButtonPressed: padButtonPressed(*this, event.joystickButton); break;
    case sf::Event::JoystickMoved: padMoved(*this, event.joystickMove); break;
    case sf::Event::TouchBegan: touchBegan(event.touch.finger, toUiSpace({event.touch.x, event.touch.y})); break;
    case sf::Event::TouchMoved:
        touchMoved(*this, int(event.touch.finger), toUiSpace({event.touch.x, event.touch.y}));
        break;
    case sf::Event::TouchEnded: touchEnded(*this, int(event.touch.finger)); break;
    default: break;
    }
}
