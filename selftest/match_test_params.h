#pragma once

#include <string>
#include <vector>

#include "multiplayer/match_mode.h"

// The parameters of the match scenarios, as read from the test environment.

struct TestBot {
    int hero = 0;
    int level = 0;
};

// The hero index of VAVEZE_HERO, clamped to the hero table.
int readTestHero();
// The map index of VAVEZE_MAP, clamped to the maps there are.
int readTestMap();
// The bots of VAVEZE_BOTS: hero and level pairs, with ',' and ':' read as blanks.
std::vector<TestBot> readTestBots();
// The mode words of VAVEZE_MODES, split at every ',' with empty words kept.
std::vector<std::string> readTestModes();

int clampTestHero(int hero);
int clampTestMap(int map);
std::vector<TestBot> parseTestBots(const std::string& text);
std::vector<std::string> splitTestModes(const std::string& text);

// "battle", "attack" and "race" name their modes; any other word means Together.
MatchMode modeFromWord(const std::string& word);
// The word that names a mode in screenshot names and log lines.
std::string modeWord(MatchMode mode);
