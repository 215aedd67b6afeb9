/*
 * Times Renderer3D on a fixed scene of 2000 mesh submissions and 40 additive lines, both into a
 * real 1280x720 RenderTexture with GL finished each frame and through a NullGlBackend that leaves
 * only the CPU-side submission; a separate benchmark times building a MeshSet. typicalScene builds
 * the scene once per benchmark from a seeded generator, and submitScene replays it with the same
 * camera and fog between beginScene3D and endScene3D.
 */
#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

#include <cstdlib>
#include <vector>

#include "render/context_settings.h"
#include "render/gl_backend.h"
#include "render/math3d.h"
#include "render/mesh.h"
#include "render/renderer3d.h"

namespace {

// The arguments of one submitMesh call, built outside the timed loop; mesh points into the MeshSet
// given to typicalScene, which must outlive the scene.
struct SceneItem {
    const Mesh* mesh;
    Mat4 model;
    PackedColor color;
    bool lit;
};

constexpr int kSubmissions = 2000;

// About what a busy level view hands the renderer: figures and level pieces of every mesh
// kind spread through the view out to the fog, one in ten translucent, one in five unlit.
std::vector<SceneItem> typicalScene(MeshSet& meshes) {
    // Twelve mesh kinds are handed out in turn by index modulo the array size, so item 12 gets the
    // cube again.
    const Mesh* kinds[] = {&meshes.cube, &meshes.sphere, &meshes.lowSphere, &meshes.cylinder,
                           &meshes.cone, &meshes.octahedron, &meshes.torus, &meshes.disc,
                           &meshes.ring, &meshes.gear, &meshes.shapeMesh(ShapeKind::Star, 5),
                           &meshes.shapeMesh(ShapeKind::Gem, 6)};
    std::vector<SceneItem> scene;
    scene.reserve(kSubmissions);
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) * (1.0f / 16777216.0f);
    };
    for (int i = 0; i < kSubmissions; ++i) {
        // Items spread 60 units wide, from −2 to 6 high and from 3 to 113 units along −z, all
        // inside the fog end of 140.
        const Vec3 position{next() * 60.0f - 30.0f, next() * 8.0f - 2.0f, -(next() * 110.0f + 3.0f)};
        const float size = next() * 1.5f + 0.3f;
        // Every tenth item has alpha 140, so it is translucent.
        const std::uint8_t alpha = i % 10 == 0 ? 140 : 255;
        const PackedColor color = packColor(std::uint8_t(next() * 255), std::uint8_t(next() * 255),
                                            std::uint8_t(next() * 255), alpha);
        scene.push_back({kinds[std::size_t(i) % std::size(kinds)],
                         modelMatrix(position, {size, size, size}, next() * 6.0f, next() - 0.5f, 0.0f), color,
                         i % 5 != 0});
    }
    return scene;
}

void submitScene(Renderer3D& renderer, const std::vector<SceneItem>& scene, int width, int height) {
    renderer.setCameraView({0, 1, 0}, 3.14159f, 9.0f, 0.35f);
    renderer.fogStart = 35.0f;
    renderer.fogEnd = 140.0f;
    renderer.beginScene3D(0, 0, width, height, 1.0f);
    for (const SceneItem& item : scene) renderer.submitMesh(*item.mesh, item.model, item.color, item.lit);
    // Forty additive lines, with x from −20 to 19, each fading to alpha 0 at its far end.
    for (int i = 0; i < 40; ++i) {
        const float x = float(i) - 20.0f;
        renderer.addAdditiveLine({x, 0, -5}, {x, 3, -25}, packColor(255, 220, 120), packColor(255, 120, 40, 0));
    }
    renderer.endScene3D();
}


// Made once for every run of the benchmark: Xvfb resets itself whenever its last client
// leaves, and a run that connects during the reset cannot open the display.
sf::RenderTexture* keptTarget() {
    static sf::Context connection;
    static sf::RenderTexture target;
    static const bool created = target.create(1280, 720, makeContextSettings(0));
    return created ? &target : nullptr;
}

void BM_BuildMeshSet(benchmark::State& state) {
    for (auto _ : state) {
        MeshSet meshes;
        // DoNotOptimize on the gear's positions keeps the construction from being optimised away.
        benchmark::DoNotOptimize(meshes.gear.positions.data());
    }
}
BENCHMARK(BM_BuildMeshSet)->Unit(benchmark::kMillisecond);

void BM_RenderTypicalScene1280x720(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    sf::RenderTexture* target = keptTarget();
    if (target == nullptr) {
        state.SkipWithError("no render texture");
        return;
    }
    MeshSet meshes;
    const std::vector<SceneItem> scene = typicalScene(meshes);
    Renderer3D renderer;
    for (auto _ : state) {
        target->clear(sf::Color(120, 170, 230));
        target->setActive(true);
        submitScene(renderer, scene, 1280, 720);
        // glFinish makes each iteration wait for the GPU, so real time covers the drawing and not
        // only the submission.
        glFinish();
    }
    state.counters["submissions"] = kSubmissions;
}
BENCHMARK(BM_RenderTypicalScene1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SubmitTypicalSceneWithoutGl(benchmark::State& state) {
    MeshSet meshes;
    const std::vector<SceneItem> scene = typicalScene(meshes);
    NullGlBackend backend;
    Renderer3D renderer;
    renderer.gl = &backend;
    for (auto _ : state) submitScene(renderer, scene, 1280, 720);
    state.counters["submissions"] = kSubmissions;
}
BENCHMARK(BM_SubmitTypicalSceneWithoutGl)->Unit(benchmark::kMicrosecond);

}  // namespace
