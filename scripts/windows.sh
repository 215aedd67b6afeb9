#!/usr/bin/env bash
# Builds the Windows program on Debian 12 and checks it under Wine:
#   1. installs what is missing (MinGW-w64, Wine, Xvfb, ...),
#   2. gets the pinned Debian sources of the libraries (scripts/windows/sources.sh),
#   3. builds them for Windows into a prefix cached outside the work tree, keyed by the
#      recipe and the compiler (ZD_WINDOWS_CACHE, default ~/.cache/zirodarezaduza),
#   4. builds build-windows/zirodarezaduza.exe and build-windows/tests/unit_tests.exe,
#   5. runs the checks under Wine in Xvfb, with a fresh Wine prefix: the unit tests, the
#      scenario checks, an mp pair with the Linux program, the game started as a player
#      starts it (its window on a small screen, the performance counter's wrap), and the game
#      where Wine can give it no OpenGL (a message box for a player, one line in a test run),
#   6. packs build-windows/ZiroDarezaduza-windows.zip.
# ZD_JOBS sets the build's parallel jobs (default: every processor). Prints each phase's
# time and the number of skipped checks, and ends with one line: "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.."
ZD_ROOT=$PWD
source scripts/deps.sh
source scripts/windows/sources.sh
source scripts/windows/dependencies.sh
source scripts/windows/wine.sh
source scripts/windows/player_checks.sh
source scripts/windows/no_gl_checks.sh

ZD_WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  wine64 xvfb libgl1 libglx-mesa0 libgl1-mesa-dri libxrandr2 libxi6 libxinerama1 libxcursor1 libxcomposite1
  libstb-dev fonts-liberation faketime
  cmake make ccache dpkg-dev patch gpgv debian-archive-keyring xz-utils zip
)
ZD_MINGW=x86_64-w64-mingw32
build=build-windows
jobs=${ZD_JOBS:-$(nproc)}
cache_root=${ZD_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zirodarezaduza}

passed=0 failed=0 skipped=0
phase_times=()
phase_name="" phase_start=0
phase() {
  phase_end
  phase_name="$1"
  phase_start=$SECONDS
  echo "== $phase_name"
}
phase_end() {
  [ -n "$phase_name" ] || return 0
  phase_times+=("$phase_name $((SECONDS - phase_start)) s")
  echo "== $phase_name: $((SECONDS - phase_start)) s"
  phase_name=""
}
finish() {
  phase_end
  echo "Phase times: $(IFS=,; echo "${phase_times[*]}" | sed 's/,/, /g')"
  echo "Skipped: $skipped (each named above with its reason)"
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}
# A step that the rest depends on failed: one failure, and stop.
abort() {
  echo "$*"
  failed=$((failed + 1))
  finish
}

work=$(mktemp -d "${TMPDIR:-/tmp}/zd-windows.XXXXXX")
cleanup() {
  zd_stop_wine
  rm -rf "$work"
}
trap cleanup EXIT

# ---------------------------------------------------------------------------------------
phase install
zd_install_packages "${ZD_WINDOWS_PACKAGES[@]}" || abort "the packages did not install"

