"""The in-game panel "td/data/hud" (docs/art-style.md): the counters plate with the gold,
gem, lives and wave icons, the pause/play/speed/options buttons with their highlighted "_ac"
twins, the text placeholders the HUD writes into, and the pieces of the context menu (the
plate under a menu button, the sell icon). Layer names are those of Src/td/Screens/ScreenNames.h.
"""

import math
import os

import layout
import uikit
from common import render_svg
from uikit import P

BUTTON = 56          # round HUD buttons
PLATE_W, PLATE_H = 470, 58


def _counters_plate():
    """Night plate with a gold trim and the four counter icons at fixed places."""
    w, h = PLATE_W, PLATE_H
    defs = (uikit.shadow_filter("sh", 2, 3, 2, 0.4) + uikit.gold_grad("trim") + uikit.coin_defs()
            + uikit.vgrad("fill", P["night_light"], P["night"]))
    body = ('<g filter="url(#sh)">' + uikit.rrect(2, 2, w - 8, h - 8, 14, P["ink"])
            + uikit.rrect(4, 4, w - 12, h - 12, 12, "url(#trim)")
            + uikit.rrect(7, 7, w - 18, h - 18, 10, "url(#fill)") + "</g>")
    # Icons: coin, gem, heart, flag; 34 px, each followed by its number.
    def place(x, shape):
        return '<g transform="translate(%d 11) scale(0.53)">%s</g>' % (x, shape)
    heart = ('<path d="M32 58 C10 40 4 30 4 20 C4 10 12 4 20 4 C26 4 30 8 32 12 C34 8 38 4 44 4 C52 4 60 10 '
             '60 20 C60 30 54 40 32 58 Z" fill="%(crimson)s" stroke="%(ink)s" stroke-width="3"/>'
             '<path d="M14 16 C16 11 20 10 24 11" stroke="#ffffff" stroke-width="3" fill="none" '
             'stroke-linecap="round" opacity="0.8"/>' % P)
    flag = ('<path d="M14 6 V60" stroke="%(ink)s" stroke-width="6" stroke-linecap="round"/>'
            '<path d="M14 6 V60" stroke="%(walnut_light)s" stroke-width="3" stroke-linecap="round"/>'
            '<path d="M16 8 H54 L46 20 L54 32 H16 Z" fill="%(crimson)s" stroke="%(ink)s" stroke-width="3" '
            'stroke-linejoin="round"/>' % P)
    body += place(16, uikit.coin_shape()) + place(132, uikit.gem_shape())
    body += place(236, heart) + place(336, flag)
    return render_svg(uikit.svg(w, h, body, defs))


def _glyph(kind):
    """A white glyph centred on the 56-px button."""
    c = BUTTON / 2.0 - 1
    if kind == "pause":
        return ('<rect x="%g" y="%g" width="6" height="18" rx="1.5" fill="#ffffff"/>'
                '<rect x="%g" y="%g" width="6" height="18" rx="1.5" fill="#ffffff"/>' % (c - 8, c - 9, c + 2, c - 9))
    if kind == "play":
        return '<path d="M%g %g L%g %g L%g %g Z" fill="#ffffff"/>' % (c - 6, c - 10, c + 10, c, c - 6, c + 10)
    if kind == "speed":
        return ('<path d="M%g %g L%g %g L%g %g Z" fill="#ffffff"/><path d="M%g %g L%g %g L%g %g Z" fill="#ffffff"/>'
                % (c - 12, c - 9, c, c, c - 12, c + 9, c, c - 9, c + 12, c, c, c + 9))
    if kind == "options":
        teeth = "".join('<rect x="%g" y="%g" width="6" height="22" rx="1.5" fill="#ffffff" '
                        'transform="rotate(%d %g %g)"/>' % (c - 3, c - 11, a, c, c) for a in (0, 45, 90, 135))
        return teeth + '<circle cx="%g" cy="%g" r="8" fill="#ffffff"/><circle cx="%g" cy="%g" r="3.5" fill="%s"/>' % (
            c, c, c, c, P["night"])
    raise ValueError(kind)


def _button(kind, active):
    """A round walnut-framed button; the active ("_ac") twin has a gold well and a dark glyph."""
    frame = uikit.icon_frame(BUTTON, "round")
    glyph = _glyph(kind)
    if active:
        c = BUTTON / 2.0
        glyph = ('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (c, c - 1, (c - 5) * 0.70 - 1.5, P["gold"])
                 + glyph.replace("#ffffff", P["ink"]))
    # Put the glyph inside the frame's <svg> element.
    return render_svg(frame.replace("</svg>", glyph + "</svg>"))


