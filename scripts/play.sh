#!/usr/bin/env bash
# Plays Bus Workshop: with a display, the game's window at the main menu (Escape is the back
# key, F1 the debug view). Without one, the headless demo: the built-in player plays from the
# menu to the end screen and back, and a line is printed per scene reached.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/busworkshop
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
echo "No display found: running the headless demo instead."
"$bin" --headless --autoplay --trace | awk '$3 == "load" { print "scene " $4 " reached at " $1 " s" }'
