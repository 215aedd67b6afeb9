# Sourced by the whole-program checks that drive a real game window through x11_window_tool.

# wait_for_window GAME_PID WINDOW_TOOL STDERR_FILE: ends the check when no window shows in 20 s.
wait_for_window() {
  local game="$1" tool="$2" errors="$3"
  if ! "$tool" wait ZiroDarezaduza 20; then
    kill "$game" 2>/dev/null; wait "$game"; cat "$errors"; echo "FAIL: no game window"; exit 1
  fi
}

# close_and_wait GAME_PID WINDOW_TOOL STDERR_FILE: closes the window as its close button would
# and ends the check unless the game then ends within 10 s with exit code 0.
close_and_wait() {
  local game="$1" tool="$2" errors="$3"
  "$tool" close ZiroDarezaduza
  for _ in $(seq 1 100); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game" 2>/dev/null; then
    echo "FAIL: the game did not end after its window was closed"; kill -9 "$game"; exit 1
  fi
  wait "$game"; local code=$?
  [ "$code" -eq 0 ] || { echo "FAIL: exit code $code"; cat "$errors"; exit 1; }
}

# start_shoot_and_close GAME_BINARY WINDOW_TOOL SHOT_FILE WORK_FOLDER [NAME=VALUE...]: starts the
# game as a player would (its data folder in WORK_FOLDER, the extra environment given), saves its
# first screen to SHOT_FILE and closes its window; ends the check unless all of that works and
# the game ends with exit code 0. Standard error is left in WORK_FOLDER/stderr.txt.
start_shoot_and_close() {
  local binary="$1" tool="$2" shot="$3" work="$4"
  shift 4
  env -u VAVEZE_TEST APPDATA="$work" ALSOFT_DRIVERS=null "$@" "$binary" 2>"$work/stderr.txt" &
  local game=$!
  wait_for_window "$game" "$tool" "$work/stderr.txt"
  sleep 1
  "$tool" screenshot ZiroDarezaduza "$shot" || { echo "FAIL: no screenshot"; kill "$game"; exit 1; }
  close_and_wait "$game" "$tool" "$work/stderr.txt"
  [ -s "$shot" ] || { echo "FAIL: empty screenshot"; exit 1; }
}
