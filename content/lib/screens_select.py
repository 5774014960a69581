"""The episode list ("td/episode_select"), the level list ("td/level_select") and the level result
window ("td/ui_levelresult"): backdrops, the three episode pictures (meadow, desert, winter), the
lock and "new" badge, the level plates in their locked / open / won / three-star states, the
stars, the difficulty tabs and the icon buttons. Positions are the screens' places on the
1024 x 768 design screen; layer names are the ones the screens look up."""

import os
import random

from PIL import Image

from common import render_svg
from layout import Layer, write_folder
from uikit import P, svg, rrect, vgrad, gold_grad, shadow_filter, glow_filter
import screens_almanac
import uikit

W, H = 1024, 768


def _im(svg_text):
    return render_svg(svg_text)


# --- shared small pictures


def star_shape(cx, cy, r, fill, extra=""):
    import math
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append("%.2f,%.2f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return '<polygon points="%s" fill="%s" %s/>' % (" ".join(pts), fill, extra)


def star(size, lit=True):
    """A five-pointed gold star (lit) or its dark socket (not lit)."""
    c = size / 2.0
    r = c - 3
    defs = gold_grad("g") + shadow_filter("sh", 1.5, 2, 1.2, 0.4)
    if lit:
        body = ('<g filter="url(#sh)">' + star_shape(c, c + 1, r, P["ink"])
                + star_shape(c, c + 1, r - 2.5, "url(#g)")
                + star_shape(c - r * 0.12, c - r * 0.1, r * 0.32, "#ffffff", 'opacity="0.55"') + "</g>")
    else:
        body = star_shape(c, c + 1, r, P["ink"], 'opacity="0.8"') + star_shape(c, c + 1, r - 3, P["night_mid"])
    return svg(size, size, body, defs)


def badge(w, h):
    """The "new" badge: a small crimson tag with a gold edge (the word is drawn by the game)."""
    defs = vgrad("b", P["crimson_light"], P["crimson_dark"]) + gold_grad("t") + shadow_filter("sh", 2, 2, 1.5, 0.4)
    body = ('<g filter="url(#sh)">' + rrect(2, 2, w - 6, h - 6, (h - 6) / 2.0, P["ink"])
            + rrect(3.5, 3.5, w - 9, h - 9, (h - 9) / 2.0, "url(#t)")
            + rrect(5.5, 5.5, w - 13, h - 13, (h - 13) / 2.0, "url(#b)") + "</g>")
    return svg(w, h, body, defs)


def icon_button(size, glyph, color="blue"):
    """A round button with a glyph: back, shop, play, left, right, restart, menu, done, eye."""
    top, bottom, _ot, _ob = uikit.BUTTON_BODIES[color]
    c = size / 2.0
    r = c - 6
    defs = shadow_filter("sh", 2, 3, 2, 0.4) + gold_grad("trim") + vgrad("body", top, bottom)
    parts = ['<g filter="url(#sh)">',
             '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (c, c - 1, r, P["ink"]),
             '<circle cx="%g" cy="%g" r="%g" fill="url(#trim)"/>' % (c, c - 1, r - 2),
             '<circle cx="%g" cy="%g" r="%g" fill="%s" opacity="0.6"/>' % (c, c - 1, r - 4.5, P["ink"]),
             '<circle cx="%g" cy="%g" r="%g" fill="url(#body)"/>' % (c, c - 1, r - 5.5),
             '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#ffffff" opacity="0.2"/>' % (c, c - r * 0.45, r * 0.55, r * 0.28)]
    s = r * 0.45
    lw = max(3.0, size / 13.0)
    cy = c - 1

    def stroke(d, fill="none"):
        return ('<path d="%s" stroke="%s" stroke-width="%g" fill="%s" stroke-linecap="round" stroke-linejoin="round"/>'
                '<path d="%s" stroke="%s" stroke-width="%g" fill="%s" stroke-linecap="round" stroke-linejoin="round"/>'
                % (d, P["ink"], lw + 3, fill if fill == "none" else P["ink"], d, P["cream"], lw, fill))

    if glyph in ("left", "back"):
        parts.append(stroke("M%g %g L%g %g L%g %g" % (c + s * 0.4, cy - s, c - s * 0.6, cy, c + s * 0.4, cy + s)))
        if glyph == "back":
            parts.append(stroke("M%g %g H%g" % (c - s * 0.5, cy, c + s)))
    elif glyph == "right":
        parts.append(stroke("M%g %g L%g %g L%g %g" % (c - s * 0.4, cy - s, c + s * 0.6, cy, c - s * 0.4, cy + s)))
    elif glyph == "play":
        parts.append(stroke("M%g %g L%g %g L%g %g Z" % (c - s * 0.55, cy - s, c + s * 0.85, cy, c - s * 0.55, cy + s),
                            P["cream"]))
    elif glyph == "done":
        parts.append(stroke("M%g %g L%g %g L%g %g" % (c - s, cy, c - s * 0.2, cy + s * 0.75, c + s, cy - s * 0.7)))
    elif glyph == "restart":
        parts.append(stroke("M%g %g A%g %g 0 1 1 %g %g" % (c + s, cy, s, s, c, cy - s)))
        parts.append(stroke("M%g %g L%g %g L%g %g" % (c - s * 0.35, cy - s * 1.4, c + s * 0.1, cy - s,
                                                     c - s * 0.35, cy - s * 0.6)))
    elif glyph == "menu":
        for dy in (-s * 0.7, 0, s * 0.7):
            parts.append(stroke("M%g %g H%g" % (c - s, cy + dy, c + s)))
    elif glyph == "eye":
        # an almond outline round a filled pupil
        parts.append(stroke("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (c - s * 1.1, cy, c, cy - s * 1.2, c + s * 1.1, cy,
                                                                 c, cy + s * 1.2, c - s * 1.1, cy)))
        parts.append('<circle cx="%g" cy="%g" r="%g" fill="%s"/><circle cx="%g" cy="%g" r="%g" fill="%s"/>'
                     % (c, cy, s * 0.42 + 1.5, P["ink"], c, cy, s * 0.42, P["cream"]))
    elif glyph == "shop":
        k = (r - 10) * 2 / 64.0
        parts.append('<g transform="translate(%g %g) scale(%g)">%s</g>' % (c - 32 * k, cy - 34 * k, k, uikit.gem_shape()))
    parts.append("</g>")
    return svg(size, size, "".join(parts), defs)


