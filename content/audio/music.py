"""The four pieces of music, written as note data.

All four share the kingdom's theme: its opening motif (up a fourth, a step
down, a third down: A-D-C#-A in D major) answered by a rising line. The main
menu states it calmly; each land's piece quotes it in its own colour:
    main_menu  D major, 4/4, horn and strings over harp           (the theme)
    ingame     G major jig in 6/8, flute and fiddle, guitar       (Meadow)
    ingame2    D phrygian dominant, oboe and sitar, hand drums    (Desert)
    ingame3    D minor, slow brass and low strings, timpani       (Winter)
"""

# General MIDI programs (0-based) and percussion keys used here.
HARP, STRINGS, SLOW_STRINGS, HORN, FLUTE, CELLO, CONTRABASS, TIMPANI = 46, 48, 49, 60, 73, 42, 43, 47
PIZZ, NYLON, FIDDLE, ACOUSTIC_BASS, OBOE, SITAR, CHOIR = 45, 24, 40, 32, 68, 104, 52
TROMBONE, TUBA, BRASS, CLARINET, GLOCK = 57, 58, 61, 71, 9
KICK, LOW_TOM, TAMBOURINE, HI_BONGO, LOW_BONGO, MUTE_CONGA, OPEN_CONGA, LOW_CONGA, SHAKER, CYMBAL = \
    35, 41, 54, 60, 61, 62, 63, 64, 70, 49

# --- main menu: the kingdom's theme

THEME_A = ("A4:1.5 D5:.5 C#5:1 A4:1 | B4:2 A4:1 G4:1 | F#4:1.5 G4:.5 A4:1 D5:1 | E5:3 r:1 | "
           "F#5:1.5 E5:.5 D5:1 B4:1 | D5:1.5 C#5:.5 B4:1 G4:1 | A4:1 B4:.5 C#5:.5 E5:1 C#5:1 | D5:3 r:1")
THEME_A_CHORDS = "D,A | G,D | D | A | Bm | G | A | D"
THEME_B = ("D5:1 C#5:1 B4:2 | G4:1 A4:1 B4:2 | A4:1 F#4:1 D4:1 F#4:1 | E4:3 A4:1 | "
           "B4:1.5 C#5:.5 D5:2 | C#5:1 D5:.5 E5:.5 A4:2 | C#5:2 A4:1 C#5:1 | B4:2 A4:2")
THEME_B_CHORDS = "Bm | G | D | A | G | A | F#m | Bm,A"


