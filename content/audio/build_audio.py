"""Builds the game's sounds and music into a data folder:
    td/data/music/<piece>.ogg    the four pieces of music.py, rendered through a General MIDI
                                 sound font and cut to a seamless loop
    td/data/sound/...            the effects of effects.py
    td/sounds_sheet.csv          the tag table (tags of effects.py)
and the licence of the sound font beside the music."""

import os
import shutil
import tempfile

import arrange
import effects
import music
import tools

HERE = os.path.dirname(os.path.abspath(__file__))
MUSIC_DIR = os.path.join("td", "data", "music")
# Music sits under the effects: its average level is about this loud.
MUSIC_RMS_DB = -23.0
MUSIC_PEAK_DB = -1.5
MUSIC_QUALITY = 3


def build_piece(out, index):
    name, compose, bpm, bar_beats, (num, den), bars, seed = music.PIECES[index]
    with tempfile.TemporaryDirectory() as tmp:
        piece = arrange.Piece(name, bpm, bar_beats, num, den, seed)
        mid = os.path.join(tmp, name + ".mid")
        start_seconds, loop_seconds = piece.write(mid, compose, bars)
        raw = os.path.join(tmp, "raw.wav")
        tools.render_midi(mid, raw)
        cut = os.path.join(tmp, "cut.wav")
        tools.sox(raw, cut, "trim", "%ds" % int(round(start_seconds * tools.RATE)),
                  "%ds" % int(round(loop_seconds * tools.RATE)))
        peak, rms, _ = tools.stats(cut)
        gain = min(MUSIC_RMS_DB - rms, MUSIC_PEAK_DB - peak)
        level = os.path.join(tmp, "level.wav")
        tools.sox(cut, "-b", "16", level, "gain", "%.2f" % gain)
        tools.ogg(level, os.path.join(out, MUSIC_DIR, name + ".ogg"), 7100 + index, MUSIC_QUALITY)


def build_licence(out):
    dest = os.path.join(out, MUSIC_DIR)
    os.makedirs(dest, exist_ok=True)
    shutil.copyfile(os.path.join(HERE, "LICENSE-FluidR3_GM.txt"), os.path.join(dest, "LICENSE-FluidR3_GM.txt"))


def jobs(out):
    """(function, arguments) pairs that content/build.py runs in its pool."""
    return [(build_piece, (out, i)) for i in range(len(music.PIECES))] + \
        [(effects.build_effects, (out,)), (build_licence, (out,))]


def verify(data):
    """Problems of a built data folder's sounds: every file the tag table names
    exists, every piece of music is there, long enough, and the licences ship."""
    problems = []
    sheet = os.path.join(data, effects.SHEET)
    if not os.path.exists(sheet):
        return ["missing " + effects.SHEET]
    with open(sheet, encoding="utf-8") as f:
        for line in f:
            fields = [x.strip() for x in line.replace(" ", "").split(";")]
            if not fields[0] or fields[0].startswith("#") or len(fields) < 2 or not fields[1]:
                continue
            base = os.path.join(data, effects.SOUND_DIR, fields[1])
            if not any(os.path.exists(base + e) for e in ("", ".ogg", ".wav")):
                problems.append("sound tag %s names a missing file %s" % (fields[0], fields[1]))
    for piece in music.PIECES:
        path = os.path.join(data, MUSIC_DIR, piece[0] + ".ogg")
        if not os.path.exists(path):
            problems.append("missing music " + path)
        elif tools.length(path) < 90.0:
            problems.append("music %s is shorter than 90 s" % path)
    for licence in (os.path.join(MUSIC_DIR, "LICENSE-FluidR3_GM.txt"), os.path.join(effects.SOUND_DIR, "LICENSE.txt")):
        if not os.path.exists(os.path.join(data, licence)):
            problems.append("missing " + licence)
    return problems
