#pragma once

#include <string>

// The per-user folder of settings, saves, key bindings and the like, ending in
// the path separator and created when missing. A test run (VAVEZE_TEST set) keeps
// its files apart from the player's.
std::string dataDirectory();

// Replaces a data file atomically. When that fails the old file stays as it was, the
// game goes on, and one line naming the file and the reason goes to standard error.
bool saveDataFile(const std::string& path, const std::string& text);
