# Checks of the Windows program on a machine whose graphics driver gives it no OpenGL.
# Sourced by scripts/windows.sh, which runs them in a Wine session whose X server has no GLX
# (Wine then offers no pixel format at all) and counts them into its passed and failed.
# ZD_WINDOW_TOOL names build-windows/tests/win32_window_tool.exe.

ZD_NO_GL_REASON="OpenGL could not be started; the graphics driver may be missing or broken"
# One line and what the window library says before it: a game that reports every frame
# writes far more.
ZD_NO_GL_MAX_STDERR=4096

# zd_no_gl_stderr FILE: the problems with the game's standard error in FILE, one a line.
zd_no_gl_stderr() {
  local size
  size=$(stat -c %s "$1" 2>/dev/null || echo 0)
  [ "$size" -le "$ZD_NO_GL_MAX_STDERR" ] ||
    echo "standard error holds $size bytes, more than $ZD_NO_GL_MAX_STDERR"
  tr -d '\r' 2>/dev/null <"$1" | grep -qxF "ZiroDarezaduza: $ZD_NO_GL_REASON" ||
    echo "standard error has no line 'ZiroDarezaduza: $ZD_NO_GL_REASON'"
}

# A player starts the game: a message box titled as the game says why, and the game ends
# with exit code 1 once the box is closed.
check_no_gl_player() {
  local name=no_gl_player dir="$ZD_ROOT/$build/checks/no_gl_player"
  rm -rf "$dir"
  mkdir -p "$dir/appdata"
  local start=$SECONDS problems=()
  (ulimit -f 32768 && exec env APPDATA="$dir/appdata" "$ZD_ROOT/scripts/windows/wine_game.sh") \
    >"$dir/stdout.txt" 2>"$dir/stderr.txt" &
  local pid=$!
  local after="its box was closed" shown=1
  while [ $((SECONDS - start)) -lt 60 ] && kill -0 "$pid" 2>/dev/null; do
    "$ZD_WINE" "$ZD_WINDOW_TOOL" wait "$ZD_GAME_TITLE" 1 >/dev/null 2>&1 && { shown=0; break; }
  done
  if [ "$shown" -eq 0 ]; then
    local texts
    texts=$("$ZD_WINE" "$ZD_WINDOW_TOOL" texts "$ZD_GAME_TITLE" | tr -d '\r')
    printf '%s\n' "$texts" >"$dir/box.txt"
    echo "no_gl_player: a window titled $ZD_GAME_TITLE came up after $((SECONDS - start)) s; its controls say: $(printf '%s' "$texts" | tr '\n' '|')"
    grep -qxF "$ZD_NO_GL_REASON" "$dir/box.txt" || problems+=("the box does not say '$ZD_NO_GL_REASON'")
    "$ZD_WINE" "$ZD_WINDOW_TOOL" close "$ZD_GAME_TITLE" >/dev/null 2>&1
  else
    problems+=("no window titled $ZD_GAME_TITLE came up while the game ran (up to 60 s)")
    after="the wait for its box"
  fi
  # Wine waits 2 s for a window manager, which Xvfb lacks, before the box's window goes.
  local from=$SECONDS waited=0
  while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 40 ]; do
    sleep 0.25
    waited=$((waited + 1))
  done
  if kill -0 "$pid" 2>/dev/null; then
    problems+=("the game still ran 10 s after $after")
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  else
    wait "$pid"
    local code=$?
    echo "no_gl_player: the game ended with exit code $code $((SECONDS - from)) s after $after"
    [ "$code" -eq 1 ] || problems+=("the game ended with exit code $code, not 1")
  fi
  local problem
  while IFS= read -r problem; do problems+=("$problem"); done < <(zd_no_gl_stderr "$dir/stderr.txt")
  zd_count_check "$name" "${problems[@]}"
}

# A test run: the same line on standard error and exit code 1 soon, with no box, which no one
# would be there to close (the time limit catches one), and no log or screenshot.
check_no_gl_test_run() {
  local name=no_gl_test_run keep="$ZD_ROOT/$build/checks/no_gl_test_run"
  rm -rf "$keep"
  local start=$SECONDS problems=()
  # A game that reports every frame fills the disk: its output is held to 32 MB, as in the
  # player's run.
  if ! (ulimit -f 32768 && exec "$ZD_ROOT/scripts/run_scenario.sh" --binary "$ZD_ROOT/scripts/windows/wine_game.sh" \
    --name cutscene --keep "$keep" --limit 20 --exit 1 --no-log --png-count 0) >"$keep.txt" 2>&1; then
    mapfile -t problems < <(grep '^FAIL' "$keep.txt" | sed 's/^FAIL \[[^]]*\]: //')
    [ ${#problems[@]} -gt 0 ] || problems=("scripts/run_scenario.sh failed: $(head -c 300 "$keep.txt")")
  fi
  echo "no_gl_test_run: the game ended after $((SECONDS - start)) s with $(stat -c %s "$keep/stderr.txt" 2>/dev/null) bytes on standard error"
  local problem
  while IFS= read -r problem; do problems+=("$problem"); done < <(zd_no_gl_stderr "$keep/stderr.txt")
  zd_count_check "$name" "${problems[@]}"
}
