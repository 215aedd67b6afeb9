#include <benchmark/benchmark.h>

#include <SFML/OpenGL.hpp>

#include <chrono>
#include <memory>

#include "app/zirodarezaduza.h"
#include "bench/display_connection.h"
#include "bench/scratch_data_folder.h"
#include "render/gl_backend.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Passes every call on to the real backend and adds up the time spent inside them.
class TimingGlBackend final : public GlBackend {
public:
    explicit TimingGlBackend(GlBackend& inner) : inner_(inner) {}

    double seconds = 0.0;
    long calls = 0;

    void viewport(int x, int y, int width, int height) override {
        timed([&] { inner_.viewport(x, y, width, height); });
    }
    void clear(unsigned mask) override { timed([&] { inner_.clear(mask); }); }
    void depthMask(bool write) override { timed([&] { inner_.depthMask(write); }); }
    void depthFunc(unsigned func) override { timed([&] { inner_.depthFunc(func); }); }
    void cullFace(unsigned face) override { timed([&] { inner_.cullFace(face); }); }
    void shadeModel(unsigned mode) override { timed([&] { inner_.shadeModel(mode); }); }
    void enable(unsigned cap) override { timed([&] { inner_.enable(cap); }); }
    void disable(unsigned cap) override { timed([&] { inner_.disable(cap); }); }
    void enableClientState(unsigned array) override { timed([&] { inner_.enableClientState(array); }); }
    void disableClientState(unsigned array) override { timed([&] { inner_.disableClientState(array); }); }
    void matrixMode(unsigned mode) override { timed([&] { inner_.matrixMode(mode); }); }
    void loadMatrix(const Mat4& matrix) override { timed([&] { inner_.loadMatrix(matrix); }); }
    void lightfv(unsigned light, unsigned name, const float* values) override {
        timed([&] { inner_.lightfv(light, name, values); });
    }
    void lightModelfv(unsigned name, const float* values) override { timed([&] { inner_.lightModelfv(name, values); }); }
    void colorMaterial(unsigned face, unsigned mode) override { timed([&] { inner_.colorMaterial(face, mode); }); }
    void fogf(unsigned name, float value) override { timed([&] { inner_.fogf(name, value); }); }
    void fogfv(unsigned name, const float* values) override { timed([&] { inner_.fogfv(name, values); }); }
    void color4f(float r, float g, float b, float a) override { timed([&] { inner_.color4f(r, g, b, a); }); }
    void blendFunc(unsigned source, unsigned destination) override {
        timed([&] { inner_.blendFunc(source, destination); });
    }
    void polygonOffset(float factor, float units) override { timed([&] { inner_.polygonOffset(factor, units); }); }
    void vertexPointer(const float* xyz) override { timed([&] { inner_.vertexPointer(xyz); }); }
    void normalPointer(const float* xyz) override { timed([&] { inner_.normalPointer(xyz); }); }
    void colorPointer(const float* rgba) override { timed([&] { inner_.colorPointer(rgba); }); }
    void drawArrays(unsigned mode, int count) override { timed([&] { inner_.drawArrays(mode, count); }); }

private:
    template <typename Call>
    void timed(Call call) {
        const Clock::time_point start = Clock::now();
        call();
        seconds += secondsSince(start);
        ++calls;
    }

    GlBackend& inner_;
};

// A test-mode game on chapter 0, rendering into its own 1280x720 target.
std::unique_ptr<ZiroDarezaduza> startChapterZero() {
    useScratchDataFolder();
    keepDisplayConnection();
    auto game = std::make_unique<ZiroDarezaduza>("dump");
    if (!game->initGame()) return nullptr;
    game->currentSlot = -1;
    game->currentHero = 0;
    game->startLevel(0, 0);
    return game;
}

// The hero runs a wide circle on the hub and jumps now and then.
void playerInput(ZiroDarezaduza& game, int frame) {
    game.input = InputState{};
    game.player2Input = InputState{};
    game.feedTestInput(kFrame);
    game.input.moveForward = 1.0f;
    game.input.moveX = 0.5f;
    game.input.jumpPressed = frame % 50 == 0;
    game.input.jumpHeld = frame % 50 < 20;
}

// One whole playing frame as a test run makes it: input, update, the world view and the
// 2D layer, then glFinish so the frame's drawing is done inside the timing. The counters
// split the frame: the update, the time inside the 3D renderer's GL calls, and the wait
// for the GL queue to drain.
void BM_PlayingFrameChapterZero1280x720(benchmark::State& state) {
    if (displayMissing(state)) return;
    const std::unique_ptr<ZiroDarezaduza> game = startChapterZero();
    if (!game) {
        state.SkipWithError("the game could not start");
        return;
    }
    TimingGlBackend timing(openGlBackend());
    game->renderer.gl = &timing;

    double updateSeconds = 0.0, drawSeconds = 0.0, finishSeconds = 0.0;
    int frame = 0;
    for (auto _ : state) {
        playerInput(*game, frame);
        const Clock::time_point start = Clock::now();
        game->updateFrame(kFrame);
        const Clock::time_point drawStart = Clock::now();
        updateSeconds += std::chrono::duration<double>(drawStart - start).count();
        game->drawFrame();
        const Clock::time_point finishStart = Clock::now();
        drawSeconds += std::chrono::duration<double>(finishStart - drawStart).count();
        glFinish();
        finishSeconds += secondsSince(finishStart);
        ++frame;
    }
    game->renderer.gl = &openGlBackend();

    const auto perFrameMs = [&](double seconds) {
        return benchmark::Counter(seconds * 1000.0 / double(frame > 0 ? frame : 1));
    };
    state.counters["update_ms"] = perFrameMs(updateSeconds);
    state.counters["draw_ms"] = perFrameMs(drawSeconds);
    state.counters["gl_calls_ms"] = perFrameMs(timing.seconds);
    state.counters["gl_finish_ms"] = perFrameMs(finishSeconds);
    state.counters["gl_calls"] = benchmark::Counter(double(timing.calls) / double(frame > 0 ? frame : 1));
}
BENCHMARK(BM_PlayingFrameChapterZero1280x720)->Unit(benchmark::kMillisecond);

// The same frame with the 3D renderer's GL calls going nowhere: the update, the world
// view's own cost and the 2D layer (still drawn by SFML) without the 3D drawing.
void BM_PlayingFrameChapterZeroWithoutGl3D(benchmark::State& state) {
    if (displayMissing(state)) return;
    const std::unique_ptr<ZiroDarezaduza> game = startChapterZero();
    if (!game) {
        state.SkipWithError("the game could not start");
        return;
    }
    NullGlBackend none;
    game->renderer.gl = &none;
    int frame = 0;
    for (auto _ : state) {
        playerInput(*game, frame);
        game->updateFrame(kFrame);
        game->drawFrame();
        glFinish();
        ++frame;
    }
    game->renderer.gl = &openGlBackend();
    state.counters["triangle_draws"] = benchmark::Counter(double(none.triangleDraws) / double(frame > 0 ? frame : 1));
}
BENCHMARK(BM_PlayingFrameChapterZeroWithoutGl3D)->Unit(benchmark::kMillisecond);

}  // namespace
