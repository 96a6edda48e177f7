#!/usr/bin/env bash
# Makes the README's pictures from one headless round of the built-in player: a contact sheet of
# the key moment of every scene (docs/pictures/round.png), a row of the bus as each scene leaves
# it (docs/pictures/bus-story.png) and a short animation of the crane in the scrapyard
# (docs/pictures/scrapyard.gif). All are committed; rerun after a scene changes its look. Needs
# the release build (make build), ImageMagick (montage, convert) and Python 3 with PyYAML.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="$root/build/release/busworkshop"
out="$root/docs/pictures"
[ -x "$game" ] || { echo "make-readme-pictures: build the game first (make build)" >&2; exit 1; }
command -v montage >/dev/null 2>&1 || {
  echo "make-readme-pictures: ImageMagick is missing; install it with: sudo apt-get install -y imagemagick" >&2
  exit 1
}
python3 -c 'import yaml' 2>/dev/null || {
  echo "make-readme-pictures: Python 3 with PyYAML is missing; install it with: sudo apt-get install -y python3-yaml" >&2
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

# The bus as each scene leaves it, from the wreck in the scrapyard to the painted bus on the road:
# a few frames before the next scene loads, cropped round whatever draws the bus as the dump of
# that moment places it (scripts/bus-box.py), so the row follows the scenes as they change.
stages='
1  | Scrapyard
2  | Cutting
3  | Drilling
4  | Frame
5  | Panels
6  | Engine
7  | Puzzle
8  | Paint
9  | Tyres
10 | Road
'
next_load() { awk -v s="$1" '$3 == "load" { if (seen) { print $1; exit } if ($4 == s) seen = 1 }' "$tmp/trace.txt"; }
tiles=()
while IFS='|' read -r scene label; do
  scene="$(echo "$scene" | xargs)"
  [ -n "$scene" ] || continue
  label="$(echo "$label" | xargs)"
  leaves="$(next_load "$scene")"
  [ -n "$leaves" ] || { echo "make-readme-pictures: the round never leaves scene $scene" >&2; exit 1; }
  # The run stops after the last frame before the load; the picture is of two frames earlier.
  end="$(awk -v l="$leaves" 'BEGIN { printf "%.3f", l - 0.01 }')"
  shot="$(awk -v l="$leaves" 'BEGIN { printf "%.3f", l - 0.04 }')"
  "$game" --headless --autoplay --seconds "$end" --dump --screenshot "$shot:$tmp/end$scene.png" \
    >"$tmp/dump$scene.txt"
  file="$(ls "$root"/assets/scenes/"$(printf %02d "$scene")"-*.yaml)"
  size="$(identify -format '%w %h' "$tmp/end$scene.png")"
  # shellcheck disable=SC2086 # the width and the height, as two words
  if box="$(python3 "$root/scripts/bus-box.py" "$file" "$tmp/dump$scene.txt" $size)"; then
    convert "$tmp/end$scene.png" -crop "$box" +repage -resize x110 "$tmp/bus$scene.png"
  else
    echo "make-readme-pictures: nothing draws the bus at the end of scene $scene; showing the whole view" >&2
    convert "$tmp/end$scene.png" -crop "$(echo "$size" | awk '{ printf "%dx%d+0+0", $1, ($2 > $1 ? $1 * 16 / 9 : $1 * 9 / 16) }')" \
      +repage -resize x110 "$tmp/bus$scene.png"
  fi
  tiles+=(-label "$label" "$tmp/bus$scene.png")
done <<<"$stages"
montage "${tiles[@]}" -tile x1 -geometry +6+4 -font DejaVu-Sans -pointsize 13 -background white \
  png:- | convert - +dither -colors 256 "${nodate[@]}" "PNG8:$out/bus-story.png"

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
story="$(du -k "$out/bus-story.png" | cut -f1)"
anim="$(du -k "$out/scrapyard.gif" | cut -f1)"
echo "make-readme-pictures: round.png ${sheet} KB, bus-story.png ${story} KB, scrapyard.gif ${anim} KB"
[ "$sheet" -lt 500 ] || { echo "make-readme-pictures: the contact sheet is over 500 KB" >&2; exit 1; }
[ "$story" -lt 300 ] || { echo "make-readme-pictures: the bus row is over 300 KB" >&2; exit 1; }
[ "$anim" -lt 1000 ] || { echo "make-readme-pictures: the animation is over 1 MB" >&2; exit 1; }