# ---------------------------------------------------------------------------------------
# The prefix's name holds a hash of everything that makes it: the recipe files, the
# compiler and the stb header's package. A prefix is only ever moved into place whole.
recipe_key=$( {
  cat scripts/windows/sources.sh scripts/windows/dependencies.sh scripts/windows/mingw-w64.cmake \
    scripts/windows/*.patch
  dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
    binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev libstb-dev
} | sha256sum | cut -c1-16)
prefix="$cache_root/windows-deps-$recipe_key"
mkdir -p "$cache_root" || abort "cannot make $cache_root"
# Half-built prefixes of runs that were stopped.
for partial in "$cache_root"/windows-deps-*.partial.*; do
  [ -d "$partial" ] || continue
  kill -0 "${partial##*.}" 2>/dev/null || rm -rf "$partial"
done

if [ -d "$prefix" ]; then
  phase_end
  echo "Libraries: $prefix (cached)"
  phase_times+=("sources cached" "dependencies cached")
else
  partial="$cache_root/windows-deps-$recipe_key.partial.$$"
  rm -rf "$partial"
  mkdir -p "$partial"
  trap 'cleanup; rm -rf "$partial"' EXIT

  phase sources
  zd_fetch_windows_sources "$partial" || abort "the sources could not be fetched"

  phase dependencies
  echo "Building the libraries into $prefix (-j$jobs)"
  CCACHE_BASEDIR="$partial" zd_build_windows_dependencies "$partial/src" "$partial/build" "$partial/prefix" \
    "$jobs" "$partial/dependencies.log" || abort "the libraries did not build"
  mv -T "$partial/prefix" "$prefix" 2>/dev/null || [ -d "$prefix" ] || abort "cannot move the libraries to $prefix"
  rm -rf "$partial"
fi

# ---------------------------------------------------------------------------------------
phase build
# A cache made against another prefix would keep that prefix's library paths.
if [ -f "$build/CMakeCache.txt" ] && ! grep -qxF "ZD_WINDOWS_PREFIX:UNINITIALIZED=$prefix" "$build/CMakeCache.txt"; then
  rm -f "$build/CMakeCache.txt"
fi
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$ZD_ROOT/scripts/windows/mingw-w64.cmake" \
  -DZD_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DZD_BUILD_BENCH=OFF >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; abort "the Windows build did not configure"; }
cache_before=$(zd_cache_counts)
cmake --build "$build" -j"$jobs" >"$work/build.log" 2>&1 ||
  { grep -E "error|Error" "$work/build.log" | head -50; abort "the Windows build failed"; }
zd_cache_report "$build" "$cache_before"
grep -E "warning:" "$work/build.log" | sort -u
cp "$prefix/bin/OpenAL32.dll" "$build/" && cp "$prefix/bin/OpenAL32.dll" "$build/tests/" ||
  abort "OpenAL32.dll could not be copied beside the programs"

# Each program must run on a bare Windows beside OpenAL32.dll alone: every other DLL it
# imports is part of Windows, which MinGW-w64 holds an import library of. Its own runtime
# DLLs (libstdc++, libgcc, libwinpthread) are not.
only_windows_dlls() {
  local program="$1" dll name ok=0
  local dlls
  mapfile -t dlls < <("$ZD_MINGW-objdump" -p "$program" | sed -n 's/^\s*DLL Name: //p' | sort -u)
  [ ${#dlls[@]} -gt 0 ] || { echo "$program: no DLL imports found"; return 1; }
  echo "$(basename "$program") imports: ${dlls[*]}"
  for dll in "${dlls[@]}"; do
    [ "$dll" = "OpenAL32.dll" ] && continue
    name=$(echo "${dll%.*}" | tr 'A-Z' 'a-z')
    if [[ "$name" == lib* ]] || [ ! -f "/usr/$ZD_MINGW/lib/lib$name.a" ]; then
      echo "$(basename "$program") imports $dll, which is not part of Windows"
      ok=1
    fi
  done
  return $ok
}
only_windows_dlls "$build/zirodarezaduza.exe" && only_windows_dlls "$build/tests/unit_tests.exe" ||
  abort "a program needs a DLL that is not shipped with it"

# check_subsystem PROGRAM SUBSYSTEM: the subsystem its PE header names, as objdump words it.
# The game is a GUI program, so Windows opens no console window beside it; the unit tests
# stay a console program.
check_subsystem() {
  local program="$1" wanted="$2" actual
  actual=$("$ZD_MINGW-objdump" -p "$program" | sed -n 's/^Subsystem[[:space:]].*(\(.*\))$/\1/p')
  if [ "$actual" = "$wanted" ]; then
    echo "PASS [subsystem $(basename "$program")]: $actual"
    passed=$((passed + 1))
  else
    echo "FAIL [subsystem $(basename "$program")]: ${actual:-no subsystem}, not $wanted"
    failed=$((failed + 1))
  fi
}
check_subsystem "$build/zirodarezaduza.exe" "Windows GUI"
check_subsystem "$build/tests/unit_tests.exe" "Windows CUI"

# ---------------------------------------------------------------------------------------
phase checks
zd_start_wine "$work/wine" || abort "Wine did not start"
export ZD_WINDOWS_EXE="$ZD_ROOT/$build/zirodarezaduza.exe"
mkdir -p "$build/checks"

# Every unit test in one process; as on Linux, each test counts once.
check_unit_tests() {
  local log="$build/checks/unit_tests.txt"
  (cd "$build/tests" && timeout --kill-after=10 1800 "$ZD_WINE" unit_tests.exe) 2>&1 | tr -d '\r' >"$log"
  local status=${PIPESTATUS[0]}
  local ran ok skip bad
  ran=$(sed -n 's/^\[==========\] \([0-9]*\) tests\{0,1\} from .* ran\..*/\1/p' "$log")
  ok=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\..*/\1/p' "$log")
  skip=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) tests\{0,1\}[,.].*/\1/p' "$log")
  if [ -z "$ran" ]; then
    echo "FAIL [unit_tests]: unit_tests.exe ended (exit code $status) before its summary; the last lines of $log:"
    tail -n 20 "$log"
    failed=$((failed + 1))
    return
  fi
  bad=$((ran - ${ok:-0} - ${skip:-0}))
  passed=$((passed + ${ok:-0}))
  skipped=$((skipped + ${skip:-0}))
  failed=$((failed + bad))
  echo "unit_tests.exe: ${ok:-0} passed, $bad failed, ${skip:-0} skipped of $ran (whole output: $log)"
  # Each skipped and failing test, a failing one with the start of what it said.
  awk '
    /^\[ RUN      \] / { said = 0; next }
    /^\[  SKIPPED \] [^ ]+ \(/ { print "SKIP [" $4 "]: " (said > 0 ? block[said] : "") }
    /^\[  FAILED  \] [^ ]+ \(/ {
      print "FAIL [" $4 "]:"
      for (i = 1; i <= said && i <= 6; i++) print "    " block[i]
    }
    { block[++said] = $0 }' "$log"
  [ "$status" -eq 0 ] || [ "$bad" -gt 0 ] || { echo "FAIL [unit_tests]: exit code $status"; failed=$((failed + 1)); }
}

# check_scenario NAME SCENARIO [run_scenario.sh options]: one self-test scenario of the
# game under Wine, checked by scripts/run_scenario.sh as on Linux; its folders are kept in
# build-windows/checks/NAME.
check_scenario() {
  local name="$1" scenario="$2"
  shift 2
  local keep="$ZD_ROOT/$build/checks/$name"
  rm -rf "$keep"
  if scripts/run_scenario.sh --binary scripts/windows/wine_game.sh --name "$scenario" --keep "$keep" "$@" \
    >"$work/$name.txt" 2>&1; then
    echo "PASS [$name]"
    passed=$((passed + 1))
    return
  fi
  failed=$((failed + 1))
  local log="$keep/out/log.txt"
  if [ ! -f "$log" ] || ! grep -q $'\r' "$log"; then
    head -n 30 "$work/$name.txt"
  else
    grep '^FAIL' "$work/$name.txt" | head -n 10
    echo "FAIL [$name]: log.txt has CRLF line ends"
    local expected
    expected=$(printf '%s\n' "$@" | awk 'previous == "--log-file" { print } { previous = $0 }')
    if [ -n "$expected" ]; then
      local lines
      lines=$(tr -d '\r' <"$log" | diff "$expected" - | grep -c '^>')
      if [ "$lines" -eq 0 ]; then
        echo "FAIL [$name]: besides the line ends, log.txt equals $expected"
      else
        echo "FAIL [$name]: besides the line ends, $lines lines of log.txt differ from $expected:"
        tr -d '\r' <"$log" | diff "$expected" - | head -n 20
      fi
    fi
  fi
}

# The Linux check NAME of tests/scenarios.cmake, one word a line: its scenario, then its
# runner options. The Windows program is held to the same checks.
linux_scenario() {
  local words
  mapfile -t words < <(awk -v name="$1" '
      index($0, "zd_scenario(" name " ") == 1 { on = 1 }
      on { text = text " " $0 }
      on && /\)[[:space:]]*$/ { exit }
      END { print text }' tests/scenarios.cmake |
    sed -e 's/^ *zd_scenario(//' -e 's/) *$//' -e "s|\${CMAKE_CURRENT_SOURCE_DIR}|$ZD_ROOT/tests|g" |
    xargs printf '%s\n')
  [ ${#words[@]} -ge 2 ] || return 1
  set -- "${words[@]:1}"
  while [ $# -gt 0 ]; do
    case "$1" in
      LIMIT) printf '%s\n' --limit "$2"; shift 2 ;;
      LABEL) shift 2 ;;
      # The limit is set for the Linux test build; Wine splits the game over processes.
      MAX_MEMORY) shift 2 ;;
      PAIR) return 1 ;;
      *) printf '%s\n' "$1"; shift ;;
    esac
  done
}