def hardcore_button(size, unlocked):
    """The nightmare switch: a dark shield with a skull, chained shut while locked."""
    defs = (shadow_filter("sh", 2, 3, 2, 0.45) + gold_grad("trim")
            + vgrad("body", P["crimson"] if unlocked else P["stone_dark"], P["crimson_dark"] if unlocked else P["night"]))
    m = 8
    d = "M%g %g H%g V%g Q%g %g %g %g Q%g %g %g %g Z" % (
        m, m, size - m, size * 0.55, size - m, size * 0.8, size / 2.0, size - m, m, size * 0.8, m, size * 0.55)
    parts = ['<g filter="url(#sh)">',
             '<path d="%s" fill="url(#trim)" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (d, P["ink"]),
             '<g transform="translate(%g %g) scale(0.86)"><path d="%s" fill="url(#body)"/></g>'
             % (size * 0.07, size * 0.06, d)]
    parts.append(skull(size / 2.0, size * 0.45, size * 0.22, P["cream"] if unlocked else P["stone_light"]))
    if not unlocked:
        # the padlock over the skull
        lx, ly = size / 2.0, size * 0.62
        parts.append('<path d="M%g %g v-8 a9 9 0 0 1 18 0 v8" stroke="%s" stroke-width="7" fill="none"/>'
                     '<path d="M%g %g v-8 a9 9 0 0 1 18 0 v8" stroke="%s" stroke-width="4" fill="none"/>'
                     % (lx - 9, ly, P["ink"], lx - 9, ly, P["stone_light"]))
        parts.append(rrect(lx - 15, ly - 2, 30, 24, 4, P["ink"]) + rrect(lx - 13, ly, 26, 20, 3, "url(#trim)"))
        parts.append('<circle cx="%g" cy="%g" r="3" fill="%s"/>' % (lx, ly + 9, P["ink"]))
    parts.append("</g>")
    return svg(size, size, "".join(parts), defs)


