#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in the Release build (build/) and runs
# them, headless when there is no display. Arguments go to Google Benchmark, for example
#   scripts/bench.sh --benchmark_filter=Frame
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

zd_install_packages "${ZD_BUILD_PACKAGES[@]}" libbenchmark-dev xvfb xauth libgl1-mesa-dri
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZD_BUILD_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)" --target benchmarks

runner=()
if [ -z "${DISPLAY:-}" ]; then runner=(xvfb-run -a -s "-screen 0 1280x720x24 -noreset"); fi
ALSOFT_DRIVERS=null exec "${runner[@]}" build/bench/benchmarks "$@"
