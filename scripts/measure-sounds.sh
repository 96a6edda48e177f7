#!/usr/bin/env bash
# Measures every committed clip under assets/sounds/: its length, integrated loudness (EBU R128)
# and true peak, one line each: "<name> <seconds> <LUFS> <dBTP>".
# With --check it also fails unless every clip is within 1 LU of the target and its true peak is
# at most -1 dBTP (no clipping after decoding), naming each clip that is not.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/loudness.sh
. "$root/scripts/loudness.sh"
readonly TARGET=-16 # LUFS; the same as make-sounds.sh
readonly MAX_PEAK=-1 # dBTP

check=0
[ "${1:-}" = --check ] && check=1
command -v ffmpeg >/dev/null 2>&1 || {
  echo "measure-sounds: ffmpeg is missing; install it with: sudo apt-get install -y ffmpeg" >&2
  exit 1
}

bad=0
count=0
for f in "$root"/assets/sounds/*.ogg; do
  name="$(basename "$f" .ogg)"
  seconds="$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$f")"
  read -r i tp < <(loudness "$f")
  printf '%s %.2f %s %s\n' "$name" "$seconds" "$i" "$tp"
  count=$((count + 1))
  if [ "$check" = 1 ]; then
    if ! awk -v i="$i" -v t="$TARGET" 'BEGIN { d = i - t; exit !(i != "" && d <= 1 && d >= -1) }'; then
      echo "measure-sounds: $name is $i LUFS, not within 1 LU of $TARGET" >&2
      bad=1
    fi
    if ! awk -v p="$tp" -v m="$MAX_PEAK" 'BEGIN { exit !(p != "" && p <= m) }'; then
      echo "measure-sounds: $name peaks at $tp dBTP, above $MAX_PEAK" >&2
      bad=1
    fi
  fi
done
[ "$count" -gt 0 ] || { echo "measure-sounds: no clips in assets/sounds" >&2; exit 1; }
exit "$bad"
