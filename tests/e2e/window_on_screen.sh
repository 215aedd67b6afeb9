#!/usr/bin/env bash
# A player starts the game on a screen of the given size: the window opens centred and wholly
# on the screen, and is so again after Fullscreen is switched on and off from the Settings
# screen with the keyboard and with F11; closing it ends the game with exit code 0.
#   window_on_screen.sh GAME_BINARY WINDOW_TOOL WIDTHxHEIGHT
# Runs on an X server of its own with that screen size, whatever DISPLAY says.
set -u
source "$(dirname "$0")/game_window.sh"
binary="$1" tool="$2" screen="$3"
screen_width=${screen%x*} screen_height=${screen#*x}
window_width=1280 window_height=720

# Only the game needs the GL driver a sanitized test run preloads; the X server and the many
# short runs of the window tool start seconds faster without it.
game_preload=${LD_PRELOAD:-}
unset LD_PRELOAD

work=$(mktemp -d "${TMPDIR:-/tmp}/zd-window.XXXXXX")
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server"
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display number itself and reports it once it accepts clients.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 2>"$work/xvfb.txt" &
server=$!
exec 3>&-
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.txt"; echo "FAIL: no X server of $screen"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

# centred SCREEN WINDOW: where a centred window's edge lies, never below 0.
centred() { local offset=$((($1 - $2) / 2)); echo $((offset < 0 ? 0 : offset)); }

# expect_window WHAT WIDTH HEIGHT [rebuilt]: waits up to 20 s for the game's window to have that
# size, centred and wholly on the screen, and with "rebuilt" to be a new window: on a screen of the
# window's own size a fullscreen window lies exactly where the windowed one did, so only its new
# id tells that the game has switched. Ends the check when it does not.
window_id=
expect_window() {
  local what="$1" width="$2" height="$3" rebuilt="${4:-}"
  local want="$(centred "$screen_width" "$width") $(centred "$screen_height" "$height") $width $height"
  want="$want $screen_width $screen_height"
  local seen="" id="" deadline=$((SECONDS + 20))
  while [ "$SECONDS" -lt "$deadline" ]; do
    seen=$("$tool" geometry ZiroDarezaduza 2>/dev/null)
    id=${seen##* }
    if [ "${seen% *}" = "$want" ] && { [ -z "$rebuilt" ] || [ "$id" != "$window_id" ]; }; then
      window_id=$id
      return 0
    fi
    sleep 0.1
  done
  kill "$game" 2>/dev/null; wait "$game"; cat "$work/stderr.txt"
  echo "FAIL: $what: window at '${seen% *}' (left top width height screen), expected '$want'${rebuilt:+ in a new window}"
  exit 1
}

# press KEY...: one key at a time, each once the game has drawn a few frames after the one
# before: presses within one frame would count once, and a new screen takes confirmations only
# after 0.15 s of its frames. After the last key the script waits for what it does.
press() {
  "$tool" key ZiroDarezaduza "$@" || { kill "$game"; echo "FAIL: could not press $*"; exit 1; }
}

env -u VAVEZE_TEST ${game_preload:+LD_PRELOAD="$game_preload"} APPDATA="$work" ALSOFT_DRIVERS=null "$binary" \
  2>"$work/stderr.txt" &
game=$!

wait_for_window "$game" "$tool" "$work/stderr.txt"
expect_window "at start" "$window_width" "$window_height"
# Title: Play, Multiplayer, Settings. Settings: Music, Sound, Fullscreen.
press Down Down Return Down Down Return
expect_window "Fullscreen on" "$screen_width" "$screen_height" rebuilt
press Return
expect_window "Fullscreen off" "$window_width" "$window_height" rebuilt
press F11
expect_window "F11 to fullscreen" "$screen_width" "$screen_height" rebuilt
press F11
expect_window "F11 back to a window" "$window_width" "$window_height" rebuilt
close_and_wait "$game" "$tool" "$work/stderr.txt"
echo "PASS: on a $screen screen the window stayed centred and on the screen; closed with exit code 0"
