/*
 * Returns the true ending's text pages, built once on the first call and kept for the rest of the
 * run.
 */
#include "ui/ending_lines.h"

const std::vector<std::string>& endingLines() {
    static const std::vector<std::string> lines = {
        "You found every Lost Page. Each one was a word I had forgotten.",
        "Before I was the first word, I was a whisper. And before the whisper, someone was listening.",
        "Every story needs someone to hear it. That was always you.",
        "Go on, then. Tell it again.",
    };
    return lines;
}
