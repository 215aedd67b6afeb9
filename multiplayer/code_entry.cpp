/*
 * Handles the lobby's text entry and joining a lobby from a typed invite code. textEntryMode
 * chooses the target: 1 edits the player name and 2 the code. Typed code characters are
 * upper-cased and dropped unless they are a dash, an invite letter or a prefix letter. A pasted
 * code is parsed and rewritten whole. joinByCode commits the name, parses the code and starts an
 * online or LAN join, moving to the lobby screen only if the join started.
 */
#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "multiplayer/invite_code.h"
#include "multiplayer/network_settings.h"
#include "multiplayer/player_names.h"

namespace {

constexpr std::size_t kLongestCode = 13;
constexpr std::string_view kPrefixLetters = "VRIX";
constexpr const char* kBadCodeText = "That doesn't look like an invite code. It's like VRIX-ABC-DEFG.";

// Changes ASCII letters only; every other byte passes through unchanged.
char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool typableInCode(char c) {
    return c == '-' || mp::inviteAlphabet.find(c) != std::string_view::npos ||
           kPrefixLetters.find(c) != std::string_view::npos;
}

}  // namespace

void ZiroDarezaduza::typeLobbyChar(std::uint32_t codePoint) {
    // Only printable ASCII is accepted, so control keys and non-ASCII code points are ignored.
    if (codePoint < 32 || codePoint > 126) return;
    const char c = char(codePoint);
    if (textEntryMode == 1) {
        // Characters past the name's length limit are dropped.
        if (int(playerName.size()) < mp::maxPlayerNameLength) playerName += c;
    } else if (textEntryMode == 2) {
        const char upper = upperAscii(c);
        // Lower-case letters count once upper-cased; anything else, and anything past 13
        // characters, is dropped.
        if (codeEntry.size() < kLongestCode && typableInCode(upper)) codeEntry += upper;
    }
}

void ZiroDarezaduza::pasteLobbyText() {
    if (textEntryMode == 2) {
        const mp::ParsedInvite invite = mp::parseInviteCode(clipboard->text());
        // A paste that does not parse leaves the code entry unchanged.
        if (invite.valid)
            codeEntry = mp::makeInviteCode(invite.value, int(invite.port) - int(mp::firstLobbyPort), invite.online);
    } else if (textEntryMode == 1) {
        // The pasted text is appended, then the whole name is cut to the length limit.
        playerName = (playerName + clipboard->text()).substr(0, std::size_t(mp::maxPlayerNameLength));
    }
}

void ZiroDarezaduza::joinByCode() {
    commitPlayerName();
    const mp::ParsedInvite invite = mp::parseInviteCode(codeEntry);
    // A bad code shows an example of the right form and keeps the player on this screen.
    if (!invite.valid) {
        lobby.error = kBadCodeText;
        playSound(SoundId::Denied, 1.0f);
        return;
    }
    const int hero = clampedHeroIndex(playerHero);
    // The join takes the port as an index counted from the first lobby port.
    const int index = int(invite.port) - int(mp::firstLobbyPort);
    const bool started = invite.online ? lobby.joinOnline(invite.value, index, playerName, hero)
                                       : lobby.joinLan(sf::IpAddress(invite.value), invite.port, playerName, hero);
    // A failed start plays the denied sound and keeps the player on this screen.
    if (!started) {
        playSound(SoundId::Denied, 1.0f);
        return;
    }
    goToScreen(GameState::Lobby);
}
