#!/usr/bin/env bash
# Runs one self-test scenario of the game headless and checks what it left behind.
#
#   run_scenario.sh --binary PATH --name SCENARIO [options]
#     --exit N            expected exit code (default 0)
#     --line TEXT         a line that must appear in log.txt exactly (repeatable)
#     --match RE          some line of log.txt matches the extended regular expression whole (repeatable)
#     --no-match RE       no line of log.txt matches it whole (repeatable)
#     --progress FILE     the column-0 lines of log.txt, in order, match FILE's patterns one to one
#     --in-order FILE     log.txt has lines matching FILE's patterns in that order, others between
#     --log-file FILE     log.txt must equal this file byte for byte
#     --empty-log         log.txt must exist and be empty
#     --no-log            log.txt must not exist (start-up failed before opening it)
#     --shot NAME         NAME.png must exist as a 1280x720 PNG (repeatable)
#     --no-shot NAME      NAME.png must not exist (repeatable)
#     --png-count N       the output folder holds exactly N PNG files
#     --out-file NAME=FILE  the output folder's NAME must equal FILE byte for byte (repeatable)
#     --no-data-file NAME the run must leave no NAME in its data folder (repeatable)
#     --data-match NAME=RE  the data folder's file NAME (a path below it) has a line matching RE whole (repeatable)
#     --plant-data NAME=TEXT  the data folder holds NAME with the line TEXT before the run (repeatable)
#     --secret-code VAR   the game runs with the debug code VAR (a fresh one when VAR is unset);
#                         no log, output file, stdout or stderr may hold it
#     --env KEY=VALUE     extra environment for the game (repeatable)
#     --stderr TEXT       standard error must hold this text (repeatable)
#     --full-output       the output folder is a full file system of its own (needs root;
#                         exits 77, a skip, where it cannot be made);
#                         its files vanish with the run, so only the exit code and
#                         standard error are checked
#     --limit SECONDS     wall-clock limit of one run of the game (default 300, at most 1800)
#     --max-memory MB     the game's peak resident memory (/usr/bin/time's maximum resident set
#                         size) stays at or under MB mebibytes in every run
#     --twice             run the game a second time in fresh folders: both logs must be equal
#     --keep DIR          keep the run's data and output folders in DIR
#     --check SCRIPT      bash SCRIPT OUTPUT_FOLDER must succeed; its output tells why not (repeatable)
#
# Every run gets a fresh data folder (APPDATA) and output folder (VAVEZE_OUT), so a
# scenario never sees the player's files or another run's.
set -u

binary="" name="" expected_exit=0 limit=300 keep="" log_file="" empty_log=0 no_log=0
progress_file="" in_order_file="" png_count="" twice=0 full_output=0 max_memory=""
lines=() matches=() no_matches=() shots=() no_shots=() envs=() out_files=() no_data_files=() stderr_texts=()
data_matches=() planted=() secret_var="" checks=()
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary="$2"; shift 2 ;;
    --name) name="$2"; shift 2 ;;
    --exit) expected_exit="$2"; shift 2 ;;
    --line) lines+=("$2"); shift 2 ;;
    --match) matches+=("$2"); shift 2 ;;
    --no-match) no_matches+=("$2"); shift 2 ;;
    --progress) progress_file="$2"; shift 2 ;;
    --in-order) in_order_file="$2"; shift 2 ;;
    --png-count) png_count="$2"; shift 2 ;;
    --twice) twice=1; shift ;;
    --log-file) log_file="$2"; shift 2 ;;
    --empty-log) empty_log=1; shift ;;
    --no-log) no_log=1; shift ;;
    --shot) shots+=("$2"); shift 2 ;;
    --no-shot) no_shots+=("$2"); shift 2 ;;
    --out-file) out_files+=("$2"); shift 2 ;;
    --no-data-file) no_data_files+=("$2"); shift 2 ;;
    --data-match) data_matches+=("$2"); shift 2 ;;
    --plant-data) planted+=("$2"); shift 2 ;;
    --secret-code) secret_var="$2"; shift 2 ;;
    --env) envs+=("$2"); shift 2 ;;
    --stderr) stderr_texts+=("$2"); shift 2 ;;
    --full-output) full_output=1; shift ;;
    --limit) limit="$2"; shift 2 ;;
    --max-memory) max_memory="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    --check) checks+=("$2"); shift 2 ;;
    *) echo "run_scenario: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -n "$binary" ] && [ -n "$name" ] || { echo "run_scenario: --binary and --name are required" >&2; exit 2; }
