# Sourced by make-sounds.sh and measure-sounds.sh: one way to measure a clip's loudness.
#
# loudness <file>: prints "<integrated LUFS> <true peak dBTP>" as ffmpeg's ebur128 filter
# (EBU R128) measures it. A clip shorter than one 400 ms gating block is measured padded with
# silence to one block, so that even a click has a loudness.
loudness() {
  ffmpeg -nostdin -hide_banner -nostats -i "$1" -af "apad=whole_dur=0.4,ebur128=peak=true" -f null - 2>&1 |
    awk '/^ +I: / { i = $2 } /^ +Peak: / { p = $2 } END { print i, p }'
}
