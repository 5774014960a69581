"""Shared helpers for the content generators: reproducible PNG writing and SVG rendering.

Every file the generators write must come out byte for byte the same on every run, so PNGs are
written by Pillow alone (no text chunks, no time stamps, fixed zlib level) and SVGs are
rasterised by rsvg-convert into memory and re-encoded here.
"""

import io
import os
import subprocess

from PIL import Image

CONTENT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RSVG = os.environ.get("RSVG_CONVERT", "rsvg-convert")


def ensure_dir(path):
    os.makedirs(path, exist_ok=True)


def write_bytes(path, data):
    ensure_dir(os.path.dirname(path))
    with open(path, "wb") as f:
        f.write(data)


def write_text(path, text):
    """UTF-8 without byte-order mark, "\\n" line ends."""
    write_bytes(path, text.encode("utf-8"))


def png_bytes(im):
    """Encodes the picture in the smallest lossless mode that keeps every pixel.

    A fully opaque RGBA picture becomes RGB; a picture whose colour channels are all white becomes
    LA (the fonts). Pillow's optimize flag only raises the zlib effort, which is deterministic.
    """
    if im.mode == "RGBA":
        alpha = im.getchannel("A")
        if alpha.getextrema() == (255, 255):
            im = im.convert("RGB")
        else:
            r, g, b = im.getchannel("R"), im.getchannel("G"), im.getchannel("B")
            if r.getextrema() == g.getextrema() == b.getextrema() == (255, 255):
                im = Image.merge("LA", (r, alpha))
    out = io.BytesIO()
    im.save(out, "PNG", optimize=True)
    return out.getvalue()


def save_png(im, path):
    write_bytes(path, png_bytes(im))


def save_jpeg(im, path, quality=90):
    out = io.BytesIO()
    im.convert("RGB").save(out, "JPEG", quality=quality, optimize=True, subsampling=0)
    write_bytes(path, out.getvalue())


def render_svg(svg_text, width=None, height=None):
    """Rasterises SVG source text with rsvg-convert and returns an RGBA picture."""
    cmd = [RSVG, "-f", "png"]
    if width:
        cmd += ["-w", str(width)]
    if height:
        cmd += ["-h", str(height)]
    res = subprocess.run(cmd, input=svg_text.encode("utf-8"), capture_output=True, check=False)
    if res.returncode != 0:
        raise RuntimeError("rsvg-convert failed: " + res.stderr.decode("utf-8", "replace"))
    im = Image.open(io.BytesIO(res.stdout))
    im.load()
    return im.convert("RGBA")


def read_text(path):
    with open(path, "r", encoding="utf-8") as f:
        return f.read()
