"""Checks baked ".fnt" files against what the game's font loader accepts, and draws text with them
the way the engine lays it out (for previews).

Loader rules: root "font"; "info" with "unicode" true; "common" with "packed" 0, "alphaChnl" 0 and
"redChnl", "greenChnl", "blueChnl" all 4; every "page" id below "pages" and its file (relative to
the font's folder) loadable; every "char" complete; every kerning's "second" character a glyph.
On top of those the shipped fonts must cover printable ASCII, Latin-1 and Cyrillic, carry kerning
pairs, and their pages must be white with the glyphs in alpha (the engine tints them).
"""

import os
import xml.etree.ElementTree as ET

from PIL import Image

INFO_ATTRS = ["face", "size", "bold", "italic", "unicode", "stretchH", "smooth", "aa", "padding",
              "spacing", "outline"]
COMMON_ATTRS = ["lineHeight", "base", "scaleW", "scaleH", "pages", "packed", "alphaChnl", "redChnl",
                "greenChnl", "blueChnl"]
CHAR_ATTRS = ["id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance", "page", "chnl"]
REQUIRED_CODES = (list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)) + list(range(0x410, 0x450))
                  + [0x401, 0x451])


def _bool(v):
    v = v.strip().lower()
    if v in ("true", "1"):
        return True
    if v in ("false", "0"):
        return False
    raise ValueError("not a boolean: %r" % v)


def _num(el, name):
    if name not in el.attrib:
        raise ValueError('<%s> lacks "%s"' % (el.tag, name))
    return float(el.attrib[name])


class Font:
    def __init__(self):
        self.size = self.base = 0.0
        self.glyphs = {}  # id -> dict
        self.kern = {}  # (first, second) -> amount
        self.pages = []  # PIL images


def load(path, check_pixels=True, coverage=True):
    """Parses and validates one ".fnt" file; returns a Font or raises ValueError with the reason."""
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        raise ValueError("not XML: %s" % e)
    if root.tag != "font":
        raise ValueError("root element is not <font>")
    info = root.find("info")
    common = root.find("common")
    pages = root.find("pages")
    chars = root.find("chars")
    for tag, el in (("info", info), ("common", common), ("pages", pages), ("chars", chars)):
        if el is None:
            raise ValueError("missing <%s>" % tag)
    for a in INFO_ATTRS:
        if a not in info.attrib:
            raise ValueError('<info> lacks "%s"' % a)
    if "charset" not in info.attrib and "chasrset" not in info.attrib:
        raise ValueError('<info> lacks "charset"')
    if not _bool(info.attrib["unicode"]):
        raise ValueError("unicode is not set")
    if len(info.attrib["padding"].split(",")) != 4 or len(info.attrib["spacing"].split(",")) != 2:
        raise ValueError("padding needs four and spacing two values")
    for a in COMMON_ATTRS:
        _num(common, a)
    if int(common.attrib["packed"]) != 0 or int(common.attrib["alphaChnl"]) != 0:
        raise ValueError("packed and alphaChnl must be 0")
    for a in ("redChnl", "greenChnl", "blueChnl"):
        if int(common.attrib[a]) != 4:
            raise ValueError("%s must be 4" % a)
    font = Font()
    font.size = _num(info, "size")
    font.base = _num(common, "base")
    if font.size <= 0 or not (0 < font.base <= font.size):
        raise ValueError("size must be positive and base within the line")
    count = int(common.attrib["pages"])
    font.pages = [None] * count
    folder = os.path.dirname(path)
    for p in pages.findall("page"):
        pid = int(_num(p, "id"))
        if not 0 <= pid < count:
            raise ValueError("page id %d outside 0..%d" % (pid, count - 1))
        if "file" not in p.attrib:
            raise ValueError("<page> lacks file")
        fpath = os.path.join(folder, p.attrib["file"])
        if not os.path.exists(fpath):
            raise ValueError("page file %s missing" % p.attrib["file"])
        im = Image.open(fpath)
        im.load()
        if im.size != (int(common.attrib["scaleW"]), int(common.attrib["scaleH"])):
            raise ValueError("page %s is %dx%d, not scaleW x scaleH" % ((p.attrib["file"],) + im.size))
        if check_pixels:
            rgba = im.convert("RGBA")
            for ch in "RGB":
                lo, _ = rgba.getchannel(ch).getextrema()
                if lo != 255:
                    raise ValueError("page %s is not white (channel %s)" % (p.attrib["file"], ch))
        font.pages[pid] = im
    if any(pg is None for pg in font.pages):
        raise ValueError("a page id has no <page>")
    for c in chars.findall("char"):
        g = {a: _num(c, a) for a in CHAR_ATTRS}
        gid = int(g["id"]) & 0xFFFF
        page = int(g["page"])
        if not 0 <= page < count:
            raise ValueError("char %d on page %d" % (gid, page))
        pw, ph = font.pages[page].size
        if g["x"] < 0 or g["y"] < 0 or g["x"] + g["width"] > pw or g["y"] + g["height"] > ph:
            raise ValueError("char %d lies outside its page" % gid)
        font.glyphs[gid] = g
    kernings = root.find("kernings")
    if kernings is not None:
        for k in kernings.findall("kerning"):
            first, second = int(_num(k, "first")) & 0xFFFF, int(_num(k, "second")) & 0xFFFF
            if second not in font.glyphs:
                raise ValueError("kerning for %d names a missing glyph" % second)
            font.kern[(first, second)] = _num(k, "amount")
    if coverage:
        missing = [c for c in REQUIRED_CODES if c not in font.glyphs]
        if missing:
            raise ValueError("missing characters: " + " ".join("U+%04X" % c for c in missing[:20]))
        if not font.kern:
            raise ValueError("no kerning pairs")
        if 9 not in font.glyphs or 32 not in font.glyphs:
            raise ValueError("tab and space need glyphs")
    return font


