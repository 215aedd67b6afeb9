#pragma once

#include <string>

// Test-mode parameters are read from the environment at every use, never cached.

// Decimal integer from the start of the text (blanks and a sign allowed); 0 when
// the text starts otherwise, fallback when it is empty.
int testEnvInt(const std::string& name, int fallback = 0);
// On only when the text is exactly "1".
bool testEnvFlag(const std::string& name);
// The text, or fallback when it is empty.
std::string testEnvText(const std::string& name, const std::string& fallback = {});

int parseLeadingInt(const std::string& text);
