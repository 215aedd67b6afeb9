#!/usr/bin/env bash
# Installs what is missing, builds everything once and runs every test: the unit
# tests, the GL tests and the whole-program scenario checks, all under one headless
# X server; ZD_LONG_SCENARIOS=1 adds the long scenario runs. The test build (build-test/)
# has AddressSanitizer, UndefinedBehaviorSanitizer and leak checking in every program it
# makes, so any memory fault, undefined behaviour or leak fails its test. A Release build/
# is never touched. Ends with one line:
# "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

zd_install_packages "${ZD_BUILD_PACKAGES[@]}" "${ZD_TEST_PACKAGES[@]}" || exit 1
# Optimised with line tables and assertions on: the whole-program runs stay fast under the
# sanitizers and every report names its source lines.
build_start=$SECONDS
cache_before=$(zd_cache_counts)
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1" \
  -DZD_SANITIZE=ON -DZD_BUILD_BENCH=OFF >/dev/null &&
  cmake --build build-test -j"$(nproc)" || { echo "0 passed, 1 failed"; exit 1; }
zd_cache_report build-test "$cache_before"
echo "Build: $((SECONDS - build_start)) s"

export ALSOFT_DRIVERS=null
# Scenario runs labelled scenario_long take longer than CI allows: only on request.
long=(-LE scenario_long)
if [ "${ZD_LONG_SCENARIOS:-}" = "1" ]; then long=(); fi
log=$(mktemp)
tests_start=$SECONDS
(cd build-test && xvfb-run -a -s "-screen 0 1280x720x24 -noreset" ctest --output-on-failure -j"$(nproc)" --timeout 900 \
  "${long[@]}") | tee "$log"
status=${PIPESTATUS[0]}

total=$(sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\2/p' "$log" | tail -1)
failed=$(sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\1/p' "$log" | tail -1)
echo "Tests: $((SECONDS - tests_start)) s; the longest:"
sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) [ .]*[A-Za-z*]*[^0-9]*\([0-9.]*\) sec$/\2 \1/p' "$log" |
  sort -rn | head -n 5 | awk '{ printf "  %s %.0f s\n", $2, $1 }'
rm -f "$log"
if [ -z "$total" ]; then
  echo "0 passed, 1 failed"
  exit 1
fi
echo "$((total - failed)) passed, $failed failed"
[ "$status" -eq 0 ] && [ "$failed" -eq 0 ]
