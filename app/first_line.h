#pragma once

#include <string>

// The first line of a text file without its line end, reading no further than `longest`
// bytes; empty when the file cannot be opened.
std::string readFirstLine(const std::string& path, long longest = 4096);
