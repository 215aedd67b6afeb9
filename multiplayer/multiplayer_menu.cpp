/*
 * Builds the clickable buttons of the three multiplayer screens into game.menuButtons, picking the
 * builder from gameState. Each button carries an id from mp::menu, and the same number means
 * different things on different screens (2 is HostLocal at home but ModePicker in the lobby), so
 * ids only make sense together with the current state. Labels are rebuilt from game and lobby
 * state each time, so cursors, the chosen hero, the mode and the found lobbies show current
 * values. Buttons that must wait, such as Join with no code or the host's pickers during a match,
 * get false as their last argument.
 */
#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "multiplayer/lobby_labels.h"
#include "multiplayer/multiplayer_menu_ids.h"
#include "multiplayer/protocol.h"

namespace menu = mp::menu;

namespace {

// Bot rows are placed by member index, not by bot count: member i sits at 208 + 38*i, so a bot at
// index 2 is drawn at y = 284 and the row for index 1 stays empty if that member is no bot.
constexpr float kBotRowTop = 208.0f;
constexpr float kBotRowStep = 38.0f;

std::string heroPickerLabel(int hero) { return "Hero:   <  " + heroInfo(hero).name + "  >"; }

// textEntryMode 2 means the code box is being typed into, and 1 means the name box in buildHome.
// While typing, a trailing underscore shows the cursor and the placeholder is never shown, even
// for an empty code.
std::string codeBoxLabel(const std::string& code, int textEntryMode) {
    const bool typing = textEntryMode == 2;
    if (code.empty() && !typing) return "Code:  type it here";
    return "Code:  " + code + (typing ? "_" : "");
}

void buildHome(ZiroDarezaduza& game) {
    std::vector<MenuButton>& buttons = game.menuButtons;
    const std::string nameCursor = game.textEntryMode == 1 ? "_" : "";
    addMenuButton(buttons, "Your name:  " + game.playerName + nameCursor, 270.0f, 104.0f, 420.0f, 40.0f, menu::NameBox);
    addMenuButton(buttons, heroPickerLabel(game.playerHero), 270.0f, 152.0f, 420.0f, 40.0f, menu::HeroPicker);
    addMenuButton(buttons, "Host a Local lobby  (same Wi-Fi)", 270.0f, 206.0f, 420.0f, 42.0f, menu::HostLocal);
    addMenuButton(buttons, "Host a Global lobby  (over the internet)", 270.0f, 256.0f, 420.0f, 42.0f, menu::HostGlobal);
    addMenuButton(buttons, codeBoxLabel(game.codeEntry, game.textEntryMode), 270.0f, 312.0f, 310.0f, 42.0f,
                  menu::CodeBox);
    addMenuButton(buttons, "Join", 590.0f, 312.0f, 100.0f, 42.0f, menu::JoinCode, !game.codeEntry.empty());
    const std::vector<mp::FoundLobby>& found = game.lobby.foundLobbies;
    // At most ShownFoundLobbies (2) entries are listed, with ids FirstFoundLobby + i, 44 pixels
    // apart from y = 380; further found lobbies get no button.
    for (int i = 0; i < menu::ShownFoundLobbies && i < int(found.size()); ++i) {
        const mp::FoundLobby& entry = found[std::size_t(i)];
        addMenuButton(buttons, "Join " + entry.hostName + "'s lobby  (" + entry.players + ")", 270.0f,
                      380.0f + 44.0f * float(i), 420.0f, 38.0f, menu::FirstFoundLobby + i);
    }
    addMenuButton(buttons, "Back", 40.0f, 480.0f, 140.0f, 42.0f, menu::Back);
    addMenuButton(buttons, "Battle vs Bots  (no internet)", 600.0f, 480.0f, 320.0f, 42.0f, menu::Practice);
}

void buildBotRows(ZiroDarezaduza& game) {
    const std::vector<mp::Member>& members = game.lobby.members;
    for (int i = 0; i < int(members.size()); ++i) {
        const mp::Member& member = members[std::size_t(i)];
        if (!member.bot) continue;
        // Ids and positions both use the member index i, so FirstBotHero + i names members[i]
        // directly.
        const float y = kBotRowTop + kBotRowStep * float(i);
        addMenuButton(game.menuButtons, "<  " + heroInfo(member.hero).name + "  >", 236.0f, y, 130.0f, 32.0f,
                      menu::FirstBotHero + i);
        addMenuButton(game.menuButtons, mp::difficultyName(member.botLevel), 372.0f, y, 84.0f, 32.0f,
                      menu::FirstBotLevel + i);
        addMenuButton(game.menuButtons, "X", 462.0f, y, 30.0f, 32.0f, menu::FirstBotRemove + i);
    }
    // With maxLobbyMembers (6) already present, the add-bot controls are left out entirely.
    if (int(members.size()) >= mp::maxLobbyMembers) return;
    // A negative botHeroChoice is shown as "Random".
    const std::string newHero = game.botHeroChoice < 0 ? "Random" : heroInfo(game.botHeroChoice).name;
    addMenuButton(game.menuButtons, "+ Add bot", 540.0f, 344.0f, 118.0f, 40.0f, menu::AddBot);
    addMenuButton(game.menuButtons, "<  " + newHero + "  >", 664.0f, 344.0f, 160.0f, 40.0f, menu::NewBotHero);
    addMenuButton(game.menuButtons, mp::difficultyName(game.botLevelChoice), 830.0f, 344.0f, 90.0f, 40.0f,
                  menu::NewBotLevel);
}

void buildLobby(ZiroDarezaduza& game) {
    std::vector<MenuButton>& buttons = game.menuButtons;
    const mp::Lobby& lobby = game.lobby;
    // Outside a lobby only a Cancel button is shown, and it carries the Back id.
    if (!lobby.inLobby()) {
        addMenuButton(buttons, "Cancel", 40.0f, 480.0f, 140.0f, 42.0f, menu::Back);
        return;
    }
    // Only the host gets the mode, map, region, bot and start controls; other members see just the
    // hero picker, Copy code and Leave. While a match runs, idle is false and the host's pickers
    // and Start get false.
    const bool host = lobby.role == mp::Role::Host;
    const bool idle = !lobby.running;
    addMenuButton(buttons, heroPickerLabel(game.playerHero), 540.0f, 200.0f, 380.0f, 40.0f, menu::HeroPicker);
    if (host) {
        addMenuButton(buttons, "Mode:   <  " + mp::modeName(lobby.mode) + "  >", 540.0f, 248.0f, 380.0f, 40.0f,
                      menu::ModePicker, idle);
        addMenuButton(buttons, "<  " + mp::mapNameFor(lobby.mode, lobby.mapIndex) + "  >", 540.0f, 296.0f, 380.0f,
                      40.0f, menu::MapPicker, idle);
        if (lobby.mode == MatchMode::Together)
            addMenuButton(buttons, "Start in:  <  " + mp::startRegionName(lobby.region) + "  >", 540.0f, 344.0f, 380.0f,
                          40.0f, menu::RegionPicker, idle);
        // Bot rows are built only in Battle mode and only between matches.
        if (lobby.mode == MatchMode::Battle && idle) buildBotRows(game);
        addMenuButton(buttons, idle ? "Start!" : "Match going on...", 720.0f, 412.0f, 200.0f, 50.0f, menu::Start, idle);
    }
    // Copy code appears whenever the lobby has an invite code, for the host and the other members
    // alike.
    if (!lobby.inviteCode.empty()) addMenuButton(buttons, "Copy code", 340.0f, 174.0f, 140.0f, 32.0f, menu::CopyCode);
    addMenuButton(buttons, "Leave lobby", 40.0f, 480.0f, 180.0f, 42.0f, menu::Back);
}

void buildResults(ZiroDarezaduza& game) {
    addMenuButton(game.menuButtons, "Back to the lobby", 250.0f, 470.0f, 220.0f, 44.0f, menu::BackToLobby);
    // Only the host gets Play again; other members get just the way back to the lobby.
    if (game.lobby.role == mp::Role::Host)
        addMenuButton(game.menuButtons, "Play again", 490.0f, 470.0f, 220.0f, 44.0f, menu::PlayAgain);
}

}  // namespace

// States other than the three multiplayer screens add no buttons here.
void ZiroDarezaduza::buildMultiplayerMenu() {
    switch (gameState) {
    case GameState::MultiplayerMenu: buildHome(*this); break;
    case GameState::Lobby: buildLobby(*this); break;
    case GameState::MatchResults: buildResults(*this); break;
    default: break;
    }
}
