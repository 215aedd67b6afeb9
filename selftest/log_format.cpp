/*
 * Formats a double with printf's %f into a 64-byte buffer.
 */
#include "selftest/log_format.h"

#include <cstdio>

std::string logFixed(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    return buffer;
}
