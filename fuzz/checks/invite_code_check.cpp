#include <algorithm>
#include <string>

#include "fuzz/checks/fuzz_check.h"
#include "multiplayer/invite_code.h"
#include "multiplayer/network_settings.h"

// A typed or pasted invite code. The letter case never changes the reading; the seven
// characters of an accepted code stand together in the text, apart from dashes and blanks;
// and the game writes every accepted code back in the written form, which reads as the
// same lobby alone and pasted amid other text.

namespace {

using namespace mp;

bool sameInvite(const ParsedInvite& a, const ParsedInvite& b) {
    return a.valid == b.valid && a.value == b.value && a.port == b.port && a.online == b.online;
}

std::string withCase(std::string text, char from, char to) {
    for (char& c : text)
        if (c >= from && c <= static_cast<char>(from + 25)) c = static_cast<char>(c - from + to);
    return text;
}

// The text without the dashes and blanks a code may be typed with.
std::string withoutSeparators(std::string text) {
    std::erase_if(text, [](char c) { return c == '-' || c == ' '; });
    return text;
}

// "VRIX-ABC-DEFG": the prefix, three code characters, a dash and four more.
bool isWrittenForm(const std::string& code) {
    const auto isCodeCharacter = [](char c) { return inviteAlphabet.find(c) != std::string_view::npos; };
    const std::size_t size = invitePrefix.size();
    return code.size() == size + 8 && code.compare(0, size, invitePrefix) == 0 && code[size + 3] == '-' &&
           std::all_of(code.begin() + size, code.begin() + size + 3, isCodeCharacter) &&
           std::all_of(code.begin() + size + 4, code.end(), isCodeCharacter);
}

std::string checkInviteCode(const std::string& input) {
    const ParsedInvite invite = parseInviteCode(input);
    if (!sameInvite(parseInviteCode(withCase(input, 'A', 'a')), invite) ||
        !sameInvite(parseInviteCode(withCase(input, 'a', 'A')), invite))
        return "the letter case changed the reading";
    if (!invite.valid) return {};

    if (invite.port < lobbyPort(0) || invite.port >= lobbyPort(lobbyPortCount)) return "an index outside the four";
    const std::string code = makeInviteCode(invite.value, invite.port - firstLobbyPort, invite.online);
    if (!isWrittenForm(code)) return "an accepted code is not written in the written form";
    if (!sameInvite(parseInviteCode(code), invite)) return "an accepted code does not read back";
    if (withoutSeparators(withCase(input, 'a', 'A')).find(withoutSeparators(code.substr(invitePrefix.size()))) ==
        std::string::npos)
        return "the characters read do not stand together in the text";
    if (!sameInvite(parseInviteCode("Join me: " + code + " tonight!"), invite))
        return "an accepted code pasted amid text reads otherwise";
    return {};
}

}  // namespace

ZD_FUZZ_TARGET(invite_code, checkInviteCode);
