#pragma once

#include <string>
#include <vector>

#include "render/math3d.h"

// The speaker is a hero's or a boss's name, the narrator "True Vrix" or a freed first word,
// always matched whole and case-sensitively.
struct DialogueLine {
    std::string speaker;
    std::string text;
};

struct ChapterInfo {
    std::string title;
    int world = 0;  // chapter / 2
    std::vector<DialogueLine> intro;
    std::vector<DialogueLine> outro;
};

constexpr int chapterCount = 20;

const std::vector<ChapterInfo>& chapterTable();

// A hero speaks in its colour, a boss in its accent moved 30% towards white,
// the narrator in pale gold and everyone else in warm cream.
PackedColor speakerColor(const std::string& speaker);
