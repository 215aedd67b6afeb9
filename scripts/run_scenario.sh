#!/usr/bin/env bash
# Runs one self-test scenario of the game headless and checks what it left behind.
#
#   run_scenario.sh --binary PATH --name SCENARIO [options]
#     --exit N            expected exit code (default 0)
#     --line TEXT         a line that must appear in log.txt exactly (repeatable)
#     --log-file FILE     log.txt must equal this file byte for byte
#     --empty-log         log.txt must exist and be empty
#     --no-log            log.txt must not exist (start-up failed before opening it)
#     --shot NAME         NAME.png must exist as a 1280x720 PNG (repeatable)
#     --no-shot NAME      NAME.png must not exist (repeatable)
#     --out-file NAME=FILE  the output folder's NAME must equal FILE byte for byte (repeatable)
#     --no-data-file NAME the run must leave no NAME in its data folder (repeatable)
#     --env KEY=VALUE     extra environment for the game (repeatable)
#     --stderr TEXT       standard error must hold this text (repeatable)
#     --full-output       the output folder is a full file system of its own (needs root;
#                         exits 77, a skip, where it cannot be made);
#                         its files vanish with the run, so only the exit code and
#                         standard error are checked
#     --limit SECONDS     wall-clock limit (default 300)
#     --keep DIR          keep the run's data and output folders in DIR
#
# Every run gets a fresh data folder (APPDATA) and output folder (VAVEZE_OUT), so a
# scenario never sees the player's files or another run's.
set -u

binary="" name="" expected_exit=0 limit=300 keep="" log_file="" empty_log=0 no_log=0
full_output=0
lines=() shots=() no_shots=() envs=() out_files=() no_data_files=() stderr_texts=()
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary="$2"; shift 2 ;;
    --name) name="$2"; shift 2 ;;
    --exit) expected_exit="$2"; shift 2 ;;
    --line) lines+=("$2"); shift 2 ;;
    --log-file) log_file="$2"; shift 2 ;;
    --empty-log) empty_log=1; shift ;;
    --no-log) no_log=1; shift ;;
    --shot) shots+=("$2"); shift 2 ;;
    --no-shot) no_shots+=("$2"); shift 2 ;;
    --out-file) out_files+=("$2"); shift 2 ;;
    --no-data-file) no_data_files+=("$2"); shift 2 ;;
    --env) envs+=("$2"); shift 2 ;;
    --stderr) stderr_texts+=("$2"); shift 2 ;;
    --full-output) full_output=1; shift ;;
    --limit) limit="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    *) echo "run_scenario: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -n "$binary" ] && [ -n "$name" ] || { echo "run_scenario: --binary and --name are required" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zd-scenario-$name.XXXXXX")
mkdir -p "$work/data" "$work/out"
cleanup() { if [ -n "$keep" ]; then mkdir -p "$keep" && cp -r "$work/." "$keep/"; fi; rm -rf "$work"; }
trap cleanup EXIT

runner=()
if [ -z "${DISPLAY:-}" ]; then runner=(xvfb-run -a -s "-screen 0 1280x720x24 -noreset"); fi

wrapper=()
if [ "$full_output" -eq 1 ]; then
  # A one-page memory file system over the output folder, filled up, seen by this run only.
  fill='mount -t tmpfs -o size=4k zd-full "$1" && head -c 4096 /dev/zero >"$1/filler" 2>/dev/null; shift; exec "$@"'
  unshare -m sh -c 'mount -t tmpfs -o size=4k zd-full "$1"' probe "$work/out" 2>/dev/null ||
    { echo "SKIP [$name]: cannot mount a private file system here (needs root)"; exit 77; }
  wrapper=(unshare -m sh -c "$fill" full "$work/out")
fi

env -u VAVEZE_SHOW APPDATA="$work/data" VAVEZE_OUT="$work/out" VAVEZE_TEST="$name" ALSOFT_DRIVERS=null \
  "${envs[@]}" timeout --kill-after=10 "$limit" "${wrapper[@]}" "${runner[@]}" "$binary" >"$work/stdout.txt" 2>"$work/stderr.txt"
code=$?

failures=0
fail() { echo "FAIL [$name]: $*"; failures=$((failures + 1)); }

[ "$code" -eq "$expected_exit" ] || fail "exit code $code, expected $expected_exit"
for text in "${stderr_texts[@]}"; do
  grep -qF -- "$text" "$work/stderr.txt" || fail "standard error has no '$text'"
done
log="$work/out/log.txt"
if [ "$full_output" -eq 1 ]; then
  :
elif [ "$no_log" -eq 1 ]; then
  [ ! -e "$log" ] || fail "log.txt exists"
else
  [ -f "$log" ] || fail "no log.txt"
fi
if [ -f "$log" ]; then
  [ "$empty_log" -eq 0 ] || [ ! -s "$log" ] || fail "log.txt is not empty"
  for line in "${lines[@]}"; do
    grep -qxF -- "$line" "$log" || fail "log has no line '$line'"
  done
  if [ -n "$log_file" ]; then
    cmp -s "$log_file" "$log" || { fail "log.txt differs from $log_file"; diff "$log_file" "$log" | head -20; }
  fi
fi
for shot in "${shots[@]}"; do
  png="$work/out/$shot.png"
  if [ ! -f "$png" ]; then fail "no screenshot $shot.png"; continue; fi
  size=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
  [ "$size" = "1280x720" ] || fail "$shot.png is $size, expected 1280x720"
done
for shot in "${no_shots[@]}"; do
  [ ! -e "$work/out/$shot.png" ] || fail "screenshot $shot.png exists"
done

for pair in "${out_files[@]}"; do
  out_name="${pair%%=*}" expected="${pair#*=}"
  if [ ! -f "$work/out/$out_name" ]; then fail "no $out_name in the output folder"; continue; fi
  cmp -s "$expected" "$work/out/$out_name" || { fail "$out_name differs from $expected"; diff "$expected" "$work/out/$out_name" | head -20; }
done
for data_name in "${no_data_files[@]}"; do
  found=$(find "$work/data" -name "$data_name" | head -1)
  [ -z "$found" ] || fail "the data folder holds $found"
done

if [ "$failures" -gt 0 ]; then
  echo "--- stderr of $name ---"; tail -20 "$work/stderr.txt"
  exit 1
fi
echo "PASS [$name] exit $code"
