#!/usr/bin/env python3
"""Turns a score in the small text format of scripts/music/*.score into a standard MIDI file.

The format, one statement a line (`#` starts a comment):

  tempo <quarter notes a minute>
  beats <quarter notes a bar>
  bars <n>                      the piece's length; it loops, so no note may begin past it
                                (what still rings then is folded onto the start)
  voice <name> <program> <volume> <reverb>
                                a General MIDI instrument (program 1..128, or `drums`), its
                                channel volume and reverb send (0..127)
  phrase <name>                 a named run of bars, up to the next statement:
    <note><length> ... | ...    notes such as C5q, F#4e., Bb3h; `r` rests; lengths w h q e s,
                                a dot adds half; `|` ends a bar (each must fill it exactly)
  section <name> <first bar>    the bars from there on, up to the next section
  chords <c> | <c> <c> | ...    a chord a bar, or two (each half a bar): C, Am, G7, Dm7, Fmaj7,
                                Bb, F#m ...
  <voice> <pattern> <velocity> [<phrase> ...] [+<semitones>|-<semitones>]
                                what a voice plays in the section: `melody` plays the phrases
                                one after another (transposed by the number); the others are
                                made from the chords: `arpeggio`, `harp`, `bass`, `longbass`,
                                `offbeat`, `pad`, `shaker`

Everything is fixed: the same score gives the same bytes.
"""
import re
import struct
import sys

TICKS = 480  # a quarter note
LENGTHS = {'w': 4.0, 'h': 2.0, 'q': 1.0, 'e': 0.5, 's': 0.25}
NOTE_RE = re.compile(r'^(r|[A-G](?:#|b)?-?\d)([whqes])(\.?)$')
STEPS = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}
QUALITIES = {
    '': (0, 4, 7), 'm': (0, 3, 7), '7': (0, 4, 7, 10), 'm7': (0, 3, 7, 10),
    'maj7': (0, 4, 7, 11), 'sus4': (0, 5, 7), '6': (0, 4, 7, 9),
}
DRUM_CHANNEL = 9
SHAKER = 70  # maracas: a soft, short rattle


class ScoreError(Exception):
    pass


def pitch_of(name):
    """C4 is MIDI note 60."""
    m = re.match(r'^([A-G])(#|b)?(-?\d)$', name)
    if not m:
        raise ScoreError('not a note: ' + name)
    step = STEPS[m.group(1)] + {'#': 1, 'b': -1, None: 0}[m.group(2)]
    return 12 * (int(m.group(3)) + 1) + step


def chord_of(symbol):
    """Root pitch class and the chord's intervals."""
    m = re.match(r'^([A-G])(#|b)?(.*)$', symbol)
    if not m or m.group(3) not in QUALITIES:
        raise ScoreError('not a chord: ' + symbol)
    root = (STEPS[m.group(1)] + {'#': 1, 'b': -1, None: 0}[m.group(2)]) % 12
    return root, QUALITIES[m.group(3)]


def at_or_above(pitch_class, low):
    """The lowest note of this pitch class at or above `low`."""
    return low + (pitch_class - low) % 12


class Score:
    def __init__(self):
        self.tempo = 100.0
        self.beats = 4
        self.bars = 0
        self.voices = {}    # name -> dict(program, volume, reverb, channel, drums)
        self.phrases = {}   # name -> list of bars, each a list of (pitch or None, beats)
        self.sections = []  # dict(name, first, chords, parts)
        self.notes = []     # (start beat, length in beats, channel, pitch, velocity)


def parse_bars(text, beats, where):
    bars, bar, filled = [], [], 0.0
    for token in text.replace('|', ' | ').split():
        if token == '|':
            if abs(filled - beats) > 1e-9:
                raise ScoreError('%s: bar %d holds %g beats, not %d' % (where, len(bars) + 1, filled, beats))
            bars.append(bar)
            bar, filled = [], 0.0
            continue
        m = NOTE_RE.match(token)
        if not m:
            raise ScoreError('%s: not a note: %s' % (where, token))
        length = LENGTHS[m.group(2)] * (1.5 if m.group(3) else 1.0)
        bar.append((None if m.group(1) == 'r' else pitch_of(m.group(1)), length))
        filled += length
    if bar:
        raise ScoreError('%s: the last bar has no closing |' % where)
    return bars


