/*
 * Drives the real game loop the way a first-time player would, going from the title into chapter 1
 * with synthetic keyboard and mouse events and drawing into an offscreen 1280x720 render texture.
 * NewPlayer owns the temporary data folder, the game and the target. Each frame() clears both
 * players' inputs, passes events through handleEvent, applies the held keys, updates by one 60 Hz
 * step, draws, and records the screen whenever it changes. The test saves screenshots along the
 * way and checks the exact order of screens. It then holds W and Space to run and jump, and checks
 * height, distance and falls.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ui_font.h"
#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "platform/platform.h"
#include "render/context_settings.h"
#include "tests/render/gl_test_display.h"
#include "tests/support/shot_folder.h"
#include "tests/support/synthetic_events.h"
#include "tests/support/temp_data_folder.h"

namespace {

using Key = sf::Keyboard::Key;

// Fixed step of one 60 Hz frame; every call to frame() advances the game by exactly this much.
constexpr float kFrame = 1.0f / 60.0f;
// Id of the hero select button that starts the chapter; it is clicked by id rather than reached
// with keys.
constexpr int kStartButton = 101;

// A player at the keyboard and mouse: each frame the events go through handleEvent and the
// held keys through applyHeldDevices, as the input poll passes them on; then the frame is
// updated and drawn.
class NewPlayer {
public:
    // The UI font is loaded before any frame is drawn, and the game draws through renderTarget
    // into this texture rather than a window.
    NewPlayer() : game("") {
        loadFirstUsableFont(game.uiFont, uiFontCandidates());
        target.create(1280, 720, makeContextSettings(0));
        game.renderTarget = &target;
        held.focused = true;
    }

    // Both input states are reset first, so a key press event counts for one frame only and held
    // keys are added on top of it. states gains an entry only when the screen differs from the
    // last one recorded, so each visit shows once.
    void frame(const std::vector<sf::Event>& events = {}) {
        game.input = InputState{};
        game.player2Input = InputState{};
        for (const sf::Event& event : events) game.handleEvent(event);
        game.applyHeldDevices(held);
        game.updateFrame(kFrame);
        game.drawFrame();
        if (states.empty() || states.back() != game.gameState) states.push_back(game.gameState);
    }

    // Runs empty frames at the fixed step until the summed time reaches the given seconds,
    // rounding up to a whole frame.
    void idle(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) frame();
    }

    // Looks at the screen for a moment, keeps a picture of it, then presses the key.
    void lookAndPress(Key key, const std::string& shot) {
        // Half a second lets the screen's entry guard pass before the picture is taken and the key
        // is pressed.
        idle(0.5f);
        saveShot(shot);
        frame({synthetic::keyPressed(key)});
    }

    // Lays the buttons out for the current screen and maps the chosen button's centre from uiView
    // coordinates to target pixels. It then sends a move and a left press on separate frames, so
    // the hover selects the button before the click lands. An id that is not found marks the test
    // failed but lets it go on.
    void clickButton(int id) {
        game.layoutMenuButtons();
        for (const MenuButton& button : game.menuButtons) {
            if (button.id != id) continue;
            const sf::Vector2i pixel =
                target.mapCoordsToPixel({button.x + 0.5f * button.w, button.y + 0.5f * button.h}, game.uiView);
            frame({synthetic::mouseMoved(pixel.x, pixel.y)});
            frame({synthetic::mouseButton(sf::Event::MouseButtonPressed, sf::Mouse::Left, pixel.x, pixel.y)});
            return;
        }
        ADD_FAILURE() << "no button " << id << " on screen " << gameStateName(game.gameState);
    }

    // Releasing clears the key's slot in the held sample directly; pressing goes through
    // DeviceSample::press.
    void hold(Key key, bool down) {
        if (down)
            held.press(key);
        else
            held.keys[std::size_t(key)] = false;
    }

    void saveShot(const std::string& name) {
        // Pictures go to the new_player shot folder, named by the step they show; a failed save is
        // reported with its name.
        EXPECT_TRUE(targetImage(target).saveToFile(shotFolder("new_player") + "/" + name + ".png")) << name;
    }

    TempDataFolder folder;
    ZiroDarezaduza game;
    sf::RenderTexture target;
    DeviceSample held;
    std::vector<GameState> states;
};

// From the title through the menus into chapter 1, past its opening, then a run and a jump.
TEST(NewPlayerGl, FromTheTitleIntoChapterOneToRunAndJump) {
    // The render texture needs a GL display, so without one the test is skipped rather than
    // failed.
    if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
    NewPlayer player;
    ZiroDarezaduza& game = player.game;
    ASSERT_EQ(game.gameState, GameState::Title);

    // Each Enter confirms the screen's default highlight: Play, the first and empty slot, chapter
    // 1, then the first region.
    player.lookAndPress(Key::Enter, "1_title");  // Play
    ASSERT_EQ(game.gameState, GameState::Saves);
    player.lookAndPress(Key::Enter, "2_saves");  // the first slot, empty
    ASSERT_EQ(game.gameState, GameState::Chapters);
    EXPECT_EQ(game.currentSlot, 0);
    player.lookAndPress(Key::Enter, "3_chapters");  // chapter 1, the only one open
    ASSERT_EQ(game.gameState, GameState::RegionSelect);
    EXPECT_EQ(game.currentChapter, 0);
    player.lookAndPress(Key::Enter, "4_regions");  // The Crossroads
    ASSERT_EQ(game.gameState, GameState::HeroSelect);
    EXPECT_EQ(game.chosenRegion, 0);
    // Right moves the highlight to the second hero, and the next Enter picks that hero (index 1).
    player.lookAndPress(Key::Right, "5_heroes");
    player.frame({synthetic::keyPressed(Key::Enter)});  // picks the second hero
    EXPECT_EQ(game.currentHero, 1);
    player.idle(0.3f);
    player.clickButton(kStartButton);

    // The opening, watched for a few seconds, and the chapter's intro, skipped with Escape as a
    // player in a hurry would.
    bool cutsceneShot = false, dialogueShot = false;
    // Runs up to 20 s of frames and stops as soon as Playing begins. Escape is sent only once the
    // cutscene clock passes 3 s or the dialogue has been up for 0.5 s, and always after that
    // screen's picture is taken, so both pictures show something.
    for (int frame = 0; frame < 60 * 20 && game.gameState != GameState::Playing; ++frame) {
        bool skip = false;
        if (game.gameState == GameState::Cutscene && game.cutsceneClock > 3.0f) {
            if (!cutsceneShot) player.saveShot("6_cutscene");
            cutsceneShot = skip = true;
        }
        if (game.gameState == GameState::Dialogue && game.stateTime > 0.5f) {
            if (!dialogueShot) player.saveShot("7_dialogue");
            dialogueShot = skip = true;
        }
        player.frame(skip ? std::vector<sf::Event>{synthetic::keyPressed(Key::Escape)} : std::vector<sf::Event>{});
    }
    EXPECT_TRUE(cutsceneShot);
    EXPECT_TRUE(dialogueShot);
    ASSERT_EQ(game.gameState, GameState::Playing);
    // Each screen appears once, in this order, with nothing in between.
    const std::vector<GameState> expected = {GameState::Title,        GameState::Saves,      GameState::Chapters,
                                             GameState::RegionSelect, GameState::HeroSelect, GameState::Cutscene,
                                             GameState::Dialogue,     GameState::Playing};
    EXPECT_EQ(player.states, expected);
    EXPECT_EQ(game.currentChapter, 0);
    EXPECT_EQ(game.players[0].hero, 1);
    EXPECT_TRUE(game.atCrossroads);

    // Tracks the highest y reached and whether the hero ever left the ground. The jump picture is
    // taken on the first airborne frame whose vertical speed is no longer positive, at or past the
    // top of the jump.
    const Vec3 start = game.players[0].state.pos;
    float highest = start.y;
    bool leftGround = false;
    bool shotTaken = false;
    // W is held for half a second first, so the hero is already running when the jump starts.
    player.hold(Key::W, true);
    player.idle(0.5f);
    // Space goes in both as a held key and as a press event in the same frame.
    player.hold(Key::Space, true);
    player.frame({synthetic::keyPressed(Key::Space)});
    for (int frame = 0; frame < 60; ++frame) {
        // Space is let go after 18 frames (0.3 s), and the loop runs for one second in all.
        if (frame == 18) player.hold(Key::Space, false);
        player.frame();
        const PlayerState& hero = game.players[0].state;
        leftGround = leftGround || !hero.onGround;
        highest = std::max(highest, hero.pos.y);
        if (!shotTaken && !hero.onGround && hero.vel.y <= 0.0f) {
            player.saveShot("8_jump");
            shotTaken = true;
        }
    }
    player.hold(Key::W, false);
    player.idle(0.5f);

    const PlayerState& hero = game.players[0].state;
    EXPECT_EQ(game.gameState, GameState::Playing);
    EXPECT_TRUE(leftGround);
    // The jump must rise more than one unit and the run must cover more than 8 units in the ground
    // plane.
    EXPECT_GT(highest - start.y, 1.0f) << "a real jump";
    EXPECT_GT(lengthXZ(hero.pos - start), 8.0f) << "ran forward";
    EXPECT_EQ(game.falls, 0);
    EXPECT_TRUE(shotTaken);
}

}  // namespace