def main_menu(p):
    p.track("harp", HARP, 92, pan=40, reverb=70)
    p.track("strings", STRINGS, 78, pan=70, reverb=70)
    p.track("horn", HORN, 100, pan=54, reverb=60)
    p.track("flute", FLUTE, 92, pan=80, reverb=65)
    p.track("violins", STRINGS, 90, pan=80, reverb=70)
    p.track("cello", CELLO, 88, pan=44, reverb=55)
    p.track("timpani", TIMPANI, 90, pan=64, reverb=60)
    intro = "D | G | Bm | A"
    coda = "G | D/F# | Em | A7"
    # intro (bars 0-3)
    p.arpeggio("harp", 0, intro, low=50, velocity=62)
    p.pad("strings", 0, intro, low=57, velocity=48)
    p.bass("cello", 0, intro, octave_low=38, pattern=((0, 4, "root"),), velocity=60)
    p.melody("flute", 0, "A5:4 | B5:2 D6:2 | F#5:4 | E5:3 r:1", velocity=60)
    # theme A on the horn (4-11)
    p.arpeggio("harp", 4, THEME_A_CHORDS, low=50, velocity=66)
    p.pad("strings", 4, THEME_A_CHORDS, low=55, velocity=56)
    p.bass("cello", 4, THEME_A_CHORDS, octave_low=38, velocity=72)
    p.melody("horn", 4, THEME_A, velocity=92, transpose=-12)
    # theme B on the flute (12-19)
    p.arpeggio("harp", 12, THEME_B_CHORDS, low=50, pattern=(0, 2, 1, 3, 2, 4, 3, 2), velocity=62)
    p.pad("strings", 12, THEME_B_CHORDS, low=55, velocity=52)
    p.bass("cello", 12, THEME_B_CHORDS, octave_low=38, pattern=((0, 3, "root"), (3, 1, "fifth")), velocity=66)
    p.melody("flute", 12, THEME_B, velocity=86, transpose=12)
    p.pad("horn", 12, THEME_B_CHORDS, low=50, count=2, velocity=50, legato=0.9)
    # theme A in full: violins with the horn an octave below, timpani (20-27)
    p.arpeggio("harp", 20, THEME_A_CHORDS, low=50, velocity=72)
    p.pad("strings", 20, THEME_A_CHORDS, low=50, count=5, velocity=68)
    p.bass("cello", 20, THEME_A_CHORDS, octave_low=38,
           pattern=((0, 1.5, "root"), (1.5, .5, "root"), (2, 2, "fifth")), velocity=80)
    p.melody("violins", 20, THEME_A, velocity=96)
    p.melody("horn", 20, THEME_A, velocity=84, transpose=-12)
    p.bass("timpani", 20, THEME_A_CHORDS, octave_low=40, pattern=((0, 1, "root"), (2, 1, "fifth")), velocity=78)
    # coda, leading back to the intro (28-31)
    p.arpeggio("harp", 28, coda, low=50, velocity=64)
    p.pad("strings", 28, coda, low=55, velocity=58)
    p.bass("cello", 28, coda, octave_low=38, pattern=((0, 4, "root"),), velocity=66)
    p.melody("horn", 28, "B4:2 D5:2 | A4:3 F#4:1 | G4:2 B4:2 | A4:2 C#5:1 E5:1", velocity=74, transpose=-12)
    p.bass("timpani", 31, "A", octave_low=40, pattern=((0, 1, "root"), (3, 1, "root")), velocity=60)


# --- Meadow: a jig in 6/8 (three quarter beats to the bar)

JIG_A = ("D5:.5 G5:1 F#5:.5 D5:1 | E5:.5 C5:.5 E5:.5 G5:1 E5:.5 | D5:.5 B4:.5 D5:.5 G4:.5 B4:.5 D5:.5 | "
         "A4:.5 B4:.5 C5:.5 D5:1 A4:.5 | B4:.5 D5:.5 G5:.5 B5:1 G5:.5 | A5:.5 G5:.5 E5:.5 C5:1 E5:.5 | "
         "D5:.5 E5:.5 F#5:.5 A5:1 F#5:.5 | G5:2 r:1")
JIG_A_CHORDS = "G | C | G | D | G | C | D | G"
JIG_B = ("B4:.5 E5:.5 G5:.5 B5:1 G5:.5 | A5:.5 G5:.5 E5:.5 G5:1 E5:.5 | D5:.5 G5:.5 B5:.5 D6:1 B5:.5 | "
         "A5:1.5 F#5:1.5 | G5:.5 F#5:.5 E5:.5 B4:1 E5:.5 | C5:.5 E5:.5 G5:.5 E5:1 C5:.5 | "
         "D5:.5 E5:.5 F#5:.5 A5:.5 G5:.5 F#5:.5 | E5:1.5 D5:1.5")
JIG_B_CHORDS = "Em | C | G | D | Em | C | D | D"
JIG_QUOTE = ("D5:1.5 G5:.5 F#5:1 | E5:1.5 D5:.5 C5:1 | B4:1 C5:.5 D5:.5 G5:1 | A5:3 | "
             "B5:1 A5:.5 G5:.5 E5:1 | G5:1 F#5:.5 E5:.5 C5:1 | D5:.5 E5:.5 F#5:1 A5:1 | G5:3")
JIG_QUOTE_CHORDS = "G,D | C | G | D | Em | C | D | G"
JIG_STRUM = ((0, 84), (1.5, 70))
JIG_DRUMS = {LOW_TOM: [(0, 70), (1.5, 56)], TAMBOURINE: [(0.5, 40), (1.0, 46), (2.0, 40), (2.5, 46)]}


