#!/usr/bin/env bash
# Plays Bus Workshop. This build has no window yet, so it runs the headless demo: the game
# plays itself from the menu to the end screen and prints one line per scene reached.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/busworkshop
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the headless demo instead."
else
  echo "The window is not part of this build yet: running the headless demo instead."
fi
"$bin" --headless --trace --input assets/demo/chain.txt | awk '$3 == "load" { print "scene " $4 " reached at " $1 " s" }'
