/*
 * Reads test parameters from the environment through getEnv; an empty value falls back, and
 * integers are parsed by hand with parseLeadingInt.
 */
#include "selftest/test_env.h"

#include <cctype>
#include <climits>

#include "platform/platform.h"

int parseLeadingInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        value = value * 10 + (text[i] - '0');
        // Capping at INT_MAX keeps the long long from overflowing on long digit runs;
        // "-99999999999" yields -INT_MAX.
        if (value > INT_MAX) value = INT_MAX;
        ++i;
    }
    // Text with no digits after the blanks and sign yields 0.
    return int(negative ? -value : value);
}

int testEnvInt(const std::string& name, int fallback) {
    const std::string text = getEnv(name);
    return text.empty() ? fallback : parseLeadingInt(text);
}

bool testEnvFlag(const std::string& name) { return getEnv(name) == "1"; }

std::string testEnvText(const std::string& name, const std::string& fallback) {
    const std::string text = getEnv(name);
    return text.empty() ? fallback : text;
}