def skull(cx, cy, r, fill):
    """A skull: round cranium, square jaw with teeth, dark eyes."""
    ink = P["ink"]
    return ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" stroke="%s" stroke-width="2.5"/>'
            '<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="2.5"/>'
            '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>'
            '<circle cx="%g" cy="%g" r="%g" fill="%s"/><circle cx="%g" cy="%g" r="%g" fill="%s"/>'
            '<path d="M%g %g l%g %g h%g Z" fill="%s"/>'
            '<path d="M%g %g v%g M%g %g v%g" stroke="%s" stroke-width="2"/>'
            % (cx - r * 0.55, cy + r * 0.35, r * 1.1, r * 0.65, r * 0.15, fill, ink,
               cx, cy, r, fill, ink,
               cx - r * 0.53, cy + r * 0.55, r * 1.06, r * 0.3, fill,
               cx - r * 0.4, cy + r * 0.05, r * 0.26, ink, cx + r * 0.4, cy + r * 0.05, r * 0.26, ink,
               cx, cy + r * 0.3, -r * 0.12, r * 0.25, r * 0.24, ink,
               cx - r * 0.2, cy + r * 0.72, r * 0.28, cx + r * 0.2, cy + r * 0.72, r * 0.28, ink))


def backdrop(seed, hue="night"):
    """A night-blue screen with a walnut frame band at the bottom and faint stars."""
    rng = random.Random(seed)
    defs = vgrad("sky", P["night_mid"], P["night"]) + vgrad("wood", P["walnut"], P["walnut_dark"]) + gold_grad("trim")
    parts = [rrect(0, 0, W, H, 0, "url(#sky)")]
    for _ in range(90):
        x, y = rng.uniform(0, W), rng.uniform(0, H * 0.8)
        parts.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="%.2f"/>'
                     % (x, y, rng.choice((0.8, 1.1, 1.5)), P["cream"], rng.uniform(0.15, 0.5)))
    # distant hills
    parts.append('<path d="M0 640 Q160 590 320 625 T640 615 T1024 630 V768 H0 Z" fill="%s" opacity="0.8"/>' % P["night_light"])
    parts.append('<path d="M0 672 Q200 640 420 668 T820 660 T1024 670 V768 H0 Z" fill="%s"/>' % P["night"])
    parts.append(rrect(0, 690, W, 78, 0, "url(#wood)"))
    parts.append('<path d="M0 692 H%d" stroke="url(#trim)" stroke-width="4"/>' % W)
    parts.append('<path d="M0 689 H%d" stroke="%s" stroke-width="2"/>' % (W, P["ink"]))
    return svg(W, H, "".join(parts), defs)


# --- episode pictures

PIC_W, PIC_H = 378, 368


def _frame(inner, defs):
    """Puts a landscape inside a gold-framed rounded picture."""
    m = 8
    clip = '<clipPath id="clip">%s</clipPath>' % rrect(m + 8, m + 8, PIC_W - 2 * m - 16, PIC_H - 2 * m - 18, 10, "#000")
    body = ('<g filter="url(#sh)">' + rrect(m, m, PIC_W - 2 * m, PIC_H - 2 * m - 2, 16, P["ink"])
            + rrect(m + 2, m + 2, PIC_W - 2 * m - 4, PIC_H - 2 * m - 6, 14, "url(#trim)")
            + rrect(m + 6, m + 6, PIC_W - 2 * m - 12, PIC_H - 2 * m - 14, 12, P["ink"])
            + '<g clip-path="url(#clip)">' + inner + "</g></g>")
    return svg(PIC_W, PIC_H, body, defs + clip + gold_grad("trim") + shadow_filter("sh", 3, 4, 3, 0.45))