def _menu_plate():
    return render_svg(uikit.icon_frame(56, "round"))


def _sell_icon():
    """The coin with a crimson arrow pointing down and out: the sell button."""
    body = ('<g transform="scale(0.75)">' + uikit.coin_shape() + "</g>"
            '<path d="M40 30 V54 M31 45 L40 56 L49 45" stroke="%(ink)s" stroke-width="8" fill="none" '
            'stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="M40 30 V54 M31 45 L40 56 L49 45" stroke="%(crimson_light)s" stroke-width="4.5" fill="none" '
            'stroke-linecap="round" stroke-linejoin="round"/>' % P)
    return render_svg('<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 64 64">'
                      "<defs>%s</defs>%s</svg>" % (uikit.coin_defs(), body))


def build(out):
    layers = [layout.Layer("counters", _counters_plate(), x=8, y=6)]
    # Text placeholders over the plate: gold, gems, lives, wave; the speed under its button.
    for name, x, w in (("gold", 54, 74), ("gems", 168, 64), ("lives", 272, 60), ("wave", 372, 92)):
        layers.append(layout.Layer("text/" + name, x=8 + x, y=6 + 12, size=(w, 32)))
    x = 1024 - 10 - 4 * (BUTTON + 4)
    for kind in ("pause", "play", "speed", "options"):
        layers.append(layout.Layer("button/%s_btn" % kind, _button(kind, False), x=x, y=6))
        layers.append(layout.Layer("button/%s_btn_ac" % kind, _button(kind, True), x=x, y=6))
        if kind == "speed":
            layers.append(layout.Layer("text/speed", x=x, y=6 + BUTTON - 2, size=(BUTTON, 22)))
        x += BUTTON + 4
    layers.append(layout.Layer("parts/menu_plate", _menu_plate()))
    layers.append(layout.Layer("parts/sell_icon", _sell_icon()))
    layout.write_folder(os.path.join(out, "td", "data", "hud"), layers)


SPOT_W, SPOT_H = 88, 60


def _spot(kind):
    """A build spot seen at the map's slant: an earth pad in a ring of stones. Closed spots
    ("g" for gold, "p" for gems) are boarded over and carry the coin or the gem."""
    w, h = SPOT_W, SPOT_H
    cx, cy, rx, ry = w / 2.0, h / 2.0 - 2, w / 2.0 - 4, h / 2.0 - 8
    defs = (uikit.shadow_filter("sh", 1, 3, 2, 0.35) + uikit.coin_defs()
            + '<radialGradient id="earth" cx="0.45" cy="0.4" r="0.7"><stop offset="0" stop-color="#b98a55"/>'
              '<stop offset="1" stop-color="%s"/></radialGradient>' % P["walnut"])
    body = '<g filter="url(#sh)"><ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>' % (cx, cy, rx, ry, P["ink"])
    body += '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="url(#earth)"/>' % (cx, cy, rx - 2.5, ry - 2.5)
    # Ring of stones.
    for i in range(14):
        a = 2 * math.pi * i / 14
        sx, sy = cx + (rx - 3) * math.cos(a), cy + (ry - 2) * math.sin(a)
        body += ('<ellipse cx="%.1f" cy="%.1f" rx="5.5" ry="3.6" fill="%s" stroke="%s" stroke-width="1.2"/>'
                 % (sx, sy, P["stone_light"] if i % 3 else P["stone"], P["ink"]))
    body += "</g>"
    if kind in ("g", "p"):
        for k, dy in enumerate((-7, 1, 9)):
            body += ('<rect x="%g" y="%g" width="%g" height="8" rx="2" fill="%s" stroke="%s" stroke-width="1.4" '
                     'transform="rotate(%d %g %g)"/>'
                     % (cx - rx + 12, cy + dy - 4, 2 * rx - 24, P["walnut_light"] if k % 2 else P["walnut"], P["ink"],
                        -4 + 4 * k, cx, cy))
        emblem = uikit.coin_shape() if kind == "g" else uikit.gem_shape()
        body += '<g transform="translate(%g %g) scale(0.36)">%s</g>' % (cx - 11.5, cy - 14, emblem)
    return render_svg(uikit.svg(w, h, body, defs))


def build_spots(out):
    layout.write_folder(os.path.join(out, "td", "data", "spots"),
                        [layout.Layer("spots/" + kind, _spot(kind)) for kind in ("s", "g", "p")])