def ingame(p):
    p.track("flute", FLUTE, 100, pan=76, reverb=50)
    p.track("fiddle", FIDDLE, 92, pan=50, reverb=50)
    p.track("guitar", NYLON, 92, pan=36, reverb=40)
    p.track("bass", ACOUSTIC_BASS, 96, pan=64, reverb=20)
    p.track("strings", STRINGS, 70, pan=90, reverb=60)
    p.track("horn", HORN, 92, pan=60, reverb=55)
    p.track("drums", 0, 90, reverb=30, drums=True)

    def groove(bar, chords, drums=True, strings=True):
        p.strum("guitar", bar, chords, hits=JIG_STRUM, length=1.3)
        p.bass("bass", bar, chords, octave_low=40, pattern=((0, 1.4, "root"), (1.5, 1.4, "fifth")), velocity=84)
        if strings:
            p.pad("strings", bar, chords, low=55, count=3, velocity=46)
        if drums:
            p.drums(bar, len(p.chords_of(chords)), JIG_DRUMS)

    intro = "G | C | G | D"
    groove(0, intro, drums=False)
    p.drums(2, 2, JIG_DRUMS, 0.7)
    groove(4, JIG_A_CHORDS)
    p.melody("flute", 4, JIG_A, velocity=92)
    groove(12, JIG_A_CHORDS)
    p.melody("fiddle", 12, JIG_A, velocity=90)
    p.melody("flute", 12, JIG_A, velocity=70, transpose=12)
    groove(20, JIG_B_CHORDS)
    p.melody("fiddle", 20, JIG_B, velocity=92)
    # the kingdom's theme, broad, on the horn (drums drop to the tom only)
    p.strum("guitar", 28, JIG_QUOTE_CHORDS, hits=((0, 76),), length=2.8)
    p.bass("bass", 28, JIG_QUOTE_CHORDS, octave_low=40, pattern=((0, 2.8, "root"),), velocity=80)
    p.pad("strings", 28, JIG_QUOTE_CHORDS, low=52, count=4, velocity=62)
    p.melody("horn", 28, JIG_QUOTE, velocity=92, transpose=-12)
    p.drums(28, 8, {LOW_TOM: [(0, 56)]})
    groove(36, JIG_A_CHORDS)
    p.melody("flute", 36, JIG_A, velocity=92)
    p.arpeggio("fiddle", 36, JIG_A_CHORDS, low=62, pattern=(0, 1, 2, 1, 2, 1), step=0.5, velocity=56)
    groove(44, JIG_B_CHORDS)
    p.melody("flute", 44, JIG_B, velocity=90)
    p.melody("fiddle", 44, JIG_B, velocity=80, transpose=-12)
    groove(52, JIG_A_CHORDS)
    p.melody("flute", 52, JIG_A, velocity=94, transpose=12)
    p.melody("fiddle", 52, JIG_A, velocity=92)
    outro = "C | G | Am | D"
    groove(60, outro)
    p.melody("fiddle", 60, "E5:.5 G5:.5 C6:.5 B5:1 G5:.5 | D5:1.5 B4:1.5 | C5:.5 E5:.5 A5:.5 G5:1 E5:.5 | "
                           "F#5:1.5 A5:1.5", velocity=84)


# --- Desert: D phrygian dominant (D Eb F# G A Bb C) over hand drums

DESERT_A = ("D5:1.5 Eb5:.5 F#5:1 Eb5:1 | D5:1 C5:.5 Bb4:.5 A4:2 | A4:.5 Bb4:.5 C5:.5 D5:.5 Eb5:1 F#5:1 | "
            "G5:1 F#5:.5 Eb5:.5 D5:2 | Bb4:1.5 A4:.5 G4:1 Bb4:1 | C5:1 Eb5:1 D5:.5 C5:.5 Bb4:1 | "
            "A4:1 Bb4:.5 A4:.5 F#4:1 G4:1 | A4:3 r:1")
DESERT_A_CHORDS = "D | Eb,D | D | Gm,D | Gm | Cm | D | D"
DESERT_B = ("r:.5 A4:.5 D5:.5 Eb5:.5 F#5:1 A5:1 | G5:.5 F#5:.5 Eb5:1 D5:2 | Eb5:.5 D5:.5 C5:1 G4:1 C5:1 | D5:4 | "
            "G5:1 F#5:.5 G5:.5 A5:1 G5:1 | F#5:.5 G5:.5 F#5:.5 Eb5:.5 D5:2 | C5:1 D5:.5 Eb5:.5 D5:1 C5:1 | D5:3 r:1")
