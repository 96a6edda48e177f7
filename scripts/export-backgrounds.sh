#!/usr/bin/env bash
# Exports the full-screen backgrounds from their SVG sources to PNG (1 world unit = 100 px).
# Rasterising a whole-screen SVG at start-up costs more than a tenth of a second on a phone-class
# CPU; a background is never drawn larger than this, so the PNG is as sharp and decodes at once.
set -euo pipefail
cd "$(dirname "$0")/../assets/sprites/backgrounds"
command -v rsvg-convert >/dev/null || { echo "needs rsvg-convert (apt-get install librsvg2-bin)"; exit 1; }
for f in menu scrapyard workshop; do rsvg-convert -w 1780 -h 1000 "$f.svg" -o "$f.png"; done
rsvg-convert -w 2800 -h 1000 finale.svg -o finale.png
rsvg-convert -w 720 -h 1280 road.svg -o road.png
