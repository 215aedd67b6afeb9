#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a given time with the boundary-number
# dictionary and its own, when it has one. An input that breaks a reader is written to fuzz/regressions/TARGET/: commit
# it with the fix, and the ordinary test run replays it from then on.
#
#   scripts/fuzz.sh [--time SECONDS] [--merge] [TARGET...]
#     --time SECONDS  run time of each target (default 60)
#     --merge         add the inputs that reached new code to fuzz/corpus/TARGET/
#     TARGET          a folder name in fuzz/corpus/ (default: every one)
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

seconds=60 merge=0 targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) seconds="$2"; shift 2 ;;
    --merge) merge=1; shift ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for folder in fuzz/corpus/*/; do targets+=("$(basename "$folder")"); done
fi

zd_install_packages clang libclang-rt-14-dev cmake make ccache libsfml-dev || exit 1
compiler=$(command -v clang++ || command -v clang++-14) || { echo "fuzz.sh: no clang++" >&2; exit 1; }
cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_COMPILER="$compiler" >/dev/null &&
  cmake --build build-fuzz -j"$(nproc)" || exit 1

# The targets write the files they read: on a memory file system when there is one.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

status=0
for target in "${targets[@]}"; do
  binary="build-fuzz/fuzz_$target"
  [ -x "$binary" ] || { echo "fuzz.sh: no target $target" >&2; status=1; continue; }
  dictionary="build-fuzz/$target.dict"
  cat fuzz/dict/numbers.dict > "$dictionary"
  [ -f "fuzz/dict/$target.dict" ] && cat "fuzz/dict/$target.dict" >> "$dictionary"
  found="build-fuzz/corpus/$target"
  mkdir -p "$found" "fuzz/regressions/$target"
  log="build-fuzz/$target.log"

  "$binary" -max_total_time="$seconds" -dict="$dictionary" -print_final_stats=1 \
    -artifact_prefix="fuzz/regressions/$target/" "$found" "fuzz/corpus/$target" >"$log" 2>&1
  code=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$code" -eq 0 ]; then
    echo "$target: ${runs:-?} runs in ${seconds} s, no finding"
  else
    echo "$target: FINDING after ${runs:-?} runs (exit $code), see $log and fuzz/regressions/$target/"
    grep -m3 -E 'ERROR|invariant broken|runtime error' "$log"
    status=1
  fi
  if [ "$merge" -eq 1 ]; then
    "$binary" -merge=1 "fuzz/corpus/$target" "$found" >>"$log" 2>&1 || status=1
  fi
done
exit $status
