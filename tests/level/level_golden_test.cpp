/*
 * Builds every backdrop world, battle map, race course and varied chapter in a fixed order and
 * renders one line per build. The first test compares these lines, in order, with a golden file,
 * or rewrites the file when ZD_UPDATE_GOLDEN is set to a non-empty value. The second test makes
 * single tiny edits and checks that the dump text moves, which is what gives a matching
 * fingerprint its meaning.
 */
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "level/backdrop_level.h"
#include "level/battle_arena.h"
#include "level/chapter_builder.h"
#include "level/level_variety.h"
#include "level/race_course.h"
#include "tests/level/level_dump.h"

// Every generated space pinned by a fingerprint of its full dump; a varied chapter
// also carries the fingerprint of the chapter as built before the pass, so a moved
// line tells whether the builder or the pass changed. After a change that is meant
// to alter a build, run with ZD_UPDATE_GOLDEN=1 to rewrite the file and review the
// lines that moved.

namespace {

// ZD_SOURCE_DIR has to expand to a string literal, since it is joined to the path by
// adjacent-literal concatenation.
const char* const kGoldenPath = ZD_SOURCE_DIR "/tests/level/golden/level_builds.txt";

std::string goldenLine(const std::string& label, const std::string& dump, const Level& level) {
    char text[256];
    // The fingerprint is padded to 16 hex digits so lines align. The counts that follow give a
    // quick hint about what changed when a line moves.
    std::snprintf(text, sizeof text, "%s %016" PRIx64 " platforms=%zu enemies=%zu sparks=%zu decorations=%zu", label.c_str(),
                  fingerprint(dump), level.platforms.size(), level.enemies.size(), level.sparks.size(),
                  level.decorations.size());
    return text;
}

std::vector<std::string> currentLines() {
    std::vector<std::string> lines;
    for (std::int32_t world = 0; world < 10; world++) {
        const Level level = buildBackdropLevel(world);
        lines.push_back(goldenLine("backdrop" + std::to_string(world), dumpLevel(level), level));
    }
    for (std::int32_t map = 0; map < kBattleMapCount; map++) {
        const Stage stage = buildBattleArena(map);
        lines.push_back(goldenLine("arena" + std::to_string(map), dumpStage(stage), stage.level));
    }
    for (std::int32_t course = 0; course < kRaceCourseCount; course++) {
        const Stage stage = buildRaceCourse(course);
        lines.push_back(goldenLine("course" + std::to_string(course), dumpStage(stage), stage.level));
    }
    for (std::int32_t chapter = 0; chapter < 20; chapter++) {
        Level level = buildChapterLevel(chapter);
        char base[32];
        // The base fingerprint is taken before addLevelVariety edits the level in place, then
        // appended after the counts of the varied line.
        std::snprintf(base, sizeof base, " base=%016" PRIx64, fingerprint(dumpLevel(level)));
        addLevelVariety(level);
        lines.push_back(goldenLine("varied" + std::to_string(chapter), dumpLevel(level), level) + base);
    }
    return lines;
}

std::vector<std::string> readLines(const char* path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // Stripping a trailing '\r' lets a golden file with CRLF line endings still match. Blank
        // lines are skipped, and a missing file yields an empty list, which the size check
        // reports.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

TEST(LevelGolden, EveryBuildMatchesItsPinnedFingerprint) {
    const std::vector<std::string> lines = currentLines();
    const char* update = std::getenv("ZD_UPDATE_GOLDEN");
    // An empty value runs the normal comparison. After a rewrite the test is skipped rather than
    // passed, so a run that only refreshes the file never counts as green.
    if (update && *update) {
        std::ofstream out(kGoldenPath, std::ios::trunc);
        for (const std::string& line : lines) out << line << '\n';
        ASSERT_TRUE(out.good());
        GTEST_SKIP() << "golden file rewritten: " << kGoldenPath;
    }
    const std::vector<std::string> golden = readLines(kGoldenPath);
    // ASSERT stops the test before indexing when the counts differ. The per-line EXPECT then
    // reports every moved line, not just the first.
    ASSERT_EQ(golden.size(), lines.size()) << "missing or stale " << kGoldenPath;
    for (std::size_t i = 0; i < lines.size(); i++) EXPECT_EQ(lines[i], golden[i]);
}

TEST(LevelGolden, DumpSeesEveryChange) {
    Stage stage = buildRaceCourse(2);
    const std::string before = dumpStage(stage);
    // Moves the phase by a single ulp toward 10.0f, which shows that the float formatting keeps
    // full precision.
    stage.level.platforms[5].phase = std::nextafter(stage.level.platforms[5].phase, 10.0f);
    EXPECT_NE(dumpStage(stage), before);
    // The stage is rebuilt so this comparison sees only the finish change, which lives in the
    // Stage fields rather than in its level.
    stage = buildRaceCourse(2);
    stage.finish.y += 1.0f;
    EXPECT_NE(dumpStage(stage), before);
    Level level = buildChapterLevel(3);
    const std::string chapter = dumpLevel(level);
    // Only the vector's length changes here, which shows that list lengths reach the text.
    level.puzzles[0].found.push_back(true);
    EXPECT_NE(dumpLevel(level), chapter);
}

}  // namespace
