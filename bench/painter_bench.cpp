/*
 * Benchmarks 3D painting on scenes built in code, mostly against a NullGlBackend so that only the
 * CPU side is timed and its triangleDraws give submissions per frame. PaintScene owns a seeded
 * chapter-sized Level, a Renderer3D, a MeshSet and a ModelPainter bound to both; its paint sets
 * fog and camera, then draws scenery and heroes between beginScene3D and endScene3D. One run
 * paints into a RenderTexture kept in statics for the whole process. Other runs time
 * drawLevelObjects on the chapter with the most features, and drawBoss for each boss row.
 */
#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/zirodarezaduza.h"
#include "bench/scratch_data_folder.h"
#include "content/boss_table.h"
#include "content/hero_table.h"
#include "gameplay/boss_fight.h"
#include "level/chapter_builder.h"
#include "level/level.h"
#include "level/level_variety.h"
#include "render/context_settings.h"
#include "render/gl_backend.h"
#include "render/mesh.h"
#include "render/model_painter.h"
#include "render/renderer3d.h"

namespace {


// About what a chapter holds: a hub, five regions of some fifty platforms of every kind, small islands,
// decorations on many platforms and twelve far islands around it all.
Level chapterSizedLevel() {
    Level level;
    level.world = 4;
    unsigned seed = 7919;
    // Linear congruential step: the top 24 of the 32 bits, scaled by 1/2^24, give a float in [0,
    // 1), and the fixed seed makes every run build the same level.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) * (1.0f / 16777216.0f);
    };
    addPlatform(level, {0, 0, 0}, 34.0f, 34.0f, 0.0f, true, PlatformSolid);
    // Five regions spread evenly around the hub: 1.2566371 is 2π/5, so the headings step by 72
    // degrees.
    for (int region = 0; region < 5; ++region) {
        const float heading = 1.2566371f * float(region);
        for (int i = 0; i < 50; ++i) {
            // Platforms walk outward from 40 units in steps of 4.5, so the 50th sits at 40 + 4.5 ×
            // 49 = 260.5, before a jitter of up to ±3 on x and z.
            const float along = 40.0f + 4.5f * float(i);
            const Vec3 at{std::sin(heading) * along + next() * 6.0f - 3.0f, next() * 6.0f - 2.0f,
                          std::cos(heading) * along + next() * 6.0f - 3.0f};
            // The last platform of each region is an arena; the others take a kind from 0 to 7,
            // because next() stays below 1 and next() × 8 truncates to at most 7.
            const std::int32_t kind = i == 49 ? PlatformArena : std::int32_t(next() * 8.0f);
            // Arenas are always round, other platforms about half the time; round ones get a
            // radius between 2 and 3, square ones a fixed 2.5.
            const bool round = next() < 0.5f || kind == PlatformArena;
            const std::int32_t index = addPlatform(level, at, round ? 2.0f + next() : 2.5f, 1.6f, heading, round, kind);
            // Every seventh platform from i = 3 on (3, 10, 17 and so on) becomes a climb step.
            if (i % 7 == 3) level.platforms[std::size_t(index)].role = RoleClimbStep;
            level.platforms[std::size_t(index)].climbCentre = at + Vec3{4.0f, 0.0f, 0.0f};
        }
    }
    // Eight small round platforms ring the hub 48 units out, at 45-degree steps (0.7853982 is
    // π/4).
    for (int i = 0; i < 8; ++i) {
        const float a = 0.7853982f * float(i);
        addPlatform(level, {std::sin(a) * 48.0f, 1.0f, std::cos(a) * 48.0f}, 3.0f, 3.0f, 0.0f, true, PlatformSolid);
    }
    for (std::size_t p = 0; p < level.platforms.size(); ++p) {
        // The hub gets 30 decorations and each solid platform one; every other kind gets none.
        const int count = p == 0 ? 30 : (level.platforms[p].kind == PlatformSolid ? 1 : 0);
        for (int k = 0; k < count; ++k) {
            Decoration d;
            const float a = next() * 6.2831855f;
            // Each decoration sits at a random angle, between 0.6 and 0.85 of its platform's
            // radius from the platform's centre.
            const float r = level.platforms[p].radius * (0.6f + 0.25f * next());
            d.pos = level.platforms[p].pos + Vec3{std::cos(a) * r, 0.0f, std::sin(a) * r};
            d.style = int(next() * 3.0f);
            d.scale = 0.7f + 0.6f * next();
            d.yaw = next() * 6.0f;
            level.decorations.push_back(d);
        }
    }
    // Twelve distant decorations stand 170 to 260 units out, at scales from 6 to 14.
    for (int i = 0; i < 12; ++i) {
        Decoration d;
        const float a = next() * 6.2831855f, dist = 170.0f + 90.0f * next();
        d.pos = {std::cos(a) * dist, next() * 50.0f - 40.0f, std::sin(a) * dist};
        d.style = int(next() * 3.0f);
        d.scale = 6.0f + 8.0f * next();
        d.distant = 1;
        level.decorations.push_back(d);
    }
    level.killHeight = -25.0f;
    return level;
}