def meadow():
    defs = vgrad("sky", "#8fc7ef", "#e9f4d9") + vgrad("hill", P["forest_light"], P["forest"]) + vgrad("hill2", "#6fa94e", P["forest_dark"])
    p = ['<rect width="%d" height="%d" fill="url(#sky)"/>' % (PIC_W, PIC_H),
         '<circle cx="300" cy="80" r="30" fill="%s" stroke="%s" stroke-width="2"/>' % (P["gold_light"], P["gold"]),
         '<ellipse cx="110" cy="90" rx="46" ry="16" fill="#ffffff" opacity="0.9"/>',
         '<ellipse cx="140" cy="80" rx="30" ry="14" fill="#ffffff" opacity="0.9"/>',
         '<path d="M0 200 Q90 140 190 190 T378 170 V368 H0 Z" fill="url(#hill2)" stroke="%s" stroke-width="2.5"/>' % P["ink"],
         '<path d="M0 250 Q120 200 240 245 T378 235 V368 H0 Z" fill="url(#hill)" stroke="%s" stroke-width="2.5"/>' % P["ink"],
         # the river and its wooden bridge
         '<path d="M150 368 Q170 310 215 285 T300 250" stroke="%s" stroke-width="30" fill="none"/>' % P["ink"],
         '<path d="M150 368 Q170 310 215 285 T300 250" stroke="%s" stroke-width="25" fill="none"/>' % P["blue_light"],
         '<path d="M160 330 q20 -10 40 -4" stroke="#ffffff" stroke-width="2" fill="none" opacity="0.7"/>',
         '<path d="M170 300 Q205 275 245 300" stroke="%s" stroke-width="12" fill="none"/>' % P["ink"],
         '<path d="M170 300 Q205 275 245 300" stroke="%s" stroke-width="8" fill="none"/>' % P["walnut_light"]]
    for x in range(178, 245, 12):
        p.append('<path d="M%d 296 v-10" stroke="%s" stroke-width="2"/>' % (x, P["walnut_dark"]))
    # a few round trees
    for x, y, r in ((60, 235, 22), (95, 245, 16), (320, 215, 20), (345, 228, 14)):
        p.append('<rect x="%d" y="%d" width="6" height="16" fill="%s"/>' % (x - 3, y + r - 6, P["walnut_dark"]))
        p.append('<circle cx="%d" cy="%d" r="%d" fill="%s" stroke="%s" stroke-width="2"/>' % (x, y, r, P["forest"], P["ink"]))
        p.append('<circle cx="%d" cy="%d" r="%d" fill="%s" opacity="0.6"/>' % (x - r * 0.3, y - r * 0.3, r * 0.45, P["forest_light"]))
    return _frame("".join(p), defs)


def desert():
    defs = vgrad("sky", "#f6c77a", "#fbe9b8") + vgrad("dune", "#e7b865", "#b9801a") + vgrad("dune2", "#d9a24f", "#8f5f1c")
    p = ['<rect width="%d" height="%d" fill="url(#sky)"/>' % (PIC_W, PIC_H),
         '<circle cx="90" cy="95" r="40" fill="#fff7d0" stroke="%s" stroke-width="2"/>' % P["gold"],
         # ruins: a stepped pyramid and broken columns
         '<path d="M190 215 L250 120 L310 215 Z" fill="#d7a75a" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % P["ink"],
         '<path d="M250 120 L310 215 H262 Z" fill="%s" opacity="0.3"/>' % P["ink"]]
    for x, h in ((60, 60), (85, 42), (110, 70)):
        p.append('<rect x="%d" y="%d" width="14" height="%d" fill="%s" stroke="%s" stroke-width="2"/>' % (x, 225 - h, h, P["parchment_shade"], P["ink"]))
    p += ['<path d="M0 225 Q100 190 200 220 T378 205 V368 H0 Z" fill="url(#dune2)" stroke="%s" stroke-width="2.5"/>' % P["ink"],
          '<path d="M0 280 Q130 235 250 275 T378 262 V368 H0 Z" fill="url(#dune)" stroke="%s" stroke-width="2.5"/>' % P["ink"],
          '<path d="M40 300 q40 -16 80 -4 M210 318 q50 -14 100 0" stroke="%s" stroke-width="2" fill="none" opacity="0.5"/>' % P["gold_deep"]]
    # a cactus
    p.append('<path d="M320 300 v-55 M320 270 h-12 v-14 M320 262 h12 v-16" stroke="%s" stroke-width="11" stroke-linecap="round" fill="none"/>' % P["ink"])
    p.append('<path d="M320 300 v-55 M320 270 h-12 v-14 M320 262 h12 v-16" stroke="%s" stroke-width="7" stroke-linecap="round" fill="none"/>' % P["forest"])
    return _frame("".join(p), defs)


