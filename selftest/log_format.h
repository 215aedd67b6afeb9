#pragma once

#include <sstream>
#include <string>

// Numbers in test-log lines use a text stream's default formatting: six
// significant digits, 1e+06 for a million, 3 for 3.0, booleans as 0 or 1.
template <typename T>
std::string logNumber(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The "%f" form (six decimals) that some lines ask for.
std::string logFixed(double value);