# check_linux_scenario NAME [CHECK_NAME]: the Linux check NAME under Wine, kept as
# CHECK_NAME (default NAME).
check_linux_scenario() {
  local words
  mapfile -t words < <(linux_scenario "$1")
  if [ ${#words[@]} -eq 0 ]; then
    echo "FAIL [${2:-$1}]: tests/scenarios.cmake has no single-game check $1"
    failed=$((failed + 1))
    return
  fi
  check_scenario "${2:-$1}" "${words[@]}"
}

check_unit_tests
check_linux_scenario cutscene
check_linux_scenario actsave
# The data and output folders below a folder whose name no ANSI code page holds, as a user
# folder such as "C:\Users\Zoë 李" is: the game saves its slot there, reads it back and
# leaves the slot planted in the player's folder alone.
beyond_ansi="$work/Zoë 李"
mkdir -p "$beyond_ansi"
TMPDIR="$beyond_ansi" check_linux_scenario actsave actsave_beyond_ansi
# The wrapper hands the game's exit code and standard error through.
check_linux_scenario unknown_name
check_scenario no_font dump --exit 1 --no-log --env 'ZD_FONT_PATH=C:\nonexistent\font.ttf' \
  --stderr "no usable font found"
check_scenario dump dump --log-file "$ZD_ROOT/tests/scenarios/dump_log.txt"
scripts/windows/mp_pair.sh --keep "$ZD_ROOT/$build/checks/mp_pair"
case $? in 0) passed=$((passed + 1)) ;; 77) skipped=$((skipped + 1)) ;; *) failed=$((failed + 1)) ;; esac
zd_stop_wine