def winter():
    defs = vgrad("sky", "#3b5283", "#a9c6e8") + vgrad("snow", "#ffffff", "#c9dcef") + vgrad("rock", P["stone_light"], P["stone_dark"])
    rng = random.Random(7)
    p = ['<rect width="%d" height="%d" fill="url(#sky)"/>' % (PIC_W, PIC_H)]
    for _ in range(40):
        p.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" opacity="0.8"/>'
                 % (rng.uniform(0, PIC_W), rng.uniform(0, PIC_H), rng.choice((1.2, 1.8, 2.4))))
    p += ['<path d="M0 230 L80 110 L150 200 L230 80 L320 190 L378 140 V368 H0 Z" fill="url(#rock)" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % P["ink"],
          '<path d="M58 143 L80 110 L103 140 L90 135 L80 148 L70 137 Z M205 118 L230 80 L256 115 L242 110 L230 125 L218 112 Z" fill="#ffffff"/>']
    # the fortress
    p.append('<rect x="245" y="190" width="70" height="55" fill="%s" stroke="%s" stroke-width="2.5"/>' % (P["stone"], P["ink"]))
    for x in range(245, 315, 14):
        p.append('<rect x="%d" y="182" width="8" height="9" fill="%s" stroke="%s" stroke-width="1.5"/>' % (x, P["stone"], P["ink"]))
    p.append('<rect x="272" y="215" width="14" height="30" rx="7" fill="%s" stroke="%s" stroke-width="1.5"/>' % (P["gold"], P["ink"]))
    p += ['<path d="M0 260 Q120 225 230 255 T378 245 V368 H0 Z" fill="url(#snow)" stroke="%s" stroke-width="2.5"/>' % P["ink"],
          '<ellipse cx="120" cy="315" rx="80" ry="18" fill="%s" stroke="%s" stroke-width="2"/>' % (P["blue_light"], P["ink"]),
          '<path d="M80 312 h40" stroke="#ffffff" stroke-width="2" opacity="0.8"/>']
    for x, base, h in ((40, 270, 60), (70, 278, 46), (330, 262, 58), (355, 270, 44)):
        w = h * 0.42
        p.append('<path d="M%g %g L%g %g L%g %g Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
                 % (x, base - h, x + w / 2, base, x - w / 2, base, P["forest_dark"], P["ink"]))
        p.append('<path d="M%g %g L%g %g L%g %g Z" fill="#ffffff"/>' % (x, base - h, x + w * 0.18, base - h * 0.6, x - w * 0.18, base - h * 0.6))
    return _frame("".join(p), defs)


def lock_overlay():
    """Laid over a locked episode: the picture dimmed and a big padlock in the middle."""
    m = 16
    defs = gold_grad("trim") + shadow_filter("sh", 3, 4, 2, 0.5)
    cx, cy = PIC_W / 2.0, PIC_H / 2.0 - 90
    body = (rrect(m, m, PIC_W - 2 * m, PIC_H - 2 * m - 2, 10, P["night"], 'opacity="0.62"')
            + '<g filter="url(#sh)">'
            + '<path d="M%g %g v-24 a28 28 0 0 1 56 0 v24" stroke="%s" stroke-width="16" fill="none"/>' % (cx - 28, cy, P["ink"])
            + '<path d="M%g %g v-24 a28 28 0 0 1 56 0 v24" stroke="%s" stroke-width="10" fill="none"/>' % (cx - 28, cy, P["stone_light"])
            + rrect(cx - 44, cy - 4, 88, 70, 10, P["ink"]) + rrect(cx - 40, cy, 80, 62, 8, "url(#trim)")
            + '<circle cx="%g" cy="%g" r="9" fill="%s"/><rect x="%g" y="%g" width="6" height="18" fill="%s"/>'
            % (cx, cy + 24, P["ink"], cx - 3, cy + 28, P["ink"])
            + "</g>")
    return svg(PIC_W, PIC_H, body, defs)


