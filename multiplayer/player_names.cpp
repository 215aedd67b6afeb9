/*
 * Cleans names and texts for display. Player names are cut down to printable ASCII and trimmed.
 * Text from other machines keeps every byte except control characters, which are turned into
 * blanks.
 */
#include "multiplayer/player_names.h"

namespace mp {

namespace {

bool isTrimmed(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isControl(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 32 || code == 127;
}

bool isPrintableAscii(char c) { return static_cast<unsigned char>(c) < 128 && !isControl(c); }

}  // namespace

std::string trimWhitespace(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isTrimmed(text[first])) ++first;
    while (last > first && isTrimmed(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::string keepPrintableAscii(std::string_view text, std::size_t maxLength) {
    std::string kept;
    for (const char c : text) {
        // The limit counts kept characters, not input bytes, so dropped bytes do not use it up:
        // "a\tbc" with maxLength 2 keeps "ab".
        if (kept.size() >= maxLength) break;
        if (isPrintableAscii(c)) kept += c;
    }
    return kept;
}

std::string cleanPlayerName(const std::string& text) {
    // Cutting happens before trimming, so 14 kept characters that end in blanks give a name
    // shorter than 14. Tabs and line breaks are already dropped as control characters, so the trim
    // only removes spaces here.
    const std::string kept = trimWhitespace(keepPrintableAscii(text, maxPlayerNameLength));
    return kept.empty() ? std::string("Player") : kept;
}

std::string cleanPeerText(std::string_view text, std::size_t maxLength) {
    // The text is cut at maxLength bytes before blanking. Bytes of 128 and above are kept as they
    // are, unlike in keepPrintableAscii.
    std::string cleaned(text.substr(0, maxLength));
    for (char& c : cleaned)
        if (isControl(c)) c = ' ';
    return cleaned;
}

}  // namespace mp