DESERT_B_CHORDS = "D | Eb,D | Cm | D | Gm | D | Cm | D"
DESERT_QUOTE = ("A4:1.5 D5:.5 C5:1 A4:1 | Bb4:2 A4:1 G4:1 | F#4:1.5 G4:.5 A4:1 D5:1 | Eb5:3 r:1 | "
                "Eb5:1.5 D5:.5 C5:1 G4:1 | D5:1.5 C5:.5 Bb4:1 G4:1 | G4:1 Bb4:.5 C5:.5 Eb5:1 C5:1 | D5:3 r:1")
DESERT_QUOTE_CHORDS = "D | Gm | D | Eb | Cm | Gm | Eb | D"
MAQSUM = {LOW_CONGA: [(0, 92), (1.5, 80), (2.5, 70)], HI_BONGO: [(1, 74), (3, 78), (3.5, 60)],
          MUTE_CONGA: [(0.5, 44), (2, 52)], SHAKER: [(0, 30), (0.5, 40), (1, 30), (1.5, 40), (2, 30), (2.5, 40),
                                                     (3, 30), (3.5, 40)]}


def ingame2(p):
    p.track("oboe", OBOE, 96, pan=70, reverb=60)
    p.track("sitar", SITAR, 84, pan=40, reverb=60)
    p.track("harp", HARP, 86, pan=90, reverb=70)
    p.track("drone", STRINGS, 66, pan=64, reverb=70)
    p.track("bass", CONTRABASS, 96, pan=64, reverb=40)
    p.track("strings", STRINGS, 84, pan=54, reverb=70)
    p.track("drums", 0, 100, reverb=40, drums=True)

    def ground(bar, chords, drums=1.0, harp=True):
        bars = len(p.chords_of(chords))
        for b in range(bar, bar + bars):
            p.note(p.tracks["drone"], p.beat(b), 4, 38, p.vel(58))
            p.note(p.tracks["drone"], p.beat(b), 4, 45, p.vel(54))
        p.bass("bass", bar, chords, octave_low=38, pattern=((0, 1.5, "root"), (1.5, .5, "root"), (2.5, 1, "fifth")),
               velocity=82)
        if harp:
            p.arpeggio("harp", bar, chords, low=57, pattern=(0, 2, 1, 3, 2, 1, 0, 1), velocity=58)
        if drums:
            p.drums(bar, bars, MAQSUM, drums)

    ground(0, "D | D | Eb | D", drums=0.8, harp=False)
    p.melody("sitar", 2, "r:2 A4:.5 Bb4:.5 A4:1 | D4:4", velocity=74)
    ground(4, DESERT_A_CHORDS)
    p.melody("oboe", 4, DESERT_A, velocity=90)
    ground(12, DESERT_B_CHORDS)
    p.melody("sitar", 12, DESERT_B, velocity=92)
    # the kingdom's theme, darkened, on the strings over a sparser beat
    ground(20, DESERT_QUOTE_CHORDS, drums=0.6, harp=True)
    p.melody("strings", 20, DESERT_QUOTE, velocity=88)
    p.pad("strings", 20, DESERT_QUOTE_CHORDS, low=50, count=3, velocity=48)
    ground(28, DESERT_A_CHORDS, drums=1.1)
    p.melody("oboe", 28, DESERT_A, velocity=94)
    p.melody("sitar", 28, DESERT_A, velocity=74, transpose=-12)
    ground(36, "D | Eb,D | Cm | D", drums=0.9)
    p.melody("oboe", 36, "A5:2 G5:1 F#5:1 | G5:1 F#5:.5 Eb5:.5 D5:2 | C5:1 D5:.5 Eb5:.5 D5:1 C5:1 | D5:3 r:1",
             velocity=82)


# --- Winter: slow, brass and low strings