# --- level plates


PLATE = 110


def level_plate(state):
    """A level plate: "locked" (stone, chained), "incomplete" (blue, open), "complete" (green)
    and "super" (gold, three stars). The number is drawn by the game."""
    bodies = {"locked": (P["stone"], P["stone_dark"]), "incomplete": (P["blue"], P["blue_dark"]),
              "complete": (P["forest"], P["forest_dark"]), "super": ("#f7d35a", P["gold_deep"])}
    top, bottom = bodies[state]
    s = PLATE
    m = 6
    defs = shadow_filter("sh", 3, 4, 2, 0.4) + gold_grad("trim") + vgrad("body", top, bottom)
    parts = ['<g filter="url(#sh)">', rrect(m, m, s - 2 * m - 2, s - 2 * m - 2, 16, P["ink"]),
             rrect(m + 2, m + 2, s - 2 * m - 6, s - 2 * m - 6, 14, "url(#trim)" if state != "locked" else P["stone_light"]),
             rrect(m + 6, m + 6, s - 2 * m - 14, s - 2 * m - 14, 11, "url(#body)"),
             rrect(m + 9, m + 9, s - 2 * m - 20, (s - 2 * m - 20) * 0.35, 8, "#ffffff", 'opacity="0.14"')]
    if state == "locked":
        cx, cy = s / 2.0 - 1, s / 2.0 + 2
        parts.append('<path d="M%g %g v-10 a12 12 0 0 1 24 0 v10" stroke="%s" stroke-width="8" fill="none"/>'
                     '<path d="M%g %g v-10 a12 12 0 0 1 24 0 v10" stroke="%s" stroke-width="4.5" fill="none"/>'
                     % (cx - 12, cy - 4, P["ink"], cx - 12, cy - 4, P["stone_light"]))
        parts.append(rrect(cx - 18, cy - 6, 36, 30, 5, P["ink"]) + rrect(cx - 16, cy - 4, 32, 26, 4, P["gold_deep"]))
        parts.append('<circle cx="%g" cy="%g" r="4" fill="%s"/>' % (cx, cy + 7, P["ink"]))
    if state == "super":
        parts.append(star_shape(s / 2.0 - 1, s / 2.0, 30, P["gold_light"], 'opacity="0.55" stroke="%s" stroke-width="2"' % P["gold_deep"]))
    parts.append("</g>")
    return svg(s, s, "".join(parts), defs)


def stars_plate(w, h):
    defs = vgrad("b", P["night_light"], P["night"]) + gold_grad("t")
    return svg(w, h, rrect(1, 1, w - 2, h - 2, h / 2.0 - 1, P["ink"]) + rrect(3, 3, w - 6, h - 6, h / 2.0 - 3, "url(#t)")
               + rrect(5, 5, w - 10, h - 10, h / 2.0 - 5, "url(#b)"), defs)


