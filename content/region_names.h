#pragma once

#include <string>

// Ten names per world: 0-4 for the world's first chapter, 5-9 for its second.
// Both indices are clamped to 0..9.
const std::string& regionName(int world, int nameIndex);
