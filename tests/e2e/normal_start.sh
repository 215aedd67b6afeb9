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

start_shoot_and_close "$binary" "$tool" "$out/first_screen.png" "$work"
echo "PASS: started, drew the title screen, closed with exit code 0"
