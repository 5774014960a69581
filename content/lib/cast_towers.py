"""Towers as SVG: one builder per line, three levels each. A tower stands in a W x H cell with the
centre of its stone platform on the anchor point (AX, AY), which the game puts on the build
spot's centre. Rotating lines draw 32 frames whose turret points at k x 11.25 degrees (0 = up,
clockwise); the others draw "idle" and "blast" animations.
"""

import math

from cast_draw import INK, circle, ellipse, ground_shadow, limb, shade, shape, spec
from uikit import P

W, H = 112, 132
AX, AY = 56, 112
DIRECTIONS = 32
IDLE_FRAMES, BLAST_FRAMES = 6, 6


def hband(d, col):
    """Horizontal shading for round bodies: lit band on the left, shade on the right."""
    gid = "h" + col.lstrip("#")
    hi, lo = shade(col, 0.3), shade(col, -0.3)
    return d.add(gid, '<linearGradient id="%s" x1="0" y1="0" x2="1" y2="0">'
                      '<stop offset="0" stop-color="%s"/><stop offset="0.22" stop-color="%s"/>'
                      '<stop offset="0.22" stop-color="%s"/><stop offset="0.68" stop-color="%s"/>'
                      '<stop offset="0.68" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                 % (gid, hi, hi, col, col, lo, lo))


def platform(d, rx=40, ry=13):
    """The stone platform every tower stands on, centred on the anchor."""
    return (ground_shadow(AX, AY + 3, rx + 2, ry + 2, 0.4)
            + shape("M%g %g A%g %g 0 0 0 %g %g L%g %g A%g %g 0 0 1 %g %g Z" % (
                AX - rx, AY, rx, ry, AX + rx, AY, AX + rx, AY - 6, rx, ry, AX - rx, AY - 6), hband(d, P["stone_dark"]), 3)
            + ellipse(AX, AY - 6, rx, ry, d.band(P["stone_light"]), 3)
            + "".join('<path d="M%g %g l%g %g" stroke="%s" stroke-width="1"/>' % (
                AX + rx * math.cos(a), AY - 6 + ry * math.sin(a), 0, 6, INK) for a in (0.6, 1.3, 1.9, 2.5)))


def cylinder(d, cx, top, bottom, w, col, trim=False):
    """An upright round body from `bottom` (its base ellipse) up to `top` (its top face)."""
    ry = w * 0.22
    out = shape("M%g %g L%g %g A%g %g 0 0 0 %g %g L%g %g Z" % (
        cx - w / 2, top, cx - w / 2, bottom, w / 2, ry, cx + w / 2, bottom, cx + w / 2, top), hband(d, col), 3)
    # stone courses
    for y in range(int(top) + 9, int(bottom), 9):
        out += '<path d="M%g %g A%g %g 0 0 0 %g %g" fill="none" stroke="%s" stroke-width="1" opacity="0.45"/>' % (
            cx - w / 2 + 1.5, y, w / 2, ry, cx + w / 2 - 1.5, y, INK)
    if trim:
        y = top + 5
        out += '<path d="M%g %g A%g %g 0 0 0 %g %g" fill="none" stroke="%s" stroke-width="5"/>' % (
            cx - w / 2 + 1.5, y, w / 2, ry, cx + w / 2 - 1.5, y, INK)
        out += '<path d="M%g %g A%g %g 0 0 0 %g %g" fill="none" stroke="%s" stroke-width="3"/>' % (
            cx - w / 2 + 1.5, y, w / 2, ry, cx + w / 2 - 1.5, y, P["gold"])
    out += ellipse(cx, top, w / 2, ry, d.band(shade(col, 0.15)), 3)
    return out


def crenels(d, cx, top, w, col):
    ry = w * 0.22
    out = ""
    for i in range(5):
        a = math.pi * (0.1 + 0.2 * i)
        x = cx - math.cos(a) * (w / 2 - 3)
        y = top + math.sin(a) * ry - 1
        out += shape("M%g %g h%g v%g h%g Z" % (x - 3.5, y - 7, 7, 8, -7), d.band(col), 1.8)
    return out


def window(cx, y, h=10):
    return shape("M%g %g v%g h%g v%g A%g %g 0 0 0 %g %g Z" % (cx - 3, y + h, -h + 3, 6, h - 3, 3, 3, cx - 3, y + 3),
                 "#1a1f33", 1.5)


def flag(d, x, y, col, wave=0.0, size=1.0):
    s = size
    w1 = math.sin(wave * 2 * math.pi) * 3 * s
    return (limb([(x, y + 20 * s), (x, y - 4 * s)], 2.2, P["walnut_light"], 1.2) + circle(x, y - 5 * s, 2.2, P["gold"], 1.2)
            + shape("M%g %g Q%g %g %g %g L%g %g Q%g %g %g %g Z" % (x + 1, y - 2 * s, x + 10 * s, y - 4 * s + w1, x + 20 * s, y - 1 * s,
                                                                  x + 17 * s, y + 5 * s, x + 9 * s, y + 8 * s - w1, x + 1, y + 7 * s),
                    d.band(col), 1.6))


# --- rotating lines: body drawn once, turret rotated about (AX, turret_y)


def dart_parts(d, lvl):
    top = AY - 40 - 8 * lvl
    body = platform(d) + cylinder(d, AX, top, AY - 8, 46, P["stone"] if lvl else "#8a7a66", trim=lvl > 0)
    body += window(AX - 8, top + 14) + crenels(d, AX, top, 46, P["stone_light"] if lvl else "#a8977e")
    if lvl == 2:
        body += flag(d, AX + 18, top - 18, P["forest"], 0.2, 0.8)
    wood = P["walnut_light"] if lvl == 0 else P["walnut"]
    tip = P["forest_light"] if lvl == 2 else P["stone_light"]

    def turret(ang):
        t = ('<g transform="translate(%g %g) rotate(%g) scale(1.15)">' % (AX, top - 2, ang)
             + circle(0, 0, 12, d.band(P["walnut_dark"]), 2.5)
             + limb([(0, 8), (0, -22)], 6, wood, 2)
             + '<path d="M-17 -9 Q0 -22 17 -9" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % INK
             + '<path d="M-17 -9 Q0 -22 17 -9" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>' % (
                 P["gold"] if lvl else P["walnut_dark"])
             + '<path d="M-16 -9 L0 -2 L16 -9" fill="none" stroke="%s" stroke-width="1"/>' % P["parchment"]
             + shape("M-3.5 -22 L0 -30 L3.5 -22 Z", tip, 1.5)
             + "</g>")
        # the light stays on the top left whatever the turret's angle
        return t + spec(AX - 4, top - 6, 1.6)

    return body, turret, (AX, top - 2), 34


def cannon_parts(d, lvl):
    top = AY - 30 - 6 * lvl
    w = 60 + 4 * lvl
    body = platform(d, 42, 14) + cylinder(d, AX, top, AY - 8, w, P["stone_dark"] if lvl < 2 else "#5a4a4a", trim=lvl > 0)
    body += crenels(d, AX, top, w, P["stone"])
    if lvl == 2:
        body += flag(d, AX - 26, top - 14, P["crimson"], 0.6, 0.8)
    barrel_w = 11 + 2 * lvl
    length = 28 + 3 * lvl
    iron = "#3a3c46"

    def turret(ang):
        t = ('<g transform="translate(%g %g) rotate(%g)">' % (AX, top - 2, ang)
             + circle(0, 0, 15 + lvl, d.band(P["stone"]), 2.5)
             + shape("M%g 6 L%g %g Q0 %g %g %g L%g 6 Z" % (-barrel_w / 2 - 1, -barrel_w / 2, -length, -length - 2,
                                                          barrel_w / 2, -length, barrel_w / 2 + 1), hband(d, iron), 2.5)
             + shape("M%g %g h%g v5 h%g Z" % (-barrel_w / 2 - 2, -length - 1, barrel_w + 4, -(barrel_w + 4)), d.band(iron), 2))
        if lvl:
            t += '<path d="M%g %g h%g" stroke="%s" stroke-width="2.5"/>' % (-barrel_w / 2, -length * 0.45, barrel_w, P["gold"])
        if lvl == 2:
            t += circle(0, -length - 2, 3.5, "#ff8a3c", 0, 'opacity="0.9"')
        t += circle(0, 0, 6, d.band(iron), 2) + "</g>"
        return t + spec(AX - 5, top - 7, 1.8)

    return body, turret, (AX, top - 2), length + 3


ROTATING = {"dart": dart_parts, "cannon": cannon_parts}


def rotate_frames(line, lvl, d):
    body, turret, pivot, muzzle = ROTATING[line](d, lvl)
    frames = [body + turret(k * 360.0 / DIRECTIONS) for k in range(DIRECTIONS)]
    fire = []
    for k in range(DIRECTIONS):
        a = math.radians(k * 360.0 / DIRECTIONS)
        fire.append((pivot[0] + math.sin(a) * muzzle, pivot[1] - math.cos(a) * muzzle))
    icon = body + turret(225.0)
    return frames, fire, icon


# --- animated lines: idle and blast frames


def artillery(d, lvl, anim, i):
    n = BLAST_FRAMES
    f = i / float(n - 1) if anim == "blast" else 0.0
    recoil = math.sin(min(1.0, f * 2.5) * math.pi) * 4 if anim == "blast" else 0.0
    out = platform(d, 44, 15)
    # timber frame
    top = AY - 26 - 4 * lvl
    out += shape("M%g %g L%g %g L%g %g L%g %g Z" % (AX - 36, AY - 8, AX - 30, top, AX + 30, top, AX + 36, AY - 8),
                 d.band(P["walnut"] if lvl < 2 else P["walnut_dark"]), 3)
    for x in (-22, 0, 22):
        out += '<path d="M%g %g v%g" stroke="%s" stroke-width="1.2"/>' % (AX + x, top + 2, AY - 10 - top, P["walnut_dark"])
    if lvl:
        out += '<path d="M%g %g H%g" stroke="%s" stroke-width="3"/>' % (AX - 31, top + 4, AX + 31, P["gold"])
    # the mortar: a fat iron tube tilted to the upper left, sitting in a cradle
    size = 1.0 + 0.12 * lvl
    out += '<g transform="translate(%g %g) rotate(-28) scale(%g %g)">' % (AX - 2, top + 2 + recoil, size, size * (1 - recoil * 0.02))
    out += shape("M-15 4 L-13 -34 L13 -34 L15 4 Q0 14 -15 4 Z", hband(d, "#3a3c46"), 3)
    out += ellipse(0, -34, 14, 5, "#121418", 2.5)
    out += '<path d="M-14 -20 h28" stroke="%s" stroke-width="3"/>' % (P["gold"] if lvl else "#5a5c66")
    out += spec(-8, -28, 1.8) + "</g>"
    out += circle(AX - 2, top + 6, 7, d.band(P["walnut_light"]), 2)
    if lvl == 2:
        out += flag(d, AX + 26, top - 22, P["crimson"], 0.3, 0.8)
    mouth = (AX - 2 - 36 * size * math.sin(math.radians(28)), top + 2 - 36 * size * math.cos(math.radians(28)))
    if anim == "blast" and 0 < i:
        k = i / float(n - 1)
        if i <= 2:
            out += circle(mouth[0], mouth[1], 9 + 4 * i, "#ffd24a", 0, 'opacity="0.85" filter="url(#glow)"')
            out += circle(mouth[0], mouth[1], 5 + 2 * i, "#fff4d8", 0)
        for j in range(4):
            r = 5 + k * 9 - j
            out += circle(mouth[0] - 4 + j * 5 - k * 6, mouth[1] - 4 - k * 16 - j * 3, max(2, r), "#d8d2c8", 1.5,
                          'opacity="%.2f"' % (0.9 - 0.6 * k))
    return out, mouth


def magic(d, lvl, anim, i):
    phase = i / float(IDLE_FRAMES)
    top = AY - 58 - 8 * lvl
    out = platform(d, 34, 12)
    out += cylinder(d, AX, top + 10, AY - 8, 30, P["blue"], trim=lvl > 0)
    out += window(AX - 5, top + 26, 11)
    # a ring of four small pillars holding the crystal
    out += shape("M%g %g L%g %g L%g %g Z" % (AX - 20, top + 12, AX, top - 6, AX + 20, top + 12), d.band(P["night_light"]), 2.5)
    for x in (-17, 17):
        out += limb([(AX + x, top + 12), (AX + x * 0.9, top - 4)], 3, P["gold"] if lvl else P["stone_light"], 1.5)
    bob = math.sin(phase * 2 * math.pi) * 2 if anim == "idle" else 0.0
    cy = top - 16 + bob
    size = 1 + 0.15 * lvl
    glow = 0.35 + 0.2 * math.sin(phase * 2 * math.pi)
    if anim == "blast":
        k = i / float(BLAST_FRAMES - 1)
        glow = 0.9 - 0.5 * k
        out += ('<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="%g" opacity="%.2f"/>'
                % (AX, cy, 8 + 22 * k, P["gem_light"], 4 - 3 * k, 1 - k))
    out += circle(AX, cy, 14 * size, P["gem"], 0, 'opacity="%.2f" filter="url(#glow)"' % glow)
    out += ('<g transform="translate(%g %g) scale(%g)">' % (AX, cy, size)
            + shape("M0 -13 L8 -2 L0 12 L-8 -2 Z", d.band(P["gem"]), 2)
            + '<path d="M-8 -2 H8 M0 -13 L-3 -2 L0 12" stroke="%s" stroke-width="1" fill="none"/>' % P["gem_dark"]
            + "</g>" + spec(AX - 3, cy - 6, 1.6))
    if lvl == 2:
        for a in range(3):
            ang = phase * 2 * math.pi + a * 2.09
            out += circle(AX + math.cos(ang) * 18, cy + math.sin(ang) * 6, 2.2, P["gem_light"], 1)
    return out, (AX, cy)


def boost(d, lvl, anim, i):
    phase = i / float(IDLE_FRAMES)
    top = AY - 40 - 8 * lvl
    out = platform(d, 36, 12) + cylinder(d, AX, top, AY - 8, 38, P["walnut"], trim=lvl > 0)
    out += crenels(d, AX, top, 38, P["walnut_light"])
    # the great banner: crimson cloth with a gold horn, waving
    px = AX + 4
    size = 1.0 + 0.12 * lvl
    out += limb([(px, top + 4), (px, top - 44 * size)], 3.2, P["walnut_light"], 1.5)
    out += circle(px, top - 45 * size, 3, d.band(P["gold"]), 1.5)
    w1 = math.sin(phase * 2 * math.pi) * 3
    w2 = math.sin(phase * 2 * math.pi + 1.5) * 3
    x0, y0 = px + 1, top - 42 * size
    bw, bh = 30 * size, 34 * size
    out += shape("M%g %g Q%g %g %g %g L%g %g L%g %g L%g %g Q%g %g %g %g Z" % (
        x0, y0, x0 + bw / 2, y0 + w1, x0 + bw, y0 + w2, x0 + bw + w2 * 0.5, y0 + bh, x0 + bw / 2 + w1 * 0.3, y0 + bh - 7,
        x0, y0 + bh, x0 + w1 * 0.2, y0 + bh / 2, x0, y0), d.band(P["crimson"]), 2.2)
    out += '<path d="M%g %g Q%g %g %g %g" stroke="%s" stroke-width="2" fill="none"/>' % (
        x0 + 3, y0 + 3 + w1 * 0.3, x0 + bw / 2, y0 + 4 + w1 * 0.5, x0 + bw - 3, y0 + 3 + w2 * 0.8, P["gold"])
    hx, hy = x0 + bw / 2, y0 + bh / 2 - 1
    out += shape("M%g %g Q%g %g %g %g L%g %g Q%g %g %g %g Z" % (hx - 8, hy + 4, hx - 2, hy + 8, hx + 8, hy - 6, hx + 10, hy - 3,
                                                            hx, hy + 12, hx - 9, hy + 7), d.band(P["gold"]), 1.4)
    if lvl == 2:
        out += shape("M%g %g l3 -6 l3 6 l-3 -2 Z" % (px - 3, top - 47 * size), P["gold_light"], 1.2)
    if anim == "blast":
        k = i / float(BLAST_FRAMES - 1)
        out += ('<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="3" opacity="%.2f"/>'
                % (hx, hy, 10 + 20 * k, P["gold_light"], 1 - k))
    return out, (hx, hy)


def gold(d, lvl, anim, i):
    phase = i / float(IDLE_FRAMES)
    out = platform(d, 40, 13)
    w = 56 + 4 * lvl
    wall_top = AY - 34 - 4 * lvl
    out += shape("M%g %g V%g H%g V%g Z" % (AX - w / 2, AY - 8, wall_top, AX + w / 2, AY - 8), d.band(P["parchment_shade"]), 3)
    # gold-tiled roof
    roof_top = wall_top - 24 - 4 * lvl
    out += shape("M%g %g L%g %g L%g %g L%g %g Z" % (AX - w / 2 - 6, wall_top + 2, AX - 6, roof_top, AX + 6, roof_top, AX + w / 2 + 6, wall_top + 2),
                 d.band(P["gold"]), 3)
    for j in range(1, 4):
        y = roof_top + j * (wall_top - roof_top) / 4.0
        out += '<path d="M%g %g H%g" stroke="%s" stroke-width="1.2"/>' % (AX - 6 - j * (w / 2) / 4, y, AX + 6 + j * (w / 2) / 4, P["gold_deep"])
    out += spec(AX - 10, roof_top + 6, 1.8)
    # door and the coin sign
    out += shape("M%g %g V%g A7 7 0 0 1 %g %g V%g Z" % (AX + 6, AY - 8, AY - 22, AX + 20, AY - 22, AY - 8), d.band(P["walnut"]), 2)
    cx, cy = AX - 12, wall_top + 15
    out += circle(cx, cy, 9, d.band(P["gold"]), 2.2) + '<circle cx="%g" cy="%g" r="5.5" fill="none" stroke="%s" stroke-width="1.3"/>' % (cx, cy, P["gold_deep"])
    out += spec(cx - 3, cy - 4, 1.5)
    if lvl >= 1:
        out += shape("M%g %g h10 v-8 h-10 Z" % (AX - 34, AY - 6), d.band(P["walnut_light"]), 1.8)
        out += circle(AX - 29, AY - 16, 4, d.band(P["gold"]), 1.4)
    if lvl == 2:
        out += flag(d, AX - 2, roof_top - 20, P["blue"], phase, 0.8)
    if anim == "idle":
        # a glint travelling over the coin sign
        a = phase * 2 * math.pi
        out += ('<path d="M%g %g l1.5 -4 l1.5 4 l4 1.5 l-4 1.5 l-1.5 4 l-1.5 -4 l-4 -1.5 Z" fill="#fffdf2" opacity="%.2f"/>'
                % (cx - 2 + 4 * math.cos(a), cy - 3 + 3 * math.sin(a), 0.4 + 0.6 * abs(math.sin(a))))
    else:
        k = i / float(BLAST_FRAMES - 1)
        for j in range(3):
            x = AX - 14 + j * 14
            y = roof_top - 6 - k * 22 + j * 4
            out += ellipse(x, y, 5 * abs(math.cos(k * 3 + j)) + 1.5, 5, d.band(P["gold"]), 1.5, 'opacity="%.2f"' % (1 - k * 0.7))
    return out, (AX, roof_top)


def eye(d, lvl, anim, i):
    phase = i / float(IDLE_FRAMES)
    top = AY - 62 - 8 * lvl
    out = platform(d, 30, 10)
    # four timber legs narrowing to the lantern room
    for x0, x1, col in ((-20, -10, P["walnut_dark"]), (20, 10, P["walnut_dark"]), (-12, -6, P["walnut"]), (12, 6, P["walnut"])):
        out += limb([(AX + x0, AY - 8), (AX + x1, top + 14)], 4, col, 1.5)
    for y in (AY - 26, top + 30):
        out += '<path d="M%g %g L%g %g" stroke="%s" stroke-width="3"/>' % (AX - 16, y, AX + 16, y - 6, P["walnut_light"])
    out += shape("M%g %g h%g v-8 h%g Z" % (AX - 16, top + 16, 32, -32), d.band(P["walnut"]), 2.5)
    # the lantern with its lens, then the roof
    out += shape("M%g %g h%g v%g h%g Z" % (AX - 11, top + 8, 22, -18, -22), d.band(P["night_mid"]), 2.5)
    glow = 0.5 + 0.35 * math.sin(phase * 2 * math.pi)
    out += circle(AX, top - 1, 8 + 2 * lvl, P["gold_light"], 0, 'opacity="%.2f" filter="url(#glow)"' % glow)
    out += ellipse(AX, top - 1, 6, 5, d.band(P["gold"]), 1.5) + circle(AX - 1, top - 1, 2.2, INK, 0)
    out += shape("M%g %g L%g %g L%g %g Z" % (AX - 15, top - 9, AX, top - 24 - 3 * lvl, AX + 15, top - 9),
                 d.band(P["crimson"] if lvl < 2 else P["gold"]), 2.5)
    if lvl >= 1:
        out += '<path d="M%g %g h%g" stroke="%s" stroke-width="2.5"/>' % (AX - 11, top + 8, 22, P["gold"])
    # the sweeping beam
    a = math.radians(-60 + 120 * (0.5 + 0.5 * math.sin(phase * 2 * math.pi)))
    bx, by = AX + math.sin(a) * 40, top - 1 + math.cos(a) * 8
    out += ('<path d="M%g %g L%g %g L%g %g Z" fill="%s" opacity="0.28"/>'
            % (AX, top - 1, bx - 7 * math.cos(a), by - 6, bx + 7 * math.cos(a), by + 6, P["gold_light"]))
    return out, (AX, top - 1)


def portal(d, lvl, anim, i):
    phase = i / float(IDLE_FRAMES)
    out = platform(d, 40, 13)
    h = 62 + 6 * lvl
    w = 56
    top = AY - 8 - h
    # the swirl inside the arch
    swirl = ""
    spin = phase * 360 / 3.0
    flare = 0.0
    if anim == "blast":
        k = i / float(BLAST_FRAMES - 1)
        flare = math.sin(k * math.pi)
        spin = k * 240
    inner_cx, inner_cy = AX, top + h * 0.55
    swirl += ellipse(inner_cx, inner_cy, w / 2 - 9, h / 2 - 4, "#2a1140", 0)
    for j in range(3):
        r = (w / 2 - 12) * (1 - j * 0.28)
        swirl += ('<path d="M%g %g A%g %g 0 1 1 %g %g" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" '
                  'transform="rotate(%g %g %g)" opacity="0.9"/>'
                  % (inner_cx - r, inner_cy, r, r * 1.3, inner_cx + r * 0.6, inner_cy + r, ["#b36cff", "#d9a8ff", "#f3e0ff"][j],
                     3 - j * 0.6, spin + j * 50, inner_cx, inner_cy))
    swirl += circle(inner_cx, inner_cy, 8 + 10 * flare, "#e8c8ff", 0, 'opacity="%.2f" filter="url(#glow)"' % (0.5 + 0.5 * flare))
    out += swirl
    # stone arch: two pillars and the round top
    stone = P["stone"] if lvl < 2 else "#8a7fa0"
    out += shape("M%g %g V%g A%g %g 0 0 1 %g %g V%g H%g V%g A%g %g 0 0 0 %g %g V%g Z" % (
        AX - w / 2, AY - 8, top + w / 2, w / 2, w / 2, AX + w / 2, top + w / 2, AY - 8,
        AX + w / 2 - 10, top + w / 2, w / 2 - 10, w / 2 - 10, AX - w / 2 + 10, top + w / 2, AY - 8),
        d.band(stone), 3)
    for j in range(5):
        a = math.pi * (0.1 + 0.2 * j)
        out += '<path d="M%g %g L%g %g" stroke="%s" stroke-width="1.2"/>' % (
            AX - math.cos(a) * (w / 2 - 10), top + w / 2 - math.sin(a) * (w / 2 - 10),
            AX - math.cos(a) * w / 2, top + w / 2 - math.sin(a) * w / 2, INK)
    out += shape("M%g %g l6 -9 l6 9 l-6 8 Z" % (AX - 6, top + 5), d.band("#b36cff" if lvl == 0 else P["gold"]), 2)
    out += spec(AX - 2, top + 1, 1.4)
    if lvl >= 1:
        for x in (AX - w / 2 + 5, AX + w / 2 - 5):
            out += circle(x, AY - 26, 3, d.band(P["gold"]), 1.4)
    if lvl == 2:
        for x in (AX - w / 2 - 2, AX + w / 2 + 2):
            out += shape("M%g %g l4 -8 l4 8 Z" % (x - 4, AY - 8 - h * 0.6), d.band("#b36cff"), 1.4)
    return out, (inner_cx, inner_cy)


ANIMATED = {"artillery": artillery, "magic": magic, "boost": boost, "gold": gold, "eye": eye, "portal": portal}
BLASTING = {"artillery", "magic", "gold", "portal"}


def animated_frames(line, lvl, d):
    fn = ANIMATED[line]
    idle_n = 1 if line == "artillery" else IDLE_FRAMES
    idle = [fn(d, lvl, "idle", i)[0] for i in range(idle_n)]
    blast = [fn(d, lvl, "blast", i)[0] for i in range(BLAST_FRAMES)] if line in BLASTING else []
    fire = fn(d, lvl, "idle", 0)[1]
    return idle, blast, fire


# --- shots: the pictures of the projectiles, pointing down (the game turns them)


def shot_frames(line, lvl, d):
    """SVG fragments in a 32 x 32 cell, centred on (16, 16)."""
    c = 16
    if line == "dart":
        tip = P["forest_light"] if lvl == 2 else P["stone_light"]
        body = (limb([(c, c - 10), (c, c + 6)], 2.2, P["walnut_light"], 1.2)
                + shape("M%g %g l-4 -6 h8 Z" % (c, c - 8), P["parchment"], 1.2)
                + shape("M%g %g l-3.5 -2 l3.5 9 l3.5 -9 Z" % (c, c + 6), tip, 1.2))
        return [body]
    if line == "cannon":
        if lvl == 2:
            return [circle(c, c - 3, 9 - j, "#ff8a3c", 0, 'opacity="0.6" filter="url(#glow)"') + circle(c, c, 6, d.band("#5a2a1a"), 2)
                    + circle(c - 2, c - 2, 2, "#ffd24a", 0) for j in range(3)]
        return [circle(c, c, 6, d.band("#3a3c46"), 2) + spec(c - 2, c - 2, 1.4)]
    if line == "artillery":
        return [shell_svg(d, c, c, k) for k in range(4)]
    if line == "magic":
        out = []
        for j in range(3):
            out.append(circle(c, c - 2, 9 + j, P["gem"], 0, 'opacity="0.5" filter="url(#glow)"')
                       + shape("M%g %g l5 -7 l-5 -10 l-5 10 Z" % (c, c + 9), d.band(P["gem_light"]), 1.5)
                       + circle(c, c + 2 - j * 3, 1.5, "#ffffff", 0))
        return out
    return []


def shell_svg(d, cx, cy, k):
    """The mortar shell: a round bomb with a burning fuse, pointing down."""
    a = k * 90
    spark = ["#ffd24a", "#ff8a3c", "#fff4d8", "#ffb347"][k % 4]
    return ('<g transform="rotate(%g %g %g)">' % (a * 0.15, cx, cy)
            + circle(cx, cy + 1, 8, d.band("#2e3038"), 2) + spec(cx - 3, cy - 2, 1.6)
            + shape("M%g %g h6 v4 h-6 Z" % (cx - 3, cy - 10), d.band(P["stone"]), 1.5)
            + '<path d="M%g %g q2 -3 -1 -5" stroke="%s" stroke-width="1.4" fill="none"/>' % (cx, cy - 10, P["walnut_light"])
            + circle(cx - 1, cy - 15, 2.5 + (k % 2), spark, 0)
            + "</g>")
