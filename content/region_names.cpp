/*
 * Serves region names from a fixed table of ten worlds by ten names, built once on the first call.
 * regionName clamps both indices before indexing, so any pair of ints yields a reference into a
 * table that lives for the rest of the program.
 */
#include "content/region_names.h"

#include <algorithm>
#include <array>

namespace {

// The outer array size; buildRegionNames supplies exactly this many rows, and any row left out of
// the initializer would be value-initialized to empty strings.
constexpr int regionWorldCount = 10;
constexpr int regionNamesPerWorld = 10;

using RegionNameTable = std::array<std::array<std::string, regionNamesPerWorld>, regionWorldCount>;

// Returns the table by value; each inner brace row is one world, in world order, and within it
// names 0-4 come before 5-9.
RegionNameTable buildRegionNames() {
    return {{
        {"Crackled Fields", "Windmill Rise", "Seam Hollow", "Clover Steps", "Echo Orchard",
         "Sky Rift", "Torn Horizon", "Stitchwork Hills", "Quiet Brook", "The High Seam"},
        {"Glass Shallows", "Twice Bridge", "Ripple Steps", "Upside Grove", "Silver Reeds",
         "Mirror Hall", "Reversed Falls", "Still Water", "Echo Pier", "The Other Shore"},
        {"Coral Steps", "Shell Market", "Kelp Narrows", "Bubble Bay", "Pearl Gardens",
         "Salt Caves", "Wreck Point", "Tide Pools", "Siren Reef", "The Deep Turn"},
        {"Static Fields", "Rod Garden", "Thunder Stairs", "Gale Bridge", "Cloud Docks",
         "Spark Foundry", "Rain Wall", "Eye Wall", "Bolt Terrace", "The Crown of Clouds"},
        {"Gear Gardens", "Pendulum Way", "Spring Yard", "Cog Market", "Tick Tower",
         "Escapement", "Brass Bridges", "Mainspring Hall", "Hour Steps", "The Stopped Face"},
        {"Frosting Fields", "Gumdrop Lane", "Syrup Falls", "Wafer Bridge", "Candy Orchard",
         "Jelly Wobbles", "Toffee Caves", "Cocoa Rapids", "Sprinkle Square", "The Melting Palace"},
        {"Ash Roads", "Cinder Steps", "Smoke Hollow", "Ember Field", "Slag Bridges",
         "Burnt Library", "Magma Wells", "Soot Canyon", "Forge Gate", "The Forge Heart"},
        {"Snow Steps", "Icicle Row", "Frozen Lake", "Pine Ridge", "Hush Valley",
         "Glacier Gate", "Blizzard Pass", "Crystal Caves", "Echo Ice", "The Frozen Throne"},
        {"Front Shelves", "Reading Room", "Index Stairs", "Margin Walk", "Ink Wells",
         "Archive Halls", "Footnote Bridge", "Lost Chapters", "The Bindery", "The Last Shelf"},
        {"Blank Margins", "White Silence", "Erased Steps", "Unwritten Way", "The Long Pause",
         "Ellipsis Bridge", "Hollow Words", "Final Draft", "Empty Page", "The Last Door"},
    }};
}

}  // namespace

const std::string& regionName(int world, int nameIndex) {
    // A function-local static, so the table is built on the first call and never rebuilt, and C++
    // runs its initialization once even when first calls race.
    static const RegionNameTable names = buildRegionNames();
    // Clamping instead of rejecting: world -3 reads row 0 and world 12 reads row 9, so an
    // out-of-range index never reads past the array.
    const int w = std::clamp(world, 0, regionWorldCount - 1);
    const int n = std::clamp(nameIndex, 0, regionNamesPerWorld - 1);
    return names[std::size_t(w)][std::size_t(n)];
}
