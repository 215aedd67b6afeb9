#!/usr/bin/env bash
# Installs what is missing, builds everything once and runs every test: the unit
# tests, the GL tests and the whole-program scenario checks, all under one headless
# X server; ZD_LONG_SCENARIOS=1 adds the long scenario runs. Ends with one line:
# "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

zd_install_packages "${ZD_BUILD_PACKAGES[@]}" "${ZD_TEST_PACKAGES[@]}" || exit 1
zd_build build || { echo "0 passed, 1 failed"; exit 1; }

export ALSOFT_DRIVERS=null
# Scenario runs labelled scenario_long take longer than CI allows: only on request.
long=(-LE scenario_long)
if [ "${ZD_LONG_SCENARIOS:-}" = "1" ]; then long=(); fi
log=$(mktemp)
(cd build && xvfb-run -a -s "-screen 0 1280x720x24 -noreset" ctest --output-on-failure -j"$(nproc)" --timeout 900 \
  "${long[@]}") | tee "$log"
status=${PIPESTATUS[0]}

total=$(sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\2/p' "$log" | tail -1)
failed=$(sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\1/p' "$log" | tail -1)
rm -f "$log"
if [ -z "$total" ]; then
  echo "0 passed, 1 failed"
  exit 1
fi
echo "$((total - failed)) passed, $failed failed"
[ "$status" -eq 0 ] && [ "$failed" -eq 0 ]
