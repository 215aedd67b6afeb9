#!/usr/bin/env bash
# A machine that cannot draw: the game says so in one line on standard error and ends with
# exit code 1 within seconds, in a normal run and in a test run alike, instead of crashing
# or aborting inside the window library or retrying a texture forever.
#   no_opengl.sh GAME_BINARY CASE MODE
#     CASE no_glx:    an X server without the GLX extension
#     CASE no_driver: GLX there, but no GL driver that loads (an empty driver folder)
#     CASE no_display: DISPLAY names an X server that is not there
#     MODE normal or test (the "cutscene" scenario, which must write no screenshot)
set -u
binary="$1" case="$2" mode="$3"

case "$case" in
  no_glx)
    if [ -z "${ZD_NO_GLX_SERVER:-}" ]; then
      ZD_NO_GLX_SERVER=1 exec xvfb-run -a -s "-screen 0 1280x720x24 -extension GLX" bash "$0" "$@"
    fi
    expected="ZiroDarezaduza: the X server at $DISPLAY has no GLX, so it cannot draw with OpenGL" ;;
  no_driver)
    if [ -z "${DISPLAY:-}" ]; then
      exec xvfb-run -a -s "-screen 0 1280x720x24 -noreset" bash "$0" "$@"
    fi
    expected="ZiroDarezaduza: OpenGL could not be started on the X display $DISPLAY; the graphics driver may be missing or broken" ;;
  no_display)
    # A display number no server here answers on.
    number=4917
    while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
    export DISPLAY=":$number"
    expected="ZiroDarezaduza: the X display $DISPLAY cannot be opened" ;;
  *) echo "no_opengl.sh: unknown case $case" >&2; exit 2 ;;
esac

work=$(mktemp -d "${TMPDIR:-/tmp}/zd-no-opengl.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/out" "$work/drivers"

game_env=(APPDATA="$work/data" ALSOFT_DRIVERS=null)
[ "$case" = no_driver ] && game_env+=(LIBGL_DRIVERS_PATH="$work/drivers")
if [ "$mode" = test ]; then
  game_env+=(VAVEZE_TEST=cutscene VAVEZE_OUT="$work/out")
else
  game_env=(-u VAVEZE_TEST "${game_env[@]}")
fi

# Standard error passes through a cap: a game that wrote without end would be stopped by it.
started=$SECONDS
env "${game_env[@]}" timeout 20 "$binary" 2>&1 >/dev/null | head -c 1048576 >"$work/stderr.txt"
code=${PIPESTATUS[0]}
took=$((SECONDS - started))
bytes=$(wc -c <"$work/stderr.txt")

problems=()
[ "$code" -eq 1 ] || problems+=("exit code $code, not 1$([ "$code" -eq 124 ] && echo ': still running after 20 s')")
grep -qxF "$expected" "$work/stderr.txt" || problems+=("no line \"$expected\"")
[ "$bytes" -le 4096 ] || problems+=("$bytes bytes on standard error, more than 4 KB")
if [ "$mode" = test ]; then
  shots=$(find "$work/out" -name '*.png' | wc -l)
  [ "$shots" -eq 0 ] || problems+=("$shots screenshots written")
fi
if [ ${#problems[@]} -gt 0 ]; then
  printf 'FAIL: %s\n' "${problems[@]}"
  echo "standard error (first 2 KB):"
  head -c 2048 "$work/stderr.txt"
  exit 1
fi
echo "PASS [$case $mode]: exit code 1 after $took s, $bytes bytes on standard error:"
cat "$work/stderr.txt"
