#pragma once

#include <string>

#include "multiplayer/match_mode.h"

// The "mp" scenario's invite-code exchange file and its timed match screenshots.

// VAVEZE_CODEFILE, else "mpcode.txt" in the parent folder of the output folder.
std::string mpCodeFilePath(const std::string& outDir);
// The first line of the file with blanks, tabs and line ends trimmed; empty when the
// file cannot be opened.
std::string readMpCode(const std::string& path);

inline constexpr int mpMatchShotCount = 4;
// Time since a match started: the Together clock, else the countdown and the clock together.
float mpMatchTime(MatchMode mode, float matchClock, float countdown);
// Timed shot `shotIndex` (0..3) is due at match time `matchTime` (2, 9, 24 and 45 s).
bool mpMatchShotDue(int shotIndex, float matchTime);
