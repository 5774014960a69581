"""Bakes the game's bitmap fonts: BMFont-style XML ".fnt" files with white-on-alpha PNG pages.

The list of fonts and their looks is content/fonts/fonts.txt. For each font every character of
the character set that the typeface maps is rendered with FreeType (through Pillow), given its
style (a soft halo for the title fonts), packed on as few pages as fit, and described with its
metrics and the kerning pairs the typeface defines.

Metrics: the engine advances lines by the "size" attribute and anchors text on "base", so "size"
here is the line advance in pixels (not the em size the glyphs were rendered at) and "base" the
distance from the top of a line to its baseline.
"""

import os
import struct
from xml.sax.saxutils import quoteattr

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont, features

from common import CONTENT, save_png, write_text

FONT_DIRS = ["/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto"]

# Characters every font carries, when the typeface has them.
CHARSET = (
    [9]
    + list(range(0x20, 0x7F))  # printable ASCII
    + list(range(0xA0, 0x100))  # Latin-1 supplement
    + list(range(0x400, 0x460))  # Cyrillic
    + [0x490, 0x491]  # Ukrainian ghe with upturn
    + [0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2022, 0x2026,
       0x20AC, 0x2116, 0x2122]
)

# Characters between which kerning is looked up; pairs outside this set are rare in game text.
KERN_SET = sorted(set(
    list(range(ord("A"), ord("Z") + 1)) + list(range(ord("a"), ord("z") + 1))
    + [ord(c) for c in "0123456789.,:;!?'\"-()/"]
    + list(range(0x410, 0x450)) + [0x401, 0x451]
    + [0x2019, 0x201C, 0x201D, 0x2026]
))

NO_LIGATURES = ["-liga", "-clig", "-dlig", "kern"]

# Required fields of a font description line in fonts.txt, in column order.
COLUMNS = ["name", "face", "file", "bold", "em", "size", "base", "style", "glow", "strength"]


def load_specs(path=None):
    path = path or os.path.join(CONTENT, "fonts", "fonts.txt")
    specs = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            parts = [p.strip() for p in line.split("|")]
            if len(parts) != len(COLUMNS):
                raise ValueError("%s: expected %d fields: %r" % (path, len(COLUMNS), raw))
            spec = dict(zip(COLUMNS, parts))
            for key in ("bold", "em", "size", "base", "glow"):
                spec[key] = int(spec[key])
            spec["strength"] = float(spec["strength"])
            specs.append(spec)
    return specs


def find_font_file(name):
    for d in FONT_DIRS:
        p = os.path.join(d, name)
        if os.path.exists(p):
            return p
    raise FileNotFoundError("font file %s not found in %s (install fonts-noto-core)" % (name, FONT_DIRS))


def read_cmap(path):
    """Set of code points the font maps (cmap formats 4 and 12 of the Unicode subtables)."""
    with open(path, "rb") as f:
        data = f.read()
    num_tables = struct.unpack(">H", data[4:6])[0]
    cmap_off = None
    for i in range(num_tables):
        tag, _, off, _ = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        if tag == b"cmap":
            cmap_off = off
    if cmap_off is None:
        raise ValueError("no cmap in " + path)
    codes = set()
    n = struct.unpack(">H", data[cmap_off + 2:cmap_off + 4])[0]
    for i in range(n):
        pid, eid, off = struct.unpack(">HHI", data[cmap_off + 4 + 8 * i:cmap_off + 12 + 8 * i])
        if not (pid == 0 or (pid == 3 and eid in (1, 10))):
            continue
        t = cmap_off + off
        fmt = struct.unpack(">H", data[t:t + 2])[0]
        if fmt == 4:
            segx2 = struct.unpack(">H", data[t + 6:t + 8])[0]
            seg = segx2 // 2
            ends = struct.unpack(">%dH" % seg, data[t + 14:t + 14 + segx2])
            starts = struct.unpack(">%dH" % seg, data[t + 16 + segx2:t + 16 + 2 * segx2])
            deltas = struct.unpack(">%dh" % seg, data[t + 16 + 2 * segx2:t + 16 + 3 * segx2])
            ro_pos = t + 16 + 3 * segx2
            ranges = struct.unpack(">%dH" % seg, data[ro_pos:ro_pos + segx2])
            for s in range(seg):
                for c in range(starts[s], ends[s] + 1):
                    if c == 0xFFFF:
                        continue
                    if ranges[s] == 0:
                        gid = (c + deltas[s]) & 0xFFFF
                    else:
                        p = ro_pos + 2 * s + ranges[s] + 2 * (c - starts[s])
                        gid = struct.unpack(">H", data[p:p + 2])[0]
                        if gid:
                            gid = (gid + deltas[s]) & 0xFFFF
                    if gid:
                        codes.add(c)
        elif fmt == 12:
            ngroups = struct.unpack(">I", data[t + 12:t + 16])[0]
            for g in range(ngroups):
                a, b, gid = struct.unpack(">III", data[t + 16 + 12 * g:t + 28 + 12 * g])
                for c in range(a, b + 1):
                    if gid + (c - a):
                        codes.add(c)
    return codes


