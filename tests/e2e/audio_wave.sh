#!/usr/bin/env bash
# What a run of the game sends to the sound device, recorded by OpenAL's wave-file driver.
#   audio_wave.sh GAME_BINARY WINDOW_TOOL WAVE_CHECK CHECK
# CHECK is one of:
#   title        a normal start plays the title song at the music volume
#   music_off    with the music volume at 0 the device records silence
#   test_run     a self-test run opens no sound device: no file is written
#   no_device    without a sound device the game starts, runs silently and ends with code 0
set -u
source "$(dirname "$0")/game_window.sh"
binary="$1" tool="$2" check_tool="$3" check="$4"

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24 -noreset" bash "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/zd-audio.XXXXXX")
trap 'rm -rf "$work"' EXIT

wave="$work/device.wav"
cat >"$work/alsoft.conf" <<CONF
[general]
channels = mono
sample-type = int16
frequency = 44100
dither = false
[wave]
file = $wave
CONF
driver=wave
[ "$check" = no_device ] && driver=no-such-driver

# Starts the game as a player would, lets it run for a while and closes its window.
run_normal() {
  env -u VAVEZE_TEST APPDATA="$work" ALSOFT_CONF="$work/alsoft.conf" ALSOFT_DRIVERS="$driver" \
    "$binary" 2>"$work/stderr.txt" &
  local game=$!
  wait_for_window "$game" "$tool" "$work/stderr.txt"
  if [ "$driver" = wave ]; then
    # Four seconds of what the device played, however slowly a loaded machine starts the game.
    local size=0
    for _ in $(seq 1 600); do
      size=$(stat -c %s "$wave" 2>/dev/null || echo 0)
      [ "$size" -ge $((44 + 4 * 44100 * 2)) ] && break
      kill -0 "$game" 2>/dev/null || break
      sleep 0.1
    done
  else
    sleep 2
  fi
  close_and_wait "$game" "$tool" "$work/stderr.txt"
}

case "$check" in
  title)
    run_normal
    "$check_tool" title "$wave" 70 || exit 1
    echo "PASS: the title song was played at music volume 70" ;;
  music_off)
    mkdir -p "$work/ZiroDarezaduza"
    printf '0 70 0 0' >"$work/ZiroDarezaduza/settings.txt"
    run_normal
    "$check_tool" silent "$wave" || exit 1
    echo "PASS: music volume 0 plays silence" ;;
  test_run)
    env APPDATA="$work" VAVEZE_TEST=dump VAVEZE_OUT="$work/out" ALSOFT_CONF="$work/alsoft.conf" \
      ALSOFT_DRIVERS=wave "$binary" >/dev/null 2>"$work/stderr.txt"
    code=$?
    [ "$code" -eq 0 ] || { echo "FAIL: exit code $code"; cat "$work/stderr.txt"; exit 1; }
    [ ! -e "$wave" ] || { echo "FAIL: the test run opened the sound device"; exit 1; }
    echo "PASS: a test run opens no sound device" ;;
  no_device)
    run_normal
    if grep -q -i 'openal\|audio device' "$work/stderr.txt"; then
      echo "FAIL: errors from the sound system:"; head -20 "$work/stderr.txt"; exit 1
    fi
    echo "PASS: without a sound device the game runs silently" ;;
  *)
    echo "unknown check $check"; exit 2 ;;
esac
