#!/usr/bin/env bash
# Renders the launcher icon (dist/busworkshop.svg) into the hicolor theme's PNG sizes under
# dist/icons/. The PNGs are committed, so building and installing never need rsvg-convert.
set -euo pipefail
command -v rsvg-convert >/dev/null 2>&1 || {
  echo "make-icons: rsvg-convert is missing; install it with: sudo apt-get install -y librsvg2-bin" >&2
  exit 1
}
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mkdir -p "$root/dist/icons"
for size in 16 24 32 48 64 128 256 512; do
  rsvg-convert -w "$size" -h "$size" "$root/dist/busworkshop.svg" -o "$root/dist/icons/$size.png"
done
echo "make-icons: wrote $(ls "$root/dist/icons" | wc -l) sizes to dist/icons"
