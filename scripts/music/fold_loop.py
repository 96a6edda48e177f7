#!/usr/bin/env python3
"""Makes a rendered piece loop seamlessly.

  fold_loop.py <in.raw> <out.raw> <loop samples>

Both files are raw mono signed 32-bit little-endian samples. The input is the piece rendered
with everything that still rings after its end (the last notes, the room). That ringing is
added onto the start, as it would sound when the piece plays again straight after itself, and
the loop is then turned by a few samples so that it starts on a rising zero crossing: the first
play starts without a click, and the last sample still flows into the first.
"""
import array
import math
import sys

LIMIT = 2**31 - 1
SEARCH = 4410  # samples searched for the zero crossing (0.2 s at 22050 Hz)


def main():
    if len(sys.argv) != 4:
        sys.exit('usage: fold_loop.py <in.raw> <out.raw> <loop samples>')
    length = int(sys.argv[3])
    samples = array.array('i')
    with open(sys.argv[1], 'rb') as f:
        samples.frombytes(f.read())
    if sys.byteorder != 'little':
        samples.byteswap()
    if len(samples) < length:
        sys.exit('fold_loop: the rendering is shorter than the loop')

    loop = samples[:length]
    tail = samples[length:]
    if len(tail) > length:
        sys.exit('fold_loop: more ringing than one loop')
    for i, v in enumerate(tail):
        s = loop[i] + v
        if s > LIMIT or s < -LIMIT:
            sys.exit('fold_loop: the folded start clips; render it quieter')
        loop[i] = s
    peak = max(abs(v) for v in loop)

    # The first rising crossing: the sample before it below zero, this one at or above.
    start = None
    for k in range(1, min(SEARCH, length)):
        if loop[k - 1] < 0 <= loop[k]:
            start = k if abs(loop[k]) <= abs(loop[k - 1]) else k - 1
            break
    if start is None:
        sys.exit('fold_loop: no zero crossing near the start')
    turned = loop[start:] + loop[:start]
    first = turned[0]
    if sys.byteorder != 'little':
        turned.byteswap()
    with open(sys.argv[2], 'wb') as f:
        f.write(turned.tobytes())
    print('fold_loop: %d samples of ringing folded onto the start, turned by %d, first sample %d, '
          'peak %.1f dBFS' % (len(tail), start, first, 20 * math.log10(max(peak, 1) / LIMIT)))

if __name__ == '__main__':
    main()
