/*
 * Packs a 32-bit value, a two-bit index and an online flag into 35 bits, masks them with a fixed
 * constant and spells the result as seven characters of the code alphabet after the prefix.
 * Parsing collects seven such characters back, unmasks them and splits the same fields out again,
 * turning the index into a lobby port.
 */
#include "multiplayer/invite_code.h"

#include "multiplayer/network_settings.h"

namespace mp {

namespace {

// Fixed for good: every build that is to read another's codes must use the same mask.
constexpr std::uint64_t inviteMask = 0x2B7E15163ull;
constexpr int inviteCharacterCount = 7;

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string makeInviteCode(std::uint32_t value, int index, bool online) {
    // Bit 0 is the online flag, bits 1 and 2 the index and bits 3 to 34 the value; the index is
    // cut to two bits, so an index of 4 packs as 0.
    std::uint64_t bits = (std::uint64_t{value} << 3) | (std::uint64_t(index & 3) << 1) | (online ? 1u : 0u);
    bits ^= inviteMask;
    std::string code(invitePrefix);
    for (int k = 0; k < inviteCharacterCount; ++k) {
        if (k == 3) code += '-';
        // Five bits per character from the top down: k = 0 takes bits 30 to 34 and k = 6 bits 0 to
        // 4. The dash after the third character gives the "ABC-DEFG" shape.
        code += inviteAlphabet[(bits >> (30 - 5 * k)) & 31];
    }
    return code;
}

ParsedInvite parseInviteCode(const std::string& text) {
    std::string upper = text;
    for (char& c : upper) c = upperAscii(c);

    std::size_t start = 0;
    // When the prefix appears, reading starts just after it, so a code pasted inside longer text
    // still parses; otherwise reading starts at the first character.
    if (upper.size() > 4) {
        const std::size_t prefixAt = upper.find(invitePrefix);
        if (prefixAt != std::string::npos) start = prefixAt + invitePrefix.size();
    }

    std::uint64_t bits = 0;
    int collected = 0;
    // Characters outside the alphabet are skipped until the first code character; after that only
    // dashes and blanks are skipped, and any other character ends the reading.
    for (std::size_t i = start; i < upper.size() && collected < inviteCharacterCount; ++i) {
        const char c = upper[i];
        const std::size_t digit = inviteAlphabet.find(c);
        if (digit != std::string_view::npos) {
            bits = (bits << 5) | digit;
            ++collected;
        } else if (c == '-' || c == ' ' || collected == 0) {
            continue;
        } else {
            break;
        }
    }

    ParsedInvite invite;
    // Fewer than seven code characters give the default invite, with valid false.
    if (collected != inviteCharacterCount) return invite;
    bits ^= inviteMask;
    invite.value = static_cast<std::uint32_t>(bits >> 3);
    invite.port = lobbyPort(static_cast<int>((bits >> 1) & 3));
    invite.online = (bits & 1) != 0;
    invite.valid = true;
    return invite;
}

}  // namespace mp
