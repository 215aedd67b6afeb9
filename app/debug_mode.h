#pragma once

#include <string>
#include <vector>

// The code that switches debug mode on and off: twelve capital letters or digits. It is
// held as a setting and never shown; ZD_DEBUG_CODE, when it has that shape, replaces
// the built-in one.
std::string debugCode();

// The debug panel's ten lines in row order.
const std::vector<std::string>& debugCheatLabels();