def tab(w, h, active):
    """A difficulty tab: a rounded top over the list, lit gold when active, dim blue otherwise."""
    top, bottom = ("#f7d35a", P["gold_deep"]) if active else (P["night_light"], P["night_mid"])
    defs = vgrad("b", top, bottom) + gold_grad("t") + shadow_filter("sh", 2, 2, 1.5, 0.35)
    d = "M%g %g V%g Q%g %g %g %g H%g Q%g %g %g %g V%g Z" % (4, h, 18, 4, 4, 18, 4, w - 18, w - 4, 4, w - 4, 18, h)
    inner = "M%g %g V%g Q%g %g %g %g H%g Q%g %g %g %g V%g Z" % (9, h, 20, 9, 9, 20, 9, w - 20, w - 9, 9, w - 9, 20, h)
    body = ('<g filter="url(#sh)"><path d="%s" fill="%s"/><path d="%s" fill="url(#t)" transform="translate(0 0)"/>'
            '<path d="%s" fill="url(#b)"/></g>' % (d, P["ink"], inner, inner))
    # the body is inset so the gold line shows on top and sides
    body = ('<g filter="url(#sh)"><path d="%s" fill="%s"/>' % (d, P["ink"])
            + '<path d="%s" fill="url(#t)"/>' % ("M%g %g V%g Q%g %g %g %g H%g Q%g %g %g %g V%g Z"
                                                 % (6, h, 19, 6, 6, 19, 6, w - 19, w - 6, 6, w - 6, 19, h))
            + '<path d="%s" fill="url(#b)"/></g>' % inner)
    return svg(w, h, body, defs)


def gem_plate(w, h):
    return uikit.plate(w, h)


# --- result window


def result_panel(w, h, won):
    """The result board: the UI panel, tinted warm for a win and cold for a loss."""
    im = render_svg(uikit.panel(w, h))
    if not won:
        tint = Image.new("RGBA", im.size, (40, 50, 70, 0))
        grey = im.convert("LA").convert("RGBA")
        im = Image.blend(im, grey, 0.45)
        im.putalpha(render_svg(uikit.panel(w, h)).getchannel("A"))
        del tint
    return im


def label_ribbon(w, h, won):
    """The caption ribbon: crimson-gold for a victory, ash-grey for a defeat."""
    im = render_svg(uikit.ribbon(w, h))
    if not won:
        a = im.getchannel("A")
        im = im.convert("LA").convert("RGBA")
        im.putalpha(a)
    else:
        # a soft gold glow behind the ribbon
        glow = render_svg(svg(w, h, rrect(10, 6, w - 20, h - 12, 14, P["gold"], 'opacity="0.5" filter="url(#g)"'),
                              glow_filter("g", 6)))
        glow.alpha_composite(im)
        im = glow
    return im


def diff_plate(w, h, won):
    return render_svg(uikit.plate(w, h, "walnut" if won else "night"))


# --- the layouts


