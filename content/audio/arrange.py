"""Arranging helpers: a piece is a set of instrument tracks filled section by
section from chord names and melody strings (see midi.py for the notation).
Every humanising touch comes from a seeded generator, so a piece is the same
file on every build."""

import random

import midi

DRUMS = 9


class Piece:
    def __init__(self, name, bpm, bar_beats, numerator, denominator_power, seed):
        self.name = name
        self.bpm = bpm
        self.bar_beats = bar_beats
        self.numerator = numerator
        self.denominator_power = denominator_power
        self.seed = seed
        self.tracks = {}
        self.offset = 0.0  # beats: where the current pass of the loop starts
        self.skip_before = None  # beats: notes that end before this are left out
        self.rnd = random.Random(seed)
        self.next_channel = 0

    def note(self, track, start, length, note, velocity):
        if self.skip_before is not None:
            if start + length < self.skip_before:
                return
            if start < self.skip_before:
                length -= self.skip_before - start
                start = self.skip_before
        track.note(start, length, note, velocity)

    def track(self, name, program, volume=100, pan=64, reverb=50, chorus=0, drums=False):
        if name not in self.tracks:
            if drums:
                channel = DRUMS
            else:
                channel = self.next_channel
                self.next_channel += 1
                if self.next_channel == DRUMS:
                    self.next_channel += 1
            self.tracks[name] = midi.Track(name, channel, None if drums else program, volume, pan, reverb, chorus)
        return self.tracks[name]

    def beat(self, bar, beat=0.0):
        return self.offset + bar * self.bar_beats + beat

    def vel(self, velocity, spread=6):
        return velocity + self.rnd.randint(-spread, spread)

    # --- layers

    def melody(self, name, bar, text, velocity=90, transpose=0, legato=0.95):
        notes, _ = midi.parse_melody(text, self.bar_beats, velocity)
        t = self.tracks[name]
        for start, length, note, v in notes:
            if note is not None:
                self.note(t, self.beat(bar, start), length * legato, note + transpose, self.vel(v, 4))

    def chords_of(self, chords):
        """"D | G,A | Bm" -> [[D], [G, A], [Bm]] (chords sharing a bar split it evenly)."""
        return [[c for c in bar.split(",")] for bar in chords.split("|")]

    def each_chord(self, bar, chords):
        for i, names in enumerate(self.chords_of(chords)):
            span = self.bar_beats / len(names)
            for j, name in enumerate(names):
                yield bar + i, j * span, span, midi.parse_chord(name.strip())

    @staticmethod
    def voicing(tones, low, count):
        notes = []
        n = low
        while len(notes) < count:
            if n % 12 in tones:
                notes.append(n)
            n += 1
        return notes

    def pad(self, name, bar, chords, low=55, count=4, velocity=60, legato=1.0):
        t = self.tracks[name]
        for b, start, span, (_root, tones, _bass) in self.each_chord(bar, chords):
            for n in self.voicing(tones, low, count):
                self.note(t, self.beat(b, start), span * legato, n, self.vel(velocity, 3))

    def arpeggio(self, name, bar, chords, low=50, pattern=(0, 1, 2, 3, 4, 3, 2, 1), step=0.5, velocity=70,
                 length=None):
        t = self.tracks[name]
        for b, start, span, (_root, tones, _bass) in self.each_chord(bar, chords):
            notes = self.voicing(tones, low, max(pattern) + 1)
            steps = int(round(span / step))
            for k in range(steps):
                accent = 8 if k == 0 else 0
                self.note(t, self.beat(b, start + k * step), length or step * 1.6, notes[pattern[k % len(pattern)]],
                       self.vel(velocity + accent))

    def bass(self, name, bar, chords, octave_low=38, pattern=((0, 2, "root"), (2, 2, "fifth")), velocity=80):
        """pattern: (beat in the chord's span, length, "root" | "fifth" | "octave")."""
        t = self.tracks[name]
        for b, start, span, (root, tones, bass) in self.each_chord(bar, chords):
            base = octave_low + ((bass - octave_low) % 12)
            for at, length, kind in pattern:
                if at >= span:
                    continue
                n = base + (7 if kind == "fifth" else 12 if kind == "octave" else 0)
                if kind == "fifth" and n - 12 >= octave_low:
                    n -= 12
                self.note(t, self.beat(b, start + at), min(length, span - at), n, self.vel(velocity))

    def strum(self, name, bar, chords, low=52, count=5, hits=((0, 90), (1.5, 75)), length=1.4, spread=0.02):
        t = self.tracks[name]
        for b, start, span, (_root, tones, _bass) in self.each_chord(bar, chords):
            notes = self.voicing(tones, low, count)
            for at, v in hits:
                if at >= span:
                    continue
                for i, n in enumerate(notes):
                    self.note(t, self.beat(b, start + at + i * spread), length, n, self.vel(v - 3 * i))

    def drums(self, bar, bars, pattern, velocity_scale=1.0, name="drums"):
        """pattern: {drum note: [(beat in bar, velocity), ...]} repeated for bars bars."""
        t = self.tracks[name]
        for b in range(bar, bar + bars):
            for note in sorted(pattern):
                for at, v in pattern[note]:
                    self.note(t, self.beat(b, at), 0.25, note, self.vel(v * velocity_scale, 5))

    def write(self, path, compose, bars, lead_in_seconds=8.0):
        """The end of the piece, then the whole piece: the render is cut from the
        start of the whole piece to its end, so the last notes ringing over from
        the lead-in fill the loop's beginning and the loop is seamless. Returns
        (seconds where the loop starts in the render, loop length in seconds)."""
        loop_beats = bars * self.bar_beats
        lead_beats = round(lead_in_seconds * self.bpm / 60.0 / self.bar_beats) * self.bar_beats
        for n in range(2):
            # The lead-in pass keeps only notes that still sound when the loop starts.
            self.offset = (lead_beats - loop_beats) if n == 0 else lead_beats
            self.skip_before = 0.0 if n == 0 else None
            self.rnd = random.Random(self.seed)
            compose(self)
        end = self.tracks[next(iter(self.tracks))]
        end.controller(lead_beats + loop_beats + 4 * self.bpm / 60.0, 123, 0)
        midi.write_midi(path, list(self.tracks.values()), self.bpm, self.numerator, self.denominator_power)
        return lead_beats * 60.0 / self.bpm, loop_beats * 60.0 / self.bpm
