#!/usr/bin/env bash
# A font list (ZD_FONT_PATH) whose first entries are a FIFO, a folder and /dev/zero: the
# game passes over them without opening them. With a good font behind them it starts on
# that font, draws the title screen and ends with exit code 0 when its window is closed;
# with nothing usable behind them it fails start-up at once with exit code 1.
#   font_list.sh GAME_BINARY WINDOW_TOOL OUTPUT_FOLDER
set -u
source "$(dirname "$0")/game_window.sh"
binary="$1" tool="$2" out="$3"
mkdir -p "$out"

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24 -noreset" bash "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/zd-fonts.XXXXXX")
trap 'rm -rf "$work"' EXIT

good=""
for font in /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf \
            /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf; do
  [ -f "$font" ] && { good="$font"; break; }
done
[ -n "$good" ] || { echo "FAIL: no system font to put behind the bad entries"; exit 1; }
mkfifo "$work/fifo.ttf" && mkdir "$work/folder.ttf" || { echo "FAIL: cannot make the bad entries"; exit 1; }
bad="$work/fifo.ttf:$work/folder.ttf:/dev/zero"

# Nothing usable: start-up fails with its message instead of waiting on the FIFO.
env -u VAVEZE_TEST APPDATA="$work" ALSOFT_DRIVERS=null ZD_FONT_PATH="$bad" timeout 60 "$binary" 2>"$work/stderr.txt"
code=$?
[ "$code" -eq 1 ] || { echo "FAIL: with only bad entries the exit code was $code, not 1"; cat "$work/stderr.txt"; exit 1; }
grep -qx "ZiroDarezaduza: no usable font found" "$work/stderr.txt" ||
  { echo "FAIL: no 'no usable font found' message"; cat "$work/stderr.txt"; exit 1; }

# The good font behind them: a normal start on it, and a clean end.
start_shoot_and_close "$binary" "$tool" "$out/first_screen.png" "$work" ZD_FONT_PATH="$bad:$good"
# The window library reports every font file it fails to open: no such report says that the
# folder and /dev/zero were never opened.
if grep -q "Failed to load font" "$work/stderr.txt"; then
  echo "FAIL: a bad entry was opened"; cat "$work/stderr.txt"; exit 1
fi
echo "PASS: the FIFO, the folder and /dev/zero were passed over; started on $good and closed with exit code 0"