struct PaintScene {
    Level level = chapterSizedLevel();
    Renderer3D renderer;
    MeshSet meshes;
    ModelPainter painter{renderer, meshes};
    Vec3 eye;
    bool heroes = true;
    bool scenery = true;

    void paint(int width, int height, float clock) {
        painter.clock = clock;
        // Pillars reach down to five units below the kill height.
        painter.pillarFloor = level.killHeight - 5.0f;
        renderer.fogStart = 35.0f;
        renderer.fogEnd = 140.0f;
        // The camera's angle turns with the clock, so each frame sees the level from a slightly
        // different side; the returned eye position is what the scenery pass receives.
        eye = renderer.setCameraView({0.0f, 1.0f, 0.0f}, 0.3f * clock, 10.5f, 0.4f);
        renderer.beginScene3D(0, 0, width, height, 1.1f);
        if (scenery) painter.drawLevelScenery(level, eye);
        if (heroes) {
            for (int i = 0; i < heroCount(); ++i) {
                HeroPose pose;
                pose.hero = i;
                // Heroes stand in rows of six, 1.4 apart on x and 1.6 apart on z: hero 7 stands at
                // x = 1 × 1.4 − 3.5 = −2.1, z = 1 × 1.6 − 1.6 = 0.
                pose.position = {float(i % 6) * 1.4f - 3.5f, 0.0f, float(i / 6) * 1.6f - 1.6f};
                pose.yaw = 0.4f * float(i);
                pose.clock = clock + float(i);
                // Every fifth hero carries a shield and every seventh a flame trail, so both extra
                // draws are part of the timing.
                pose.shield = i % 5 == 0;
                pose.flameTrail = i % 7 == 0;
                painter.drawShadow(pose.position, 0.5f, 0.35f);
                painter.drawHero(pose);
            }
        }
        renderer.endScene3D();
    }
};

void paintWithoutGl(benchmark::State& state, bool heroes, bool scenery) {
    PaintScene scene;
    scene.heroes = heroes;
    scene.scenery = scenery;
    // The null backend takes the renderer's draw calls without GL; its triangleDraws divided by
    // the frame count becomes submissions per frame.
    NullGlBackend backend;
    scene.renderer.gl = &backend;
    float clock = 0.0f;
    int frames = 0;
    for (auto _ : state) {
        scene.paint(1280, 720, clock);
        clock += 1.0f / 60.0f;
        ++frames;
    }
    // std::max keeps the division defined when the loop ran no frames.
    state.counters["submissions"] = benchmark::Counter(double(backend.triangleDraws) / double(std::max(frames, 1)));
    state.counters["platforms"] = double(scene.level.platforms.size());
    state.counters["decorations"] = double(scene.level.decorations.size());
}

