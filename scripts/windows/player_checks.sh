# Checks of the Windows program started as a player starts it: a window of its own, no test
# mode, a data folder of its own. Sourced by scripts/windows.sh, which runs them in a Wine
# session started with --screen-file and counts them into its passed and failed.
# ZD_WINDOW_TOOL names build-windows/tests/win32_window_tool.exe.

ZD_GAME_TITLE=ZiroDarezaduza
ZD_FAKETIME_LIBRARY=/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1
# A 10 MHz performance counter times 1000000 passes 2^63 at this many seconds (about 10.7 days).
ZD_COUNTER_WRAP_SECONDS=922337

# zd_player_start DIR [VARIABLE=VALUE...]: starts the game in the background with a fresh
# data folder in DIR/appdata and the environment given, its output in DIR/game.txt, and
# waits for its window. Sets ZD_PLAYER_PID and ZD_PLAYER_START (in $SECONDS).
zd_player_start() {
  local dir="$1"
  shift
  mkdir -p "$dir/appdata"
  ZD_PLAYER_START=$SECONDS
  # A game that cannot draw reports it every frame: its output is held to 32 MB.
  (ulimit -f 32768 && exec env APPDATA="$dir/appdata" "$@" "$ZD_ROOT/scripts/windows/wine_game.sh") \
    >"$dir/game.txt" 2>&1 &
  ZD_PLAYER_PID=$!
  "$ZD_WINE" "$ZD_WINDOW_TOOL" wait "$ZD_GAME_TITLE" 90
}

# zd_player_close: presses the window's close button and waits up to 30 s for the game to
# end. Sets ZD_PLAYER_EXIT to the game's exit code, or to "running" for a game that had to be
# killed.
zd_player_close() {
  "$ZD_WINE" "$ZD_WINDOW_TOOL" close "$ZD_GAME_TITLE" >/dev/null 2>&1
  local waited=0
  while kill -0 "$ZD_PLAYER_PID" 2>/dev/null && [ "$waited" -lt 60 ]; do
    sleep 0.5
    waited=$((waited + 1))
  done
  if kill -0 "$ZD_PLAYER_PID" 2>/dev/null; then
    kill -9 "$ZD_PLAYER_PID" 2>/dev/null
    wait "$ZD_PLAYER_PID" 2>/dev/null
    ZD_PLAYER_EXIT=running
    return
  fi
  wait "$ZD_PLAYER_PID"
  ZD_PLAYER_EXIT=$?
}

# zd_player_failed NAME PROBLEM...: counts one failed check and says why.
zd_player_failed() {
  local name="$1" problem
  shift
  failed=$((failed + 1))
  for problem in "$@"; do echo "FAIL [$name]: $problem"; done
}

# zd_player_result NAME EXIT_CODE PROBLEM...: counts the check; it passes when the game ended
# with exit code 0 after its close button and nothing else went wrong.
zd_player_result() {
  local name="$1" code="$2"
  shift 2
  local problems=("$@")
  case "$code" in
    0) ;;
    running) problems+=("the game did not end within 30 s of its window's close button") ;;
    *) problems+=("the game ended with exit code $code after its window's close button") ;;
  esac
  zd_count_check "$name" "${problems[@]}"
}

