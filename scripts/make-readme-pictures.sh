#!/usr/bin/env bash
# Makes the README's pictures from one headless round of the built-in player: a contact sheet of
# the key moment of every scene (docs/pictures/round.png) and a short animation of the crane in
# the scrapyard (docs/pictures/scrapyard.gif). Both are committed; rerun after a scene changes
# its look. Needs the release build (make build) and ImageMagick (montage, convert).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="$root/build/release/busworkshop"
out="$root/docs/pictures"
[ -x "$game" ] || { echo "make-readme-pictures: build the game first (make build)" >&2; exit 1; }
command -v montage >/dev/null 2>&1 || {
  echo "make-readme-pictures: ImageMagick is missing; install it with: sudo apt-get install -y imagemagick" >&2
  exit 1
}
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# The moments, one row per scene: build index | seconds after that scene's load | label. Each is
# the scene's work in progress, not its empty start.
moments='
0  | 8   | Menu
1  | 30  | Scrapyard: the crane
2  | 20  | Cutting
3  | 20  | Drilling
4  | 40  | Welding the frame
5  | 40  | Welding the panels
6  | 50  | The engine
7  | 10  | Parts puzzle
8  | 12  | Painting
9  | 15  | Tyres
10 | 20  | The road
'

# When each scene loads in the round (the first load of each).
"$game" --headless --autoplay --trace >"$tmp/trace.txt"
load_time() { awk -v s="$1" '$3 == "load" && $4 == s { print $1; exit }' "$tmp/trace.txt"; }

shots=()
labels=()
while IFS='|' read -r scene after label; do
  scene="$(echo "$scene" | xargs)"
  [ -n "$scene" ] || continue
  at="$(load_time "$scene")"
  [ -n "$at" ] || { echo "make-readme-pictures: the round never loads scene $scene" >&2; exit 1; }
  t="$(awk -v l="$at" -v a="$(echo "$after" | xargs)" 'BEGIN { printf "%.3f", l + a }')"
  shots+=(--screenshot "$t:$tmp/scene$scene.png")
  labels+=(-label "$(echo "$label" | xargs)" "$tmp/scene$scene.png")
done <<<"$moments"
"$game" --headless --autoplay "${shots[@]}"

# No dates in the files, so an unchanged picture stays byte for byte the same.
nodate=(-define png:exclude-chunks=date,time +set date:create +set date:modify)
montage "${labels[@]}" -tile 4x -geometry 300x169+4+4 -font DejaVu-Sans -pointsize 13 \
  -background white png:- | convert - +dither -colors 256 "${nodate[@]}" "PNG8:$out/round.png"

# The crane drives right over the scrap and back, 12 s from 5 s into the scrapyard, at five
# pictures a second.
yard="$(load_time 1)"
frames=()
for i in $(seq 0 59); do
  t="$(awk -v l="$yard" -v i="$i" 'BEGIN { printf "%.3f", l + 5 + i * 0.2 }')"
  frames+=(--screenshot "$t:$tmp/f$(printf %03d "$i").png")
done
"$game" --headless --autoplay --until-load 2 "${frames[@]}"
convert -delay 20 -loop 0 "$tmp"/f*.png -crop 1280x720+0+0 +repage -resize 480x +dither \
  -colors 64 -fuzz 4% +map -layers OptimizeTransparency "$out/scrapyard.gif"

sheet="$(du -k "$out/round.png" | cut -f1)"
anim="$(du -k "$out/scrapyard.gif" | cut -f1)"
echo "make-readme-pictures: round.png ${sheet} KB, scrapyard.gif ${anim} KB"
[ "$sheet" -lt 500 ] || { echo "make-readme-pictures: the contact sheet is over 500 KB" >&2; exit 1; }
[ "$anim" -lt 1000 ] || { echo "make-readme-pictures: the animation is over 1 MB" >&2; exit 1; }
