/*
 * Writes the dump scenario's report. Each chapter is built fresh, and each platform on its route
 * becomes one log line giving its shape, position, size, yaw and amplitude. From the second entry
 * on, the line also gives the gap and height step from the platform before it. The run stops once
 * every chapter is logged.
 */
#include "selftest/scenario_dump.h"

#include <cmath>
#include <cstdint>

#include "app/zirodarezaduza.h"
#include "content/chapter_table.h"
#include "level/chapter_builder.h"
#include "selftest/log_format.h"

namespace {

bool validPlatform(const Level& level, std::int32_t index) {
    return index >= 0 && std::size_t(index) < level.platforms.size();
}

// A round platform reaches out to its radius and a box to its half depth, so the gap treats a box
// as reaching halfDepth in every direction.
float extentOf(const Platform& p) { return p.round ? p.radius : p.halfDepth; }

}  // namespace

std::string routeDumpLine(const Level& level, std::size_t j) {
    if (j >= level.route.size() || !validPlatform(level, level.route[j])) return {};
    const Platform& p = level.platforms[std::size_t(level.route[j])];
    std::string line = "  " + logNumber(j) + " " + platformKindName(p.kind) + (p.round ? " round" : " box");
    line += " pos " + logNumber(p.pos.x) + "," + logNumber(p.pos.y) + "," + logNumber(p.pos.z);
    line += " half " + logNumber(p.radius) + "x" + logNumber(p.halfDepth);
    line += " yaw " + logNumber(p.yaw) + " amp " + logNumber(p.amplitude);
    // The first entry, or one that follows an invalid index, gets no gap.
    if (j == 0 || !validPlatform(level, level.route[j - 1])) return line;
    const Platform& before = level.platforms[std::size_t(level.route[j - 1])];
    const float dx = p.pos.x - before.pos.x;
    const float dz = p.pos.z - before.pos.z;
    // The edge-to-edge gap is the XZ centre distance minus both extents. For example, centres 10
    // apart with extents 2 and 3 give 5. A negative gap means the two overlap.
    const float gap = std::sqrt(dx * dx + dz * dz) - extentOf(before) - extentOf(p);
    const float dy = p.pos.y - before.pos.y;
    line += "  gap " + logNumber(gap) + " dy " + logNumber(dy);
    return line;
}

void ZiroDarezaduza::testDump() {
    for (int chapter = 0; chapter < chapterCount; chapter++) {
        const Level built = buildChapterLevel(chapter);
        logLine("chapter " + logNumber(chapter + 1));
        for (std::size_t j = 0; j < built.route.size(); j++) logLine(routeDumpLine(built, j));
    }
    running = false;
}
