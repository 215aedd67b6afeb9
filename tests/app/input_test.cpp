/*
 * Tests how ZiroDarezaduza turns window events and held device samples into two InputState
 * records, one for each player. handleEvent covers one-shot presses, focus, the mouse, touches and
 * the text boxes, while applyHeldDevices turns a DeviceSample of held keys, pads and the mouse
 * into movement, camera and held flags. The tests clear both records between steps because neither
 * call resets them. Much of what is tested is which player gets a key or pad, which depends on
 * twoPlayerMode and on which pads are connected.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/zirodarezaduza.h"
#include "platform/platform.h"
#include "tests/support/synthetic_events.h"
#include "tests/support/temp_data_folder.h"

namespace {

using Key = sf::Keyboard::Key;
using namespace synthetic;

// The window library's number of the game's pad button.
unsigned rawButton(int number) {
    // Searches every raw button for the one that padButtonNumber maps to the wanted game number;
    // ButtonCount, one past the last raw button, comes back when none does.
    for (unsigned raw = 0; raw < sf::Joystick::ButtonCount; ++raw)
        if (padButtonNumber(raw) == number) return raw;
    return sf::Joystick::ButtonCount;
}

class InputTest : public ::testing::Test {
protected:
    void send(const sf::Event& event) { game.handleEvent(event); }
    // Neither handleEvent nor applyHeldDevices resets the records, so each step clears them first
    // to see only its own effect.
    void clearInput() {
        game.input = InputState{};
        game.player2Input = InputState{};
    }
    DeviceSample focusedWith(std::initializer_list<Key> keys) {
        DeviceSample devices;
        devices.focused = true;
        for (const Key key : keys) devices.press(key);
        return devices;
    }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
};

TEST_F(InputTest, OpposedKeysCancel) {
    struct Case {
        std::initializer_list<Key> keys;
        float moveX, moveForward;
    };
    const Case cases[] = {
        {{Key::W, Key::S}, 0.0f, 0.0f},
        {{Key::A, Key::D}, 0.0f, 0.0f},
        {{Key::W}, 0.0f, 1.0f},
        {{Key::Down}, 0.0f, -1.0f},
        {{Key::D, Key::W}, std::sqrt(0.5f), std::sqrt(0.5f)},
        {{Key::A, Key::D, Key::S}, 0.0f, -1.0f},
    };
    for (const Case& c : cases) {
        clearInput();
        game.applyHeldDevices(focusedWith(c.keys));
        EXPECT_FLOAT_EQ(game.input.moveX, c.moveX);
        EXPECT_FLOAT_EQ(game.input.moveForward, c.moveForward);
    }
}

TEST_F(InputTest, HeldFlagsAndCameraKeys) {
    game.applyHeldDevices(focusedWith({Key::Space, Key::LShift, Key::V, Key::Q}));
    EXPECT_TRUE(game.input.jumpHeld);
    EXPECT_TRUE(game.input.abilityHeld);
    EXPECT_TRUE(game.input.flightHeld);
    // Q alone turns the camera to -1; with E as well the two cancel.
    EXPECT_EQ(game.input.cameraTurn, -1.0f);

    clearInput();
    game.applyHeldDevices(focusedWith({Key::Q, Key::E}));
    EXPECT_EQ(game.input.cameraTurn, 0.0f);
}

TEST_F(InputTest, WithoutFocusNothingIsHeld) {
    DeviceSample devices = focusedWith({Key::W, Key::Space});
    devices.focused = false;
    devices.pads[0].connected = true;
    devices.pads[0].x = 100.0f;
    game.applyHeldDevices(devices);
    // An unfocused window leaves both the keys and a fully pushed stick unread.
    EXPECT_EQ(game.input, InputState{});
}

TEST_F(InputTest, DiagonalStickIsNormalised) {
    DeviceSample devices = focusedWith({Key::S});
    devices.pads[0].connected = true;
    devices.pads[0].x = 80.0f;
    // The pad's y axis is negative when pushed up, so this beats the held S key and comes out as
    // forward.
    devices.pads[0].y = -80.0f;  // pushed up and right
    game.applyHeldDevices(devices);
    EXPECT_NEAR(std::hypot(game.input.moveX, game.input.moveForward), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(game.input.moveX, game.input.moveForward);
    EXPECT_GT(game.input.moveForward, 0.0f);

    // Inside the dead zone the keys stand; a small push is kept as it is.
    clearInput();
    devices.pads[0].x = 15.0f;
    devices.pads[0].y = 15.0f;
    game.applyHeldDevices(devices);
    // A 15, 15 push stays inside the dead zone, so the keys stand and S gives -1.
    EXPECT_EQ(game.input.moveForward, -1.0f);
    EXPECT_EQ(game.input.moveX, 0.0f);

    clearInput();
    devices.pads[0].x = 30.0f;
    devices.pads[0].y = 0.0f;
    devices.pads[0].u = 20.0f;
    game.applyHeldDevices(devices);
    // Outside the dead zone the stick replaces the keys entirely: 30 on x reads as 0.3 and forward
    // is 0 although S is still held.
    EXPECT_FLOAT_EQ(game.input.moveX, 0.3f);
    EXPECT_EQ(game.input.moveForward, 0.0f);
    EXPECT_EQ(game.input.cameraTurn, 0.0f);  // the camera stick's dead zone is 0.25

    clearInput();
    devices.pads[0].u = -50.0f;
    devices.pads[0].buttons[0] = devices.pads[0].buttons[3] = devices.pads[0].buttons[8] = true;
    game.applyHeldDevices(devices);
    // Past its dead zone the camera stick is passed on as it reads: -50 gives -0.5.
    EXPECT_FLOAT_EQ(game.input.cameraTurn, -0.5f);
    EXPECT_TRUE(game.input.jumpHeld && game.input.abilityHeld && game.input.flightHeld);
}

TEST_F(InputTest, EscapeAndBackspaceGoBackAndPause) {
    for (const Key key : {Key::Escape, Key::Backspace}) {
        clearInput();
        send(keyPressed(key));
        EXPECT_TRUE(game.input.menuBack);
        // Escape and Backspace each set both menuBack and pausePressed.
        EXPECT_TRUE(game.input.pausePressed);
    }
}

TEST_F(InputTest, EnterConfirmsAndGivesPlayerTwoItsAbility) {
    for (const bool twoPlayers : {false, true}) {
        clearInput();
        game.twoPlayerMode = twoPlayers;
        send(keyPressed(Key::Enter));
        EXPECT_TRUE(game.input.menuConfirm);
        // Enter gives player 2 its ability in one-player mode as well, and never player 1.
        EXPECT_TRUE(game.player2Input.abilityPressed);
        EXPECT_FALSE(game.input.abilityPressed);
    }
}

TEST_F(InputTest, BoundKeysSetEveryActionTheyBelongTo) {
    // The extra binding adds Space to Pause, so one Space press sets jump, pause and confirm
    // together.
    game.controls.applyBindings("Pause=P|Space|\n");  // a hand-written file may share Space with Jump
    send(keyPressed(Key::Space));
    EXPECT_TRUE(game.input.jumpPressed);
    EXPECT_TRUE(game.input.pausePressed);
    EXPECT_TRUE(game.input.menuConfirm);

    clearInput();
    send(keyPressed(Key::G));
    // G, T and F are the default keys for breath, domain and form.
    EXPECT_TRUE(game.input.breathPressed);
    send(keyPressed(Key::T));
    EXPECT_TRUE(game.input.domainPressed);
    send(keyPressed(Key::F));
    EXPECT_TRUE(game.input.formPressed);
}

TEST_F(InputTest, ReservedKeysBelongToPlayerTwoInTwoPlayerMode) {
    game.controls.assignKey(controls::Jump, 1, Key::Numpad0);
    send(keyPressed(Key::Numpad0));
    // With one player a key reserved for player 2 acts for both; in two-player mode only player 2
    // gets it.
    EXPECT_TRUE(game.input.jumpPressed);
    EXPECT_TRUE(game.player2Input.jumpPressed);

    clearInput();
    game.twoPlayerMode = true;
    send(keyPressed(Key::Numpad0));
    EXPECT_FALSE(game.input.jumpPressed);
    EXPECT_TRUE(game.player2Input.jumpPressed);

    // Held: Up runs player 2 forward, not player 1, although Up is bound to Forward.
    clearInput();
    // Player 1 runs forward from W while player 2 takes Up for forward, Numpad6 for camera turn
    // and Enter for ability.
    game.applyHeldDevices(focusedWith({Key::Up, Key::W, Key::Numpad6, Key::Enter}));
    EXPECT_EQ(game.input.moveForward, 1.0f);
    EXPECT_EQ(game.player2Input.moveForward, 1.0f);
    EXPECT_EQ(game.player2Input.cameraTurn, 1.0f);
    EXPECT_TRUE(game.player2Input.abilityHeld);
    clearInput();
    game.applyHeldDevices(focusedWith({Key::Up}));
    EXPECT_EQ(game.input.moveForward, 0.0f);

    // RShift attacks for player 2 only with two players.
    clearInput();
    send(keyPressed(Key::RShift));
    EXPECT_TRUE(game.player2Input.attackPressed);
    game.twoPlayerMode = false;
    clearInput();
    send(keyPressed(Key::RShift));
    EXPECT_FALSE(game.player2Input.attackPressed);
}

TEST_F(InputTest, HeldStickStepsOnceDespiteJitterOnAnotherAxis) {
    int steps = 0;
    // Each feed clears the records, sends one axis event and adds up every menu step it caused.
    auto feed = [&](unsigned pad, sf::Joystick::Axis axis, float value) {
        clearInput();
        send(padMoved(pad, axis, value));
        steps += game.input.menuRight + game.input.menuLeft + game.input.menuUp + game.input.menuDown;
    };
    // Pushing x to 70 steps right once and latches the axis.
    feed(0, sf::Joystick::X, 70.0f);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(game.input.menuRight);
    for (const float jitter : {5.0f, -3.0f, 8.0f, 0.0f}) {
        // Y jitter and repeated x readings above 60 never add another step.
        feed(0, sf::Joystick::Y, jitter);
        feed(0, sf::Joystick::X, 72.0f);
    }
    feed(1, sf::Joystick::X, 0.0f);  // another pad's centre frees nothing here
    feed(0, sf::Joystick::X, 69.0f);
    EXPECT_EQ(steps, 1);

    feed(0, sf::Joystick::X, 40.0f);  // between 30 and 60: still latched
    feed(0, sf::Joystick::X, 70.0f);
    EXPECT_EQ(steps, 1);
    // Dropping to 20 frees the latch, so the push to -65 steps left.
    feed(0, sf::Joystick::X, 20.0f);
    feed(0, sf::Joystick::X, -65.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(game.input.menuLeft);

    feed(0, sf::Joystick::Z, 100.0f);  // triggers step nothing
    EXPECT_EQ(steps, 2);
}

TEST_F(InputTest, DpadUpIsUp) {
    // padHatUpSign gives the sign the d-pad's vertical axis has for up on this platform, so up and
    // down are tested without fixing it here.
    const float up = 100.0f * padHatUpSign();
    send(padMoved(0, sf::Joystick::PovY, up));
    EXPECT_TRUE(game.input.menuUp);
    EXPECT_FALSE(game.input.menuDown);
    // The centre reading frees the latch before the opposite push.
    send(padMoved(0, sf::Joystick::PovY, 0.0f));
    clearInput();
    send(padMoved(0, sf::Joystick::PovY, -up));
    EXPECT_TRUE(game.input.menuDown);
    clearInput();
    send(padMoved(0, sf::Joystick::Y, -100.0f));  // the stick pushed up
    EXPECT_TRUE(game.input.menuUp);
    clearInput();
    send(padMoved(0, sf::Joystick::PovX, -100.0f));
    EXPECT_TRUE(game.input.menuLeft);
}

TEST_F(InputTest, PadButtonsByThePadRule) {
    // One player: pad 0 is player 1's; button 0 also confirms, button 1 goes back.
    send(padButton(0, rawButton(0)));
    EXPECT_TRUE(game.input.menuConfirm);
    EXPECT_TRUE(game.input.jumpPressed);
    send(padButton(0, rawButton(9)));
    EXPECT_TRUE(game.input.domainPressed);
    // Pad 1 still goes back in menus but gives no action to either player.
    send(padButton(1, rawButton(1)));
    EXPECT_TRUE(game.input.menuBack);
    EXPECT_FALSE(game.input.abilityPressed);  // pad 1 belongs to nobody

    // Two players and only pad 0: it drives player 2, player 1 has no pad.
    clearInput();
    game.twoPlayerMode = true;
    // In two-player mode with only pad 0, that pad drives player 2.
    send(padButton(0, rawButton(2)));
    EXPECT_TRUE(game.player2Input.attackPressed);
    EXPECT_FALSE(game.input.attackPressed);

    // Two players and two pads.
    clearInput();
    // With a second pad connected, pad 0 goes back to player 1 and pad 1 drives player 2.
    game.padConnected[1] = true;
    send(padButton(0, rawButton(7)));
    send(padButton(1, rawButton(6)));
    EXPECT_TRUE(game.input.pausePressed);
    EXPECT_TRUE(game.player2Input.breathPressed);
    EXPECT_FALSE(game.player2Input.pausePressed);

    DeviceSample devices;
    devices.focused = true;
    devices.pads[0].connected = devices.pads[1].connected = true;
    devices.pads[0].x = 100.0f;
    devices.pads[1].y = 100.0f;
    clearInput();
    game.applyHeldDevices(devices);
    EXPECT_EQ(game.input.moveX, 1.0f);
    // A y of 100 on pad 1 is a full pull back, so player 2's forward is -1.
    EXPECT_EQ(game.player2Input.moveForward, -1.0f);

    // twoPlayerMode is still on, so losing pad 1 hands pad 0 over to player 2.
    devices.pads[1].connected = false;
    clearInput();
    game.applyHeldDevices(devices);
    EXPECT_EQ(game.input.moveX, 0.0f);
    EXPECT_EQ(game.player2Input.moveX, 1.0f);
}

TEST_F(InputTest, FocusLossPausesAChapterButNotAMatch) {
    game.gameState = GameState::Playing;
    game.stateTime = 5.0f;
    game.menuSelection = 2;
    game.currentMusic = "verse3";
    send(plain(sf::Event::LostFocus));
    // Losing focus while playing a chapter pauses it and resets stateTime and menuSelection to
    // zero, while the music keeps playing.
    EXPECT_EQ(game.gameState, GameState::Paused);
    EXPECT_EQ(game.stateTime, 0.0f);
    EXPECT_EQ(game.menuSelection, 0);
    EXPECT_EQ(game.currentMusic, "verse3");

    game.gameState = GameState::Playing;
    game.inMatch = true;
    send(plain(sf::Event::LostFocus));
    // A match keeps running, and the title screen is left as it is.
    EXPECT_EQ(game.gameState, GameState::Playing);

    game.gameState = GameState::Title;
    send(plain(sf::Event::LostFocus));
    EXPECT_EQ(game.gameState, GameState::Title);
}

TEST_F(InputTest, ClosingTheWindowStopsTheRun) {
    send(plain(sf::Event::Closed));
    EXPECT_FALSE(game.running);
}

TEST_F(InputTest, MouseClicksAndMouseLook) {
    send(mouseButton(sf::Event::MouseButtonPressed, sf::Mouse::Left, 300, 200));
    EXPECT_TRUE(game.input.clicked);
    // A left click is also an attack.
    EXPECT_TRUE(game.input.attackPressed);
    EXPECT_EQ(game.input.pointer, sf::Vector2f(300.0f, 200.0f));
    send(mouseMoved(310, 220));
    EXPECT_TRUE(game.input.pointerMoved);
    EXPECT_EQ(game.input.pointer, sf::Vector2f(310.0f, 220.0f));

    send(mouseButton(sf::Event::MouseButtonPressed, sf::Mouse::Right, 400, 300));
    // A right press only starts mouse look in the Playing state.
    EXPECT_FALSE(game.mouseLook);  // only while playing

    game.gameState = GameState::Playing;
    send(mouseButton(sf::Event::MouseButtonPressed, sf::Mouse::Right, 400, 300));
    EXPECT_TRUE(game.mouseLook);
    DeviceSample devices;
    devices.focused = true;
    devices.mouse = {450, 400};
    game.applyHeldDevices(devices);
    // Moving 50 pixels right from the press point turns the yaw by 50 × 0.006 = -0.3 and sets the
    // camera hold timer to 2 seconds.
    EXPECT_FLOAT_EQ(game.players[0].camera.yaw, -50.0f * 0.006f);
    EXPECT_FLOAT_EQ(game.players[0].camera.pitch, 0.4f);
    EXPECT_EQ(game.cameraHoldTimer, 2.0f);
    devices.mouse = {400, 900};
    game.applyHeldDevices(devices);
    // The later 500-pixel downward move brings pitch only to 0.8.
    EXPECT_FLOAT_EQ(game.players[0].camera.pitch, 0.8f);

    game.cameraHoldTimer = 0.0f;
    devices.mouse = {400, 300};
    game.applyHeldDevices(devices);
    EXPECT_EQ(game.cameraHoldTimer, 0.0f);  // no move, no hold

    game.gameState = GameState::Paused;
    game.applyHeldDevices(devices);
    // Any state other than Playing drops mouse look on the next sample.
    EXPECT_FALSE(game.mouseLook);

    game.gameState = GameState::Playing;
    send(mouseButton(sf::Event::MouseButtonPressed, sf::Mouse::Right, 400, 300));
    send(mouseButton(sf::Event::MouseButtonReleased, sf::Mouse::Right, 400, 300));
    EXPECT_FALSE(game.mouseLook);
}

TEST_F(InputTest, TouchButtonsWhilePlayingAndClicksElsewhere) {
    send(touch(sf::Event::TouchBegan, 1, 920, 40));
    EXPECT_TRUE(game.input.clicked);
    // Outside Playing a touch is a plain click, even where the pause button would be.
    EXPECT_FALSE(game.input.pausePressed);

    clearInput();
    game.gameState = GameState::Playing;
    send(touch(sf::Event::TouchBegan, 2, 925, 45));
    // While playing, a touch on a button acts and is not a click.
    EXPECT_TRUE(game.input.pausePressed);
    EXPECT_FALSE(game.input.clicked);

    send(touch(sf::Event::TouchBegan, 3, 870, 455));
    EXPECT_TRUE(game.input.jumpPressed);
    send(touch(sf::Event::TouchBegan, 4, 100, 400));
    EXPECT_EQ(game.stickFinger, 4);
    EXPECT_EQ(game.stickOrigin, sf::Vector2f(100.0f, 400.0f));
    // Finger 4 took the stick, so finger 5 turns the camera: 100 pixels right turns the yaw to
    // -1.0.
    send(touch(sf::Event::TouchBegan, 5, 120, 300));  // the stick is taken: this one turns the camera
    EXPECT_EQ(game.cameraFinger, 5);
    send(touch(sf::Event::TouchMoved, 5, 220, 300));
    EXPECT_FLOAT_EQ(game.players[0].camera.yaw, -1.0f);
    send(touch(sf::Event::TouchMoved, 4, 130, 380));
    EXPECT_EQ(game.stickPoint, sf::Vector2f(130.0f, 380.0f));
    send(touch(sf::Event::TouchEnded, 4, 130, 380));
    send(touch(sf::Event::TouchEnded, 5, 220, 300));
    EXPECT_EQ(game.stickFinger, -1);
    EXPECT_EQ(game.cameraFinger, -1);
    // Ending fingers 4 and 5 frees the stick and the camera, while the three touches that never
    // ended stay tracked.
    EXPECT_EQ(game.touchFingers.size(), 3u);

    // The form button shows only with ten shards and fifty sparks (or in the form).
    clearInput();
    send(touch(sf::Event::TouchBegan, 6, 760, 370));
    EXPECT_FALSE(game.input.formPressed);
    // 1023 sets ten bits, as many as the ten shards the comment above asks for.
    game.unsavedShards = 1023;
    game.sparks = 50;
    send(touch(sf::Event::TouchBegan, 7, 760, 370));
    EXPECT_TRUE(game.input.formPressed);

    // The debug tag takes a touch as a click in debug mode.
    clearInput();
    game.settings.debugMode = true;
    send(touch(sf::Event::TouchBegan, 8, 900, 80));
    EXPECT_TRUE(game.input.clicked);
    EXPECT_EQ(game.input.pointer, sf::Vector2f(900.0f, 80.0f));
}

TEST_F(InputTest, CodeBoxTakesTheKeyboard) {
    game.codeBoxOpen = true;
    send(keyPressed(Key::W));
    send(textEntered('w'));
    // The typed lowercase w is stored as W, while the key press itself does no menu step.
    EXPECT_EQ(game.codeText, "W");
    EXPECT_FALSE(game.input.menuUp);
    send(keyPressed(Key::Space));
    EXPECT_FALSE(game.input.menuConfirm);
    EXPECT_FALSE(game.input.jumpPressed);
    send(keyPressed(Key::Escape));
    // Escape closes the box without going back, and text typed afterwards is ignored.
    EXPECT_FALSE(game.codeBoxOpen);
    EXPECT_FALSE(game.input.menuBack);
    send(textEntered('x'));
    EXPECT_EQ(game.codeText, "W");
}

TEST_F(InputTest, OneBackspaceRemovesOneCharacter) {
    struct Case {
        std::vector<sf::Event> events;
        const char* left;
    };
    // A Backspace key press and a text character 8 from one keystroke remove only one character in
    // either order, but two key presses remove two.
    const Case cases[] = {
        {{keyPressed(Key::Backspace), textEntered(8)}, "ABCD"},
        {{textEntered(8), keyPressed(Key::Backspace)}, "ABCD"},
        {{keyPressed(Key::Backspace)}, "ABCD"},
        {{textEntered(8)}, "ABCD"},
        {{keyPressed(Key::Backspace), textEntered(8), keyPressed(Key::Backspace), textEntered(8)}, "ABC"},
        {{keyPressed(Key::Backspace), keyPressed(Key::Backspace)}, "ABC"},
    };
    for (const Case& c : cases) {
        game.codeBoxOpen = true;
        game.codeText = "ABCDE";
        // backspaceEcho is reset per case, so no echo from the last case is swallowed.
        game.backspaceEcho = BackspaceEcho::None;
        for (const sf::Event& event : c.events) send(event);
        EXPECT_EQ(game.codeText, c.left);
        EXPECT_FALSE(game.input.menuBack);
    }
}

TEST_F(InputTest, LobbyTextEntryConsumesKeys) {
    game.gameState = GameState::MultiplayerMenu;
    game.textEntryMode = 2;
    game.codeEntry = "VRIX-AB";
    send(keyPressed(Key::Backspace));
    send(keyPressed(Key::W));
    // Backspace deletes in the lobby entry and W types nothing, since only text events add
    // characters.
    EXPECT_EQ(game.codeEntry, "VRIX-A");
    EXPECT_FALSE(game.input.menuBack);
    EXPECT_FALSE(game.input.menuUp);
    send(keyPressed(Key::Escape));
    // The first Escape only ends the entry.
    EXPECT_EQ(game.textEntryMode, 0);
    EXPECT_FALSE(game.input.menuBack);
    send(keyPressed(Key::Escape));
    EXPECT_TRUE(game.input.menuBack);  // the entry is over: keys act again
}

TEST_F(InputTest, DebugPanelKeysWhilePlaying) {
    game.gameState = GameState::Playing;
    send(keyPressed(Key::F1));
    // Without debug mode F1 does nothing.
    EXPECT_FALSE(game.debugPanelOpen);  // debug mode is off

    game.settings.debugMode = true;
    send(keyPressed(Key::Tilde));
    EXPECT_TRUE(game.debugPanelOpen);
    send(keyPressed(Key::Num3));
    EXPECT_EQ(game.sparks, 50);
    game.players[0].state.hearts = 1;
    send(keyPressed(Key::Num0));
    // With the panel open, Num3 gave 50 sparks and Num0 refills hearts to 3.
    EXPECT_EQ(game.players[0].state.hearts, 3);
    send(keyPressed(Key::F1));
    EXPECT_FALSE(game.debugPanelOpen);
    send(keyPressed(Key::Num3));
    EXPECT_EQ(game.sparks, 50);
}

TEST_F(InputTest, F11SwitchesFullscreenAndRebuildsAfterTheEvents) {
    send(keyPressed(Key::F11));
    EXPECT_TRUE(game.settings.fullscreen);
    EXPECT_TRUE(game.windowRebuildPending);
    EXPECT_FALSE(game.mainWindow.has_value());
    // The settings file is written at once in the same four-number form settings.txt is read in,
    // now with fullscreen as 1, while the window is only marked for a rebuild.
    EXPECT_EQ(folder.readGameFile("settings.txt"), "70 70 1 0");
}

TEST_F(InputTest, RebindingScreenTakesItsEvents) {
    // Going through Paused and Settings first gives the controls screen somewhere to return to.
    game.goToScreen(GameState::Paused);
    game.goToScreen(GameState::Settings);
    game.startControlsScreen();
    game.goToScreen(GameState::ControlsScreen);

    send(keyPressed(Key::Down));
    EXPECT_EQ(game.controls.selectedRow, 1);
    EXPECT_FALSE(game.input.menuDown);
    send(wheel(-3.0f));
    // The wheel moves three rows down, so the mouse at y 140 is over the first visible row, row 3.
    EXPECT_EQ(game.controls.scrollRow, 3);
    send(mouseMoved(700, 140));  // over the third key box of the first visible row
    EXPECT_EQ(game.controls.selectedRow, 3);
    EXPECT_EQ(game.controls.selectedColumn, 2);
    send(padButton(0, rawButton(1)));  // other events go on as usual
    EXPECT_TRUE(game.input.menuBack);

    send(mouseButton(sf::Event::MouseButtonPressed, sf::Mouse::Left, 500, 470));  // Back
    EXPECT_EQ(game.gameState, GameState::Settings);
    // Back returns to Settings, and Settings still returns to Paused.
    EXPECT_EQ(game.settingsReturnState, int(GameState::Paused));

    game.goToScreen(GameState::ControlsScreen);
    send(keyPressed(Key::Escape));
    EXPECT_EQ(game.gameState, GameState::Settings);
}

}  // namespace