# The harness's own time-out is 1800 s of game time, hours of wall time under software
# rendering: every run is held to a wall-clock limit of its own.
[[ "$limit" =~ ^[0-9]+$ ]] && [ "$limit" -ge 1 ] && [ "$limit" -le 1800 ] ||
  { echo "run_scenario: --limit must be 1..1800 seconds" >&2; exit 2; }
if [ -n "$max_memory" ]; then
  [[ "$max_memory" =~ ^[0-9]+$ ]] && [ "$max_memory" -ge 1 ] ||
    { echo "run_scenario: --max-memory must be a number of MB" >&2; exit 2; }
  [ -x /usr/bin/time ] || { echo "run_scenario: --max-memory needs /usr/bin/time (the time package)" >&2; exit 2; }
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/zd-scenario-$name.XXXXXX")
cleanup() { if [ -n "$keep" ]; then mkdir -p "$keep" && cp -r "$work/." "$keep/"; fi; rm -rf "$work"; }
trap cleanup EXIT

# The secret is never printed: a fresh code of twelve capitals and digits when none is given.
if [ -n "$secret_var" ]; then
  [[ "$secret_var" =~ ^[A-Z_][A-Z0-9_]*$ ]] || { echo "run_scenario: bad --secret-code name" >&2; exit 2; }
  if [ -z "${!secret_var:-}" ]; then
    export "$secret_var=$(LC_ALL=C tr -dc 'A-Z0-9' </dev/urandom | head -c 12)"
  fi
fi

runner=()
if [ -z "${DISPLAY:-}" ]; then runner=(xvfb-run -a -s "-screen 0 1280x720x24 -noreset"); fi

if [ "$full_output" -eq 1 ]; then
  unshare -m sh -c 'mount -t tmpfs -o size=4k zd-full "$1"' probe "$work" 2>/dev/null ||
    { echo "SKIP [$name]: cannot mount a private file system here (needs root)"; exit 77; }
fi

# One run of the game with its own data and output folders below $work: run_game SUFFIX.
# With --full-output a one-page memory file system, filled up and seen by this run only,
# lies over the output folder.
run_game() {
  mkdir -p "$work/data$1" "$work/out$1"
  for pair in "${planted[@]}"; do
    mkdir -p "$(dirname "$work/data$1/${pair%%=*}")" && printf '%s\n' "${pair#*=}" >"$work/data$1/${pair%%=*}"
  done
  local wrapper=() meter=()
  # The peak of the game's own process, measured by its parent (so never X's or the runner's).
  [ -z "$max_memory" ] || meter=(/usr/bin/time -f %M -o "$work/peak$1.txt")
  if [ "$full_output" -eq 1 ]; then
    local fill='mount -t tmpfs -o size=4k zd-full "$1" && head -c 4096 /dev/zero >"$1/filler" 2>/dev/null; shift; exec "$@"'
    wrapper=(unshare -m sh -c "$fill" full "$work/out$1")
  fi
  env -u VAVEZE_SHOW APPDATA="$work/data$1" VAVEZE_OUT="$work/out$1" VAVEZE_TEST="$name" ALSOFT_DRIVERS=null \
    "${envs[@]}" timeout --kill-after=10 "$limit" "${wrapper[@]}" "${runner[@]}" "${meter[@]}" "$binary" \
    >"$work/stdout$1.txt" 2>"$work/stderr$1.txt"
}
run_game ""
code=$?
code2=0
if [ "$twice" -eq 1 ]; then run_game 2; code2=$?; fi

failures=0
fail() { echo "FAIL [$name]: $*"; failures=$((failures + 1)); }

[ "$code" -ne 124 ] || fail "ran past its wall-clock limit of $limit s"
[ "$code" -eq "$expected_exit" ] || fail "exit code $code, expected $expected_exit"
for text in "${stderr_texts[@]}"; do
  grep -qF -- "$text" "$work/stderr.txt" || fail "standard error has no '$text'"
