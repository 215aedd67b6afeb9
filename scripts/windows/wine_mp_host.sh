#!/usr/bin/env bash
# The Windows host of scripts/windows/mp_pair.sh, started by scripts/run_mp_scenario.sh
# inside the pair's network namespace. Wine opens a program's sockets in its wineserver,
# not in the program: the wineserver is started here, so it is inside the namespace too,
# and the game does not start when a wineserver of the prefix already runs elsewhere.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine.sh"
[ "${ZD_NETNS:-}" = 1 ] || { echo "wine_mp_host.sh: runs only in a private network namespace" >&2; exit 5; }
"$ZD_WINESERVER" ||
  { echo "wine_mp_host.sh: a wineserver of $WINEPREFIX already runs, maybe outside the namespace" >&2; exit 5; }
"$here/wine_game.sh" "$@"
status=$?
timeout 60 "$ZD_WINESERVER" -w || "$ZD_WINESERVER" -k
exit "$status"
