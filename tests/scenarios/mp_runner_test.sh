#!/usr/bin/env bash
# The "mp" runner's own checks, against a stand-in game that writes, for its role, the log,
# screenshots and exit code each case asks for.  Usage: mp_runner_test.sh PATH/TO/run_mp_scenario.sh
set -u
runner="$1"
dir=$(mktemp -d "${TMPDIR:-/tmp}/zd-mp-runner-test.XXXXXX")
trap 'rm -rf "$dir"' EXIT

cat > "$dir/game" <<'GAME'
#!/usr/bin/env bash
if [ "$VAVEZE_MP" = join ]; then log="$FAKE_JOIN_LOG" code="${FAKE_JOIN_EXIT-0}"; else log="$FAKE_HOST_LOG" code="${FAKE_HOST_EXIT-0}"; fi
printf '%b' "$log" > "$VAVEZE_OUT/log.txt"
if [ "$VAVEZE_MP" = join ]; then shots="$FAKE_JOIN_SHOTS"; else shots="menu together_1 together_2 together_3 together_results"; fi
for shot in $shots; do
  cp "$FAKE_PNG" "$VAVEZE_OUT/mp_${VAVEZE_MP}_$shot.png"
done
# The match's shots as far apart in wall time as in match time (2, 9 and 24 s): 60 frames/s.
now=$(date +%s)
for shot in 1:-22 2:-15 3:0; do
  png="$VAVEZE_OUT/mp_${VAVEZE_MP}_together_${shot%:*}.png"
  [ ! -f "$png" ] || touch -d "@$((now + ${shot#*:}))" "$png"
done
exit "$code"
GAME
chmod +x "$dir/game"
# Stand-ins that play one role only, for the runs that give each role its own program.
for role in host join; do
  printf '#!/usr/bin/env bash\n[ "$VAVEZE_MP" = %s ] || exit 3\nexec "%s" "$@"\n' "$role" "$dir/game" >"$dir/$role-only"
  chmod +x "$dir/$role-only"
done
printf '\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x05\x00\x00\x00\x02\xd0' > "$dir/shot.png"

results='results (together):  Host place 0 kos 0 falls 0 time 0.000000  Joiner place 0 kos 0 falls 0 time 0.000000\n'
start='  START Together map 0 match 1 players 2\n'
host="hosting, code VRIX-FH8-CWMM (local)\neveryone's here: 2\nstarting together on map 0\n$start$results""all done\n"
join="joining with code VRIX-FH8-CWMM\n  joined the lobby as player 1\n$start$results""the lobby is gone: The host closed the lobby.\n"

all_shots="menu together_1 together_2 together_3 together_results"

failures=0
# check EXPECTED(pass|fail) DESCRIPTION [KEY=VALUE...] [-- RUNNER OPTIONS...]
check() {
  local expected="$1" what="$2"
  shift 2
  local settings=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do settings+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  env FAKE_PNG="$dir/shot.png" FAKE_HOST_LOG="$host" FAKE_JOIN_LOG="$join" FAKE_JOIN_SHOTS="$all_shots" \
    "${settings[@]}" bash "$runner" --binary "$dir/game" --limit 60 "$@" >"$dir/out.txt" 2>&1
  local status=$? got=pass
  [ "$status" -eq 0 ] || got=fail
  if [ "$got" != "$expected" ]; then
    echo "MISMATCH: $what: expected $expected, got $got"
    sed 's/^/    /' "$dir/out.txt"
    failures=$((failures + 1))
  fi
}

check pass "both logs as they should be"
check fail "hosted online where a local lobby was asked for" FAKE_HOST_LOG="${host/(local)/(global)}"
check fail "a local lobby where an online one was asked for" -- --global
check fail "the joiner joined with another code" FAKE_JOIN_LOG="${join/FH8/FH9}"
check fail "the joiner's results differ" FAKE_JOIN_LOG="${join/Joiner place 0/Joiner place 1}"
check fail "the joiner never joined" FAKE_JOIN_LOG="${join/  joined the lobby as player 1\\n/}"
check fail "the joiner's run did not end with its lobby" FAKE_JOIN_LOG="$join""  lost: more\n"
check fail "the host never got to the end" FAKE_HOST_LOG="${host/all done\\n/}"
check fail "the host refused to run" FAKE_HOST_EXIT=4
check fail "a mode that was not played" -- --modes together,race
check pass "each role runs its own program" -- --host-binary "$dir/host-only" --join-binary "$dir/join-only"
check fail "the roles' programs swapped" -- --host-binary "$dir/join-only" --join-binary "$dir/host-only"
check pass "the joiner's own program, the host's from --binary" -- --binary "$dir/host-only" --join-binary "$dir/join-only"

# Each game's frames per second, from its second shot where the match ended before its third.
for join_shots in "$all_shots" "${all_shots/together_3 /}"; do
  check pass "the rates with the joiner's shots $join_shots" FAKE_JOIN_SHOTS="$join_shots"
  grep -q ", host 60.0 frames/s, join 60.0 frames/s$" "$dir/out.txt" || {
    echo "MISMATCH: with the joiner's shots $join_shots, not both rates at 60 frames/s:"
    sed 's/^/    /' "$dir/out.txt"
    failures=$((failures + 1))
  }
done

if [ "$failures" -gt 0 ]; then
  echo "$failures runner check(s) went wrong"
  exit 1
fi
echo "all mp runner checks behave"