done
if [ "$twice" -eq 1 ]; then
  [ "$code2" -eq "$expected_exit" ] || fail "second run: exit code $code2, expected $expected_exit"
  cmp -s "$work/out/log.txt" "$work/out2/log.txt" ||
    { fail "the two runs' logs differ"; diff "$work/out/log.txt" "$work/out2/log.txt" | head -20; }
fi
# time writes a line about a failing exit code before its figure: the figure is the last line.
check_peak() {
  local peak
  peak=$(tail -1 "$work/peak$1.txt" 2>/dev/null)
  if ! [[ "$peak" =~ ^[0-9]+$ ]]; then
    fail "no peak memory figure for run ${1:-1}"
  elif [ "$peak" -gt $((max_memory * 1024)) ]; then
    fail "run ${1:-1} peaked at $((peak / 1024)) MB of memory, above the limit of $max_memory MB"
  else
    peaks="$peaks, peak $((peak / 1024)) MB"
  fi
}
peaks=""
if [ -n "$max_memory" ]; then
  check_peak ""
  [ "$twice" -eq 0 ] || check_peak 2
fi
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
  for re in "${matches[@]}"; do
    grep -qxE -- "$re" "$log" || fail "no log line matches '$re'"
  done
  for re in "${no_matches[@]}"; do
    found=$(grep -xE -- "$re" "$log" | head -1)
    [ -z "$found" ] || fail "a log line matches '$re': $found"
  done
  if [ -n "$progress_file" ]; then
    mapfile -t patterns < "$progress_file"
    mapfile -t progress < <(grep -v '^ ' "$log")
    [ "${#progress[@]}" -eq "${#patterns[@]}" ] ||
      fail "${#progress[@]} progress lines, expected ${#patterns[@]}: $(printf '%s | ' "${progress[@]}")"
    for i in "${!patterns[@]}"; do
      [ "$i" -lt "${#progress[@]}" ] || break
      [[ "${progress[$i]}" =~ ^(${patterns[$i]})$ ]] ||
        fail "progress line $((i + 1)) '${progress[$i]}' does not match '${patterns[$i]}'"
    done
  fi
  if [ -n "$in_order_file" ]; then
    mapfile -t patterns < "$in_order_file"
    next=0
    while IFS= read -r line && [ "$next" -lt "${#patterns[@]}" ]; do
      [[ "$line" =~ ^(${patterns[$next]})$ ]] && next=$((next + 1))
    done < "$log"
    [ "$next" -eq "${#patterns[@]}" ] || fail "no line in order matches '${patterns[$next]}'"
  fi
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

if [ -n "$png_count" ]; then
  pngs=$(find "$work/out" -maxdepth 1 -name '*.png' | wc -l)
  [ "$pngs" -eq "$png_count" ] || fail "$pngs PNG files, expected $png_count"
fi

for pair in "${out_files[@]}"; do
  out_name="${pair%%=*}" expected="${pair#*=}"
  if [ ! -f "$work/out/$out_name" ]; then fail "no $out_name in the output folder"; continue; fi
  cmp -s "$expected" "$work/out/$out_name" || { fail "$out_name differs from $expected"; diff "$expected" "$work/out/$out_name" | head -20; }
done
for data_name in "${no_data_files[@]}"; do
  found=$(find "$work/data" -name "$data_name" | head -1)
  [ -z "$found" ] || fail "the data folder holds $found"
done

for pair in "${data_matches[@]}"; do
  data_name="${pair%%=*}" re="${pair#*=}"
  if [ ! -f "$work/data/$data_name" ]; then fail "no $data_name in the data folder"; continue; fi
  grep -qxE -- "$re" "$work/data/$data_name" || fail "no line of $data_name matches '$re': $(head -c 200 "$work/data/$data_name")"
done
for check_script in "${checks[@]}"; do
  said=$(bash "$check_script" "$work/out" 2>&1) || fail "$(basename "$check_script"): $said"
done
if [ -n "$secret_var" ]; then
  leaks=$(grep -rlF -- "${!secret_var}" "$work/out" "$work"/stdout*.txt "$work"/stderr*.txt 2>/dev/null | sed "s|$work/||")
  [ -z "$leaks" ] || fail "the debug code shows in: $leaks"
fi

if [ "$failures" -gt 0 ]; then
  echo "--- stderr of $name ---"; tail -20 "$work/stderr.txt"
  exit 1
fi
echo "PASS [$name] exit $code$peaks"
