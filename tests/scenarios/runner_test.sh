#!/usr/bin/env bash
# The scenario runner's own checks, run against a stand-in for the game that writes the log,
# PNG files and exit code each case asks for.  Usage: runner_test.sh PATH/TO/run_scenario.sh
set -u
runner="$1"
dir=$(mktemp -d "${TMPDIR:-/tmp}/zd-runner-test.XXXXXX")
trap 'rm -rf "$dir"' EXIT
export DISPLAY=runner-test  # the stand-in needs no X server
unset LD_PRELOAD  # nor the test build's preloaded GL driver, which would count in its memory

cat > "$dir/game" <<'GAME'
#!/usr/bin/env bash
printf '%b' "${FAKE_LOG-}" > "$VAVEZE_OUT/log.txt"
[ -z "${FAKE_VARYING-}" ] || echo "run in $VAVEZE_OUT" >> "$VAVEZE_OUT/log.txt"
for shot in ${FAKE_SHOTS-}; do cp "$FAKE_PNG" "$VAVEZE_OUT/$shot.png"; done
[ -z "${FAKE_SLEEP-}" ] || sleep "$FAKE_SLEEP"
[ -z "${FAKE_DATA-}" ] || { mkdir -p "$APPDATA/Test" && printf '%b' "$FAKE_DATA" > "$APPDATA/Test/settings.txt"; }
[ -z "${FAKE_LEAK-}" ] || echo "typed ${ZD_SECRET_CHECK-}" >> "$VAVEZE_OUT/$FAKE_LEAK"
[ -z "${FAKE_CLOBBER-}" ] || echo "overwritten" > "$APPDATA/Normal/slot1.txt"
[ -z "${FAKE_MEMORY_MB-}" ] || [[ "$VAVEZE_OUT" != *"${FAKE_MEMORY_IN-}" ]] ||
  held=$(head -c "${FAKE_MEMORY_MB}M" /dev/zero | tr '\0' x)
exit "${FAKE_EXIT-0}"
GAME
chmod +x "$dir/game"
# Just enough of a PNG for the runner's size check: signature and IHDR with 1280 x 720.
printf '\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x05\x00\x00\x00\x02\xd0' > "$dir/shot.png"
printf '%s\n' 'chapter 1 CLEARED in [0-9]+s' > "$dir/cleared.txt"
printf '%s\n' 'chapter 1 CLEARED in [0-9]+s' 'chapter 2 CLEARED in [0-9]+s' > "$dir/two_cleared.txt"
printf '%s\n' '  puzzle Word Hunt solved at [0-9]+s' '  puzzle Switches solved at [0-9]+s' > "$dir/puzzles.txt"

cleared='  puzzle Word Hunt solved at 40s\n  puzzle Switches solved at 98s\nchapter 1 CLEARED in 301s\n'
failures=0
# check EXPECTED(pass|fail) DESCRIPTION [KEY=VALUE...] -- RUNNER OPTIONS...
check() {
  local expected="$1" what="$2"
  shift 2
  local settings=()
  while [ "$1" != "--" ]; do settings+=("$1"); shift; done
  shift
  env FAKE_PNG="$dir/shot.png" "${settings[@]}" \
    bash "$runner" --binary "$dir/game" --name fake "$@" >"$dir/out.txt" 2>&1
  local status=$? got=pass
  [ "$status" -eq 0 ] || got=fail
  if [ "$got" != "$expected" ]; then
    echo "MISMATCH: $what: expected $expected, got $got"
    sed 's/^/    /' "$dir/out.txt"
    failures=$((failures + 1))
  fi
}

