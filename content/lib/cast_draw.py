"""Drawing helpers shared by the cast's SVG builders: banded shading lit from the top left, inked
limbs, and sheets of many frames rendered in one rsvg-convert call and cut apart afterwards.
"""

import colorsys

from PIL import Image

import common
from uikit import P

INK = P["ink"]


def _rgb(hexcol):
    h = hexcol.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(c * 255)))) for c in rgb)


def shade(hexcol, k):
    """Lighter (k > 0) or darker (k < 0) by k of the lightness range, keeping the hue."""
    r, g, b = _rgb(hexcol)
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    l = l + (1 - l) * k if k > 0 else l * (1 + k)
    return _hex(colorsys.hls_to_rgb(h, l, s))


class Defs:
    """Collects the gradients a picture uses, one per base colour."""

    def __init__(self):
        self.items = {}

    def band(self, col):
        """Fill with one highlight band (top left), the base and one shade (bottom right)."""
        gid = "b" + col.lstrip("#")
        if gid not in self.items:
            hi, lo = shade(col, 0.28), shade(col, -0.28)
            self.items[gid] = (
                '<linearGradient id="%s" x1="0" y1="0" x2="0.75" y2="1">'
                '<stop offset="0" stop-color="%s"/><stop offset="0.24" stop-color="%s"/>'
                '<stop offset="0.24" stop-color="%s"/><stop offset="0.64" stop-color="%s"/>'
                '<stop offset="0.64" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                "</linearGradient>" % (gid, hi, hi, col, col, lo, lo))
        return "url(#%s)" % gid

    def radial(self, gid, inner, outer, o_in=1.0, o_out=0.0):
        if gid not in self.items:
            self.items[gid] = ('<radialGradient id="%s"><stop offset="0" stop-color="%s" stop-opacity="%g"/>'
                               '<stop offset="1" stop-color="%s" stop-opacity="%g"/></radialGradient>'
                               % (gid, inner, o_in, outer, o_out))
        return "url(#%s)" % gid

    def add(self, gid, text):
        self.items.setdefault(gid, text)
        return "url(#%s)" % gid

    def text(self):
        return "".join(self.items[k] for k in sorted(self.items))


def limb(points, width, col, outline=2.0):
    """A stroked limb with an ink outline: the ink line under a narrower coloured line."""
    d = "M" + " L".join("%.2f %.2f" % p for p in points)
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%.2f" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="%s" fill="none" stroke="%s" stroke-width="%.2f" stroke-linecap="round" stroke-linejoin="round"/>'
            % (d, INK, width + 2 * outline, d, col, width))


def shape(d, fill, sw=2.0, extra=""):
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round" %s/>' % (d, fill, INK, sw, extra)


def ellipse(cx, cy, rx, ry, fill, sw=2.0, extra=""):
    return ('<ellipse cx="%.2f" cy="%.2f" rx="%.2f" ry="%.2f" fill="%s" stroke="%s" stroke-width="%g" %s/>'
            % (cx, cy, rx, ry, fill, INK if sw else "none", sw, extra))


def circle(cx, cy, r, fill, sw=2.0, extra=""):
    return ('<circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s" stroke="%s" stroke-width="%g" %s/>'
            % (cx, cy, r, fill, INK if sw else "none", sw, extra))


def spec(cx, cy, r=1.6):
    """The sharp near-white specular spot on metal and gems."""
    return '<circle cx="%.2f" cy="%.2f" r="%.2f" fill="#fffdf2"/>' % (cx, cy, r)


def ground_shadow(cx, cy, rx, ry, opacity=0.35):
    return ('<ellipse cx="%.2f" cy="%.2f" rx="%.2f" ry="%.2f" fill="%s" opacity="%g" filter="url(#soft)"/>'
            % (cx + 2, cy + 1, rx, ry, INK, opacity))


SOFT = '<filter id="soft" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="1.6"/></filter>'
GLOW = '<filter id="glow" x="-60%" y="-60%" width="220%" height="220%"><feGaussianBlur stdDeviation="3"/></filter>'


def render_cells(cells, cw, ch, defs, cols=None):
    """Renders a list of SVG fragments, each drawn in its own cw x ch cell, in one rsvg-convert call,
    and returns the pictures in the same order."""
    n = len(cells)
    cols = cols or min(n, 16)
    rows = (n + cols - 1) // cols
    parts = []
    for i, body in enumerate(cells):
        x, y = (i % cols) * cw, (i // cols) * ch
        parts.append('<svg x="%d" y="%d" width="%d" height="%d" viewBox="0 0 %d %d" overflow="hidden">%s</svg>'
                     % (x, y, cw, ch, cw, ch, body))
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><defs>%s%s%s</defs>%s</svg>'
            % (cols * cw, rows * ch, SOFT, GLOW, defs.text() if defs else "", "".join(parts)))
    sheet = common.render_svg(text)
    return [sheet.crop(((i % cols) * cw, (i // cols) * ch, (i % cols) * cw + cw, (i // cols) * ch + ch)) for i in range(n)]


def quantize(im, colors=96):
    """Palette picture when the colours survive it well enough, which keeps data/ small; the
    transparent edge keeps its alpha steps through the palette's alpha."""
    if im.mode != "RGBA":
        im = im.convert("RGBA")
    q = im.quantize(colors=colors, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
    return q


def trim_box(im, margin=2):
    """Bounding box of the visible pixels, widened by a margin, inside the picture."""
    box = im.getchannel("A").getbbox()
    if box is None:
        return (0, 0, 1, 1)
    x0, y0, x1, y1 = box
    return (max(0, x0 - margin), max(0, y0 - margin), min(im.size[0], x1 + margin), min(im.size[1], y1 + margin))
