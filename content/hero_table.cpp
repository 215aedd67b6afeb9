/*
 * Builds the table of 18 playable heroes once, on first use, and looks heroes up by index,
 * clamping out-of-range indices. Each hero's ability value is its row's position.
 * joinsAfterChapter is -1 for the nine heroes present from the start and 5, 7 or 9 for each of the
 * three later peoples.
 */
#include "content/hero_table.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

std::vector<HeroInfo> buildHeroTable() {
    using enum People;
    // prism stands for ShapeKind::Cylinder; all Dulk and Olth rows use it and differ only in
    // sides.
    const ShapeKind prism = ShapeKind::Cylinder;
    const ShapeKind gem = ShapeKind::Gem;
    const ShapeKind star = ShapeKind::Star;
    const ShapeKind gear = ShapeKind::Gear;

    struct Row {
        const char* name;
        People people;
        ShapeKind shapeKind;
        int sides;
        PackedColor color;
        float runSpeed;
        float jumpSpeed;
        const char* abilityName;
        const char* abilityHelp;
        int joinsAfterChapter;
    };
    // Row order fixes each hero's index and, through the cast of table.size() below, its
    // AbilityKind. Inserting or moving a row changes the ability of every hero after it.
    const Row rows[] = {
        {"Sl", Dulk, prism, 3, packColor(120, 255, 120), 9.0f, 12.5f, "Spin Dash",
         "Hold Ability to rev up, let go to blast forward through enemies", -1},
        {"Fr", Dulk, prism, 4, packColor(0, 200, 255), 8.4f, 12.5f, "Glide",
         "Hold Jump in the air to glide down slowly", -1},
        {"Tr", Dulk, prism, 5, packColor(0, 255, 181), 8.2f, 12.3f, "Wings",
         "Press Jump in the air to flap your wings (4 flaps)", -1},
        {"Viz", Dulk, prism, 6, packColor(240, 180, 30), 8.6f, 12.6f, "Golden Wings",
         "Jump in the air for 3 big golden flaps. Viz's own powers: Golden Breath, Golden Flight and his "
         "Domain Expansion, Golden Rain!",
         -1},
        {"Tasbrek", Dulk, prism, 40, packColor(255, 215, 50), 8.8f, 12.4f, "Bounce",
         "Press Ability in the air to slam down and bounce up high", -1},
        {"Sr", Olth, prism, 7, packColor(255, 60, 60), 9.2f, 12.5f, "Homing Attack",
         "Press Ability in the air to dash at the nearest enemy", -1},
        {"Pr", Olth, prism, 8, packColor(255, 140, 0), 8.5f, 12.4f, "Flame Dash",
         "Press Ability to burst forward in flames. Fire and lava can't hurt Pr", -1},
        {"Lt", Olth, prism, 9, packColor(255, 0, 150), 8.1f, 12.3f, "Gadget Spring",
         "Press Ability to build a spring under you, even in mid-air", -1},
        {"aLt", Olth, prism, 10, packColor(255, 215, 0), 8.7f, 12.5f, "Blink",
         "Press Ability to teleport forward, straight through enemies", -1},
        {"Wr", Qwel, gem, 3, packColor(90, 170, 255), 8.3f, 12.4f, "Bubble Float",
         "Press Ability to float up inside a bubble. Press again to pop it", 5},
        {"Cl", Qwel, gem, 4, packColor(255, 120, 110), 8.6f, 12.4f, "Tide Surge",
         "Press Ability to ride a wave forward, even across gaps", 5},
        {"Shl", Qwel, gem, 6, packColor(60, 230, 210), 8.4f, 12.4f, "Whirlpool",
         "Press Ability to spin a whirlpool that pulls in sparks and smashes enemies", 5},
        {"Zt", Fask, star, 4, packColor(255, 240, 80), 8.8f, 12.5f, "Lightning",
         "Press Ability to strike every enemy around you with lightning", 7},
        {"Gst", Fask, star, 5, packColor(200, 220, 255), 8.6f, 12.2f, "Gust Jump",
         "Press Jump in the air for a second and a third jump on the wind", 7},
        {"Vlt", Fask, star, 6, packColor(170, 90, 255), 9.4f, 12.4f, "Thunder Dash",
         "Press Ability to dash in a straight line, in the air too", 7},
        {"Nk", Tusp, gear, 8, packColor(205, 160, 90), 8.4f, 12.4f, "Time Slow",
         "Press Ability to slow down the whole world for a few seconds", 9},
        {"Rw", Tusp, gear, 10, packColor(150, 200, 170), 8.5f, 12.4f, "Rewind",
         "Press Ability to rewind yourself to where you were 3 seconds ago", 9},
        {"Tk", Tusp, gear, 12, packColor(230, 110, 70), 8.3f, 12.4f, "Wind-up Shield",
         "Press Ability to wind up a shield that blocks one hit", 9},
    };

    std::vector<HeroInfo> table;
    table.reserve(std::size(rows));
    for (const Row& row : rows) {
        HeroInfo hero;
        hero.name = row.name;
        hero.people = row.people;
        hero.shapeKind = row.shapeKind;
        hero.sides = row.sides;
        hero.color = row.color;
        hero.runSpeed = row.runSpeed;
        hero.jumpSpeed = row.jumpSpeed;
        // The ability is the count of heroes already added, so the first row gets AbilityKind 0
        // and the last gets 17.
        hero.ability = AbilityKind(int(table.size()));
        hero.abilityName = row.abilityName;
        hero.abilityHelp = row.abilityHelp;
        // -1 means present from the start. 5, 7 and 9 are the chapters after which the Qwel, Fask
        // and Tusp heroes join.
        hero.joinsAfterChapter = row.joinsAfterChapter;
        table.push_back(std::move(hero));
    }
    return table;
}

}  // namespace

const std::vector<HeroInfo>& heroTable() {
    static const std::vector<HeroInfo> table = buildHeroTable();
    return table;
}

int heroCount() {
    return int(heroTable().size());
}

// The max keeps the upper bound at 0 for an empty table, so every index then maps to 0. With 18
// heroes, -3 gives 0 and 25 gives 17.
int clampedHeroIndex(int hero) { return std::clamp(hero, 0, std::max(heroCount() - 1, 0)); }

// Clamps the same way as clampedHeroIndex but returns the row itself: -1 reads Sl, and 18 or more
// reads Tk.
const HeroInfo& heroInfo(int hero) {
    const std::vector<HeroInfo>& table = heroTable();
    return table[std::size_t(std::clamp(hero, 0, int(table.size()) - 1))];
}