class Glyph:
    __slots__ = ("code", "image", "xoffset", "yoffset", "xadvance", "x", "y", "page")


def render_glyphs(spec, font, codes):
    pad = spec["glow"]
    glyphs = []
    space_adv = int(round(font.getlength(" ", features=NO_LIGATURES)))
    for code in codes:
        g = Glyph()
        g.code = code
        ch = chr(code)
        if code == 9:
            g.xadvance = 4 * space_adv
        else:
            g.xadvance = int(round(font.getlength(ch, features=NO_LIGATURES)))
        bbox = font.getbbox(ch, anchor="ls", features=NO_LIGATURES) if code not in (9, 0x20, 0xA0) else None
        if not bbox or bbox[2] <= bbox[0] or bbox[3] <= bbox[1]:
            g.image = None
            g.xoffset = 0
            g.yoffset = 0
        else:
            w = bbox[2] - bbox[0] + 2 * pad
            h = bbox[3] - bbox[1] + 2 * pad
            mask = Image.new("L", (w, h), 0)
            ImageDraw.Draw(mask).text((pad - bbox[0], pad - bbox[1]), ch, font=font, fill=255,
                                      anchor="ls", features=NO_LIGATURES)
            g.image = stylise(mask, spec)
            g.xoffset = bbox[0] - pad
            g.yoffset = spec["base"] + bbox[1] - pad
        glyphs.append(g)
    return glyphs


def stylise(mask, spec):
    """Alpha of the final glyph. "plain" keeps the rendered coverage; "halo" adds a soft glow of
    the same (tinted) colour around the letter, which lifts titles off busy pictures."""
    if spec["style"] == "plain" or spec["glow"] <= 0:
        return mask
    if spec["style"] != "halo":
        raise ValueError("unknown font style " + spec["style"])
    r = spec["glow"]
    grown = mask.filter(ImageFilter.MaxFilter(3))
    glow = grown.filter(ImageFilter.GaussianBlur(r / 2.0))
    strength = spec["strength"]
    glow = glow.point(lambda v: min(255, int(v * strength * 2.0)))
    return ImageChops.lighter(mask, glow)


PAGE_SIZES = [(256, 256), (512, 256), (512, 512), (1024, 512), (1024, 1024)]


def pack(glyphs, spacing=1):
    """Shelf packing, tallest first; returns the page size and the page count.

    The smallest page size that holds every glyph on one page is chosen; only when even the
    largest is too small are further pages of that size used."""
    order = sorted((g for g in glyphs if g.image is not None),
                   key=lambda g: (-g.image.size[1], -g.image.size[0], g.code))
    for pw, ph in PAGE_SIZES:
        placed = _shelf(order, pw, ph, spacing, allow_pages=(pw, ph) == PAGE_SIZES[-1])
        if placed is not None:
            pages = placed
            break
    for g in glyphs:
        if g.image is None:
            g.x = g.y = 0
            g.page = 0
    return (pw, ph), pages


def _shelf(order, pw, ph, spacing, allow_pages):
    page, x, y, shelf_h = 0, spacing, spacing, 0
    for g in order:
        w, h = g.image.size
        if x + w + spacing > pw:
            x, y, shelf_h = spacing, y + shelf_h + spacing, 0
        if y + h + spacing > ph:
            if not allow_pages:
                return None
            page, x, y, shelf_h = page + 1, spacing, spacing, 0
        g.x, g.y, g.page = x, y, page
        x += w + spacing
        shelf_h = max(shelf_h, h)
    return page + 1


