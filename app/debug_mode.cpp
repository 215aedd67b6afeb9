/*
 * Unlocks and runs the debug cheats. Typed characters build codeText through typeCodeChar, and
 * Enter hands it to checkDebugCode, which compares it with debugCode, flips and saves
 * settings.debugMode and closes the code box. applyCheat then carries out the numbered cheats,
 * reached from a digit key or from a click on a panel row in updateDebugPanelClicks, but only
 * while debug mode is on and currentSlot is -1. Most results are shown as debugToast for a few
 * seconds.
 */
#include "app/debug_mode.h"

#include <algorithm>

#include "app/zirodarezaduza.h"
#include "platform/platform.h"

namespace {

constexpr std::size_t kCodeLength = 12;
constexpr float kCodeMessageTime = 3.0f;
constexpr float kRefusalTime = 3.0f;
constexpr float kToastTime = 2.5f;
constexpr std::uint32_t kAllShards = 1023;

// Codes hold only upper-case ASCII letters and digits; typeCodeChar upper-cases letters before
// this test.
bool codeCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool hasCodeShape(const std::string& code) {
    return code.size() == kCodeLength && std::all_of(code.begin(), code.end(), codeCharacter);
}

// Cheat 4: a running guardian or boss fight is won, else the players go to the region's arena.
std::string beatBossOrGoToArena(ZiroDarezaduza& game) {
    // The fight counts as running only while arenaFightOn is set and its state is neither
    // BossDefeated nor BossGone; it is then ended on the spot, with timer set to 1.5 seconds in
    // the defeated state.
    if (game.arenaFightOn && game.bossFight && game.bossFight->state != BossDefeated &&
        game.bossFight->state != BossGone) {
        game.bossFight->hp = 0;
        game.bossFight->state = BossDefeated;
        game.bossFight->timer = 1.5f;
        return "Boss beaten";
    }
    const int region = game.currentRegion;
    // No warp happens for a region outside level.arenas or one whose warpOpen is set; the empty
    // text then leaves applyCheat's previous toast in place.
    if (region < 0 || region >= int(game.level.arenas.size()) || game.level.arenas[region].warpOpen) return {};
    const Vec3 entry = game.level.arenas[region].entry;
    const int players = game.twoPlayerMode ? 2 : 1;
    for (int i = 0; i < players; ++i) {
        Player& player = game.players[i];
        // Player 2 lands 1.5 units to the side of player 1, both 0.3 above the entry, with
        // velocity zeroed and the camera focus 1.4 above the new position.
        player.state.pos = entry + Vec3(i == 1 ? 1.5f : 0.0f, 0.3f, 0.0f);
        player.state.vel = Vec3();
        player.camera.focus = player.state.pos + Vec3(0.0f, 1.4f, 0.0f);
    }
    game.makePlayerCurrent(0);
    return "To the guardian of region " + std::to_string(region + 1);
}

std::string skipToNextRegion(ZiroDarezaduza& game) {
    // Regions count from 0 in currentRegion but from 1 in the text, so next is the one-based
    // number of the following region: with three gates and currentRegion 1, startLevel gets 3;
    // with currentRegion 2 the guard returns first.
    const int next = game.currentRegion + 2;
    if (game.currentRegion + 1 >= int(game.level.gates.size())) return "This is the last region";
    game.startLevel(game.currentChapter, next);
    return "Region " + std::to_string(next);
}

std::string cycleGameSpeed(ZiroDarezaduza& game) {
    // Steps through 1, 2 and 0.5; any other value goes back to 1.
    if (game.gameSpeed == 1.0f) {
        game.gameSpeed = 2.0f;
        return "Game speed x2";
    }
    if (game.gameSpeed == 2.0f) {
        game.gameSpeed = 0.5f;
        return "Game speed x0.5";
    }
    game.gameSpeed = 1.0f;
    return "Game speed x1";
}

}  // namespace

std::string debugCode() {
    // The environment value is used only if it has the code's shape; otherwise the built-in code
    // applies.
    const std::string chosen = getEnv("ZD_DEBUG_CODE");
    return hasCodeShape(chosen) ? chosen : "VRIXGOLDEN18";
}

const std::vector<std::string>& debugCheatLabels() {
    // Built once on first call; row order matches applyCheat's numbers, with the row labelled 0
    // being cheat 10.
    static const std::vector<std::string> labels = {
        "1  Invincible",
        "2  Fly (Space up, Shift down)",
        "3  +50 sparks",
        "4  Beat the boss / go to this act's boss",
        "5  Skip to the next act",
        "6  All 10 Verse Shards",
        "7  Special stage now",
        "8  Game speed",
        "9  Info on screen",
        "0  Full hearts",
    };
    return labels;
}

