#!/usr/bin/env bash
# A player starts the game, sees the title screen and closes the window: the game
# must reach its frame loop, draw, and end with exit code 0.
#   normal_start.sh GAME_BINARY WINDOW_TOOL OUTPUT_FOLDER
set -u
source "$(dirname "$0")/game_window.sh"
binary="$1" tool="$2" out="$3"
mkdir -p "$out"

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24 -noreset" "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/zd-start.XXXXXX")
trap 'rm -rf "$work"' EXIT

env -u VAVEZE_TEST APPDATA="$work" ALSOFT_DRIVERS=null "$binary" 2>"$work/stderr.txt" &
game=$!

wait_for_window "$game" "$tool" "$work/stderr.txt"
sleep 1
"$tool" screenshot ZiroDarezaduza "$out/first_screen.png" || { echo "FAIL: no screenshot"; kill "$game"; exit 1; }
close_and_wait "$game" "$tool" "$work/stderr.txt"
[ -s "$out/first_screen.png" ] || { echo "FAIL: empty screenshot"; exit 1; }
echo "PASS: started, drew the title screen, closed with exit code 0"
