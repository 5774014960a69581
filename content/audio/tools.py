"""Command-line audio tools the generators call: fluidsynth, sox and oggenc.
Every call is deterministic: sox runs in repeatable mode without dither and
oggenc writes a fixed serial number."""

import array
import math
import os
import re
import subprocess
import sys
import wave

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100


def run(args):
    done = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        raise RuntimeError("%s failed: %s" % (" ".join(args), done.stderr.strip()))


def sox(*args):
    run(["sox", "-R", "-D"] + [str(a) for a in args])


def sox_guarded(*args):
    """sox with its guard against clipping: the gain is lowered where needed."""
    run(["sox", "-R", "-D", "-G"] + [str(a) for a in args])


def render_midi(mid, wav):
    run(["fluidsynth", "-n", "-i", "-q", "-g", "0.7", "-r", str(RATE), "-O", "s16", "-T", "wav", "-F", wav,
         SOUND_FONT, mid])


def stats(wav):
    """(peak dBFS, RMS dBFS) of a WAV file."""
    out = subprocess.run(["sox", "-R", "-D", wav, "-n", "stats"], check=True, capture_output=True, text=True).stderr
    values = {}
    for line in out.splitlines():
        m = re.match(r"^(Pk lev dB|RMS lev dB|RMS Pk dB)\s+(-?[\d.]+|-inf)", line)
        if m:
            values[m.group(1)] = float("-inf") if m.group(2) == "-inf" else float(m.group(2))
    return values.get("Pk lev dB", float("-inf")), values.get("RMS lev dB", float("-inf")), \
        values.get("RMS Pk dB", float("-inf"))


def loudest_window_db(wav, window_seconds=0.05):
    """RMS in dBFS of the loudest window (50 ms) of a 16-bit WAV, all channels mixed."""
    with wave.open(wav, "rb") as w:
        channels, frames = w.getnchannels(), w.getnframes()
        samples = array.array("h", w.readframes(frames))
    if sys.byteorder == "big":
        samples.byteswap()
    if channels > 1:
        samples = [sum(samples[i:i + channels]) / channels for i in range(0, len(samples), channels)]
    window = max(1, min(len(samples), int(window_seconds * RATE)))
    squares = [0.0]
    total = 0.0
    for s in samples:
        total += s * s
        squares.append(total)
    best = max(squares[i + window] - squares[i] for i in range(0, len(samples) - window + 1, 64))
    if best <= 0:
        return float("-inf")
    return 20 * math.log10(math.sqrt(best / window) / 32768.0)


def length(wav):
    out = subprocess.run(["soxi", "-D", wav], check=True, capture_output=True, text=True).stdout
    return float(out.strip())


def ogg(wav, out, serial, quality):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", out, wav])