def kerning(font, codes):
    """Pairs whose shaped width differs from the sum of the single advances (the typeface's
    pair kerning, GPOS or kern table), rounded to whole pixels; zero pairs are left out."""
    have = [c for c in KERN_SET if c in codes]
    single = {c: font.getlength(chr(c), features=NO_LIGATURES) for c in have}
    pairs = []
    for a in have:
        for b in have:
            d = font.getlength(chr(a) + chr(b), features=NO_LIGATURES) - single[a] - single[b]
            amount = int(round(d))
            if amount:
                pairs.append((a, b, amount))
    return pairs


def build_font(spec, out_dir):
    # Without raqm Pillow silently falls back to its basic layout, which ignores the typeface's
    # GPOS kerning: the fonts would build, but with different kerning on another machine.
    if not features.check("raqm"):
        raise RuntimeError("Pillow has no raqm text layout (install libraqm0)")
    path = find_font_file(spec["file"])
    font = ImageFont.truetype(path, spec["em"], layout_engine=ImageFont.Layout.RAQM)
    mapped = read_cmap(path)
    codes = [c for c in CHARSET if c in mapped or c == 9]
    glyphs = render_glyphs(spec, font, codes)
    (pw, ph), pages = pack(glyphs)
    name = spec["name"]
    page_files = []
    for p in range(pages):
        page = Image.new("RGBA", (pw, ph), (255, 255, 255, 0))
        for g in glyphs:
            if g.image is not None and g.page == p:
                white = Image.new("RGBA", g.image.size, (255, 255, 255, 255))
                white.putalpha(g.image)
                page.paste(white, (g.x, g.y))
        fname = "%s_%d.png" % (name, p)
        save_png(page, os.path.join(out_dir, fname))
        page_files.append(fname)
    kerns = kerning(font, set(codes))
    pad = spec["glow"]
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<font>"]
    lines.append(
        '  <info face=%s size="%d" bold="%d" italic="0" charset="" unicode="1" stretchH="100" '
        'smooth="1" aa="1" padding="%d,%d,%d,%d" spacing="1,1" outline="0"/>'
        % (quoteattr(spec["face"]), spec["size"], spec["bold"], pad, pad, pad, pad))
    lines.append(
        '  <common lineHeight="%d" base="%d" scaleW="%d" scaleH="%d" pages="%d" packed="0" '
        'alphaChnl="0" redChnl="4" greenChnl="4" blueChnl="4"/>'
        % (spec["size"], spec["base"], pw, ph, pages))
    lines.append("  <pages>")
    for i, f in enumerate(page_files):
        lines.append('    <page id="%d" file="%s"/>' % (i, f))
    lines.append("  </pages>")
    lines.append('  <chars count="%d">' % len(glyphs))
    for g in sorted(glyphs, key=lambda g: g.code):
        w, h = g.image.size if g.image is not None else (0, 0)
        lines.append(
            '    <char id="%d" x="%d" y="%d" width="%d" height="%d" xoffset="%d" yoffset="%d" '
            'xadvance="%d" page="%d" chnl="15"/>'
            % (g.code, g.x, g.y, w, h, g.xoffset, g.yoffset, g.xadvance, g.page))
    lines.append("  </chars>")
    lines.append('  <kernings count="%d">' % len(kerns))
    for a, b, amount in kerns:
        lines.append('    <kerning first="%d" second="%d" amount="%d"/>' % (a, b, amount))
    lines.append("  </kernings>")
    lines.append("</font>")
    write_text(os.path.join(out_dir, name + ".fnt"), "\n".join(lines) + "\n")
    return {"name": name, "glyphs": len(glyphs), "pages": pages, "page_size": (pw, ph),
            "kernings": len(kerns)}


def build_all(out_dir):
    """Writes every font of fonts.txt into out_dir (the game's "td/data/fonts")."""
    results = [build_font(spec, out_dir) for spec in load_specs()]
    with open(os.path.join(CONTENT, "fonts", "LICENSE-Noto.txt"), encoding="utf-8") as f:
        write_text(os.path.join(out_dir, "LICENSE-Noto.txt"), f.read())
    return results
