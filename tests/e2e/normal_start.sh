#!/usr/bin/env bash
# A player starts the game, sees the title screen and closes the window: the game
# must reach its frame loop, draw, and end with exit code 0.
#   normal_start.sh GAME_BINARY WINDOW_TOOL OUTPUT_FOLDER
set -u
binary="$1" tool="$2" out="$3"
mkdir -p "$out"
work=$(mktemp -d "${TMPDIR:-/tmp}/zd-start.XXXXXX")
trap 'rm -rf "$work"' EXIT

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24 -noreset" "$0" "$@"
fi

env -u VAVEZE_TEST APPDATA="$work" ALSOFT_DRIVERS=null "$binary" 2>"$work/stderr.txt" &
game=$!

if ! "$tool" wait ZiroDarezaduza 20; then
  kill "$game" 2>/dev/null; wait "$game"; cat "$work/stderr.txt"; exit 1
fi
sleep 1
"$tool" screenshot ZiroDarezaduza "$out/first_screen.png" || { echo "FAIL: no screenshot"; kill "$game"; exit 1; }
"$tool" close ZiroDarezaduza

for _ in $(seq 1 100); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game" 2>/dev/null; then
  echo "FAIL: the game did not end after its window was closed"; kill -9 "$game"; exit 1
fi
wait "$game"; code=$?
[ "$code" -eq 0 ] || { echo "FAIL: exit code $code"; cat "$work/stderr.txt"; exit 1; }
[ -s "$out/first_screen.png" ] || { echo "FAIL: empty screenshot"; exit 1; }
echo "PASS: started, drew the title screen, closed with exit code 0"
