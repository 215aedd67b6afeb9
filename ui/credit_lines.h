#pragma once

#include <string>
#include <vector>

// The credits: the plain list, and the longer one for a game that won all ten Verse Shards.
// An empty line keeps its place and draws nothing.
const std::vector<std::string>& creditLines();
const std::vector<std::string>& creditLinesWithShards();
