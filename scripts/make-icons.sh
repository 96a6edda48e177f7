#!/usr/bin/env bash
# Renders the launcher icon (dist/busworkshop.svg) into the hicolor theme's PNG sizes under
# dist/icons/, and the browser app's maskable icon (dist/icons/maskable-512.png: the same tile
# shrunk into the middle four fifths, which every launcher mask keeps, over its sky and grass
# run out to the edges). The PNGs are committed, so building and installing never need
# rsvg-convert.
set -euo pipefail
command -v rsvg-convert >/dev/null 2>&1 || {
  echo "make-icons: rsvg-convert is missing; install it with: sudo apt-get install -y librsvg2-bin" >&2
  exit 1
}
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
icon="$root/dist/busworkshop.svg"
mkdir -p "$root/dist/icons"
for size in 16 24 32 48 64 128 192 256 512; do
  rsvg-convert -w "$size" -h "$size" "$icon" -o "$root/dist/icons/$size.png"
done

# The tile's sky and grass colours, and where the grass starts (y 360 of 512), from the icon.
sky="$(grep -o '<rect [^>]*fill="#[0-9A-Fa-f]*"' "$icon" | head -n 1 | grep -o '#[0-9A-Fa-f]*')"
grass="$(grep -o '<path d="M16,360 [^>]*fill="#[0-9A-Fa-f]*"' "$icon" | grep -o '#[0-9A-Fa-f]*')"
[ -n "$sky" ] && [ -n "$grass" ] || { echo "make-icons: no sky or grass colour in $icon" >&2; exit 1; }
maskable="$(mktemp --suffix=.svg)"
trap 'rm -f "$maskable"' EXIT
{
  echo '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="512" height="512" viewBox="0 0 512 512">'
  echo "<rect x=\"0\" y=\"0\" width=\"512\" height=\"512\" fill=\"$sky\"/>"
  echo "<rect x=\"0\" y=\"339.2\" width=\"512\" height=\"172.8\" fill=\"$grass\"/>"
  echo '<g transform="translate(51.2,51.2) scale(0.8)">'
  # The tile's own sky and grass are left out: the full-bleed ones stand for them, seamlessly.
  sed -e '0,/<svg /d' -e '/^<\/svg>/d' -e '/^<rect x="16" y="16"/d' -e '/^<path d="M16,360 /d' "$icon"
  echo '</g>'
  echo '</svg>'
} >"$maskable"
rsvg-convert -w 512 -h 512 "$maskable" -o "$root/dist/icons/maskable-512.png"
echo "make-icons: wrote $(ls "$root/dist/icons" | wc -l) pictures to dist/icons"
