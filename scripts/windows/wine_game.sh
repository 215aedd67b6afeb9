#!/usr/bin/env bash
# The Windows program under Wine, started the way the scenario runners start the Linux
# one: scripts/run_scenario.sh --binary scripts/windows/wine_game.sh ... ZD_WINDOWS_EXE
# names the .exe, and WINEPREFIX, DISPLAY and the rest come from scripts/windows.sh.
# The data and output folders and the invite code file arrive as this machine's paths and
# reach the game as Windows ones; the game finds its data folder through %APPDATA%, which
# zd_start_wine leaves to the caller. Exit code, standard output and error pass through.
set -u
source "$(dirname "$0")/wine.sh"
[ -n "${ZD_WINDOWS_EXE:-}" ] && [ -n "${WINEPREFIX:-}" ] ||
  { echo "wine_game.sh: ZD_WINDOWS_EXE and WINEPREFIX must be set" >&2; exit 2; }

# With TMPDIR set, Wine hands the program the prefix's own %APPDATA% in place of the one it
# was started with. The game has no use for it.
unset TMPDIR

names=() paths=()
for name in APPDATA VAVEZE_OUT VAVEZE_CODEFILE; do
  if [[ "${!name:-}" == /* ]]; then
    names+=("$name")
    paths+=("${!name}")
  fi
done
if [ ${#paths[@]} -gt 0 ]; then
  mapfile -t windows_paths < <(zd_winepath "${paths[@]}")
  [ ${#windows_paths[@]} -eq ${#paths[@]} ] || { echo "wine_game.sh: winepath failed" >&2; exit 2; }
  for i in "${!names[@]}"; do export "${names[$i]}=${windows_paths[$i]}"; done
fi
exec "$ZD_WINE" "$ZD_WINDOWS_EXE" "$@"
