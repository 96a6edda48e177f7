#!/usr/bin/env bash
# Makes the game's music bed, assets/sounds/bgsound.ogg, from its score
# (scripts/music/bgsound.score): the score becomes a MIDI file (scripts/music/score2midi.py),
# fluidsynth plays it with Debian's General MIDI soundfont, what still rings after the last bar is
# folded back onto the first so that the loop is seamless (scripts/music/fold_loop.py), and the
# loop is levelled to the loudness of every other clip and encoded as mono 22050 Hz OGG Vorbis.
# The same tools give the same file. The output is committed, so building the game never needs
# these tools.
#
#   scripts/make-music.sh [<output.ogg>]     (default: assets/sounds/bgsound.ogg)
set -euo pipefail

readonly SOUNDFONT=/usr/share/sounds/sf2/FluidR3_GM.sf2
missing=()
command -v fluidsynth >/dev/null 2>&1 || missing+=(fluidsynth)
[ -f "$SOUNDFONT" ] || missing+=(fluid-soundfont-gm)
command -v python3 >/dev/null 2>&1 || missing+=(python3)
command -v ffmpeg >/dev/null 2>&1 || missing+=(ffmpeg)
command -v sox >/dev/null 2>&1 || missing+=(sox libsox-fmt-all)
if [ ${#missing[@]} -eq 0 ] && ! sox -h 2>/dev/null | grep -qw vorbis; then
  missing+=(libsox-fmt-all)
fi
if [ ${#missing[@]} -ne 0 ]; then
  echo "make-music: missing tools; install them with: sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
music="$root/scripts/music"
out="${1:-$root/assets/sounds/bgsound.ogg}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

readonly RATE=22050
readonly QUALITY=3  # Vorbis quality, as every other clip: about 700 KB for the loop
readonly TARGET=-16 # LUFS, as every other clip (scripts/make-sounds.sh, docs/sounds.md)
readonly PEAK=-1.5  # dBTP before encoding; the test allows -1, the rest is the encoder's
# shellcheck source=scripts/loudness.sh
. "$root/scripts/loudness.sh"
# -R fixes sox's random choices (its dither, the Ogg serial number), so a rerun is identical.
sx() { sox -R -V2 "$@"; }

# The score: its length in samples at the output rate, from its tempo, beats and bars.
python3 "$music/score2midi.py" "$music/bgsound.score" "$tmp/bgsound.mid"
loop_samples="$(awk '
  $1 == "tempo" { t = $2 } $1 == "beats" { b = $2 } $1 == "bars" { n = $2 }
  END { s = n * b * 60 / t * '"$RATE"'; if (s != int(s)) exit 1; print s }' "$music/bgsound.score")" || {
  echo "make-music: the loop is not a whole number of samples at $RATE Hz" >&2
  exit 1
}

# Played at 44.1 kHz, the soundfont's own rate, in floating point (no dither), with the synth's
# reverb and no chorus (its wobble would differ across the loop point); the MIDI file runs on for
# a few bars after the last note, so the ringing is played too.
fluidsynth -n -i -q -R 1 -C 0 -g 0.5 -r 44100 -O float -T wav -F "$tmp/played.wav" \
  -o synth.cpu-cores=1 -o synth.reverb.room-size=0.55 -o synth.reverb.damp=0.4 \
  -o synth.reverb.width=0.8 -o synth.reverb.level=0.6 \
  "$SOUNDFONT" "$tmp/bgsound.mid" >/dev/null
# One channel at the game's rate; every part is in the middle, so nothing cancels.
# (-V1: fluidsynth's WAV header lacks a part sox would warn about.)
sox -R -V1 "$tmp/played.wav" -t s32 -r "$RATE" -c 1 "$tmp/played.raw" remix 1v0.5,2v0.5
python3 "$music/fold_loop.py" "$tmp/played.raw" "$tmp/loop.raw" "$loop_samples"
sx -t s32 -r "$RATE" -c 1 "$tmp/loop.raw" "$tmp/loop.wav"

# Levelling, as for every clip: a gain to the target and a true-peak limiter for the few
# mallet strokes that would still reach past the peak limit, measured on the encoded file and
# corrected until it settles. The limiter remembers what it just did, so it is run over the loop
# three times in a row and only the middle pass is kept: there, the end leads into the start
# exactly as it does when the game loops it.
sx "$tmp/loop.wav" "$tmp/loop.wav" "$tmp/loop.wav" "$tmp/three.wav"
gain=0
limit="$PEAK"
for _ in 1 2 3 4 5 6; do
  ffmpeg -nostdin -hide_banner -loglevel error -y -i "$tmp/three.wav" -af \
    "volume=${gain}dB,alimiter=limit=$(awk -v p="$limit" 'BEGIN { print 10 ^ (p / 20) }'):attack=2:release=60:level=disabled:latency=1,atrim=start_sample=${loop_samples}:end_sample=$((2 * loop_samples))" \
    -c:a pcm_s32le "$tmp/level.wav"
  # -D: no dither; the encoder takes the samples as they are.
  sx "$tmp/level.wav" -D -C "$QUALITY" "$tmp/bgsound.ogg"
  read -r i tp < <(loudness "$tmp/bgsound.ogg")
  # The encoder overshoots between samples: limit harder by as much.
  limit="$(awk -v l="$limit" -v tp="$tp" -v p="$PEAK" 'BEGIN { print (tp > p + 0.3 ? l - (tp - p) : l) }')"
  if awk -v i="$i" -v t="$TARGET" -v tp="$tp" -v p="$PEAK" \
    'BEGIN { d = t - i; exit !(d < 0.2 && d > -0.2 && tp <= p + 0.3) }'; then
    break
  fi
  gain="$(awk -v g="$gain" -v i="$i" -v t="$TARGET" 'BEGIN { print g + t - i }')"
done
if ! awk -v i="$i" -v t="$TARGET" -v tp="$tp" -v p="$PEAK" \
  'BEGIN { d = t - i; exit !(d < 0.2 && d > -0.2 && tp <= p + 0.3) }'; then
  echo "make-music: did not settle at $TARGET LUFS under $PEAK dBTP: $i LUFS, $tp dBTP" >&2
  exit 1
fi
cp "$tmp/bgsound.ogg" "$out"
size="$(stat -c %s "$out")"
seconds="$(awk -v n="$loop_samples" -v r="$RATE" 'BEGIN { printf "%.2f", n / r }')"
echo "make-music: wrote $out: ${seconds} s, ${i} LUFS, ${tp} dBTP, $((size / 1024)) KB"
