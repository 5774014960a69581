"""A small Standard MIDI File writer and the note notation the pieces are written in.

Notation: a melody is a string of tokens separated by spaces; "|" marks bars for
the reader and is checked (every bar must add up to the bar length).
    A4:1.5     note A4 for 1.5 beats (a beat is a quarter note)
    C#5:.5     sharps "#", flats "b"
    r:1        rest
    A4:2:v70   with a velocity (default: the layer's)
Chords are names: "D", "Bm", "A7", "F#m", "Gsus4", "Cdim", "Dm7", "Ebmaj7", a
bass note may follow a slash ("G/B").
"""

import struct

PPQ = 480
NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITIES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11),
    "sus4": (0, 5, 7), "sus2": (0, 2, 7), "dim": (0, 3, 6), "5": (0, 7), "add9": (0, 4, 7, 14),
    "madd9": (0, 3, 7, 14),
}


def pitch_class(name):
    pc = NOTE_INDEX[name[0]]
    for ch in name[1:]:
        pc += 1 if ch == "#" else -1 if ch == "b" else 0
    return pc % 12


def note_number(name):
    """"A4" -> 69, "C#5" -> 73, "Bb3" -> 58."""
    i = 1
    while i < len(name) and name[i] in "#b":
        i += 1
    pc = NOTE_INDEX[name[0]] + sum(1 if ch == "#" else -1 for ch in name[1:i])
    return 12 * (int(name[i:]) + 1) + pc


def parse_chord(name):
    """Root pitch class, chord tones as pitch-class offsets list, bass pitch class."""
    bass = None
    if "/" in name:
        name, b = name.split("/")
        bass = pitch_class(b)
    i = 1
    while i < len(name) and name[i] in "#b":
        i += 1
    root = pitch_class(name[:i])
    tones = [(root + t) % 12 for t in QUALITIES[name[i:]]]
    return root, tones, root if bass is None else bass


def parse_melody(text, bar_beats=None, default_velocity=90):
    """[(start beat, length beats, note or None, velocity)] of a melody string."""
    out = []
    t = 0.0
    bar_start = 0.0
    for tok in text.split():
        if tok == "|":
            if bar_beats is not None and abs((t - bar_start) - bar_beats) > 1e-6:
                raise ValueError("bar of %g beats, expected %g, before beat %g in %r" %
                                 (t - bar_start, bar_beats, t, text[:60]))
            bar_start = t
            continue
        parts = tok.split(":")
        length = float(parts[1])
        velocity = default_velocity
        for extra in parts[2:]:
            if extra.startswith("v"):
                velocity = int(extra[1:])
        note = None if parts[0] == "r" else note_number(parts[0])
        out.append((t, length, note, velocity))
        t += length
    return out, t


class Track:
    def __init__(self, name, channel, program=None, volume=100, pan=64, reverb=40, chorus=0):
        self.name = name
        self.channel = channel
        self.events = []  # (tick, order, bytes)
        if program is not None:
            self.events.append((0, 0, bytes([0xC0 | channel, program])))
        for controller, value in ((7, volume), (10, pan), (91, reverb), (93, chorus)):
            self.events.append((0, 0, bytes([0xB0 | channel, controller, value])))

    def note(self, start_beat, length_beats, note, velocity):
        if note is None or length_beats <= 0:
            return
        note = max(0, min(127, note))
        velocity = max(1, min(127, int(velocity)))
        on = int(round(start_beat * PPQ))
        off = max(on + 1, int(round((start_beat + length_beats) * PPQ)))
        # Note-offs sort before note-ons on the same tick, so a repeated note restarts cleanly.
        self.events.append((on, 2, bytes([0x90 | self.channel, note, velocity])))
        self.events.append((off, 1, bytes([0x80 | self.channel, note, 0])))

    def controller(self, beat, controller, value):
        self.events.append((int(round(beat * PPQ)), 0, bytes([0xB0 | self.channel, controller, value])))

    def chunk(self):
        data = bytearray()
        name = self.name.encode("ascii")
        data += b"\x00\xff\x03" + _varlen(len(name)) + name
        last = 0
        for tick, _order, payload in sorted(self.events, key=lambda e: (e[0], e[1], e[2])):
            data += _varlen(tick - last) + payload
            last = tick
        data += b"\x00\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def _varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def write_midi(path, tracks, bpm, numerator=4, denominator_power=2):
    tempo = int(round(60000000 / bpm))
    meta = bytearray()
    meta += b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big")
    meta += b"\x00\xff\x58\x04" + bytes([numerator, denominator_power, 24, 8])
    meta += b"\x00\xff\x2f\x00"
    out = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks) + 1, PPQ)
    out += b"MTrk" + struct.pack(">I", len(meta)) + bytes(meta)
    for track in tracks:
        out += track.chunk()
    with open(path, "wb") as f:
        f.write(out)
