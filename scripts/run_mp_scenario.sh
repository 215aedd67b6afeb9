#!/usr/bin/env bash
# Runs the "mp" scenario as two games, a host and a joiner, and checks both logs.
#
#   run_mp_scenario.sh --binary PATH [options]
#     --host-binary PATH, --join-binary PATH
#                       the host's or the joiner's own program in place of --binary's
#     --modes WORDS     VAVEZE_MODES of the host (default "together")
#     --global          host through the online relay, at a mosquitto started for the run
#     --limit SECONDS   wall-clock limit of each game (default 300, at most 1800)
#     --env KEY=VALUE   extra environment for both games (repeatable)
#     --keep DIR        keep the run's data and output folders in DIR
#
# Both games run in one private network namespace (scripts/netns_run.sh), where every
# lobby address is 127.0.0.1, with an X server of their own started inside it. Each has
# its own data and output folders, and the invite code goes through a code file made
# fresh for this run (VAVEZE_CODEFILE), so no older or parallel run's code is ever joined.
# Prints the run's wall time and the frames per second of each game in its first match.
set -u

script="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
netns_run="$(dirname "$script")/netns_run.sh"

# Inside the namespace: an X server, then both games at once.
if [ "${1:-}" = "--inside" ]; then
  work="$2" host_binary="$3" join_binary="$4" limit="$5"
  shift 5
  envs=("$@")
  Xvfb -displayfd 4 -screen 0 1280x720x24 -noreset -nolisten tcp 4>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  if [ ! -s "$work/display" ]; then
    echo "run_mp_scenario: Xvfb did not start" >&2
    kill "$xvfb_pid" 2>/dev/null
    exit 1
  fi
  export DISPLAY=":$(head -1 "$work/display")"
  play() {
    local role="$1" name="$2" binary="$3"
    mkdir -p "$work/data-$role" "$work/out/$role"
    env -u VAVEZE_SHOW APPDATA="$work/data-$role" VAVEZE_OUT="$work/out/$role" VAVEZE_TEST=mp VAVEZE_MP="$role" \
      VAVEZE_NAME="$name" VAVEZE_CODEFILE="$work/out/mpcode.txt" ALSOFT_DRIVERS=null "${envs[@]}" \
      timeout --kill-after=10 "$limit" "$binary" >"$work/stdout-$role.txt" 2>"$work/stderr-$role.txt"
    echo $? >"$work/exit-$role"
  }
  play host Host "$host_binary" &
  host_pid=$!
  play join Joiner "$join_binary" &
  join_pid=$!
  wait "$host_pid" "$join_pid"
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  exit 0
fi

binary="" host_binary="" join_binary="" modes="together" global=0 limit=300 keep=""
envs=()
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary="$2"; shift 2 ;;
    --host-binary) host_binary="$2"; shift 2 ;;
    --join-binary) join_binary="$2"; shift 2 ;;
    --modes) modes="$2"; shift 2 ;;
    --global) global=1; shift ;;
    --limit) limit="$2"; shift 2 ;;
    --env) envs+=("$2"); shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    *) echo "run_mp_scenario: unknown option $1" >&2; exit 2 ;;
  esac
done
host_binary=${host_binary:-$binary} join_binary=${join_binary:-$binary}
[ -n "$host_binary" ] && [ -n "$join_binary" ] ||
  { echo "run_mp_scenario: --binary is required, unless both --host-binary and --join-binary are given" >&2; exit 2; }
