#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/zirodarezaduza.h"

namespace {

// Construction and initGame of a test run: settings, saves, key bindings, font,
// relic masks, the 1280x720 off-screen target and the log. Needs a display.
void BM_StartupToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zd-bench-startup";
    std::filesystem::create_directories(folder);
    setenv("APPDATA", folder.c_str(), 1);
    setenv("VAVEZE_OUT", folder.c_str(), 1);
    for (auto _ : state) {
        ZiroDarezaduza game("dump");
        if (!game.initGame()) {
            state.SkipWithError("initGame failed");
            break;
        }
        game.drawFrame();
        benchmark::DoNotOptimize(game.renderTarget);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
