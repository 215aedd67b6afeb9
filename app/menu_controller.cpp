/*
 * Runs menu logic each frame on the current InputState. updateMenus handles the title's corner
 * code box, the credits and the true ending pages itself. On other screens it asks navigateMenu
 * for a chosen id, gives Back to goBack, and passes the id to multiplayer or single-player
 * activation. Back, confirm and the ending pages only act once stateTime passes their short
 * delays.
 */
#include <algorithm>

#include "app/zirodarezaduza.h"
#include "ui/ending_lines.h"

namespace {

constexpr float kBackGuard = 0.15f;
constexpr float kCreditsGuard = 3.0f;
constexpr float kEndingPageGuard = 0.5f;
constexpr float kEndingTypingStep = 2.0f / 3.0f;
constexpr float kEndingPageTyped = 200.0f;
constexpr float kWholePage = 999.0f;
constexpr int kVolumeStep = 10;

// The 70x56 corner at the top right of the 960-wide interface.
bool inCodeCorner(sf::Vector2f point) {
    return point.x >= 890.0f && point.x < 960.0f && point.y >= 0.0f && point.y < 56.0f;
}

// A stored state outside the enum's range returns to the title.
GameState settingsReturn(int state) {
    if (state < 0 || state >= kGameStateCount) return GameState::Title;
    return static_cast<GameState>(state);
}

void updateCredits(ZiroDarezaduza& game) {
    const InputState& input = game.input;
    if (!(input.menuConfirm || input.clicked || input.menuBack) || !(game.stateTime > kCreditsGuard)) return;
    const SaveSlot* slot = game.activeSlot();
    if (slot && countLostPages(std::uint32_t(slot->lostPages)) == 20) {
        game.dialogueLine = 0;
        game.dialogueTyped = 0.0f;
        game.goToScreen(GameState::TrueEnding);
    } else {
        game.goToScreen(GameState::Title);
    }
}

// Typing grows by 2/3 each call, so a page is fully typed after 300 calls. An earlier confirm
// jumps to 999 and shows the whole page. A later confirm turns the page, and after the last line
// it goes to the title.
void updateTrueEnding(ZiroDarezaduza& game) {
    game.dialogueTyped += kEndingTypingStep;
    if ((game.input.menuConfirm || game.input.clicked) && game.stateTime > kEndingPageGuard) {
        if (game.dialogueTyped < kEndingPageTyped) {
            game.dialogueTyped = kWholePage;
        } else {
            ++game.dialogueLine;
            if (game.dialogueLine >= int(endingLines().size())) {
                game.goToScreen(GameState::Title);
                return;
            }
            game.dialogueTyped = 0.0f;
        }
    }
    // Back leaves at any time, without a delay.
    if (game.input.menuBack) game.goToScreen(GameState::Title);
}

// Every exit from Settings through goBack saves the settings first.
void leaveSettings(ZiroDarezaduza& game) {
    game.settings.saveSettings();
    game.goToScreen(settingsReturn(game.settingsReturnState));
}

bool isMultiplayerScreen(GameState state) {
    return state == GameState::MultiplayerMenu || state == GameState::Lobby || state == GameState::MatchResults;
}

// Left and right change music (cursor 0) or sound (cursor 1) by 10, clamped to 0-100, so 95
// becomes 100. Unlike the button, this never wraps to 0, and the click plays even when the value
// is already at a limit.
void stepVolumeWithKeys(ZiroDarezaduza& game) {
    const InputState& input = game.input;
    if (!(input.menuLeft || input.menuRight) || (game.menuSelection != 0 && game.menuSelection != 1)) return;
    const int step = input.menuRight ? kVolumeStep : -kVolumeStep;
    int& volume = game.menuSelection == 0 ? game.settings.musicVolume : game.settings.soundVolume;
    volume = std::clamp(volume + step, 0, 100);
    if (game.menuSelection == 0) game.applyMusicVolume();
    game.playSound(SoundId::Click, 1.0f);
}

}  // namespace

// The Back key of the current state; true when it acted.
bool ZiroDarezaduza::goBack() {
    switch (gameState) {
    case GameState::Saves: goToScreen(GameState::Title); return true;
    case GameState::Chapters: goToScreen(GameState::Saves); return true;
    case GameState::HeroSelect:
        // While player 2 is picking, Back returns the pick to player 1 instead of leaving the
        // screen.
        if (pickingPlayer == 1) {
            pickingPlayer = 0;
            menuSelection = currentHero;
        } else {
            goToScreen(GameState::RegionSelect);
        }
        return true;
    case GameState::Paused: gameState = GameState::Playing; return true;
    case GameState::Settings: leaveSettings(*this); return true;
    case GameState::RegionSelect: goToScreen(GameState::Chapters); return true;
    case GameState::Mastery: goToScreen(GameState::HeroSelect); return true;
    case GameState::MultiplayerMenu:
        // During name entry, Back commits the name instead of leaving the lobby.
        if (textEntryMode != 0) {
            commitPlayerName();
        } else {
            lobby.leave();
            goToScreen(GameState::Title);
        }
        return true;
    case GameState::Lobby:
        lobby.leave();
        goToScreen(GameState::MultiplayerMenu);
        return true;
    case GameState::MatchResults:
        goToScreen(lobby.role != mp::Role::None ? GameState::Lobby : GameState::MultiplayerMenu);
        return true;
    default: return false;
    }
}

void ZiroDarezaduza::updateMenus() {
    // While the code box is open, menus take no input.
    if (codeBoxOpen) return;

    if (gameState == GameState::Title && input.clicked && inCodeCorner(input.pointer)) {
        codeBoxOpen = true;
        codeText.clear();
        playSound(SoundId::Click, 0.8f);
        return;
    }
    if (gameState == GameState::Credits) {
        updateCredits(*this);
        return;
    }
    if (gameState == GameState::TrueEnding) {
        updateTrueEnding(*this);
        return;
    }

    // Runs before the Back check, so the layout and the highlight are updated even on a frame
    // where Back acts.
    const int chosen = navigateMenu();

    // If goBack has no action for this state, the frame goes on as usual.
    if (input.menuBack && stateTime > kBackGuard && goBack()) return;

    if (isMultiplayerScreen(gameState)) {
        activateMultiplayerItem(chosen);
        return;
    }
    // Volume keys are read before the chosen button, so both can act in the same frame.
    if (gameState == GameState::Settings) stepVolumeWithKeys(*this);

    if (chosen >= 0) activateMenuButton(chosen);
}
