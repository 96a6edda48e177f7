#!/usr/bin/env bash
# Regenerates every sound of the game under assets/sounds/ as small mono OGG Vorbis files.
# Praise and prompts are spoken by Festival's HTS voice and made brighter with sox; effects are
# synthesised with sox (the music has its own script, scripts/make-music.sh). Every clip is then
# levelled to one loudness (see `level` below). The output is committed, so building the game
# never needs these tools.
set -euo pipefail

missing=()
command -v text2wave >/dev/null 2>&1 || missing+=(festival)
[ -d /usr/share/festival/voices/us/cmu_us_slt_arctic_hts ] || missing+=(festvox-us-slt-hts)
command -v ffmpeg >/dev/null 2>&1 || missing+=(ffmpeg)
command -v sox >/dev/null 2>&1 || missing+=(sox libsox-fmt-all)
if [ ${#missing[@]} -eq 0 ] && ! sox -h 2>/dev/null | grep -qw vorbis; then
  missing+=(libsox-fmt-all)
fi
if [ ${#missing[@]} -ne 0 ]; then
  echo "make-sounds: missing tools; install them with: sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/assets/sounds"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

readonly RATE=22050
# -R seeds sox's noise generators and the Ogg serial number, so a rerun gives identical files.
sx() { sox -R -V2 "$@"; }

# Loudness: every clip is levelled to TARGET LUFS integrated (EBU R128), its true peak at most
# PEAK dBTP, as ffmpeg's ebur128 filter measures the encoded file. A clip shorter than one
# 400 ms gating block is measured padded with silence to one block. scripts/measure-sounds.sh
# measures the same way (the tests use it).
readonly TARGET=-16
readonly PEAK=-1.5 # dBTP before encoding; the test allows -1, the rest is the encoder's overshoot
# shellcheck source=scripts/loudness.sh
. "$root/scripts/loudness.sh"

# encode <wav> <name>: the only place that writes assets, so every file has the same format
# and loudness. Gain to the target, a true-peak limiter in case the gain pushed peaks over,
# encode, measure the file and correct the gain; two or three passes settle within 0.2 LU.
encode() {
  local src="$1" name="$2" gain=0 limit="$PEAK" i tp
  for _ in 1 2 3 4 5 6; do
    ffmpeg -nostdin -hide_banner -loglevel error -y -i "$src" \
      -af "volume=${gain}dB,alimiter=limit=$(awk -v p="$limit" 'BEGIN { print 10 ^ (p / 20) }'):attack=1:release=40:level=disabled:asc=0" \
      -ar 44100 "$tmp/level.wav"
    sx "$tmp/level.wav" -r "$RATE" -c 1 -C 3 "$out/$name.ogg"
    read -r i tp < <(loudness "$out/$name.ogg")
    # Sharp clicks and crackles overshoot between samples and in the encoder: limit harder.
    limit="$(awk -v l="$limit" -v tp="$tp" -v p="$PEAK" 'BEGIN { print (tp > p + 0.3 ? l - (tp - p) : l) }')"
    if awk -v i="$i" -v t="$TARGET" -v tp="$tp" -v p="$PEAK" \
      'BEGIN { d = t - i; exit !(d < 0.2 && d > -0.2 && tp <= p + 0.3) }'; then
      return
    fi
    gain="$(awk -v g="$gain" -v i="$i" -v t="$TARGET" 'BEGIN { print g + t - i }')"
  done
  # Very short clips move little with the gain (few gating blocks); half a LU is close enough.
  if ! awk -v i="$i" -v t="$TARGET" 'BEGIN { d = t - i; exit !(d < 0.5 && d > -0.5) }'; then
    echo "make-sounds: $name did not settle at $TARGET LUFS: $i LUFS, $tp dBTP" >&2
  fi
}

# ---------------------------------------------------------------------------------------------
# Praise and prompts, one row each: name | words | pitch (cents up) | tempo | extra sox effects.
# A clear female voice raised by a few semitones and a touch slower reads as a cheerful grown-up
# to a small child; silence is trimmed so the game can chain praise right after an action.
speech_table='
awesomesound   | Awesome!          | 300 | 0.9  |
bestsound      | You are the best! | 300 | 0.9  |
coolsound      | Cool!             | 300 | 0.85 |
didsound       | You did it!       | 300 | 0.9  |
funtasticsound | Fantastic!        | 300 | 0.9  |
goodsound      | Good job!         | 300 | 0.88 |
nicesound      | Nice!             | 300 | 0.85 |
supersound     | Super!            | 300 | 0.88 |
wellsound      | Well done!        | 300 | 0.88 |
welldonesound  | Well done!        | 420 | 0.88 |
niceworksound  | Nice work!        | 300 | 0.88 |
niceworksound2 | Great work!       | 300 | 0.88 |
fixsound       | Fixed it!         | 300 | 0.9  |
yeee           | Yee!              | 300 | 1.0  | tempo -s 0.45 bend 0.1,350,0.3
tryagainsound  | Try again!        | 150 | 0.8  |
'
# welldonesound says the same words as wellsound a little higher, so repeats do not sound
# canned; yeee is a drawn-out cheer, stretched and bent up a few semitones; tryagainsound is
# gentle rather than scolding: lower and slower than the praise.

# speak <wav> <words>: Festival's HTS voice, as a 16-bit WAV.
speak() {
  printf '%s\n' "$2" >"$tmp/words.txt"
  text2wave -eval '(voice_cmu_us_slt_arctic_hts)' "$tmp/words.txt" -o "$1" >/dev/null </dev/null
}

# speech <name> <words> <cents> <tempo> [extra sox effects...]
speech() {
  local name="$1" words="$2" cents="$3" tempo="$4"
  shift 4
  speak "$tmp/$name.raw.wav" "$words"
  # Brighter: pitch up, a small lift above 3 kHz, then the tempo; trimming leaves the length
  # unknown to sox, so the edge fades need a second pass.
  sx "$tmp/$name.raw.wav" -r "$RATE" "$tmp/$name.trim.wav" \
    gain -6 highpass 90 silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse \
    pitch "$cents" treble 3 3000 tempo -s "$tempo" "$@"
  sx "$tmp/$name.trim.wav" "$tmp/$name.wav" fade h 0.005 -0 0.03 pad 0.02 0.05
  encode "$tmp/$name.wav" "$name"
}

while IFS='|' read -r name words cents tempo extra; do
  name="$(echo "$name" | xargs)"
  [ -n "$name" ] || continue
  # shellcheck disable=SC2086 # the extra effects are words for sox
  speech "$name" "$(echo "$words" | xargs)" "$(echo "$cents" | xargs)" "$(echo "$tempo" | xargs)" $extra
done <<<"$speech_table"

# ---------------------------------------------------------------------------------------------
# Applause: a handful of "children" clapping at their own slightly irregular pace, each clap a
# short burst of band-passed noise, with a cheerful "Yay!" on top.
sx -n -r "$RATE" -c 1 "$tmp/noise.wav" synth 4 whitenoise
RANDOM=7 # fixed seed: the clap pattern is the same on every run
players=()
for p in 0 1 2 3 4 5 6 7; do
  centre=$((900 + p * 180))
  segs=()
  # printf -v, not $(...): a subshell would reseed RANDOM and break the fixed pattern.
  printf -v lead '0.%03d' $((RANDOM % 150)) # before this player's first clap
  sx -n -r "$RATE" -c 1 "$tmp/p${p}_0.wav" trim 0 "$lead"
  segs+=("$tmp/p${p}_0.wav")
  for c in 1 2 3 4 5 6 7 8; do
    printf -v offset '0.%03d' $((RANDOM % 900))
    printf -v rest '0.%03d' $((140 + RANDOM % 130)) # silence after this clap
    gain=$((RANDOM % 6))
    sx "$tmp/noise.wav" "$tmp/p${p}_$c.wav" trim "$offset" 0.03 \
      sinc -n 64 "$((centre - 500))-$((centre + 1200))" fade l 0.001 0.03 0.028 gain "-$gain" \
      pad 0 "$rest"
    segs+=("$tmp/p${p}_$c.wav")
  done
  sx "${segs[@]}" "$tmp/player$p.wav" pad 0 0.5
  players+=(-v 1 "$tmp/player$p.wav")
done
sx -m "${players[@]}" "$tmp/claps.wav" trim 0 1.9 fade t 0 -0 0.5 norm -3
speak "$tmp/yay.raw.wav" "Yay!"
sx "$tmp/yay.raw.wav" -r "$RATE" "$tmp/yay.wav" gain -6 silence 1 0.01 0.5% pitch 500 norm -3 pad 0.12
sx -m -v 1 "$tmp/claps.wav" -v 0.7 "$tmp/yay.wav" "$tmp/clap.wav" norm -2
encode "$tmp/clap.wav" clapsound

# ---------------------------------------------------------------------------------------------
# Short effects.

# A soft pop: a quick downward sine sweep with a near-instant decay, for button taps.
sx -n -r "$RATE" -c 1 "$tmp/click.wav" synth 0.08 sine 1400/380 \
  fade h 0.002 0.08 0.07 lowpass 3000 norm -6
encode "$tmp/click.wav" click

# note <file> <seconds> <semitones from A4>: a bell-like tone (fundamental plus a softer octave
# and twelfth) that dies away, so chimes sound bright without being shrill.
note() {
  local file="$1" len="$2" st="$3"
  sx -n -r "$RATE" -c 3 "$file" synth "$len" sine "%$st" sine "%$((st + 12))" sine "%$((st + 19))" \
    remix 1v0.6,2v0.25,3v0.12 fade h 0.004 fade l 0 -0 "$(awk -v l="$len" 'BEGIN { print l - 0.004 }')"
}

# Task done: a quick rising arpeggio E6-G6-C7 whose notes ring together.
note "$tmp/t1.wav" 0.45 19
note "$tmp/t2.wav" 0.45 22
note "$tmp/t3.wav" 0.46 27
sx -m -v 1 "$tmp/t1.wav" -v 1 "|sox -R $tmp/t2.wav -p pad 0.07" -v 1 "|sox -R $tmp/t3.wav -p pad 0.14" \
  "$tmp/task.wav" trim 0 0.6 norm -3
encode "$tmp/task.wav" tasksound3

# Next: two notes a fourth apart, the second higher, like a cheerful "ding-ding!".
note "$tmp/n1.wav" 0.3 10
note "$tmp/n2.wav" 0.36 15
sx -m -v 1 "$tmp/n1.wav" -v 1 "|sox -R $tmp/n2.wav -p pad 0.14" "$tmp/next.wav" trim 0 0.5 norm -3
encode "$tmp/next.wav" nextsound

# The game's own answers to a touch (src/core/TouchAnswers.h), softer than the sounds above.

# Press: a short, round "tup" as a button goes down, lower and duller than the click, so a tap
# that clicks by itself still sounds different.
sx -n -r "$RATE" -c 1 "$tmp/press.wav" synth 0.1 sine 620/380 \
  fade h 0.003 0.1 0.08 lowpass 1600 norm -6
encode "$tmp/press.wav" presssound

# soft <file> <seconds> <semitones from A4>: a mellow tone (fundamental and a faint octave)
# with a slow start, for sounds that must not startle.
soft() {
  local file="$1" len="$2" st="$3"
  sx -n -r "$RATE" -c 2 "$file" synth "$len" sine "%$st" sine "%$((st + 12))" \
    remix 1v0.8,2v0.12 fade q 0.015 fade l 0 -0 "$(awk -v l="$len" 'BEGIN { print l - 0.015 }')"
}

# Almost: two soft notes stepping down, G5 then E5, like a gentle "not yet": a part let go
# short of its place.
soft "$tmp/a1.wav" 0.2 10
soft "$tmp/a2.wav" 0.3 7
sx -m -v 1 "$tmp/a1.wav" -v 1 "|sox -R $tmp/a2.wav -p pad 0.16" "$tmp/almost.wav" \
  trim 0 0.46 norm -3
encode "$tmp/almost.wav" almostsound

# Pick-up: a quick upward "bloop" and a small bright ping, the hook taking a piece.
sx -n -r "$RATE" -c 1 "$tmp/pick.bloop.wav" synth 0.1 sine 300/800 fade h 0.004 0.1 0.02
note "$tmp/pick.ping.wav" 0.18 15
sx -m -v 0.8 "$tmp/pick.bloop.wav" -v 0.6 "|sox -R $tmp/pick.ping.wav -p remix 1 pad 0.08" \
  "$tmp/pick.wav" trim 0 0.26 norm -3
encode "$tmp/pick.wav" pickupsound

# ---------------------------------------------------------------------------------------------
# Loops that play for as long as an action lasts.

# loop <src> <dst> <seconds> <fade type>: cuts <seconds> out of <src> (which must run at least
# 0.5 s + <seconds> + 0.4 s) and crossfades the 0.4 s that follows over its start, so the last
# sample flows into the first. Tones in <src> use frequencies that complete whole cycles in
# <seconds>, which keeps them in phase across the crossfade.
loop() {
  local src="$1" dst="$2" len="$3" shape="$4"
  sx "$src" "$tmp/loop.body.wav" trim 0.5 "$len" fade "$shape" 0.4
  sx "$src" "$tmp/loop.tail.wav" trim "$(awk -v l="$len" 'BEGIN { print l + 0.5 }')" 0.4 \
    fade "$shape" 0 -0 0.4
  sx -m -v 1 "$tmp/loop.body.wav" -v 1 "$tmp/loop.tail.wav" "$tmp/loop.wav"
  # Rotate the loop to start at its quietest upward zero crossing, so starting playback (not
  # only looping it) is click-free as well.
  local k
  k="$(sox "$tmp/loop.wav" -t dat - | awk '
    /^;/ { next }
    { x = $2; if (n > 0 && p < 0 && x >= 0 && (best < 0 || x - p < bestd)) { best = n; bestd = x - p }
      p = x; n++ }
    BEGIN { best = -1 }
    END { print (best < 0 ? 0 : best) }')"
  sx "$tmp/loop.wav" "$tmp/loop.a.wav" trim "${k}s"
  sx "$tmp/loop.wav" "$tmp/loop.b.wav" trim 0 "${k}s"
  sx "$tmp/loop.a.wav" "$tmp/loop.b.wav" "$dst"
}

# Engine: a low sawtooth "chug" with a sub-octave and rumbling brown noise, pulsed at a firing
# rate. 40 Hz, 20 Hz and 10 Hz all fit 2 s exactly.
sx -n -r "$RATE" -c 3 "$tmp/truck.src.wav" synth 2.9 sawtooth 40 square 20 brownnoise \
  remix 1v0.45,2v0.25,3v0.5 lowpass 420 lowpass 420 tremolo 10 55 norm -3
loop "$tmp/truck.src.wav" "$tmp/truck.wav" 2 t
sx "$tmp/truck.wav" "$tmp/truck.n.wav" norm -3
encode "$tmp/truck.n.wav" trucksound

# Welding: a steady sizzle under irregular crackles. Each crackle voice is noise gated by a
# narrow pulse train; the rates share no common beat, so the pattern sounds random.
crackle=()
i=0
for spec in 7.3:4 11.9:3 17.1:3 23.3:2 5.1:6 31.7:2; do
  rate="${spec%%:*}" duty="${spec##*:}"
  sx "$tmp/noise.wav" "$tmp/spark$i.wav" trim 0.$((i + 1)) 2.9 \
    synth 2.9 square amod "$rate" 0 "$((i * 17))" "$duty" highpass $((1500 + i * 400)) gain -3
  crackle+=(-v 1 "$tmp/spark$i.wav")
  i=$((i + 1))
done
sx "$tmp/noise.wav" "$tmp/sizzle.wav" trim 0 2.9 highpass 3500 tremolo 15 60 gain -16
sx -m "${crackle[@]}" -v 1 "$tmp/sizzle.wav" "$tmp/spark.src.wav" norm -3
loop "$tmp/spark.src.wav" "$tmp/spark.wav" 2 q
sx "$tmp/spark.wav" "$tmp/spark.n.wav" norm -3
encode "$tmp/spark.n.wav" sparksound

# Spray can: a bright, steady hiss with a faint flutter from the nozzle.
sx "$tmp/noise.wav" "$tmp/spray.src.wav" trim 0 2.9 highpass 2600 highpass 2600 lowpass 9000 \
  tremolo 6 12 norm -3
loop "$tmp/spray.src.wav" "$tmp/spray.wav" 2 q
sx "$tmp/spray.wav" "$tmp/spray.n.wav" norm -4
encode "$tmp/spray.n.wav" spraysound

# Drill: motor buzz plus a high gear whine, with a slight wobble.
# 150 Hz, 1200 Hz, 1800 Hz and 7.5 Hz all fit 2 s exactly.
sx -n -r "$RATE" -c 4 "$tmp/drill.src.wav" synth 2.9 sawtooth 150 sine 1200 sine 1800 whitenoise \
  remix 1v0.35,2v0.3,3v0.12,4v0.05 lowpass 5000 tremolo 7.5 25 norm -3
loop "$tmp/drill.src.wav" "$tmp/drill.wav" 2 t
sx "$tmp/drill.wav" "$tmp/drill.n.wav" norm -4
encode "$tmp/drill.n.wav" drillsound

# The music (bgsound) is not made here: scripts/make-music.sh renders it from its score.

echo "make-sounds: wrote $(find "$out" -name '*.ogg' | wc -l) files to $out ($(du -sh "$out" | cut -f1))"