[[ "$limit" =~ ^[0-9]+$ ]] && [ "$limit" -ge 1 ] && [ "$limit" -le 1800 ] ||
  { echo "run_mp_scenario: --limit must be 1..1800 seconds" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zd-scenario-mp.XXXXXX")
cleanup() { if [ -n "$keep" ]; then mkdir -p "$keep" && cp -r "$work/." "$keep/"; fi; rm -rf "$work"; }
trap cleanup EXIT

broker=()
[ "$global" -eq 1 ] && broker=(--broker)
game_env=("VAVEZE_MODES=$modes" "VAVEZE_GLOBAL=$global" ZD_TEST_AA=0 "${envs[@]}")
started=$(date +%s.%N)
bash "$netns_run" "${broker[@]}" -- bash "$script" --inside "$work" "$host_binary" "$join_binary" "$limit" "${game_env[@]}" \
  >"$work/netns.txt" 2>&1
netns_status=$?
wall=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.0f", b - a }')

failures=0
fail() { echo "FAIL [mp $modes]: $*"; failures=$((failures + 1)); }
has_line() { grep -qxF -- "$2" "$work/out/$1/log.txt" || fail "$1 log has no line '$2'"; }
has_match() { grep -qxE -- "$2" "$work/out/$1/log.txt" || fail "$1 log has no line matching '$2'"; }

[ "$netns_status" -eq 0 ] || fail "the namespace run failed ($netns_status): $(tail -3 "$work/netns.txt")"
for role in host join; do
  code=$(cat "$work/exit-$role" 2>/dev/null || echo none)
  [ "$code" != 124 ] || fail "$role ran past its wall-clock limit of $limit s"
  [ "$code" = 0 ] || fail "$role exit code $code, expected 0"
  [ -f "$work/out/$role/log.txt" ] || { fail "$role left no log.txt"; touch "$work/out/$role/log.txt"; }
done

where=local
[ "$global" -eq 1 ] && where=global
invite=$(sed -nE "s/^hosting, code (VRIX-[A-Z0-9]{3}-[A-Z0-9]{4}) \\($where\\)\$/\\1/p" "$work/out/host/log.txt" | head -1)
[ -n "$invite" ] || fail "host log has no line 'hosting, code VRIX-...-... ($where)'"
has_line host "everyone's here: 2"
has_line join "joining with code $invite"
has_line join "  joined the lobby as player 1"

IFS=',' read -r -a words <<<"$modes"
for word in "${words[@]}"; do
  case "$word" in
    battle) mode_name=Battle ;;
    attack) mode_name="Attack Race" ;;
    race) mode_name=Race ;;
    *) mode_name=Together word=together ;;
  esac
  has_line host "starting $word on map 0"
  for role in host join; do
    has_match "$role" "  START $mode_name map 0 match [0-9]+ players 2"
    has_match "$role" "results \\($word\\):  Host place .*  Joiner place .*"
    for shot in menu "${word}_1" "${word}_results"; do
      png="$work/out/$role/mp_${role}_$shot.png"
      [ -f "$png" ] || { fail "no screenshot $(basename "$png")"; continue; }
      size=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
      [ "$size" = "1280x720" ] || fail "$(basename "$png") is $size, expected 1280x720"
    done
  done
done
cmp -s <(grep '^results (' "$work/out/host/log.txt") <(grep '^results (' "$work/out/join/log.txt") ||
  fail "the results lines differ: $(grep -h '^results (' "$work"/out/*/log.txt | tr '\n' '|')"
[ "$(tail -1 "$work/out/host/log.txt")" = "all done" ] || fail "the host's last line is not 'all done'"
last=$(tail -1 "$work/out/join/log.txt")
[[ "$last" == "the lobby is gone: "* ]] || fail "the joiner's last line is '$last', not 'the lobby is gone: ...'"

# Frames per second in the first match: its first shot is 7 s of match time before its
# second and 22 s before its third (Together counts from the end of the countdown, the
# others from its start). A game slower than its partner may see the match end before its
# third shot; its second one then serves.
rates=""
for role in host join; do
  shot="$work/out/$role/mp_${role}_${words[0]:-together}"
  for later in 3:22 2:7; do
    [ -f "${shot}_1.png" ] && [ -f "${shot}_${later%:*}.png" ] || continue
    rate=$(awk -v a="$(date -r "${shot}_1.png" +%s.%N)" -v b="$(date -r "${shot}_${later%:*}.png" +%s.%N)" \
      -v apart="${later#*:}" 'BEGIN { if (b > a) printf "%.1f", apart * 60 / (b - a); else print "?" }')
    rates="$rates, $role $rate frames/s"
    break
  done
done
echo "mp $modes: wall $wall s$rates"

if [ "$failures" -gt 0 ]; then
  for role in host join; do
    echo "--- log of the $role ---"; tail -15 "$work/out/$role/log.txt"
    echo "--- stderr of the $role ---"; tail -10 "$work/stderr-$role.txt" 2>/dev/null
  done
  exit 1
fi
echo "PASS [mp $modes] exit 0"
