#!/usr/bin/env bash
# One "mp" pair across systems: the Windows program under Wine hosts Together on the local
# network, the Linux program joins, and scripts/run_mp_scenario.sh checks both logs as it
# does for two Linux games. Prints the pair's wall time and each game's frames per second;
# exits 0 when both logs are right, 77 (a skip) where no private network namespace can be
# made, else 1.
#
#   scripts/windows/mp_pair.sh [--keep DIR] [--limit SECONDS]
#
# Both games run in one private network namespace holding the loopback alone
# (scripts/netns_run.sh), with an X server of their own. Wine opens a program's sockets in
# its wineserver, so scripts/windows/wine_mp_host.sh starts that inside the namespace too.
# The Windows program sees only the loopback, but cannot tell a namespace: it is let play by
# ZD_DISCOVERY_TARGET, ZD_LOCAL_ADDRESS and ZD_RELAY_BROKERS at 127.0.0.1, which
# netns_run.sh sets. The host writes the invite code by its Windows path (winepath -w),
# the joiner reads it by this machine's.
#
# The Windows program: ZD_WINDOWS_EXE, else build-windows/zirodarezaduza.exe. The Wine
# prefix: WINEPREFIX when scripts/windows.sh made one (its programs must have ended), else
# a fresh one for this run.
#
# The Linux program, first found of:
#   1. ZD_LINUX_GAME;
#   2. build-test/zirodarezaduza when no source is newer: scripts/test.sh has just made it
#      where scripts/windows.sh runs after it, as in CI. It is the sanitized build, somewhat
#      slower than the Wine host, so its match clock covers less of the 25 s the host
#      plays; the results come from the host all the same. Its leak check is off here
#      (scripts/test.sh has it), its other checks still stop it;
#   3. build-play/zirodarezaduza (scripts/play.sh's Release build without tests), brought up
#      to date here as scripts/play.sh does: from nothing some 13 processor-minutes, seconds once
#      built. That cost is why a sanitized build that exists is taken first.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$here/wine.sh"

keep="" limit=600
while [ $# -gt 0 ]; do
  case "$1" in
    --keep) keep="$2"; shift 2 ;;
    --limit) limit="$2"; shift 2 ;;
    *) echo "mp_pair: unknown option $1" >&2; exit 2 ;;
  esac
done

if ! bash "$root/scripts/netns_run.sh" --probe; then
  echo "SKIP [mp_pair]: no private network namespace can be made here"
  exit 77
fi

export ZD_WINDOWS_EXE="${ZD_WINDOWS_EXE:-$root/build-windows/zirodarezaduza.exe}"
[ -f "$ZD_WINDOWS_EXE" ] || { echo "FAIL [mp_pair]: no $ZD_WINDOWS_EXE"; exit 1; }

linux_game() {
  if [ -n "${ZD_LINUX_GAME:-}" ]; then
    echo "$ZD_LINUX_GAME"
    return
  fi
  local sanitized="$root/build-test/zirodarezaduza"
  if [ -x "$sanitized" ] && [ -z "$(cd "$root" && find app content render level gameplay ui audio multiplayer \
    selftest platform CMakeLists.txt -newer "$sanitized" -print -quit)" ]; then
    echo "$sanitized"
    return
  fi
  source "$root/scripts/deps.sh"
  zd_install_packages "${ZD_BUILD_PACKAGES[@]}" >&2 || return 1
  (cd "$root" && zd_build build-play -DZD_BUILD_TESTS=OFF -DZD_BUILD_BENCH=OFF) >&2 || return 1
  echo "$root/build-play/zirodarezaduza"
}
started=$SECONDS
linux=$(linux_game) && [ -x "$linux" ] || { echo "FAIL [mp_pair]: no Linux program to join with"; exit 1; }
echo "mp_pair: Linux joiner $linux ($((SECONDS - started)) s to find or build)"

cleanup() {
  [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] && "$ZD_WINESERVER" -k 2>/dev/null
  [ -n "${own_wine:-}" ] && rm -rf "$own_wine"
}
trap cleanup EXIT
if [ -z "${WINEPREFIX:-}" ]; then
  own_wine=$(mktemp -d "${TMPDIR:-/tmp}/zd-mp-pair-wine.XXXXXX")
  zd_start_wine "$own_wine" || { echo "FAIL [mp_pair]: Wine did not start"; exit 1; }
  # The X server was for making the prefix only; the pair has one in its namespace.
  timeout 60 "$ZD_WINESERVER" -w
  zd_stop_wine
fi
# Whatever last ran in the prefix: its wineserver must be gone before the host starts one.
timeout 60 "$ZD_WINESERVER" -w || { "$ZD_WINESERVER" -k; timeout 10 "$ZD_WINESERVER" -w; }

keep_args=()
[ -n "$keep" ] && rm -rf "$keep" && keep_args=(--keep "$keep")
"$root/scripts/run_mp_scenario.sh" --host-binary "$here/wine_mp_host.sh" --join-binary "$linux" --modes together \
  --limit "$limit" --env ASAN_OPTIONS=detect_leaks=0 "${keep_args[@]}"
