/*
 * Builds the shared boss table: the 20 hand-written story bosses first, then 80 guardians whose
 * stats, colours, moves, attacks and figure parts are all worked out from the guardian's index and
 * the colours of its chapter's world. bossTable builds it on the first call and keeps it for the
 * rest of the program. The build reads chapterTable and worldTable. Guardian i belongs to chapter
 * i / 4 and lands at row 20 + i, so the story rows must go in before any guardian.
 */
#include "content/boss_table.h"

#include <cstdint>
#include <iterator>
#include <utility>

#include "content/chapter_table.h"
#include "content/world_table.h"

namespace {

// One story boss as written by hand. bodyShape, partA, partB and eyes are not in the row, so every
// story boss keeps BossInfo's defaults of -1, 0, 0 and 2.
struct StoryRow {
    const char* name;
    const char* title;
    int hits;
    float size;
    float speed;
    PackedColor mainColor;
    PackedColor accentColor;
    int moveKind;
    std::vector<int> attacks;
};

// Rows are appended in written order, so row c lands at table index c and is the boss of chapter
// c. Moving a row moves its boss to another chapter.
void addStoryBosses(std::vector<BossInfo>& table) {
    const StoryRow rows[] = {
        {"Hush Beetle", "Eater of Sounds", 3, 1.4f, 4.5f, packColor(60, 70, 90), packColor(150, 255, 200), 0, {3, 2}},
        {"Comma Golem", "The Pause That Walks", 4, 2.2f, 2.6f, packColor(150, 140, 130), packColor(255, 220, 90), 0,
         {2, 4, 0}},
        {"Glass Heron", "Twice-Seen", 3, 1.5f, 5.0f, packColor(210, 235, 255), packColor(120, 160, 255), 1, {1, 3}},
        {"The Reversed", "Said Backwards", 5, 1.3f, 5.0f, packColor(40, 30, 70), packColor(255, 80, 200), 4,
         {0, 8, 1}},
        {"Barnacle Crab", "Shell of Songs", 3, 1.7f, 4.0f, packColor(230, 110, 80), packColor(255, 240, 200), 3,
         {0, 3}},
        {"Leviathan Ellipsis", "The Trailing Off...", 5, 2.3f, 4.5f, packColor(40, 110, 150),
         packColor(120, 255, 230), 5, {9, 6, 5}},
        {"Thunder Kite", "Thrower of Lightning", 3, 1.5f, 5.5f, packColor(80, 60, 160), packColor(255, 240, 90), 1,
         {4, 1}},
        {"Tempest Colon", "Splitter of Skies", 5, 1.6f, 3.0f, packColor(70, 70, 110), packColor(150, 220, 255), 2,
         {6, 0, 5, 4}},
        {"Cog Hound", "Gnawer of Gears", 4, 1.4f, 6.0f, packColor(170, 130, 70), packColor(255, 90, 60), 0, {3, 0}},
        {"Grandfather Clockwork", "The Stopped Hour", 5, 2.4f, 2.0f, packColor(120, 75, 40),
         packColor(255, 230, 150), 2, {6, 2, 7}},
        {"Gumdrop Jester", "The Hollow Joke", 3, 1.3f, 5.0f, packColor(255, 90, 150), packColor(120, 230, 255), 6,
         {8, 1, 7}},
        {"Queen Fondant", "Melting Monarch", 6, 2.3f, 2.4f, packColor(255, 220, 235), packColor(255, 100, 160), 0,
         {9, 4, 0}},
        {"Cinder Wyrmling", "Keeper of the Ash Road", 4, 1.5f, 6.0f, packColor(80, 40, 30), packColor(255, 140, 40),
         3, {1, 9}},
        {"Magma Semicolon", "Half a Stop", 6, 1.9f, 3.0f, packColor(60, 30, 25), packColor(255, 90, 20), 2,
         {9, 2, 5}},
        {"Frost Owl", "Hooter of Frozen Words", 4, 1.5f, 5.0f, packColor(230, 240, 255), packColor(100, 180, 255), 1,
         {4, 6}},
        {"Glacier Titan", "The Frozen Echo", 6, 2.6f, 2.2f, packColor(170, 215, 245), packColor(240, 255, 255), 0,
         {2, 3, 4}},
        {"Ink Moth", "Eater of Endings", 4, 1.4f, 5.5f, packColor(30, 25, 40), packColor(200, 150, 255), 1, {5, 8}},
        {"The Editor", "Red Pen of the Margin", 6, 1.8f, 4.0f, packColor(245, 240, 225), packColor(230, 30, 40), 7,
         {6, 1, 7, 9}},
        {"Period Sentinel", "Guard of the Last Door", 5, 2.0f, 2.0f, packColor(15, 15, 20), packColor(255, 255, 255),
         2, {0, 2, 5}},
        {"Ghor", "Holder of the Two Stones", 9, 2.2f, 4.0f, packColor(60, 30, 90), packColor(255, 220, 120), 7,
         {0, 6, 5, 4, 8, 9, 3}},
    };
    // The build fails unless exactly storyBossCount rows are written, which keeps the first
    // guardian at index 20.
    static_assert(std::size(rows) == storyBossCount);

    for (const StoryRow& row : rows) {
        BossInfo boss;
        boss.name = row.name;
        boss.title = row.title;
        boss.hits = row.hits;
        boss.size = row.size;
        boss.speed = row.speed;
        boss.mainColor = row.mainColor;
        boss.accentColor = row.accentColor;
        boss.moveKind = row.moveKind;
        boss.attacks = row.attacks;
        table.push_back(std::move(boss));
    }
}

// Only the name and title of a guardian. makeGuardian computes every other field.
struct GuardianName {
    const char* name;
    const char* title;
};

// Indexed by guardian number i, four per chapter in chapter order: entries 0-3 belong to chapter 0
// and 76-79 to chapter 19.
const GuardianName guardianNames[guardianCount] = {
    {"Thistle Warden", "Thorn of the Fields"}, {"Windmill Golem", "Turner of Winds"},
    {"Seam Spider", "Weaver of Cracks"}, {"Clover Knight", "The Lucky Blade"},
    {"Orchard Wasp", "Queen of the Hive"}, {"Rift Hound", "Sniffer of Seams"},
    {"Horizon Moth", "Eater of Edges"}, {"Patchwork Scarecrow", "The Stitched Watcher"},
    {"Glass Carp", "Twice-Scaled"}, {"Ripple Wraith", "Echo on the Water"},
    {"Prism Toad", "Splitter of Light"}, {"Silver Swan", "The Mirror Wing"},
    {"Reed Lurker", "Hidden in Glass"}, {"Shard Knight", "Broken Reflection"},
    {"Still Serpent", "Sleeper of the Lake"}, {"Echo Jelly", "The Repeating One"},
    {"Coral Turtle", "Shell Fortress"}, {"Kelp Kraken", "The Tangler"},
    {"Pearl Oyster", "Clam of Riches"}, {"Bubble Puffer", "The Swollen Guard"},
    {"Siren Eel", "Singer of the Deep"}, {"Wreck Octopus", "Captain of Ruins"},
    {"Tide Ray", "Glider of Currents"}, {"Salt Urchin", "The Spiny Keeper"},
    {"Static Wisp", "Spark Bundle"}, {"Rod Sentinel", "Lightning Catcher"},
    {"Gale Falcon", "Wind Hunter"}, {"Cloud Ram", "Thunder Horn"},
    {"Rain Golem", "The Drencher"}, {"Bolt Beetle", "Charged Shell"},
    {"Storm Cell", "Swirling Fury"}, {"Thunder Drum", "Beater of Skies"},
    {"Spring Jackal", "Coiled Hunter"}, {"Pendulum Knight", "Swing of Hours"},
    {"Cog Spider", "Weaver of Gears"}, {"Tick Turret", "Counter of Seconds"},
    {"Cuckoo Bird", "Herald of the Hour"}, {"Escapement Golem", "Stopper of Gears"},
    {"Brass Scorpion", "Sting of Minutes"}, {"Mainspring Serpent", "The Wound Coil"},
    {"Gummy Bear King", "The Chewy Monarch"}, {"Lollipop Knight", "Swirl Blade"},
    {"Wafer Golem", "The Crunchy Guard"}, {"Jellybean Swarm", "Many Flavours"},
    {"Toffee Troll", "The Sticky Brute"}, {"Cocoa Crab", "Bitter Pincers"},
    {"Marshmallow Ghost", "The Puffy Haunt"}, {"Candy Cane Dragon", "Striped Fang"},
    {"Ash Golem", "Cinder Heap"}, {"Smoke Bat", "Choker of Air"},
    {"Slag Crawler", "The Molten Belly"}, {"Ember Fox", "Burning Tail"},
    {"Forge Hammer", "Striker of Anvils"}, {"Soot Wraith", "Shadow of Ash"},
    {"Magma Toad", "The Bubbling Croaker"}, {"Obsidian Knight", "Glass Armour"},
    {"Snow Yeti", "Ridge Stomper"}, {"Icicle Bat", "The Hanging Fang"},
    {"Frozen Pike", "Lake Lurker"}, {"Pine Stag", "Antlers of Ice"},
    {"Blizzard Wolf", "The Howling White"}, {"Crystal Golem", "Glittering Guard"},
    {"Hush Seal", "Silent Swimmer"}, {"Aurora Wisp", "Light of the North"},
    {"Bookworm", "Devourer of Pages"}, {"Quill Knight", "The Ink Lancer"},
    {"Index Spider", "Cross-Referencer"}, {"Margin Ghost", "Scribble Spirit"},
    {"Inkpot Golem", "The Spilled Brute"}, {"Bookend Twins", "Holders of Shelves"},
    {"Paper Crane", "The Folded Flyer"}, {"Lamp Djinn", "Reading Light"},
    {"Blank Golem", "The Unwritten Brute"}, {"Eraser Wraith", "Rubber of Words"},
    {"Vacant Knight", "Empty Armour"}, {"Comma Swarm", "The Breathless Pause"},
    {"Draft Phantom", "The Crossed-Out One"}, {"Ellipsis Moth", "Trailing Wings"},
    {"Margin Void", "The White Edge"}, {"Last Letter", "The Final Glyph"},
};

// from + (to - from) * t per channel, alpha included, truncated; the difference is
// taken as a signed integer before it meets the float.
PackedColor mixChannels(PackedColor from, PackedColor to, float t) {
    // With a = 200, b = 100 and t = 0.5, the delta is -100, the sum 150.0 and the channel 150;
    // int() truncates toward zero. Every t passed in this file lies between 0 and 1, so each
    // result stays between its two inputs.
    const auto channel = [t](std::uint8_t a, std::uint8_t b) {
        const float base = float(a);
        const float delta = float(int(b) - int(a));
        const float scaled = delta * t;
        const float mixed = base + scaled;
        return std::uint8_t(unsigned(int(mixed)) & 0xFFu);
    };
    return packColor(channel(colorRed(from), colorRed(to)), channel(colorGreen(from), colorGreen(to)),
                     channel(colorBlue(from), colorBlue(to)), channel(colorAlpha(from), colorAlpha(to)));
}

// Each field comes from index cycles of 2, 3, 4, 5, 7 or 10, so neighbouring guardians differ.
// Worked case for i = 5: 3 hits, size 1.92, speed 4.8, tint (135, 165, 215), moveKind 2, attacks
// {5, 6}, bodyShape 5, partA 0, partB 1 and 3 eyes.
BossInfo makeGuardian(int i, const WorldInfo& world) {
    BossInfo boss;
    boss.name = guardianNames[i].name;
    boss.title = guardianNames[i].title;
    // Hits rise with depth: guardians 0-27 take 3 hits, 28-55 take 4 and 56-79 take 5.
    boss.hits = i / 28 + 3;

    // Size cycles through 1.7, 1.92, 2.14 and 2.36 by i % 4. Speed cycles through 3.6, 4.2 and 4.8
    // by i % 3.
    const float sizeStep = float(i % 4) * 0.22f;
    boss.size = sizeStep + 1.7f;
    const float speedStep = float(i % 3) * 0.6f;
    boss.speed = speedStep + 3.6f;

    // Each channel is i * k % 190 + 60, so it always falls in 60-249 and is never 0 or 255.
    const PackedColor tint = packColor(std::uint8_t(i * 53 % 190 + 60), std::uint8_t(i * 97 % 190 + 60),
                                       std::uint8_t(i * 31 % 190 + 60));
    // Even guardians start from the world's trim colour unchanged (t = 0). Odd ones start halfway
    // from trim to ground. The main colour then moves 35% of the way to the tint.
    const float baseMix = float(i % 2) * 0.5f;
    const PackedColor base = mixChannels(world.trimColor, world.groundColor, baseMix);
    boss.mainColor = mixChannels(base, tint, 0.35f);
    // By i % 4, the accent moves 25%, 35%, 45% or 55% of the way from the world's accent to the
    // tint.
    const float accentStep = float(i % 4) * 0.1f;
    const float accentMix = accentStep + 0.25f;
    boss.accentColor = mixChannels(world.accentColor, tint, accentMix);

    // Guardians only take these six move kinds, never 4 or 5. For i = 5 the index is (1 + 25) % 6
    // = 2.
    static const int guardianMoves[6] = {0, 1, 2, 3, 6, 7};
    boss.moveKind = guardianMoves[(i / 4 + i * 5) % 6];

    // a and b are never equal, because that would need 2i to end in 9 and 2i is always even.
    const int a = i % 10;
    const int b = (i * 3 + 1) % 10;
    boss.attacks = {a, b};
    // Guardians from i = 32 on (chapters 8-19) get a third attack. It steps forward, wrapping at
    // 10, until it differs from both others, which takes at most two steps. For i = 36: a = 6, b =
    // 9, and c starts at 6, so it becomes 7.
    if (i / 4 >= 8) {
        int c = (i * 7 + 4) % 10;
        while (c == a || c == b) {
            c = (c + 1) % 10;
        }
        boss.attacks.push_back(c);
    }

    // Guardians get a real bodyShape from 0 to 6, unlike the story rows' -1. partA changes every 7
    // guardians, partB adds i % 5 to that, and eyes run from 1 to 3.
    boss.bodyShape = i % 7;
    boss.partA = (i / 7) % 8;
    boss.partB = (i / 7 + i % 5 + 1) % 8;
    boss.eyes = i % 3 + 1;
    return boss;
}

// For instance, guardians 8-11 take the colours of chapter 2, which addChapter placed in world 1.
std::vector<BossInfo> buildBossTable() {
    std::vector<BossInfo> table;
    table.reserve(storyBossCount + guardianCount);
    addStoryBosses(table);
    const std::vector<ChapterInfo>& chapters = chapterTable();
    const std::vector<WorldInfo>& worlds = worldTable();
    for (int i = 0; i < guardianCount; ++i) {
        // These lookups have no bounds checks. chapterTable must hold 20 chapters, and worldTable
        // needs an entry for each chapter's world.
        const int world = chapters[std::size_t(i / 4)].world;
        table.push_back(makeGuardian(i, worlds[std::size_t(world)]));
    }
    return table;
}

}  // namespace

// Built once on the first call. The returned reference stays valid until the program exits.
const std::vector<BossInfo>& bossTable() {
    static const std::vector<BossInfo> table = buildBossTable();
    return table;
}