void BM_PaintEighteenHeroesWithoutGl(benchmark::State& state) { paintWithoutGl(state, true, false); }
BENCHMARK(BM_PaintEighteenHeroesWithoutGl)->Unit(benchmark::kMicrosecond);

void BM_PaintChapterSceneryWithoutGl(benchmark::State& state) { paintWithoutGl(state, false, true); }
BENCHMARK(BM_PaintChapterSceneryWithoutGl)->Unit(benchmark::kMicrosecond);

void BM_PaintHeroesAndChapterWithoutGl(benchmark::State& state) { paintWithoutGl(state, true, true); }
BENCHMARK(BM_PaintHeroesAndChapterWithoutGl)->Unit(benchmark::kMicrosecond);

// Made once for every run: Xvfb resets itself whenever its last client leaves.
sf::RenderTexture* paintTarget() {
    // Static locals: the context, the texture and its creation happen once per process, and if
    // create fails, every later call returns null as well.
    static sf::Context connection;
    static sf::RenderTexture target;
    static const bool created = target.create(1280, 720, makeContextSettings(0));
    return created ? &target : nullptr;
}

void BM_PaintHeroesAndChapterGl1280x720(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    sf::RenderTexture* target = paintTarget();
    if (target == nullptr) {
        state.SkipWithError("no render texture");
        return;
    }
    PaintScene scene;
    // One frame is painted through the counting backend before switching to OpenGL, so the
    // submissions counter reports that single frame at clock 0.
    NullGlBackend counter;
    scene.renderer.gl = &counter;
    scene.paint(1280, 720, 0.0f);
    scene.renderer.gl = &openGlBackend();
    float clock = 0.0f;
    for (auto _ : state) {
        // SFML clears first, then the texture's context is made active for raw GL; glFinish waits
        // for the GPU so real time includes the drawing, and resetGLStates hands SFML back the
        // state it expects before the next clear.
        target->clear(sf::Color(120, 170, 230));
        target->setActive(true);
        scene.paint(1280, 720, clock);
        glFinish();
        target->resetGLStates();
        clock += 1.0f / 60.0f;
    }
    state.counters["submissions"] = counter.triangleDraws;
}
BENCHMARK(BM_PaintHeroesAndChapterGl1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

// Everything drawLevelObjects would draw in a level.
int featureCount(const Level& level) {
    // Counts every feature list, plus one for the trial when the level has one.
    return int(level.rails.size() + level.pads.size() + level.rings.size() + level.relics.size() +
               level.trialOrbs.size() + level.ambushes.size() + level.enemies.size()) +
           (level.hasTrial ? 1 : 0);
}

Vec3 pulledWithin(const Vec3& point, float reach) {
    const float distance = lengthVec3(point);
    // A point within reach comes back unchanged; a farther one is scaled onto that radius, so a
    // point 200 away with reach 100 is halved.
    return distance <= reach ? point : point * (reach / distance);
}

// The chapter with the most features, every one of them pulled within its drawing distance
// of the hub's centre (rails moved whole), the trial and the first ambush running and every
// enemy alive: the heaviest feature pass a chapter can ask for.
Level busiestFeatureLevel() {
    Level busiest;
    // Each of the 20 chapters is built with its variety added; only a strictly larger count
    // replaces the best, so ties keep the earlier chapter, and the empty starting Level counts
    // zero.
    for (int chapter = 0; chapter < 20; ++chapter) {
        Level level = buildChapterLevel(chapter);
        addLevelVariety(level);
        if (featureCount(level) > featureCount(busiest)) busiest = std::move(level);
    }
    // The hub, platforms[0], is the centre; an empty level falls back to the origin.
    const Vec3 centre = busiest.platforms.empty() ? Vec3{} : busiest.platforms[0].pos;
    const auto near = [&centre](const Vec3& p, float reach) { return centre + pulledWithin(p - centre, reach); };
    for (Rail& rail : busiest.rails) {
        if (rail.points.size() < 2) continue;
        // A rail moves whole by the shift that brings its second point within 100 units, keeping
        // its shape; rails with fewer than two points are left where they are.
        const Vec3 shift = near(rail.points[1], 100.0f) - rail.points[1];
        for (Vec3& point : rail.points) point += shift;
    }
    for (LaunchLink& pad : busiest.pads) pad.from = near(pad.from, 100.0f);
    for (LaunchLink& ring : busiest.rings) ring.from = near(ring.from, 100.0f);
    for (HiddenRelic& relic : busiest.relics) relic.pos = near(relic.pos, 100.0f);
    busiest.trialCentre = near(busiest.trialCentre, 100.0f);
    busiest.trialRunning = 1;
    busiest.trialTimeLeft = 0.5f * busiest.trialTime;
    if (!busiest.ambushes.empty()) busiest.ambushes[0].active = 1;
    // Enemies are pulled in tighter, to 70 units, and all are set alive with a hit flash running.
    for (EnemySpawn& enemy : busiest.enemies) {
        enemy.pos = near(enemy.pos, 70.0f);
        enemy.alive = 1;
        enemy.state = 1;
        enemy.hitFlash = 0.2f;
    }
    return busiest;
}

void BM_DrawLevelObjectsBusiestChapterWithoutGl(benchmark::State& state) {
    useScratchDataFolder();
    ZiroDarezaduza game("");
    game.level = busiestFeatureLevel();
    NullGlBackend backend;
    game.renderer.gl = &backend;
    // The camera stands at the hub, where every feature has just been pulled within reach.
    game.renderer.cameraPos = game.level.platforms.empty() ? Vec3{} : game.level.platforms[0].pos;
    int frames = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        game.renderer.beginScene3D(0, 0, 1280, 720, 1.1f);
        game.drawLevelObjects();
        // Each line has two end points, so the blended and additive end point counts, summed and
        // halved, give the lines drawn in the frame, read while it is still open.
        lines = std::size_t(game.renderer.blendedLines.endPointCount() + game.renderer.additiveLines.endPointCount()) / 2;
        game.renderer.endScene3D();
        game.animClock += 1.0f / 60.0f;
        ++frames;
    }
    state.counters["features"] = double(featureCount(game.level));
    state.counters["submissions"] = benchmark::Counter(double(backend.triangleDraws) / double(std::max(frames, 1)));
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_DrawLevelObjectsBusiestChapterWithoutGl)->Unit(benchmark::kMicrosecond);

// One boss row's figure at its costliest: stunned, so the stars circle it too.
void BM_DrawBossRowWithoutGl(benchmark::State& state) {
    Renderer3D renderer;
    MeshSet meshes;
    ModelPainter painter{renderer, meshes};
    NullGlBackend backend;
    renderer.gl = &backend;
    BossFight fight;
    // The benchmark argument picks the boss row.
    fight.row = int(state.range(0));
    fight.state = BossVulnerable;
    fight.hitCooldown = 0.5f;
    fight.visibility = 0.8f;
    int frames = 0;
    for (auto _ : state) {
        renderer.beginScene3D(0, 0, 1280, 720, 1.1f);
        painter.drawBoss(fight, 0.0f);
        renderer.endScene3D();
        painter.clock += 1.0f / 60.0f;
        ++frames;
    }
    // The label carries the row's name, so each argument's result can be told apart.
    state.SetLabel(bossRow(fight).name);
    state.counters["submissions"] = benchmark::Counter(double(backend.triangleDraws) / double(std::max(frames, 1)));
}
// DenseRange covers every row, from 0 up to storyBossCount + guardianCount − 1.
BENCHMARK(BM_DrawBossRowWithoutGl)->DenseRange(0, storyBossCount + guardianCount - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
