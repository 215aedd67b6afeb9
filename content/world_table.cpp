/*
 * Builds each world's presentation data (name, blurb, six colours, a music generator and a first
 * word) once from a literal row list, and hands out entries by clamped index. worldTable owns the
 * only vector, created on its first call, and worldInfo reads through it. worldHint keeps its own
 * array in the same world order, so a world's row and its hint are tied only by position and must
 * be kept aligned when either list changes.
 */
#include "content/world_table.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Shared by the static_assert on the row list and by the size of the hint array, so both lists
// must hold exactly ten entries.
constexpr int worldRowCount = 10;

std::vector<WorldInfo> buildWorldTable() {
    // A plain literal layout so rows can be written as braced initializers; theme is left out
    // because it is derived from each row's position.
    struct Row {
        const char* name;
        const char* blurb;
        PackedColor skyTopColor;
        PackedColor skyColor;
        PackedColor fogColor;
        PackedColor groundColor;
        PackedColor trimColor;
        PackedColor accentColor;
        SongGenerator music;
        const char* firstWord;
    };
    const Row rows[] = {
        {"Prime Meadows", "The world of Dulk and Olth, cracking at the seams",
         packColor(90, 160, 255), packColor(205, 235, 255), packColor(190, 225, 255),
         packColor(95, 205, 95), packColor(140, 100, 60), packColor(255, 230, 90), songVerse0, "Vrix"},
        {"Mirror Lake", "Where every word is said twice, once backwards",
         packColor(95, 80, 180), packColor(225, 205, 255), packColor(200, 185, 245),
         packColor(190, 225, 255), packColor(120, 130, 200), packColor(255, 255, 255), songVerse1, "Reflect"},
        {"Tidebreak Reef", "Home of the Qwel, where the tide forgot how to turn",
         packColor(30, 120, 200), packColor(140, 225, 235), packColor(120, 200, 220),
         packColor(240, 220, 160), packColor(240, 120, 120), packColor(80, 230, 255), songVerse2, "Tide"},
        {"Storm Spire", "Home of the Fask, a tower that holds up the thunder",
         packColor(30, 30, 70), packColor(120, 120, 160), packColor(90, 90, 130),
         packColor(135, 135, 155), packColor(80, 80, 110), packColor(255, 240, 90), songVerse3, "Spark"},
        {"Clockwork Citadel", "Home of the Tusp, the clock that keeps every world's time",
         packColor(200, 140, 80), packColor(255, 225, 170), packColor(240, 200, 150),
         packColor(215, 175, 85), packColor(120, 90, 50), packColor(255, 250, 220), songVerse4, "Tick"},
        {"Sugarloaf Verse", "The sweetest world there ever was, starting to melt",
         packColor(255, 160, 210), packColor(255, 235, 245), packColor(255, 215, 235),
         packColor(255, 245, 250), packColor(205, 125, 85), packColor(120, 230, 255), songVerse5, "Sweet"},
        {"Ember Wastes", "The first world Ghor tried to end, still smouldering",
         packColor(70, 20, 15), packColor(225, 110, 50), packColor(150, 60, 35),
         packColor(95, 85, 85), packColor(60, 40, 40), packColor(255, 120, 30), songVerse6, "Ember"},
        {"Frostfall Peaks", "So cold that words freeze in the air and fall",
         packColor(150, 185, 225), packColor(240, 248, 255), packColor(225, 235, 250),
         packColor(245, 250, 255), packColor(150, 200, 240), packColor(120, 200, 255), songVerse7, "Frost"},
        {"Library of Words", "Every story of every world, on shelves that never end",
         packColor(50, 32, 25), packColor(150, 105, 70), packColor(110, 75, 50),
         packColor(240, 230, 200), packColor(130, 40, 40), packColor(255, 220, 140), songVerse8, "Story"},
        {"The Full Stop", "The place after the last page",
         packColor(4, 4, 10), packColor(30, 30, 45), packColor(12, 12, 20),
         packColor(235, 235, 245), packColor(40, 40, 55), packColor(255, 255, 255), songVerse9, ""},
    };
    // Stops the build if a world row is added or dropped without changing worldRowCount, which the
    // hint array also depends on.
    static_assert(std::size(rows) == worldRowCount);

    std::vector<WorldInfo> table;
    table.reserve(std::size(rows));
    for (const Row& row : rows) {
        WorldInfo world;
        world.name = row.name;
        world.blurb = row.blurb;
        world.skyTopColor = row.skyTopColor;
        world.skyColor = row.skyColor;
        world.fogColor = row.fogColor;
        world.groundColor = row.groundColor;
        world.trimColor = row.trimColor;
        world.accentColor = row.accentColor;
        // theme is the row's own index, read before the push_back: the first row gets 0 and the
        // tenth gets 9.
        world.theme = int(table.size());
        world.music = row.music;
        world.firstWord = row.firstWord;
        table.push_back(std::move(world));
    }
    return table;
}

}  // namespace

const std::vector<WorldInfo>& worldTable() {
    // Built on the first call and kept for the program's life, so references returned by
    // worldTable and worldInfo stay valid.
    static const std::vector<WorldInfo> table = buildWorldTable();
    return table;
}

const WorldInfo& worldInfo(int world) {
    const std::vector<WorldInfo>& table = worldTable();
    // Clamps to 0..size-1: world -1 gives row 0 and world 42 gives row 9. The static_assert keeps
    // the table from being empty, which this clamp needs.
    return table[std::size_t(std::clamp(world, 0, int(table.size()) - 1))];
}

const std::string& worldHint(int world) {
    // Built once; entry i is the hint for row i of buildWorldTable, matched by position only.
    static const std::string hints[worldRowCount] = {
        "Flower pads bounce you up high.",
        "Glass platforms blink in and out of the world. Time your jumps.",
        "The tide rises and falls. Under water you swim: tap Jump to stroke upward.",
        "Gusts of wind push you around, and lightning strikes where you stand still.",
        "Gears turn under your feet, and some platforms swing around in circles.",
        "Jelly is bouncy. Very bouncy.",
        "The lava below burns. Geysers blast fire: watch for the glow.",
        "Ice is slippery. Stop early!",
        "Books fly back and forth along the shelves.",
        "Nothing here lasts. Platforms crumble and blink away.",
    };
    // Same clamping as worldInfo, but over the fixed count instead of the vector's size.
    return hints[std::clamp(world, 0, worldRowCount - 1)];
}
