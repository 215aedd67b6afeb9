# Windows programs under Wine, on a headless X server with Mesa's software GL.
# Sourced by scripts/windows.sh and scripts/windows/wine_game.sh.

ZD_WINE=${ZD_WINE:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
ZD_WINESERVER=${ZD_WINESERVER:-$(command -v wineserver || echo /usr/lib/wine/wineserver)}

# zd_winepath PATH...: each path of this machine as the running Wine prefix sees it.
zd_winepath() {
  "$ZD_WINE" winepath.exe -w "$@" | tr -d '\r'
}

# zd_start_wine DIR [--screen-file] [--xvfb ARGUMENT]...: an X server and a fresh Wine
# prefix in DIR for this run, with Liberation Sans in the places of Arial and OpenAL's
# silent device; exports DISPLAY, WINEPREFIX and the rest for every program started after.
# Until zd_stop_wine, a Windows program sees the APPDATA it is started with, as the game on
# Windows sees the user's. With --screen-file the screen's picture can be read at any
# moment from the file ZD_SCREEN_FILE (XWD format). Each --xvfb hands one more argument to
# the X server (--xvfb -extension --xvfb GLX: a server without OpenGL).
zd_start_wine() {
  local dir="$1" screen=() extra=()
  shift
  while [ $# -gt 0 ]; do
    case "$1" in
      --screen-file) screen=(-fbdir "$dir/screen"); shift ;;
      --xvfb) extra+=("$2"); shift 2 ;;
      *) echo "zd_start_wine: unknown option $1"; return 1 ;;
    esac
  done
  mkdir -p "$dir"
  if [ ${#screen[@]} -gt 0 ]; then
    mkdir -p "$dir/screen"
    export ZD_SCREEN_FILE="$dir/screen/Xvfb_screen0"
  fi
  : >"$dir/display"
  Xvfb -displayfd 9 -screen 0 1280x720x24 -nolisten tcp -noreset "${screen[@]}" "${extra[@]}" 9>"$dir/display" \
    >"$dir/xvfb.log" 2>&1 &
  ZD_XVFB_PID=$!
  local waited=0
  while [ ! -s "$dir/display" ] && [ "$waited" -lt 100 ]; do
    kill -0 "$ZD_XVFB_PID" 2>/dev/null || break
    sleep 0.1
    waited=$((waited + 1))
  done
  [ -s "$dir/display" ] || { cat "$dir/xvfb.log"; echo "Xvfb did not start"; return 1; }
  export DISPLAY=":$(tr -dc '0-9' <"$dir/display")"

  export WINEPREFIX="$dir/prefix" WINEDEBUG=-all WINEARCH=win64
  # No Mono or Gecko: nothing here needs them, and Wine would offer to download them.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export ALSOFT_DRIVERS=null
  # Wine turns the names and values it hands a program from the locale's character set.
  export LC_ALL=C.UTF-8
  # The server lives until zd_stop_wine, and with it the session's registry.
  mkdir -p "$WINEPREFIX" && "$ZD_WINESERVER" -p || { echo "wineserver did not start"; return 1; }
  timeout 300 "$ZD_WINE" wineboot.exe --init >"$dir/wineboot.log" 2>&1
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  [ -d "$fonts" ] || { cat "$dir/wineboot.log"; echo "wineboot made no Wine prefix"; return 1; }
  # Wine gives every program started from here the prefix's own APPDATA, from the session's
  # registry, in place of the one it was started with.
  "$ZD_WINE" reg.exe delete 'HKCU\Volatile Environment' /v APPDATA /f >>"$dir/wineboot.log" 2>&1 ||
    { cat "$dir/wineboot.log"; echo "the prefix's APPDATA could not be removed"; return 1; }
  cp /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf "$fonts/arialbd.ttf" &&
    cp /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf "$fonts/arial.ttf"
}

# zd_restart_wineserver [VARIABLE=VALUE...]: ends the prefix's programs and starts its
# server again with those variables in its environment.
zd_restart_wineserver() {
  "$ZD_WINESERVER" -k 2>/dev/null
  "$ZD_WINESERVER" -w
  env "$@" "$ZD_WINESERVER" -p
}

# Ends the Wine prefix's programs and the X server zd_start_wine started.
zd_stop_wine() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then "$ZD_WINESERVER" -k 2>/dev/null; fi
  if [ -n "${ZD_XVFB_PID:-}" ]; then
    kill "$ZD_XVFB_PID" 2>/dev/null
    wait "$ZD_XVFB_PID" 2>/dev/null
    ZD_XVFB_PID=""
  fi
}
