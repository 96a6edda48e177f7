#!/usr/bin/env bash
# Opens a small drag playground in the window, to feel the drag tools with a mouse or a finger:
# a frame piece to drag onto its faint outline (it snaps within 0.4) and a welder to drag into
# its work area (it lands on its spot). It runs as scene 4 from a temporary copy of the assets.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp -r assets/. "$dir/"
cp tests/fixtures/drag-playground.yaml "$dir/scenes/04-welding.yaml"
build/release/busworkshop --assets "$dir" --scene 4 --ads off --set p1=true "$@"
