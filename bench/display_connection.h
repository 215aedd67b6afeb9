#pragma once

#include <benchmark/benchmark.h>

#include <SFML/Window/Context.hpp>

#include <cstdlib>

// Benchmarks that draw need an X display: they skip with a reason without one.
inline bool displayMissing(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') return false;
    state.SkipWithError("no display: run under xvfb-run");
    return true;
}

// Xvfb resets itself whenever its last client leaves; one connection kept for the whole
// run stops a later benchmark from connecting during a reset.
inline void keepDisplayConnection() { static sf::Context connection; }
