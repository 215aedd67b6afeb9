#pragma once

#include <string>
#include <vector>

#include "audio/song.h"
#include "render/math3d.h"

struct WorldInfo {
    std::string name;
    std::string blurb;
    PackedColor skyTopColor = 0;
    PackedColor skyColor = 0;
    PackedColor fogColor = 0;
    PackedColor groundColor = 0;
    PackedColor trimColor = 0;
    PackedColor accentColor = 0;
    int theme = 0;
    SongGenerator music = nullptr;
    std::string firstWord;
};

const std::vector<WorldInfo>& worldTable();
// The row of a world index from outside the table's range, clamped to 0..9.
const WorldInfo& worldInfo(int world);

// The world index is clamped to 0..9.
const std::string& worldHint(int world);