void ZiroDarezaduza::typeCodeChar(std::uint32_t codePoint) {
    // Lower-case letters become upper-case, so the code is matched without regard to case.
    if (codePoint >= 'a' && codePoint <= 'z') codePoint -= 'a' - 'A';
    if (codePoint < 128 && codeCharacter(char(codePoint))) {
        // Characters past the twelfth are dropped rather than shifting the text.
        if (codeText.size() < kCodeLength) codeText += char(codePoint);
    } else if (codePoint == 8) {
        if (!codeText.empty()) codeText.pop_back();
    } else if (codePoint == 10 || codePoint == 13) {
        checkDebugCode();
    }
}

void ZiroDarezaduza::checkDebugCode() {
    // The size test comes first; after any attempt, right or wrong, the box closes and codeMessage
    // stays for three seconds.
    if (codeText.size() == kCodeLength && codeText == debugCode()) {
        settings.debugMode = !settings.debugMode;
        settings.saveSettings();
        codeMessage = settings.debugMode ? "Debug mode unlocked! Press F1 in a No Save game" : "Debug mode switched off";
        playSound(SoundId::Reward, 1.0f);
    } else {
        codeMessage = "Nothing happens...";
        playSound(SoundId::Denied, 1.0f);
    }
    codeMessageTimer = kCodeMessageTime;
    codeBoxOpen = false;
}

void ZiroDarezaduza::applyCheat(int n) {
    // Cheats run only with debug mode on and currentSlot -1, which the refusal text calls a No
    // Save game.
    if (!settings.debugMode || currentSlot != -1) {
        debugToast = "Debug tools only work in No Save games";
        debugToastTimer = kRefusalTime;
        playSound(SoundId::Denied, 1.0f);
        return;
    }
    playSound(SoundId::Click, 1.2f);
    std::string toast;
    switch (n) {
    case 1:
        cheatInvincible = !cheatInvincible;
        toast = cheatInvincible ? "Invincible: on" : "Invincible: off";
        break;
    case 2:
        cheatFly = !cheatFly;
        toast = cheatFly ? "Fly: on" : "Fly: off";
        break;
    case 3:
        sparks += 50;
        toast = "+50 sparks";
        break;
    // Cases 4, 5 and 8 take their text from the helpers above; case 4 may give none.
    case 4: toast = beatBossOrGoToArena(*this); break;
    case 5: toast = skipToNextRegion(*this); break;
    case 6:
        unsavedShards = kAllShards;
        toast = "All 10 Verse Shards (press F with 50 sparks)";
        break;
    case 7:
        // Nothing starts during an arena fight; otherwise the panel is closed before
        // startSpecialStage.
        if (!arenaFightOn) {
            debugPanelOpen = false;
            startSpecialStage();
        }
        break;
    case 8: toast = cycleGameSpeed(*this); break;
    case 9: cheatInfo = !cheatInfo; break;
    case 10:
        // Every entry in players is refilled, not only the active ones.
        for (Player& player : players) player.state.hearts = player.state.maxHearts;
        toast = "Full hearts";
        break;
    default: break;
    }
    // Cases that give no text (7, 9 and a warp-less 4) keep the previous debugToast, yet its timer
    // still restarts.
    if (!toast.empty()) debugToast = toast;
    debugToastTimer = kToastTime;
}

// Clicks on the HUD's debug tag and panel rows; the gameplay step runs this first each frame.
void ZiroDarezaduza::updateDebugPanelClicks() {
    // Acts only on a click this frame and only with debug mode on; the pointer is in UI space.
    if (!settings.debugMode || !input.clicked) return;
    const sf::Vector2f p = input.pointer;
    // The tag toggles the panel and returns, so the same click never also hits a row.
    if (p.x >= 890.0f && p.x < 950.0f && p.y >= 70.0f && p.y < 110.0f) {
        debugPanelOpen = !debugPanelOpen;
        return;
    }
    if (!debugPanelOpen || p.x < 14.0f || p.x >= 344.0f) return;
    // Rows are 28 tall every 30 units from 96, so a click at y 160 lies in row 2 (156 to 184) and
    // runs cheat 3; the 2-unit gaps hit nothing.
    for (int row = 0; row < 10; ++row) {
        const float top = 96.0f + 30.0f * float(row);
        if (p.y >= top && p.y < top + 28.0f) {
            applyCheat(row + 1);
            return;
        }
    }
}