# zd_count_check NAME PROBLEM...: counts the check, which passes when no problem is given.
zd_count_check() {
  local name="$1"
  shift
  if [ $# -gt 0 ]; then
    zd_player_failed "$name" "$@"
    return
  fi
  passed=$((passed + 1))
  echo "PASS [$name]"
}

# zd_rect_within L T R B OUTER_L OUTER_T OUTER_R OUTER_B: whether the first rectangle lies
# wholly inside the second.
zd_rect_within() {
  [ "$1" -ge "$5" ] && [ "$2" -ge "$6" ] && [ "$3" -le "$7" ] && [ "$4" -le "$8" ]
}

# The window, title bar and frame included, lies wholly on the 1280x720 screen, where a
# 1280x720 client area and its frame cannot both fit; its client area keeps the game's 16:9.
check_window_fits() {
  local name=window_fits dir="$ZD_ROOT/$build/checks/window_fits"
  rm -rf "$dir"
  mkdir -p "$dir"
  if ! zd_player_start "$dir"; then
    zd_player_close
    zd_player_result "$name" "$ZD_PLAYER_EXIT" "no game window came up (its output: $dir/game.txt)"
    return
  fi
  # The game places its window right after making it, before its first frame.
  sleep 2
  local geometry problems=()
  geometry=$("$ZD_WINE" "$ZD_WINDOW_TOOL" geometry "$ZD_GAME_TITLE" | tr -d '\r')
  echo "$geometry" >"$dir/geometry.txt"
  local label left top right bottom width height monitor_left monitor_top monitor_right monitor_bottom
  local work_left work_top work_right work_bottom
  read -r label left top right bottom label width height label monitor_left monitor_top monitor_right \
    monitor_bottom label work_left work_top work_right work_bottom <<<"$geometry"
  if [ -z "$work_bottom" ]; then
    problems+=("Windows did not tell where the window lies")
  else
    echo "window: outer ($left,$top)-($right,$bottom), client ${width}x$height, screen ($monitor_left,$monitor_top)-($monitor_right,$monitor_bottom), work area ($work_left,$work_top)-($work_right,$work_bottom)"
    zd_rect_within "$left" "$top" "$right" "$bottom" "$monitor_left" "$monitor_top" "$monitor_right" \
      "$monitor_bottom" || problems+=("the window reaches past the screen")
    zd_rect_within "$left" "$top" "$right" "$bottom" "$work_left" "$work_top" "$work_right" "$work_bottom" ||
      problems+=("the window reaches past the work area")
    [ $((width * 9)) -eq $((height * 16)) ] && [ "$width" -gt 0 ] ||
      problems+=("the client area ${width}x$height is not 16:9")
  fi
  zd_player_close
  zd_player_result "$name" "$ZD_PLAYER_EXIT" "${problems[@]}"
}

# The game with the performance counter some seconds before the point where SFML's clock
# used to overflow: its window keeps showing new pictures past that point, and the game ends
# when its window is closed. libfaketime moves the clock Wine reads the counter from, for
# the game and for the wineserver alike: by a fixed offset, so that every process of the
# session reads the same clock and the server's time-outs keep their length.
check_counter_wrap() {
  local name=counter_wrap dir="$ZD_ROOT/$build/checks/counter_wrap"
  local lead=${ZD_WRAP_LEAD:-40} watch_after=20
  rm -rf "$dir"
  mkdir -p "$dir"
  if [ ! -f "$ZD_FAKETIME_LIBRARY" ] || [ -z "${ZD_SCREEN_FILE:-}" ]; then
    zd_player_failed "$name" "libfaketime ($ZD_FAKETIME_LIBRARY) or the screen file is missing"
    return
  fi
  # libfaketime's monotonic clock is its faked wall clock, so the offset that puts the wall
  # clock at the counter's target puts the counter there.
  local wrap_at=$((SECONDS + lead))
  local fake=(LD_PRELOAD="$ZD_FAKETIME_LIBRARY" FAKETIME_DONT_FAKE_MONOTONIC=0 NO_FAKE_STAT=1
    "FAKETIME=$((ZD_COUNTER_WRAP_SECONDS - lead - $(date +%s)))")
  if ! zd_restart_wineserver "${fake[@]}"; then
    zd_player_failed "$name" "the wineserver did not start again under libfaketime"
    return
  fi

  # The counter as a program under that clock reads it: without it the check proves nothing.
  local counter frequency seconds
  read -r counter frequency <<<"$(env "${fake[@]}" "$ZD_WINE" "$ZD_WINDOW_TOOL" counter | tr -d '\r')"
  seconds=$((${counter:-0} / ${frequency:-1}))
  if [ "${frequency:-0}" -ne 10000000 ] || [ "$seconds" -lt $((ZD_COUNTER_WRAP_SECONDS - lead)) ] ||
    [ "$seconds" -gt $((ZD_COUNTER_WRAP_SECONDS - lead + 10)) ]; then
    zd_player_failed "$name" "the counter read ${counter:-nothing} at ${frequency:-no} Hz, not $lead s before the wrap"
    return
  fi

  if ! zd_player_start "$dir" "${fake[@]}"; then
    zd_player_close
    zd_player_result "$name" "$ZD_PLAYER_EXIT" "no game window came up (its output: $dir/game.txt)"
    return
  fi
  local started=$((SECONDS - ZD_PLAYER_START)) wrap=$((wrap_at - ZD_PLAYER_START))
  if [ "$SECONDS" -gt $((wrap_at - 10)) ]; then
    zd_player_close
    zd_player_result "$name" "$ZD_PLAYER_EXIT" "the window came up $started s after the start, too close to the wrap at t=$wrap s: raise ZD_WRAP_LEAD"
    return
  fi
  # Two seconds apart, the screen shows a new picture each time while the game runs.
  local end=$((wrap_at + watch_after)) previous="" picture last_change=0 now
  while [ "$SECONDS" -lt "$end" ]; do
    sleep 2
    picture=$(md5sum <"$ZD_SCREEN_FILE" | cut -d' ' -f1)
    now=$((SECONDS - ZD_PLAYER_START))
    if [ "$picture" != "$previous" ]; then
      last_change=$now
      echo "t=$now s: new picture" >>"$dir/pictures.txt"
    else
      echo "t=$now s: same picture" >>"$dir/pictures.txt"
    fi
    previous=$picture
  done
  now=$((SECONDS - ZD_PLAYER_START))
  echo "counter_wrap: the window came up at t=$started s, the counter wrapped at t=$wrap s, and the window last changed at t=$last_change s of $now s watched"
  local problems=()
  [ "$last_change" -ge $((now - 4)) ] ||
    problems+=("the window stopped changing at t=$last_change s, around the counter's wrap at t=$wrap s")
  zd_player_close
  zd_player_result "$name" "$ZD_PLAYER_EXIT" "${problems[@]}"
}
