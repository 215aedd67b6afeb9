/*
 * These tests pin the game's content tables — heroes, worlds, chapters with their dialogue, bosses
 * and region names — by their row counts, by spot rows with exact values, and by rules every row
 * must keep. The rules include contiguous people ranges for heroes, alpha 255 in all colors, and
 * guardian stats that grow by index. Dialogue is checked for known speakers and fixed speaker
 * order. Each line must also fit the dialogue box, using a greedy word-wrap estimate. The lookup
 * helpers worldHint, regionName and speakerColor are checked for clamping and fallback values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "audio/song.h"
#include "content/boss_table.h"
#include "content/chapter_table.h"
#include "content/hero_table.h"
#include "content/region_names.h"
#include "content/world_table.h"

namespace {

std::string joinSpeakers(const std::vector<DialogueLine>& lines) {
    // Speakers are joined with ", " and no leading separator, so an empty scene gives "".
    std::string joined;
    for (const DialogueLine& line : lines) {
        if (!joined.empty()) {
            joined += ", ";
        }
        joined += line.speaker;
    }
    return joined;
}

// Greedy word wrap with a fixed budget of characters per row, as the dialogue box wraps by width.
int wrappedRows(const std::string& text, std::size_t charsPerRow) {
    std::istringstream words(text);
    std::string word;
    std::string row;
    int rows = 0;
    // Reading with >> splits on any whitespace, so runs of spaces or newlines count as a single
    // break.
    while (words >> word) {
        const std::string candidate = row.empty() ? word : row + " " + word;
        // The !row.empty() test puts a word longer than the budget on a row of its own instead of
        // counting an empty row. With a budget of 5, "aaa bbb" gives 7 characters, closes a row,
        // and ends with 2 rows.
        if (!row.empty() && candidate.size() > charsPerRow) {
            ++rows;
            row = word;
        } else {
            row = candidate;
        }
    }
    // Text with no words gives 0 rows.
    return row.empty() ? rows : rows + 1;
}

TEST(ContentTables, RowCountsAndFirstCallIsComplete) {
    EXPECT_EQ(bossTable().size(), 100u);
    EXPECT_EQ(heroTable().size(), 18u);
    EXPECT_EQ(heroCount(), 18);
    EXPECT_EQ(worldTable().size(), 10u);
    EXPECT_EQ(chapterTable().size(), 20u);
    // The same address on two calls means each table is built once and then returned by reference.
    EXPECT_EQ(&heroTable(), &heroTable());
    EXPECT_EQ(&bossTable(), &bossTable());
}

TEST(HeroTable, SpotRows) {
    struct Case {
        int row;
        const char* name;
        People people;
        ShapeKind shape;
        int sides;
        PackedColor color;
        float runSpeed;
        float jumpSpeed;
        const char* abilityName;
        int joinsAfterChapter;
    };
    const Case cases[] = {
        {0, "Sl", People::Dulk, ShapeKind::Cylinder, 3, packColor(120, 255, 120), 9.0f, 12.5f, "Spin Dash", -1},
        {4, "Tasbrek", People::Dulk, ShapeKind::Cylinder, 40, packColor(255, 215, 50), 8.8f, 12.4f, "Bounce", -1},
        {8, "aLt", People::Olth, ShapeKind::Cylinder, 10, packColor(255, 215, 0), 8.7f, 12.5f, "Blink", -1},
        {10, "Cl", People::Qwel, ShapeKind::Gem, 4, packColor(255, 120, 110), 8.6f, 12.4f, "Tide Surge", 5},
        {13, "Gst", People::Fask, ShapeKind::Star, 5, packColor(200, 220, 255), 8.6f, 12.2f, "Gust Jump", 7},
        {17, "Tk", People::Tusp, ShapeKind::Gear, 12, packColor(230, 110, 70), 8.3f, 12.4f, "Wind-up Shield", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const HeroInfo& hero = heroTable()[std::size_t(c.row)];
        EXPECT_EQ(hero.name, c.name);
        EXPECT_EQ(hero.people, c.people);
        EXPECT_EQ(hero.shapeKind, c.shape);
        EXPECT_EQ(hero.sides, c.sides);
        EXPECT_EQ(hero.color, c.color);
        EXPECT_EQ(hero.runSpeed, c.runSpeed);
        EXPECT_EQ(hero.jumpSpeed, c.jumpSpeed);
        EXPECT_EQ(hero.abilityName, c.abilityName);
        EXPECT_EQ(hero.joinsAfterChapter, c.joinsAfterChapter);
    }
    // Help texts are compared in full, so any change to their wording must be made here too.
    EXPECT_EQ(heroTable()[3].abilityHelp,
              "Jump in the air for 3 big golden flaps. Viz's own powers: Golden Breath, Golden Flight and his "
              "Domain Expansion, Golden Rain!");
    EXPECT_EQ(heroTable()[6].abilityHelp, "Press Ability to burst forward in flames. Fire and lava can't hurt Pr");
}

TEST(HeroTable, Invariants) {
    struct PeopleRange {
        People people;
        int first;
        int last;
        ShapeKind shape;
        int joinsAfterChapter;
    };
    // The rows of each people are contiguous, in table order. The three later peoples join after
    // chapters 5, 7 and 9, while the first two are there from the start (-1).
    const PeopleRange ranges[] = {
        {People::Dulk, 0, 4, ShapeKind::Cylinder, -1}, {People::Olth, 5, 8, ShapeKind::Cylinder, -1},
        {People::Qwel, 9, 11, ShapeKind::Gem, 5},      {People::Fask, 12, 14, ShapeKind::Star, 7},
        {People::Tusp, 15, 17, ShapeKind::Gear, 9},
    };
    const std::vector<HeroInfo>& heroes = heroTable();
    int ballRows = 0;
    std::set<std::string> names;
    for (const PeopleRange& range : ranges) {
        for (int row = range.first; row <= range.last; ++row) {
            SCOPED_TRACE(row);
            const HeroInfo& hero = heroes[std::size_t(row)];
            // Each hero's ability enum value equals its row number.
            EXPECT_EQ(int(hero.ability), row);
            EXPECT_EQ(hero.people, range.people);
            EXPECT_EQ(hero.shapeKind, range.shape);
            EXPECT_EQ(hero.joinsAfterChapter, range.joinsAfterChapter);
            EXPECT_EQ(colorAlpha(hero.color), 255);
            EXPECT_FALSE(hero.abilityHelp.empty());
            // Exactly one hero, row 4, has 40 sides. All others have between 3 and 12.
            if (hero.sides == 40) {
                ++ballRows;
                EXPECT_EQ(row, 4);
            } else {
                EXPECT_GE(hero.sides, 3);
                EXPECT_LE(hero.sides, 12);
            }
            names.insert(hero.name);
        }
    }
    EXPECT_EQ(ballRows, 1);
    // As many distinct names as rows means no two heroes share a name.
    EXPECT_EQ(names.size(), heroes.size());
}

TEST(WorldTable, SpotRowsAndInvariants) {
    const std::vector<WorldInfo>& worlds = worldTable();
    EXPECT_EQ(worlds[0].name, "Prime Meadows");
    EXPECT_EQ(worlds[0].groundColor, packColor(95, 205, 95));
    EXPECT_EQ(worlds[0].accentColor, packColor(255, 230, 90));
    EXPECT_EQ(worlds[3].blurb, "Home of the Fask, a tower that holds up the thunder");
    EXPECT_EQ(worlds[3].skyTopColor, packColor(30, 30, 70));
    EXPECT_EQ(worlds[6].fogColor, packColor(150, 60, 35));
    EXPECT_EQ(worlds[8].firstWord, "Story");
    EXPECT_EQ(worlds[9].name, "The Full Stop");
    EXPECT_EQ(worlds[9].skyColor, packColor(30, 30, 45));
    EXPECT_EQ(worlds[9].trimColor, packColor(40, 40, 55));
    EXPECT_TRUE(worlds[9].firstWord.empty());

    const SongGenerator verses[] = {songVerse0, songVerse1, songVerse2, songVerse3, songVerse4,
                                    songVerse5, songVerse6, songVerse7, songVerse8, songVerse9};
    for (int w = 0; w < 10; ++w) {
        SCOPED_TRACE(w);
        const WorldInfo& world = worlds[std::size_t(w)];
        // World w uses theme w and verse w as its music.
        EXPECT_EQ(world.theme, w);
        EXPECT_EQ(world.music, verses[w]);
        for (PackedColor c : {world.skyTopColor, world.skyColor, world.fogColor, world.groundColor,
                              world.trimColor, world.accentColor}) {
            EXPECT_EQ(colorAlpha(c), 255);
        }
    }
    // Calling the stored generator gives the same song as calling songVerse2 directly.
    EXPECT_EQ(worlds[2].music(), songVerse2());
}

TEST(WorldTable, HintClampsItsIndex) {
    struct Case {
        int world;
        const char* hint;
    };
    // Indices below 0 clamp to world 0 and indices above 9 clamp to world 9, even at INT_MIN and
    // INT_MAX.
    const Case cases[] = {
        {0, "Flower pads bounce you up high."},
        {7, "Ice is slippery. Stop early!"},
        {9, "Nothing here lasts. Platforms crumble and blink away."},
        {-3, "Flower pads bounce you up high."},
        {INT_MIN, "Flower pads bounce you up high."},
        {12, "Nothing here lasts. Platforms crumble and blink away."},
        {INT_MAX, "Nothing here lasts. Platforms crumble and blink away."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(worldHint(c.world), c.hint) << "world " << c.world;
    }
}

TEST(ChapterTable, WorldsTitlesAndSpeakerOrder) {
    // Each scene's speakers are listed in order and joined with ", ", as joinSpeakers builds them.
    const char* const scenes[20][2] = {
        {"Sl, Sr, True Vrix, Fr, True Vrix, True Vrix", "Lt, True Vrix"},
        {"Viz, Tasbrek, Pr", "Comma Golem, Ghor, Sr, Ghor, Ghor, True Vrix"},
        {"Tr, Sr, True Vrix", "Fr, Sl"},
        {"aLt, True Vrix, Lt", "The Reversed, Reflect, Ghor"},
        {"Wr, Sr, Wr, Cl", "Shl, Tasbrek"},
        {"Cl, Wr, Viz", "Tide, Wr"},
        {"Zt, Tr, Gst, Vlt", "Zt, Fr, Gst"},
        {"Vlt, Sr", "Spark, Ghor, Zt"},
        {"Nk, Lt, Rw, Tk", "Tk, Nk"},
        {"Rw, Tasbrek, Sl", "Tick, Nk, True Vrix"},
        {"Pr, Cl, True Vrix", "Shl, Wr"},
        {"Gst, Fr, Lt", "Queen Fondant, Sweet"},
        {"Vlt, Pr, True Vrix", "Zt"},
        {"Tk, Sr", "Ember, Ghor, Pr"},
        {"Wr, Viz, Nk", "Rw"},
        {"Gst, Sl", "Frost"},
        {"True Vrix, aLt, Lt", "Shl, Fr"},
        {"The Editor, Tasbrek", "The Editor, Story"},
        {"True Vrix, Sr, Zt", "Nk, Ghor"},
        {"Ghor, Sl, Ghor, True Vrix", "Ghor, True Vrix, Tide, Spark, Tick, True Vrix, Sl, Sr"},
    };
    const std::vector<ChapterInfo>& chapters = chapterTable();
    std::size_t introLines = 0;
    std::size_t outroLines = 0;
    for (int c = 0; c < 20; ++c) {
        SCOPED_TRACE(c);
        const ChapterInfo& chapter = chapters[std::size_t(c)];
        // Two chapters share each world, so chapters 18 and 19 both belong to world 9.
        EXPECT_EQ(chapter.world, c / 2);
        EXPECT_FALSE(chapter.title.empty());
        EXPECT_EQ(joinSpeakers(chapter.intro), scenes[c][0]);
        EXPECT_EQ(joinSpeakers(chapter.outro), scenes[c][1]);
        introLines += chapter.intro.size();
        outroLines += chapter.outro.size();
    }
    // These totals catch any line added to or removed from a scene.
    EXPECT_EQ(introLines, 63u);
    EXPECT_EQ(outroLines, 52u);
    EXPECT_EQ(chapters[0].title, "The Sky Cracks");
    EXPECT_EQ(chapters[9].title, "The Stopped Hour");
    EXPECT_EQ(chapters[19].title, "The Two Stones");
}

TEST(ChapterTable, QuotedLinesStandAsWritten) {
    const std::vector<ChapterInfo>& chapters = chapterTable();
    EXPECT_EQ(chapters[3].intro[2].text, "So it's... kluD? That sounds rude.");
    EXPECT_EQ(chapters[3].outro[0].text, "...dne eht ton si siht...");
    EXPECT_EQ(chapters[19].outro[2].text, "Tide.");
    EXPECT_EQ(chapters[19].outro[3].text, "Spark.");
    EXPECT_EQ(chapters[19].outro[4].text, "Tick.");
}

TEST(ChapterTable, EverySpeakerIsKnown) {
    // True Vrix is neither a hero nor a boss, so it is added by hand. The first words of worlds 1
    // to 8 are added too; world 9's first word is empty.
    std::set<std::string> known = {"True Vrix"};
    for (const HeroInfo& hero : heroTable()) {
        known.insert(hero.name);
    }
    for (const BossInfo& boss : bossTable()) {
        known.insert(boss.name);
    }
    for (int w = 1; w <= 8; ++w) {
        known.insert(worldTable()[std::size_t(w)].firstWord);
    }
    for (const ChapterInfo& chapter : chapterTable()) {
        for (const std::vector<DialogueLine>* scene : {&chapter.intro, &chapter.outro}) {
            for (const DialogueLine& line : *scene) {
                EXPECT_TRUE(known.count(line.speaker)) << line.speaker;
            }
        }
    }
}

// The box wraps the text at size 19 into 780 units. A bold sans face averages under 0.65 em
// per character over running text, so a row holds at least 780 / (19 * 0.65) = 63 characters.
// Rows sit 26 units apart from y 424; a third row would run into the "Space" prompt at y 496.
TEST(ChapterTable, EveryLineFitsTheDialogueBox) {
    const float boxWidth = 780.0f;
    const float fontSize = 19.0f;
    const float averageAdvanceEm = 0.65f;
    // 780 / (19 * 0.65) = 780 / 12.35 = 63.16, which truncates to 63. The assert stops the three
    // constants from drifting apart without notice.
    const auto charsPerRow = std::size_t(boxWidth / (fontSize * averageAdvanceEm));
    const int maxRows = 2;
    ASSERT_EQ(charsPerRow, 63u);

    for (const ChapterInfo& chapter : chapterTable()) {
        for (const std::vector<DialogueLine>* scene : {&chapter.intro, &chapter.outro}) {
            for (const DialogueLine& line : *scene) {
                EXPECT_FALSE(line.text.empty());
                EXPECT_LE(wrappedRows(line.text, charsPerRow), maxRows) << line.text;
                // Only printable ASCII, space through tilde, is allowed, so no tabs, newlines or
                // other bytes reach the dialogue box.
                EXPECT_TRUE(std::all_of(line.text.begin(), line.text.end(),
                                        [](char ch) { return ch >= ' ' && ch <= '~'; }))
                    << line.text;
            }
        }
    }
}

TEST(ChapterTable, SpeakerColor) {
    struct Case {
        const char* speaker;
        PackedColor color;
    };
    // Hero names take their hero's color, for example Sl is row 0 and Tk is row 17. The lookup is
    // case-sensitive. Unknown, empty or miscased names fall back to (255, 240, 170). The Warden's
    // value is its accent moved 30% toward white and truncated; for red, 206 + 49 * 0.3 = 220.7,
    // giving 220.
    const Case cases[] = {
        {"Sl", packColor(120, 255, 120, 255)},
        {"Tk", packColor(230, 110, 70, 255)},
        {"Comma Golem", packColor(255, 230, 139, 255)},
        {"Ghor", packColor(255, 230, 160, 255)},
        {"Thistle Warden", packColor(220, 207, 133, 255)},  // guardian accent (206, 187, 82)
        {"True Vrix", packColor(255, 250, 200, 255)},
        {"true vrix", packColor(255, 240, 170, 255)},
        {"Reflect", packColor(255, 240, 170, 255)},
        {"Nobody", packColor(255, 240, 170, 255)},
        {"", packColor(255, 240, 170, 255)},
        {"sl", packColor(255, 240, 170, 255)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(speakerColor(c.speaker), c.color) << '"' << c.speaker << '"';
    }
}

TEST(BossTable, StoryRows) {
    const std::vector<BossInfo>& bosses = bossTable();
    EXPECT_EQ(bosses[0].name, "Hush Beetle");
    EXPECT_EQ(bosses[0].title, "Eater of Sounds");
    EXPECT_EQ(bosses[0].accentColor, packColor(150, 255, 200));
    EXPECT_EQ(bosses[0].attacks, (std::vector<int>{3, 2}));
    EXPECT_EQ(bosses[5].title, "The Trailing Off...");
    EXPECT_EQ(bosses[5].moveKind, 5);
    EXPECT_EQ(bosses[9].size, 2.4f);
    EXPECT_EQ(bosses[9].speed, 2.0f);
    EXPECT_EQ(bosses[17].name, "The Editor");
    EXPECT_EQ(bosses[17].mainColor, packColor(245, 240, 225));
    EXPECT_EQ(bosses[17].attacks, (std::vector<int>{6, 1, 7, 9}));
    EXPECT_EQ(bosses[19].name, "Ghor");
    EXPECT_EQ(bosses[19].hits, 9);
    EXPECT_EQ(bosses[19].attacks, (std::vector<int>{0, 6, 5, 4, 8, 9, 3}));
    // Every story boss has no body shape (-1), zero parts, two eyes, at least 3 hits, a move kind
    // from 0 to 7 and at least one attack.
    for (int row = 0; row < storyBossCount; ++row) {
        SCOPED_TRACE(row);
        const BossInfo& boss = bosses[std::size_t(row)];
        EXPECT_EQ(boss.bodyShape, -1);
        EXPECT_EQ(boss.partA, 0);
        EXPECT_EQ(boss.partB, 0);
        EXPECT_EQ(boss.eyes, 2);
        EXPECT_GE(boss.hits, 3);
        EXPECT_GE(boss.moveKind, 0);
        EXPECT_LE(boss.moveKind, 7);
        EXPECT_FALSE(boss.attacks.empty());
    }
}

TEST(BossTable, TabledGuardianRows) {
    struct Case {
        int row;
        const char* name;
        const char* title;
        int hits;
        float size;
        float speed;
        PackedColor mainColor;
        PackedColor accentColor;
        int moveKind;
        std::vector<int> attacks;
        int bodyShape, partA, partB, eyes;
    };
    // These guardian rows also fix the body shape, parts and eye count that story rows leave at
    // their defaults.
    const Case cases[] = {
        {20, "Thistle Warden", "Thorn of the Fields", 3, 1.7f, 3.6f, packColor(112, 86, 60),
         packColor(206, 187, 82), 0, {0, 1}, 0, 0, 1, 1},
        {21, "Windmill Golem", "Turner of Winds", 3, 1.92f, 4.2f, packColor(115, 153, 81), packColor(205, 204, 90),
         7, {1, 4}, 1, 0, 2, 2},
        {52, "Spring Jackal", "Coiled Hunter", 4, 1.7f, 4.8f, packColor(160, 101, 68), packColor(250, 218, 190), 0,
         {2, 7, 8}, 4, 4, 7, 3},
        {99, "Last Letter", "The Final Glyph", 5, 2.36f, 4.2f, packColor(112, 132, 177), packColor(151, 182, 240),
         0, {9, 8, 7}, 2, 3, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const BossInfo& boss = bossTable()[std::size_t(c.row)];
        EXPECT_EQ(boss.name, c.name);
        EXPECT_EQ(boss.title, c.title);
        EXPECT_EQ(boss.hits, c.hits);
        EXPECT_FLOAT_EQ(boss.size, c.size);
        EXPECT_FLOAT_EQ(boss.speed, c.speed);
        EXPECT_EQ(boss.mainColor, c.mainColor);
        EXPECT_EQ(boss.accentColor, c.accentColor);
        EXPECT_EQ(boss.moveKind, c.moveKind);
        EXPECT_EQ(boss.attacks, c.attacks);
        EXPECT_EQ(boss.bodyShape, c.bodyShape);
        EXPECT_EQ(boss.partA, c.partA);
        EXPECT_EQ(boss.partB, c.partB);
        EXPECT_EQ(boss.eyes, c.eyes);
    }
    // Rows 51 and 52 sit on either side of the point where guardians go from two attacks to three.
    EXPECT_EQ(bossTable()[51].attacks.size(), 2u);
    EXPECT_EQ(bossTable()[52].attacks.size(), 3u);
    EXPECT_EQ(bossTable()[56].attacks, (std::vector<int>{6, 9, 7}));
    EXPECT_EQ(bossTable()[56].name, "Cuckoo Bird");
    EXPECT_EQ(bossTable()[63].title, "Many Flavours");
}

TEST(BossTable, GuardianInvariants) {
    const std::vector<BossInfo>& bosses = bossTable();
    for (int i = 0; i < guardianCount; ++i) {
        SCOPED_TRACE(i);
        const BossInfo& boss = bosses[std::size_t(storyBossCount + i)];
        // Guardian hits rise with the index: 3 for indices 0 to 27, 4 for 28 to 55, and 5 from 56
        // on.
        EXPECT_EQ(boss.hits, i < 28 ? 3 : (i < 56 ? 4 : 5));
        EXPECT_NE(boss.moveKind, 4);
        EXPECT_NE(boss.moveKind, 5);
        EXPECT_GE(boss.moveKind, 0);
        EXPECT_LE(boss.moveKind, 7);
        // i / 4 >= 8 holds from guardian index 32 on. Those guardians have three attacks, and
        // earlier ones have two.
        const std::size_t attackCount = i / 4 >= 8 ? 3u : 2u;
        ASSERT_EQ(boss.attacks.size(), attackCount);
        // Putting the attacks into a set checks that no attack appears twice.
        EXPECT_EQ(std::set<int>(boss.attacks.begin(), boss.attacks.end()).size(), attackCount);
        for (int attack : boss.attacks) {
            EXPECT_GE(attack, 0);
            EXPECT_LE(attack, 9);
        }
        EXPECT_GE(boss.bodyShape, 0);
        EXPECT_LE(boss.bodyShape, 6);
        EXPECT_GE(boss.partA, 0);
        EXPECT_LE(boss.partA, 7);
        EXPECT_GE(boss.partB, 0);
        EXPECT_LE(boss.partB, 7);
        EXPECT_GE(boss.eyes, 1);
        EXPECT_LE(boss.eyes, 3);
        EXPECT_EQ(colorAlpha(boss.mainColor), 255);
        EXPECT_EQ(colorAlpha(boss.accentColor), 255);
        EXPECT_FALSE(boss.name.empty());
        EXPECT_FALSE(boss.title.empty());
    }
}

TEST(RegionNames, LookupAndClamps) {
    struct Case {
        int world;
        int nameIndex;
        const char* name;
    };
    // The name index is the region plus five times the chapter within its world. The world clamps
    // to 0 through 9 and the index to 0 through 9. So (-5, 42) reads as (0, 9), which is The High
    // Seam, the same as the second case.
    const Case cases[] = {
        {0, 0, "Crackled Fields"},          // chapter 0, region 0
        {0, 4 + 1 * 5, "The High Seam"},    // chapter 1, region 4
        {9, 2 + 1 * 5, "Final Draft"},      // chapter 19, region 2
        {6, 9, "The Forge Heart"},
        {10, 0, "Blank Margins"},
        {INT_MAX, 9, "The Last Door"},
        {3, -1, "Static Fields"},
        {-5, 42, "The High Seam"},
        {INT_MIN, INT_MIN, "Crackled Fields"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(regionName(c.world, c.nameIndex), c.name) << c.world << ", " << c.nameIndex;
    }
}

}  // namespace