WINTER_A = ("A4:1.5 D5:.5 C#5:1 A4:1 | Bb4:2 A4:1 G4:1 | F4:1.5 G4:.5 A4:1 D5:1 | E5:3 r:1 | "
            "F5:1.5 E5:.5 D5:1 Bb4:1 | D5:1.5 C5:.5 Bb4:1 G4:1 | A4:1 Bb4:.5 C#5:.5 E5:1 C#5:1 | D5:3 r:1")
WINTER_A_CHORDS = "Dm,A | Bb,F | Dm | A | Bb | Gm | A | Dm"
WINTER_B = ("D4:2 Bb3:1 G3:1 | A3:2 F3:1 D3:1 | F3:1 G3:.5 A3:.5 Bb3:1 D4:1 | C4:3 A3:1 | "
            "Bb3:1.5 A3:.5 G3:1 Bb3:1 | D4:1.5 C4:.5 Bb3:1 F3:1 | G3:1 Bb3:1 A3:1 C#4:1 | E4:3 r:1")
WINTER_B_CHORDS = "Gm | Dm | Bb | F | Gm | Bb | Gm,A | A7"


def ingame3(p):
    p.track("horns", BRASS, 92, pan=70, reverb=70)
    p.track("trombone", TROMBONE, 96, pan=50, reverb=65)
    p.track("tuba", TUBA, 90, pan=64, reverb=50)
    p.track("strings", SLOW_STRINGS, 92, pan=76, reverb=75)
    p.track("cello", CELLO, 104, pan=40, reverb=60)
    p.track("choir", CHOIR, 76, pan=64, reverb=80)
    p.track("timpani", TIMPANI, 96, reverb=60)
    p.track("drums", 0, 96, reverb=60, drums=True)

    def low(bar, chords, heavy=False, strings_velocity=64):
        p.pad("strings", bar, chords, low=50, count=4, velocity=strings_velocity)
        p.bass("tuba" if heavy else "cello", bar, chords, octave_low=33,
               pattern=((0, 2, "root"), (2, 2, "root")) if heavy else ((0, 4, "root"),), velocity=78)
        p.bass("timpani", bar, chords, octave_low=40,
               pattern=((0, 1, "root"), (2, 1, "fifth"), (3.5, .5, "root")) if heavy else ((0, 1, "root"),),
               velocity=80 if heavy else 62)
        if heavy:
            p.drums(bar, len(p.chords_of(chords)), {KICK: [(0, 84), (2, 70)]})

    intro = "Dm | Bb | Gm | A"
    low(0, intro, strings_velocity=56)
    p.note(p.tracks["timpani"], p.beat(3, 2), 2, 45, p.vel(70))
    low(4, WINTER_A_CHORDS)
    p.melody("trombone", 4, WINTER_A, velocity=90, transpose=-12)
    p.pad("horns", 4, WINTER_A_CHORDS, low=53, count=3, velocity=50, legato=0.9)
    low(12, WINTER_B_CHORDS, strings_velocity=58)
    p.melody("cello", 12, WINTER_B, velocity=96, transpose=12)
    p.pad("choir", 12, WINTER_B_CHORDS, low=55, count=3, velocity=62)
    p.bass("tuba", 12, WINTER_B_CHORDS, octave_low=33, pattern=((0, 4, "root"),), velocity=66)
    winter_end = "Dm,A | Bb,F | Dm | A | Bb | Gm | A | Dm,A7"
    low(20, winter_end, heavy=True, strings_velocity=72)
    p.melody("horns", 20, WINTER_A, velocity=98)
    p.melody("trombone", 20, WINTER_A, velocity=92, transpose=-12)
    p.pad("choir", 20, winter_end, low=50, count=4, velocity=66)
    p.drums(27, 1, {CYMBAL: [(0, 50)]})


PIECES = [
    # file name, composer, bpm, beats to the bar, time signature, bars, seed
    ("main_menu", main_menu, 80, 4, (4, 2), 32, 11),
    ("ingame", ingame, 120, 3, (6, 3), 64, 12),
    ("ingame2", ingame2, 96, 4, (4, 2), 40, 13),
    ("ingame3", ingame3, 66, 4, (4, 2), 28, 14),
]
