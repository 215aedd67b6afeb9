#pragma once

#include <cstdint>
#include <string>

#include "level/level.h"
#include "level/stage.h"

// Every field of a built level or stage as text, floats written so that they read
// back bit for bit; two builds are alike exactly when their dumps are.
std::string dumpLevel(const Level& level);
std::string dumpStage(const Stage& stage);

// FNV-1a over the text: a short fingerprint for golden files.
std::uint64_t fingerprint(const std::string& text);
