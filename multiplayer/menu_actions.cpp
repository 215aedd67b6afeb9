/*
 * Handles clicks and left/right presses on the multiplayer home menu, lobby and match results
 * screens. activateMultiplayerItem first lets left or right step the highlighted picker, then
 * routes the clicked id by game state to one screen's handler. Every picker goes through
 * changeMultiplayerPicker, which wraps choices around their ranges and writes hero, bot and match
 * settings into the lobby. Bot rows and found lobbies are blocks of button ids counted from a
 * first id.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "multiplayer/bot_random.h"
#include "multiplayer/lobby_labels.h"
#include "multiplayer/multiplayer_menu_ids.h"

namespace menu = mp::menu;

namespace {

constexpr int kModeCount = 4;
constexpr int kBotLevelCount = 3;
constexpr int kRegionCount = 6;
constexpr const char* kInvitationText = "Join my ZiroDarezaduza lobby! Open Multiplayer and type the code: ";

// (value + step) wrapped into 0..count-1, for a value already in that range.
int wrapStep(int value, int step, int count) { return ((value + step) % count + count) % count; }

// Ids that left and right may step: the fixed pickers plus every bot-row id before the remove
// buttons, which covers both the hero and the level column.
bool isPicker(int id) {
    switch (id) {
    case menu::HeroPicker:
    case menu::ModePicker:
    case menu::MapPicker:
    case menu::RegionPicker:
    case menu::NewBotHero:
    case menu::NewBotLevel: return true;
    default: return id >= menu::FirstBotHero && id < menu::FirstBotRemove;
    }
}

// The member behind a bot row's button, or null when that row holds no bot.
mp::Member* botOfRow(mp::Lobby& lobby, int id) {
    // The row is the id's last two digits, so an id ending in 03 names members[3]; a row past the
    // member list or holding a person gives null.
    const int k = id % 100;
    if (k >= int(lobby.members.size())) return nullptr;
    mp::Member& member = lobby.members[std::size_t(k)];
    return member.bot ? &member : nullptr;
}

// One draw of the bots' generator picks a hero, all in float.
int randomBotHero(std::uint32_t& rng) {
    const float n = float(heroCount());
    return int(std::floor(n * nextBotDraw(rng))) % heroCount();
}

}  // namespace

void ZiroDarezaduza::changeMultiplayerPicker(int id, int direction) {
    const int heroes = heroCount();
    if (id == menu::HeroPicker) {
        // wrapStep wraps both ways: stepping hero 0 left with 5 heroes gives ((0 - 1) % 5 + 5) % 5
        // = 4.
        playerHero = wrapStep(clampedHeroIndex(playerHero), direction, heroes);
        // The local choice always changes; the lobby hears it only as host or as a client already
        // joined.
        if (lobby.role == mp::Role::Host || (lobby.role == mp::Role::Client && lobby.joined)) lobby.setHero(playerHero);
        return;
    }
    if (id == menu::NewBotHero) {
        const int choice = std::clamp(botHeroChoice, -1, heroes - 1);
        // The choice runs from -1, a random hero, to heroes - 1, shifted up by one to wrap over
        // heroes + 1 values: with 5 heroes, 4 stepped right gives wrapStep(5, 1, 6) - 1 = -1.
        botHeroChoice = wrapStep(choice + 1, direction, heroes + 1) - 1;
        return;
    }
    if (id == menu::NewBotLevel) {
        botLevelChoice = wrapStep(std::clamp(botLevelChoice, 0, kBotLevelCount - 1), direction, kBotLevelCount);
        return;
    }
    // Ids below FirstBotLevel step a bot's hero, ids below FirstBotRemove its level, and the
    // remove ids are left to activateLobby.
    if (id >= menu::FirstBotHero && id < menu::BotRowEnd) {
        if (id >= menu::FirstBotRemove) return;
        mp::Member* bot = botOfRow(lobby, id);
        if (!bot) return;
        int hero = clampedHeroIndex(bot->hero);
        int level = std::clamp(bot->botLevel, 0, kBotLevelCount - 1);
        if (id < menu::FirstBotLevel)
            hero = wrapStep(hero, direction, heroes);
        else
            level = wrapStep(level, direction, kBotLevelCount);
        lobby.setBot(bot->id, hero, level);
        return;
    }
    if (id != menu::ModePicker && id != menu::MapPicker && id != menu::RegionPicker) return;
    // Mode, map and region are the host's to change, only on the lobby screen and not while a
    // match runs.
    if (gameState != GameState::Lobby || lobby.role != mp::Role::Host || lobby.running) return;

    int mode = std::clamp(int(lobby.mode), 0, kModeCount - 1);
    int map = lobby.mapIndex;
    int region = lobby.region;
    if (id == menu::ModePicker) {
        mode = wrapStep(mode, direction, kModeCount);
        map = 0;
        region = 0;
    }
    // An offline lobby always plays Battle, whatever was stepped.
    if (lobby.offline) mode = int(MatchMode::Battle);
    const int maps = mp::mapCountFor(MatchMode(mode));
    // The map is clamped into the mode's list before any step, so a stale index can't wrap from
    // outside the range.
    map = std::clamp(map, 0, maps - 1);
    region = std::clamp(region, 0, kRegionCount - 1);
    if (id == menu::MapPicker) map = wrapStep(map, direction, maps);
    if (id == menu::RegionPicker) region = wrapStep(region, direction, kRegionCount);
    lobby.setMatchSettings(std::uint8_t(mode), map, region);
}

void ZiroDarezaduza::addBotFromMenu() {
    // A negative hero choice means a random hero drawn from botRng; the Denied sound plays when
    // addBot refuses.
    const int hero = botHeroChoice < 0 ? randomBotHero(botRng) : clampedHeroIndex(botHeroChoice);
    const bool added = lobby.addBot(hero, botLevelChoice);
    playSound(added ? SoundId::Click : SoundId::Denied, 1.0f);
}

namespace {

// Left and right change the highlighted picker; the click sounds even where the id
// picks nothing on this screen.
void stepHighlightedPicker(ZiroDarezaduza& game) {
    const InputState& input = game.input;
    if (!(input.menuLeft || input.menuRight) || game.textEntryMode != 0) return;
    if (game.menuSelection < 0 || game.menuSelection >= int(game.menuButtons.size())) return;
    const int id = game.menuButtons[std::size_t(game.menuSelection)].id;
    if (!isPicker(id)) return;
    game.changeMultiplayerPicker(id, input.menuRight ? 1 : -1);
    game.playSound(SoundId::Click, 1.0f);
}

void hostFromMenu(ZiroDarezaduza& game, bool online) {
    mp::Lobby& lobby = game.lobby;
    if (!lobby.hostLobby(online, game.playerName, clampedHeroIndex(game.playerHero))) {
        game.playSound(SoundId::Denied, 1.0f);
        return;
    }
    lobby.setMatchSettings(std::uint8_t(lobby.mode), lobby.mapIndex, lobby.region);
    game.goToScreen(GameState::Lobby);
}

void practiceFromMenu(ZiroDarezaduza& game) {
    game.commitPlayerName();
    game.lobby.startPractice(game.playerName, clampedHeroIndex(game.playerHero));
    // Practice begins with one bot already added from the current bot choices.
    game.addBotFromMenu();
    game.goToScreen(GameState::Lobby);
}

void joinFoundLobby(ZiroDarezaduza& game, int index) {
    if (index >= int(game.lobby.foundLobbies.size())) return;
    const mp::FoundLobby found = game.lobby.foundLobbies[std::size_t(index)];
    if (game.lobby.joinLan(found.address, found.port, game.playerName, clampedHeroIndex(game.playerHero)))
        game.goToScreen(GameState::Lobby);
}

void activateHome(ZiroDarezaduza& game, int id) {
    // Clicking the name box toggles typing mode 1: a second click commits the name and ends it.
    if (id == menu::NameBox) {
        if (game.textEntryMode == 1)
            game.commitPlayerName();
        else
            game.textEntryMode = 1;
        return;
    }
    if (id == menu::CodeBox) {
        if (game.textEntryMode == 2) {
            game.textEntryMode = 0;
            return;
        }
        // A name being typed is kept, cleaned and saved before the code takes the keys.
        game.commitPlayerName();
        game.textEntryMode = 2;
        return;
    }
    game.commitPlayerName();
    switch (id) {
    case menu::HeroPicker: game.changeMultiplayerPicker(menu::HeroPicker, 1); break;
    case menu::HostLocal:
    case menu::HostGlobal: hostFromMenu(game, id == menu::HostGlobal); break;
    case menu::JoinCode: game.joinByCode(); break;
    case menu::Practice: practiceFromMenu(game); break;
    case menu::Back:
        game.lobby.leave();
        game.goToScreen(GameState::Title);
        break;
    default:
        if (id >= menu::FirstFoundLobby && id < menu::FirstFoundLobby + menu::ShownFoundLobbies)
            joinFoundLobby(game, id - menu::FirstFoundLobby);
        break;
    }
}

void copyInviteCode(ZiroDarezaduza& game) {
    game.clipboard->setText(kInvitationText + game.lobby.inviteCode);
    game.pushMatchNote("Code copied!");
}

void removeBotOfRow(ZiroDarezaduza& game, int id) {
    mp::Lobby& lobby = game.lobby;
    const mp::Member* bot = botOfRow(lobby, id);
    if (!bot) return;
    // Only a host outside a match removes the bot and then sends the lobby state; in every other
    // case the click still sounds and the selection resets.
    if (lobby.role == mp::Role::Host && !lobby.running) {
        const int botId = bot->id;
        std::erase_if(lobby.members, [botId](const mp::Member& member) { return member.bot && member.id == botId; });
        lobby.sendLobbyState();
    }
    game.menuSelection = 0;
    game.playSound(SoundId::Click, 1.0f);
}

void activateLobby(ZiroDarezaduza& game, int id) {
    // Bot hero and level cells step forward on click and sound a click here; other pickers step
    // without one.
    if (id >= menu::FirstBotHero && id < menu::FirstBotRemove) {
        game.changeMultiplayerPicker(id, 1);
        game.playSound(SoundId::Click, 1.0f);
        return;
    }
    if (isPicker(id)) {
        game.changeMultiplayerPicker(id, 1);
        return;
    }
    switch (id) {
    case menu::Start: game.lobby.startMatch(); break;
    case menu::CopyCode: copyInviteCode(game); break;
    case menu::AddBot: game.addBotFromMenu(); break;
    case menu::Back:
        game.lobby.leave();
        game.goToScreen(GameState::MultiplayerMenu);
        break;
    default:
        if (id >= menu::FirstBotRemove && id < menu::BotRowEnd) removeBotOfRow(game, id);
        break;
    }
}

void activateResults(ZiroDarezaduza& game, int id) {
    // Back returns to the lobby while a lobby role is still held, else to the multiplayer menu.
    if (id == menu::BackToLobby)
        game.goToScreen(game.lobby.role != mp::Role::None ? GameState::Lobby : GameState::MultiplayerMenu);
    else if (id == menu::PlayAgain)
        game.lobby.startMatch();
}

}  // namespace

void ZiroDarezaduza::activateMultiplayerItem(int id) {
    // Left and right on a highlighted picker step it on every call, before and regardless of the
    // clicked id; a negative id then ends the call.
    stepHighlightedPicker(*this);
    if (id < 0) return;
    switch (gameState) {
    case GameState::MultiplayerMenu: activateHome(*this, id); break;
    case GameState::Lobby: activateLobby(*this, id); break;
    case GameState::MatchResults: activateResults(*this, id); break;
    default: break;
    }
}