def episode_select_layers():
    L = []
    L.append(Layer("back", render_svg(backdrop(11)).convert("RGB"), fmt="jpg"))
    L.append(Layer("ribbon", _im(uikit.ribbon(640, 72)), 192, 28))
    L.append(Layer("stars_plate", _im(uikit.plate(170, 64)), 834, 24))
    L.append(Layer("stars_icon", _im(star(44)), 846, 32))
    for a, maker in enumerate((meadow, desert, winter), start=1):
        L.append(Layer("plates/chapter_0%d" % a, _im(maker()), 512 - PIC_W // 2, 384 - PIC_H // 2))
    L.append(Layer("plates/lock", _im(lock_overlay()), 512 - PIC_W // 2, 384 - PIC_H // 2))
    L.append(Layer("plates/new", _im(badge(110, 46)), 640, 190))
    L.append(Layer("button/back", _im(icon_button(84, "back", "red")), 24, 676))
    L.append(Layer("button/shop", _im(icon_button(84, "shop", "blue")), 916, 676))
    L.append(Layer("button/play", _im(icon_button(104, "play", "green")), 460, 650))
    L.append(Layer("button/arrow_left", _im(icon_button(80, "left", "blue")), 16, 344))
    L.append(Layer("button/arrow_right", _im(icon_button(80, "right", "blue")), 928, 344))
    L.append(Layer("text/caption", None, 262, 34, size=(500, 52)))
    L.append(Layer("text/stars", None, 892, 32, size=(104, 44)))
    L.append(Layer("text/levelName", None, 262, 578, size=(500, 60)))
    return L


def level_select_layers():
    L = []
    L.append(Layer("back", render_svg(backdrop(23)).convert("RGB"), fmt="jpg"))
    L.append(Layer("ribbon", _im(uikit.ribbon(520, 72)), 252, 20))
    L.append(Layer("skulls", _im(svg(600, 60, skull(40, 30, 18, P["cream"]) + skull(560, 30, 18, P["cream"]))), 212, 26))
    L.append(Layer("gem_plate", _im(uikit.plate(150, 60)), 860, 24))
    L.append(Layer("gem_icon", _im(uikit.icon("gem", 36)), 874, 35))
    L.append(Layer("tabs/up_button_ac", _im(tab(180, 62, True)), 246, 118))
    L.append(Layer("tabs/up_button_in", _im(tab(180, 62, False)), 436, 118))
    for state in ("super", "complete", "incomplete", "locked"):
        L.append(Layer("plate/" + state, _im(level_plate(state)), 77, 188))
    L.append(Layer("plate/new", _im(badge(76, 34)), 127, 168))
    # the eye over a plate's corner that watches the level's latest play
    L.append(Layer("plate/eye", _im(icon_button(48, "eye", "blue")), 61, 174))
    L.append(Layer("stars_plate/plate", _im(stars_plate(108, 36)), 78, 282))
    L.append(Layer("stars_plate/star", _im(star(30)), 87, 285))
    L.append(Layer("button/back", _im(icon_button(84, "back", "red")), 24, 676))
    L.append(Layer("button/upgrade", _im(icon_button(84, "shop", "blue")), 916, 676))
    L += screens_almanac.level_select_button()
    L.append(Layer("button/locked_d", _im(hardcore_button(110, False)), 857, 448))
    L.append(Layer("button/unlocked_d", _im(hardcore_button(110, True)), 857, 448))
    L.append(Layer("text/episode", None, 332, 28, size=(360, 52)))
    L.append(Layer("text/gems", None, 912, 32, size=(84, 40)))
    return L


def level_result_layers():
    L = []
    pw, ph = 560, 500
    px, py = 512 - pw // 2, 150
    L.append(Layer("back_win", result_panel(pw, ph, True), px, py))
    L.append(Layer("back_lose", result_panel(pw, ph, False), px, py))
    L.append(Layer("diffictly", diff_plate(240, 52, True), 392, 250))
    L.append(Layer("diffictly_lose", diff_plate(240, 52, False), 392, 250))
    L.append(Layer("title_ribbon", _im(uikit.ribbon(460, 84)), 282, 100))
    L.append(Layer("victory_label", label_ribbon(460, 84, True), 282, 100))
    L.append(Layer("defeat_label", label_ribbon(460, 84, False), 282, 100))
    for k in range(3):
        L.append(Layer("star_slot%d" % k, _im(star(64, False)), 416 + 64 * k, 186))
    for k in range(3):
        L.append(Layer("star%d" % k, _im(star(64, True)), 416 + 64 * k, 186))
    # three round buttons and the wide "watch replay" one, the row centred on the board
    L.append(Layer("button/restart", _im(icon_button(88, "restart", "blue")), 254, 602))
    L.append(Layer("button/menu", _im(icon_button(88, "menu", "blue")), 358, 602))
    L.append(Layer("button/done", _im(icon_button(88, "done", "green")), 462, 602))
    L.append(Layer("button/watch", _im(uikit.button(200, 72, "normal", "blue")), 570, 610))
    T = [("levelResult", 332, 108, 360, 56), ("levelName", 282, 304, 460, 40), ("gameName", 392, 254, 240, 42),
         ("killScore", 302, 350, 420, 36), ("goldBonus", 302, 388, 420, 36), ("lifeBonus", 302, 426, 420, 36),
         ("totalScore", 302, 470, 420, 40), ("gems", 302, 514, 420, 36), ("bestScore", 302, 552, 420, 36),
         ("watch", 582, 618, 176, 46)]
    for name, x, y, w, h in T:
        L.append(Layer("text/" + name, None, x, y, size=(w, h)))
    return L


def build(out):
    write_folder(os.path.join(out, "td", "episode_select"), episode_select_layers())
    write_folder(os.path.join(out, "td", "level_select"), level_select_layers())
    write_folder(os.path.join(out, "td", "ui_levelresult"), level_result_layers())