check pass "progress lines match one to one" FAKE_LOG="$cleared" -- --progress "$dir/cleared.txt"
check fail "a progress line too many" FAKE_LOG="$cleared"'chapter 1 STUCK\n' -- --progress "$dir/cleared.txt"
check fail "a progress line too few" FAKE_LOG="$cleared" -- --progress "$dir/two_cleared.txt"
check fail "a progress line that differs" FAKE_LOG='chapter 1 CLEARED in 3.5s\n' -- --progress "$dir/cleared.txt"
check pass "an empty log has no progress" FAKE_LOG='  only detail\n' -- --progress /dev/null
check pass "a whole line matches" FAKE_LOG="$cleared" -- --match 'chapter [0-9]+ CLEARED in [0-9]+s'
check fail "a match is of the whole line" FAKE_LOG="$cleared" -- --match 'chapter 1'
check pass "no line matches" FAKE_LOG="$cleared" -- --no-match '.*STUCK.*'
check fail "a line that must not match" FAKE_LOG="$cleared"'chapter 2 STUCK at path 3/9\n' -- --no-match '.*STUCK.*'
check pass "lines in order" FAKE_LOG="$cleared" -- --in-order "$dir/puzzles.txt"
check fail "lines out of order" FAKE_LOG='  puzzle Switches solved at 1s\n  puzzle Word Hunt solved at 2s\n' \
  -- --in-order "$dir/puzzles.txt"
check pass "no PNG" FAKE_LOG='' -- --png-count 0 --empty-log
check pass "two PNGs" FAKE_SHOTS='a b' -- --png-count 2 --shot a --shot b
check fail "a PNG too many" FAKE_SHOTS='a b' -- --png-count 1
check pass "two runs, one log" FAKE_LOG="$cleared" -- --twice
check fail "two runs, two logs" FAKE_LOG="$cleared" FAKE_VARYING=1 -- --twice
check fail "the second run's exit code" FAKE_LOG="$cleared" FAKE_EXIT=3 -- --twice --exit 0
check pass "a data file line" FAKE_DATA='70 70 0 1\n' -- --data-match 'Test/settings.txt=70 70 0 1'
check fail "a data file line that differs" FAKE_DATA='70 70 0 0\n' -- --data-match 'Test/settings.txt=70 70 0 1'
check fail "a data file that is missing" -- --data-match 'Test/settings.txt=.*'
check pass "a planted file survives" -- --plant-data 'Normal/slot1.txt=1 3 0' --data-match 'Normal/slot1.txt=1 3 0'
check fail "a planted file overwritten" FAKE_CLOBBER=1 -- --plant-data 'Normal/slot1.txt=1 3 0' \
  --data-match 'Normal/slot1.txt=1 3 0'
check pass "a secret kept" -- --secret-code ZD_SECRET_CHECK
check fail "a secret in the log" FAKE_LEAK=log.txt -- --secret-code ZD_SECRET_CHECK
check fail "a secret in another output file" FAKE_LEAK=notes.txt -- --secret-code ZD_SECRET_CHECK
printf '%s\n' 'grep -q "^all good$" "$1/log.txt"' > "$dir/own_check.sh"
check pass "the scenario's own check" FAKE_LOG='all good\n' -- --check "$dir/own_check.sh"
check fail "the scenario's own check fails" FAKE_LOG='not good\n' -- --check "$dir/own_check.sh"
check pass "memory under its limit" FAKE_LOG="$cleared" -- --max-memory 48
check fail "memory over its limit" FAKE_MEMORY_MB=64 -- --max-memory 48
check pass "both runs under their limit" FAKE_MEMORY_MB=16 -- --twice --max-memory 48
check fail "the second run over its limit" FAKE_MEMORY_MB=64 FAKE_MEMORY_IN=out2 -- --twice --max-memory 48
check pass "the figure of a run with a failing exit code" FAKE_EXIT=3 -- --exit 3 --max-memory 48
check fail "a memory limit that is no number" -- --max-memory lots
check fail "past the wall-clock limit" FAKE_SLEEP=5 -- --limit 1
check fail "a limit above 1800 s" -- --limit 1801
check fail "a limit that is no number" -- --limit soon

if [ "$failures" -gt 0 ]; then
  echo "$failures runner checks failed"
  exit 1
fi
echo "every runner check as expected"