def read(path):
    s = Score()
    phrase = None
    phrase_text = []
    section = None

    def close_phrase():
        nonlocal phrase, phrase_text
        if phrase is not None:
            s.phrases[phrase] = parse_bars(' '.join(phrase_text), s.beats, 'phrase ' + phrase)
        phrase, phrase_text = None, []

    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            line = raw.split('#', 1)[0].strip()
            if not line:
                continue
            words = line.split()
            where = '%s:%d' % (path, number)
            head = words[0]
            if phrase is not None and (NOTE_RE.match(head) or head == '|'):
                phrase_text.append(line)
                continue
            close_phrase()
            try:
                if head == 'tempo':
                    s.tempo = float(words[1])
                elif head == 'beats':
                    s.beats = int(words[1])
                elif head == 'bars':
                    s.bars = int(words[1])
                elif head == 'voice':
                    name, program = words[1], words[2]
                    drums = program == 'drums'
                    tuned = len([v for v in s.voices.values() if not v['drums']])
                    # Tuned voices take the channels in order, leaving out the drums' own.
                    channel = DRUM_CHANNEL if drums else (tuned if tuned < DRUM_CHANNEL else tuned + 1)
                    if channel > 15:
                        raise ScoreError('more voices than MIDI has channels')
                    s.voices[name] = {'program': 0 if drums else int(program) - 1,
                                      'volume': int(words[3]), 'reverb': int(words[4]),
                                      'channel': channel, 'drums': drums}
                elif head == 'phrase':
                    phrase = words[1]
                elif head == 'section':
                    section = {'name': words[1], 'first': int(words[2]), 'chords': [], 'parts': []}
                    s.sections.append(section)
                elif head == 'chords':
                    section['chords'] = [bar.split() for bar in ' '.join(words[1:]).split('|')]
                elif head in s.voices:
                    if section is None:
                        raise ScoreError('a part outside a section')
                    pattern, velocity = words[1], int(words[2])
                    rest = words[3:]
                    shift = 0
                    if rest and re.match(r'^[+-]\d+$', rest[-1]):
                        shift = int(rest.pop())
                    section['parts'].append((head, pattern, velocity, rest, shift))
                else:
                    raise ScoreError('unknown statement ' + head)
            except (IndexError, ValueError, ScoreError) as e:
                raise ScoreError('%s: %s' % (where, e)) from None
    close_phrase()
    return s


def accent(beat_in_bar, velocity):
    """Strong beats a little louder, off-beat notes a little softer, so the tune lilts."""
    if abs(beat_in_bar - round(beat_in_bar)) > 1e-9:
        return max(1, velocity - 8)
    if int(round(beat_in_bar)) % 2 == 0:
        return min(127, velocity + 5)
    return velocity


def chord_spans(section, bar_index, beats):
    """(start beat in bar, length, root, intervals) for each chord of the bar."""
    symbols = section['chords'][bar_index]
    share = beats / len(symbols)
    return [(i * share, share) + chord_of(sym) for i, sym in enumerate(symbols)]


def make_part(s, section, length, part):
    voice_name, pattern, velocity, phrases, shift = part
    voice = s.voices[voice_name]
    ch = voice['channel']
    start = (section['first'] - 1) * s.beats
    out = []

    def note(at, dur, pitch, vel, gate=0.92):
        out.append((at, dur * gate, ch, pitch, accent((at - start) % s.beats, vel)))

    if pattern == 'melody':
        at = start
        for name in phrases:
            if name not in s.phrases:
                raise ScoreError('no phrase ' + name)
            for bar in s.phrases[name]:
                for pitch, dur in bar:
                    if pitch is not None:
                        note(at, dur, pitch + shift, velocity, 0.95)
                    at += dur
        if at - start > length * s.beats + 1e-9:
            raise ScoreError('%s: the %s part is longer than its section' % (section['name'], voice_name))
        return out

    if len(section['chords']) != length:
        raise ScoreError('section %s has %d chord bars, not %d' % (section['name'], len(section['chords']), length))
    for b in range(length):
        bar_at = start + b * s.beats
        for (off, span, root, iv) in chord_spans(section, b, s.beats):
            at = bar_at + off
            low = at_or_above(root, 48 + shift)  # the chord's root from C3
            tones = [low + i for i in iv]
            if pattern == 'arpeggio':
                # Up and back down in eighths: root, third, fifth, octave, fifth, third ...
                ring = [tones[0], tones[1], tones[2], tones[0] + 12, tones[2], tones[1]]
                for k in range(int(span / 0.5)):
                    note(at + k * 0.5, 0.9, ring[k % len(ring)], velocity, 1.0)
            elif pattern == 'harp':
                # Over two octaves and back, in eighths, each left to ring.
                ring = [tones[0], tones[1], tones[2], tones[0] + 12, tones[1] + 12, tones[2] + 12,
                        tones[0] + 24, tones[2] + 12]
                for k in range(int(span / 0.5)):
                    note(at + k * 0.5, 1.5, ring[k % len(ring)], velocity, 1.0)
            elif pattern == 'bass':
                # Root and fifth, a half bar each (the root alone in a split bar).
                bass = at_or_above(root, 36 + shift)  # from C2
                if span >= s.beats:
                    note(at, 1.5, bass, velocity, 1.0)
                    note(at + 2.0, 1.5, bass + 7 if bass + 7 <= 52 else bass - 5, velocity - 6, 1.0)
                else:
                    note(at, span * 0.75, bass, velocity, 1.0)
            elif pattern == 'longbass':
                note(at, span, at_or_above(root, 36 + shift), velocity, 0.98)
            elif pattern == 'offbeat':
                # Short chords on the off-beats (2 and 4), from the F below middle C up.
                voiced = sorted(at_or_above(p % 12, 55 + shift) for p in tones[:3])
                k = 1.0
                while k < span:
                    for p in voiced:
                        note(at + k, 0.4, p, velocity, 1.0)
                    k += 2.0
            elif pattern == 'pad':
                voiced = sorted(at_or_above(p % 12, 55 + shift) for p in tones)
                for p in voiced:
                    note(at, span, p, velocity, 1.0)
            elif pattern == 'shaker':
                for k in range(int(span / 0.5)):
                    out.append((at + k * 0.5, 0.25, ch, SHAKER,
                                velocity if k % 2 == 0 else max(1, velocity - 18)))
            else:
                raise ScoreError('unknown pattern ' + pattern)
    return out


