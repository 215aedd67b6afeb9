#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

zd_install_packages "${ZD_BUILD_PACKAGES[@]}" libgl1-mesa-dri
zd_build build-play -DZD_BUILD_TESTS=OFF -DZD_BUILD_BENCH=OFF

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: ZiroDarezaduza needs a desktop session to show its window."
  echo "The game is built at build-play/zirodarezaduza. To run it without a screen (nothing visible):"
  echo "  xvfb-run -a -s \"-screen 0 1280x720x24\" build-play/zirodarezaduza"
  exit 1
fi
exec build-play/zirodarezaduza
