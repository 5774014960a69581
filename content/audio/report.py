"""Measures a built data folder's sounds and music for docs/content.md and draws
pictures of them to look at:
    report.py DATA_DIR [PICTURE_DIR]
prints a Markdown table (length, peak, RMS over the whole file, loudest 50 ms)
and, with PICTURE_DIR, writes one spectrogram per piece of music and a contact
sheet of every effect's spectrogram (effects.png)."""

import os
import sys
import tempfile

import tools


def measure(path, tmp):
    wav = os.path.join(tmp, "m.wav")
    tools.sox(path, "-b", 16, wav, "remix", "-")
    peak, rms, _ = tools.stats(wav)
    return tools.length(wav), peak, rms, tools.loudest_window_db(wav)


def spectrogram(path, png, title, width, height):
    tools.sox(path, "-n", "remix", "-", "spectrogram", "-x", width, "-y", height, "-z", 80, "-t", title, "-o", png)


def main(argv):
    data = argv[1]
    pictures = argv[2] if len(argv) > 2 else None
    music_dir = os.path.join(data, "td", "data", "music")
    sound_dir = os.path.join(data, "td", "data", "sound")
    files = [os.path.join(music_dir, f) for f in sorted(os.listdir(music_dir)) if f.endswith(".ogg")]
    for folder, _dirs, names in sorted(os.walk(sound_dir)):
        files += [os.path.join(folder, n) for n in sorted(names) if n.endswith(".ogg")]
    print("| File | Length (s) | Peak (dBFS) | RMS (dBFS) | Loudest 50 ms (dBFS) |")
    print("|---|---:|---:|---:|---:|")
    with tempfile.TemporaryDirectory() as tmp:
        for f in files:
            seconds, peak, rms, rms_peak = measure(f, tmp)
            print("| %s | %.2f | %.1f | %.1f | %.1f |" % (os.path.relpath(f, data), seconds, peak, rms, rms_peak))
        if pictures:
            from PIL import Image
            os.makedirs(pictures, exist_ok=True)
            effects = []
            for f in files:
                rel = os.path.relpath(f, data)
                if f.startswith(music_dir):
                    png = os.path.join(pictures, os.path.basename(f)[:-4] + ".png")
                    spectrogram(f, png, rel, 500, 120)
                    Image.open(png).convert("P", palette=Image.ADAPTIVE, colors=32).save(png, optimize=True)
                else:
                    png = os.path.join(tmp, "e%d.png" % len(effects))
                    spectrogram(f, png, rel, 160, 70)
                    effects.append(Image.open(png).convert("RGB"))
            if effects:
                w, h = effects[0].size
                cols = 4
                sheet = Image.new("RGB", (w * cols, h * ((len(effects) + cols - 1) // cols)))
                for i, im in enumerate(effects):
                    sheet.paste(im.resize((w, h)), ((i % cols) * w, (i // cols) * h))
                sheet.convert("P", palette=Image.ADAPTIVE, colors=32).save(os.path.join(pictures, "effects.png"),
                                                                           optimize=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