# The game as a player starts it, on a screen whose pictures the checks read.
zd_start_wine "$work/player-wine" --screen-file || abort "Wine did not start"
export ZD_WINDOW_TOOL="$ZD_ROOT/$build/tests/win32_window_tool.exe"
check_window_fits
check_counter_wrap
zd_stop_wine

# The game on an X server without GLX, where Wine has no OpenGL to give it. The player's run
# comes first: the test run's time limit is then not spent on starting Wine's desktop.
zd_start_wine "$work/no-gl-wine" --xvfb -extension --xvfb GLX || abort "Wine did not start"
check_no_gl_player
check_no_gl_test_run
zd_stop_wine

# ---------------------------------------------------------------------------------------
phase package
package="$work/ZiroDarezaduza"
mkdir -p "$package"
"$ZD_MINGW-strip" -o "$package/zirodarezaduza.exe" "$build/zirodarezaduza.exe" &&
  cp "$prefix/bin/OpenAL32.dll" "$package/" &&
  sed 's/$/\r/' scripts/windows/README.txt >"$package/README.txt" &&
  rm -f "$build/ZiroDarezaduza-windows.zip" &&
  (cd "$work" && zip -q -X -r "$ZD_ROOT/$build/ZiroDarezaduza-windows.zip" ZiroDarezaduza) ||
  abort "the package could not be made"
echo "$build/ZiroDarezaduza-windows.zip: $(du -k "$build/ZiroDarezaduza-windows.zip" | cut -f1) KiB"

finish