def build(s):
    if s.bars <= 0:
        raise ScoreError('the score gives no length (bars)')
    firsts = [sec['first'] for sec in s.sections] + [s.bars + 1]
    for i, sec in enumerate(s.sections):
        length = firsts[i + 1] - sec['first']
        if length <= 0:
            raise ScoreError('section %s has no bars' % sec['name'])
        for part in sec['parts']:
            s.notes.extend(make_part(s, sec, length, part))
    end = s.bars * s.beats
    for n in s.notes:
        # Sound past the loop point is folded back onto the start; a note may ring over it, but
        # none may begin after it.
        if n[0] >= end - 1e-9:
            raise ScoreError('a note begins past the loop point, at beat %g' % n[0])


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(out))


def track(events):
    """events: (tick, order, bytes); sorted so note-offs come before note-ons at one tick."""
    data = bytearray()
    now = 0
    for tick, _, msg in sorted(events, key=lambda e: (e[0], e[1])):
        data += vlq(tick - now) + msg
        now = tick
    data += vlq(0) + b'\xff\x2f\x00'
    return b'MTrk' + struct.pack('>I', len(data)) + bytes(data)


def write_midi(s, path, tail_beats):
    tick = lambda beats: int(round(beats * TICKS))
    tempo = int(round(60_000_000 / s.tempo))
    conductor = [(0, 0, b'\xff\x51\x03' + tempo.to_bytes(3, 'big')),
                 (0, 0, b'\xff\x58\x04' + bytes([s.beats, 2, 24, 8])),
                 # Nothing happens after the loop's end but time passing, so the renderer keeps
                 # the notes' ringing (which the loop then folds back onto its start).
                 (tick(s.bars * s.beats + tail_beats), 0, b'\xff\x01\x04tail')]
    tracks = [track(conductor)]
    for name, v in s.voices.items():
        ch = v['channel']
        ev = [(0, 0, bytes([0xB0 | ch, 7, v['volume']])),
              (0, 0, bytes([0xB0 | ch, 10, 64])),   # centred: the game plays it in mono
              (0, 0, bytes([0xB0 | ch, 91, v['reverb']])),
              (0, 0, bytes([0xB0 | ch, 93, 0]))]    # no chorus
        if not v['drums']:
            ev.append((0, 1, bytes([0xC0 | ch, v['program']])))
        for at, dur, nch, pitch, vel in s.notes:
            if nch != ch:
                continue
            on, off = tick(at), max(tick(at) + 1, tick(at + dur))
            ev.append((on, 3, bytes([0x90 | ch, pitch, vel])))
            ev.append((off, 2, bytes([0x80 | ch, pitch, 0])))
        tracks.append(track(ev))
    header = b'MThd' + struct.pack('>IHHH', 6, 1, len(tracks), TICKS)
    with open(path, 'wb') as f:
        f.write(header + b''.join(tracks))


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: score2midi.py <score> <midi file>')
    try:
        s = read(sys.argv[1])
        build(s)
    except ScoreError as e:
        sys.exit('score2midi: %s' % e)
    write_midi(s, sys.argv[2], tail_beats=4 * s.beats)
    seconds = s.bars * s.beats * 60.0 / s.tempo
    print('%d notes, %d bars, %.3f s' % (len(s.notes), s.bars, seconds))


if __name__ == '__main__':
    main()
