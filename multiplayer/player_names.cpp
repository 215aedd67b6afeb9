#include "multiplayer/player_names.h"

namespace mp {

namespace {

bool isTrimmed(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isPrintableAscii(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 32 && code <= 126;
}

}  // namespace

std::string trimWhitespace(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isTrimmed(text[first])) ++first;
    while (last > first && isTrimmed(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::string cleanPlayerName(const std::string& text) {
    std::string kept;
    for (const char c : text) {
        if (static_cast<int>(kept.size()) >= maxPlayerNameLength) break;
        if (isPrintableAscii(c)) kept += c;
    }
    kept = trimWhitespace(kept);
    return kept.empty() ? std::string("Player") : kept;
}

}  // namespace mp
