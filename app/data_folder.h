#pragma once

#include <string>

// The per-user folder of settings, saves, key bindings and the like, ending in
// the path separator and created when missing. A test run (VAVEZE_TEST set) keeps
// its files apart from the player's.
std::string dataDirectory();