def measure(font, text):
    w = 0.0
    prev = None
    for ch in text:
        c = ord(ch)
        g = font.glyphs.get(c)
        if g is None:
            continue
        w += g["xadvance"] + (font.kern.get((prev, c), 0) if prev is not None else 0)
        prev = c
    return w


def draw_text(canvas, font, text, x, y, color=(255, 255, 255, 255), align="left"):
    """Draws one line with its top at y the way the engine places glyphs (no kerning at drawing)."""
    if align == "center":
        x = int(x - measure(font, text) / 2)
    pen = x
    for ch in text:
        g = font.glyphs.get(ord(ch))
        if g is None:
            continue
        if g["width"] > 0 and g["height"] > 0:
            page = font.pages[int(g["page"])].convert("RGBA")
            box = (int(g["x"]), int(g["y"]), int(g["x"] + g["width"]), int(g["y"] + g["height"]))
            glyph = page.crop(box)
            tint = Image.new("RGBA", glyph.size, color[:3] + (255,))
            alpha = glyph.getchannel("A").point(lambda v: v * color[3] // 255)
            tint.putalpha(alpha)
            canvas.alpha_composite(tint, (int(pen + g["xoffset"]), int(y + g["yoffset"])))
        pen += g["xadvance"]


def self_test(good_path, tmp_dir):
    """Feeds the checker copies of a good file with one fault each; every one must be rejected."""
    src = open(good_path, encoding="utf-8").read()
    page = os.path.basename(good_path)[:-4] + "_0.png"
    faults = {
        "unicode 0": ('unicode="1"', 'unicode="0"'),
        "packed 1": ('packed="0"', 'packed="1"'),
        "redChnl 0": ('redChnl="4"', 'redChnl="0"'),
        "alphaChnl 4": ('alphaChnl="0"', 'alphaChnl="4"'),
        "page id out of range": ('<page id="0"', '<page id="5"'),
        "missing kerning glyph": ("<kernings", '<kernings><kerning first="65" second="12345" amount="-1"/></kernings><kernings'),
        "missing common": ("<common ", "<commonx "),
        "missing page file": ('file="%s"' % page, 'file="nope.png"'),
    }
    import shutil
    shutil.copy(os.path.join(os.path.dirname(good_path), page), os.path.join(tmp_dir, page))
    failures = []
    for name, (old, new) in faults.items():
        if old not in src:
            failures.append("%s: pattern not found" % name)
            continue
        bad = os.path.join(tmp_dir, os.path.basename(good_path))
        with open(bad, "w", encoding="utf-8") as f:
            f.write(src.replace(old, new, 1))
        try:
            load(bad, check_pixels=False, coverage=False)
            failures.append("%s: accepted" % name)
        except ValueError:
            pass
    # The misspelt "chasrset" alone is accepted by the loader.
    bad = os.path.join(tmp_dir, os.path.basename(good_path))
    with open(bad, "w", encoding="utf-8") as f:
        f.write(src.replace('charset=""', 'chasrset=""', 1))
    try:
        load(bad, check_pixels=False, coverage=False)
    except ValueError as e:
        failures.append("chasrset rejected: %s" % e)
    return failures
