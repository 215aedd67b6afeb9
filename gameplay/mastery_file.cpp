/*
 * Reads and writes the mastery file as whitespace-separated numbers, one per hero in order.
 */
#include <algorithm>
#include <sstream>

#include "app/data_folder.h"
#include "gameplay/mastery.h"
#include "platform/platform.h"

std::string masteryFilePath(bool testMode) {
    return dataDirectory() + (testMode ? "test_mastery.txt" : "mastery.txt");
}

std::string formatMastery(const std::vector<int>& experience) {
    std::string text;
    for (const int value : experience) text += std::to_string(value) + ' ';
    return text;
}

void parseMastery(const std::string& text, std::vector<int>& experience) {
    std::istringstream in(text);
    for (int& value : experience) {
        // A number too large for int also fails extraction, so it resets that hero to 0 instead of
        // saturating.
        if (!(in >> value)) {
            value = 0;
            break;
        }
    }
    // Clamping covers every hero, including those left untouched after a failed read.
    for (int& value : experience) value = std::max(value, 0);
}

void readMasteryFile(const std::string& path, std::vector<int>& experience) {
    const std::optional<std::string> text = readSmallFile(path);
    if (text) parseMastery(*text, experience);
}
