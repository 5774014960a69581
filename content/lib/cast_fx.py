"""The small sprite sets around the cast: gem pick-up, selection marker, poison and heal puffs,
tower markers, the mortar shell, spell visuals and buttons, shadows and the simulation's "ui"
pictures, plus icon builders for the shop and unlock layouts.

Sets opened on their own (not from a multi-set folder) have no "s_point" layer: every top-level
layer is a frame, and the game uses its default anchor (50, 30). Frames are therefore placed so
that the point (50, 30) of the layout is where the effect is anchored (a unit's feet, a tower's
base, a projectile or a spell's centre).
"""

import math

from cast_draw import INK, circle, ellipse, shape, spec
from uikit import P, gem_shape, icon_frame

ANCHOR = (50, 30)


# --- each effect: (cell w, h, placement offset of the cell's centre from the anchor, frame fragments)


def crystall_frames(d):
    out = []
    for i in range(8):
        # half a turn: the far side shows the gem mirrored
        c = math.cos(i * math.pi / 8)
        sx = (abs(c) * 0.8 + 0.2) * (1 if c >= 0 else -1)
        out.append('<g transform="translate(20 20) scale(%.3f 1) translate(-14 -14) scale(0.4375)">%s</g>' % (sx, gem_shape())
                   + ('<path d="M%g %g l1.5 -4 l1.5 4 l4 1.5 l-4 1.5 l-1.5 4 l-1.5 -4 l-4 -1.5 Z" fill="#ffffff"/>' % (11, 12)
                      if i in (1, 5) else ""))
    return 40, 40, (0, -8), out


def enemy_spot_frames(d):
    out = []
    for i in range(8):
        off = i * 14 / 8.0
        out.append('<ellipse cx="32" cy="14" rx="27" ry="10" fill="%s" opacity="0.18"/>' % P["gold"]
                   + '<ellipse cx="32" cy="14" rx="27" ry="10" fill="none" stroke="%s" stroke-width="4.5" opacity="0.7"/>' % INK
                   + '<ellipse cx="32" cy="14" rx="27" ry="10" fill="none" stroke="%s" stroke-width="2.5" '
                     'stroke-dasharray="9 5" stroke-dashoffset="%g"/>' % (P["gold_light"], off))
    return 64, 28, (0, 0), out


def mob_dot_frames(d):
    out = []
    for i in range(6):
        k = i / 5.0
        body = ""
        for j, (x, y0, r) in enumerate(((14, 30, 4), (22, 34, 3), (30, 28, 3.5), (18, 22, 2.5))):
            y = y0 - k * 18 - j * 2
            rr = r * (1 + 0.3 * k)
            body += circle(x, y, rr, d.band("#7fd35a"), 1.4, 'opacity="%.2f"' % (1 - 0.7 * k))
            body += circle(x - rr * 0.35, y - rr * 0.35, rr * 0.3, "#e8ffd8", 0, 'opacity="%.2f"' % (1 - 0.7 * k))
        out.append(body)
    return 44, 44, (0, -28), out


def mob_heal_frames(d):
    out = []
    for i in range(8):
        k = i / 7.0
        body = circle(24, 30, 10 + 10 * k, P["forest_light"], 0, 'opacity="%.2f" filter="url(#glow)"' % (0.6 * (1 - k)))
        for j, (x, y0, s) in enumerate(((16, 34, 1.0), (31, 30, 0.8), (24, 24, 0.7))):
            y = y0 - k * 20
            a = 1 - max(0, k - 0.5) * 1.6
            body += ('<path d="M%g %g h%g v%g h%g v%g h%g v%g h%g v%g h%g v%g Z" fill="%s" stroke="%s" stroke-width="1.4" opacity="%.2f"/>'
                     % (x - 2 * s, y - 6 * s, 4 * s, 4 * s, 4 * s, 4 * s, -4 * s, 4 * s, -4 * s, -4 * s, -4 * s, -4 * s,
                        "#b6f08a", P["forest_dark"], a))
        out.append(body)
    return 48, 48, (0, -30), out


def disabletower_frames(d):
    out = []
    for i in range(4):
        pulse = 1 + 0.08 * math.sin(i * math.pi / 2)
        body = ('<g transform="translate(30 30) scale(%.3f)">' % pulse
                + circle(0, 0, 20, "#1a1f33", 0, 'opacity="0.35"')
                + '<circle cx="0" cy="0" r="18" fill="none" stroke="%s" stroke-width="8"/>' % INK
                + '<circle cx="0" cy="0" r="18" fill="none" stroke="%s" stroke-width="5"/>' % P["crimson"]
                + '<path d="M-12 12 L12 -12" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % INK
                + '<path d="M-12 12 L12 -12" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % P["crimson"]
                + '<path d="M-14 -6 A16 16 0 0 1 -6 -14" stroke="#ffffff" stroke-width="1.6" fill="none" opacity="0.7" '
                  'transform="rotate(%d)"/>' % (i * 25)
                + "</g>")
        out.append(body)
    return 60, 60, (0, -58), out


def tower_debuff_frames(d):
    out = []
    for i in range(6):
        a = i * 60
        body = circle(24, 24, 16, "#6b3fa0", 0, 'opacity="0.35" filter="url(#glow)"')
        body += '<g transform="rotate(%d 24 24)">' % a
        for j in range(3):
            body += ('<path d="M24 24 m0 -%g a%g %g 0 0 1 %g %g" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" '
                     'transform="rotate(%d 24 24)"/>' % (6 + j * 5, 6 + j * 5, 6 + j * 5, 6 + j * 5, 6 + j * 5,
                                                        ["#e0c8ff", "#b36cff", "#7a3fc0"][j], 3 - j * 0.5, j * 120))
        body += "</g>"
        # a small hourglass: the reload is slowed
        body += shape("M18 16 h12 l-6 8 l6 8 h-12 l6 -8 Z", d.band(P["parchment"]), 1.6)
        body += shape("M20.5 31 h7 l-3.5 -4 Z", P["gold"], 0)
        out.append(body)
    return 48, 48, (22, -70), out


def tower3_1b_frames(d):
    from cast_towers import shell_svg
    return 32, 32, (0, 0), [shell_svg(d, 16, 16, k) for k in range(4)]


# --- spell visuals, centred on the cast point


def spell_meteor(d):
    out = []
    n = 10
    for i in range(n):
        k = i / float(n - 1)
        body = ""
        if k < 0.35:
            t = k / 0.35
            x, y = 110 - 70 * (1 - t), 100 - 90 * (1 - t)
            body += '<path d="M%g %g L%g %g" stroke="#ffb347" stroke-width="12" stroke-linecap="round" opacity="0.55"/>' % (
                x + 36, y - 44, x, y)
            body += circle(x, y, 11, d.band("#5a2a1a"), 2.5) + circle(x - 3, y - 3, 4, "#ffd24a", 0)
        else:
            t = (k - 0.35) / 0.65 * 0.9
            r = 20 + 60 * t
            body += circle(100, 100, r, "#ff8a3c", 0, 'opacity="%.2f" filter="url(#glow)"' % (0.9 * (1 - t)))
            body += circle(100, 100, r * 0.7, "#ffd24a", 0, 'opacity="%.2f"' % (0.9 * (1 - t)))
            body += circle(100, 100, r * 0.35, "#fff4d8", 0, 'opacity="%.2f"' % (1 - t))
            for j in range(8):
                a = j * math.pi / 4 + 0.3
                body += circle(100 + math.cos(a) * r * 0.9, 100 + math.sin(a) * r * 0.45, 5 * (1 - t) + 1, "#5a2a1a", 1.2,
                               'opacity="%.2f"' % (1 - t))
        out.append(body)
    return 200, 200, (0, 0), out


def spell_frost(d):
    # played slowly (the record's fps is low) so the ice stays while the hold lasts
    out = []
    n = 12
    for i in range(n):
        grow = min(1.0, (i + 1) / 3.0)
        fade = min(1.0, (n - i) / 3.0)
        body = ellipse(100, 100, 90 * grow, 40 * grow, P["gem_light"], 0, 'opacity="%.2f"' % (0.35 * fade))
        body += ('<ellipse cx="100" cy="100" rx="%g" ry="%g" fill="none" stroke="%s" stroke-width="3" opacity="%.2f"/>'
                 % (90 * grow, 40 * grow, "#ffffff", 0.8 * fade))
        for j in range(7):
            a = j * 2 * math.pi / 7 + 0.4
            x, y = 100 + math.cos(a) * 58 * grow, 100 + math.sin(a) * 26 * grow
            h = 22 * grow * (0.75 + 0.25 * (j % 3))
            cluster = ""
            # a cluster of three ice crystals: a tall one and two leaning ones
            for dx, tilt, k in ((-6, -25, 0.6), (6, 25, 0.65), (0, 0, 1.0)):
                hh = h * k
                cluster += ('<g transform="translate(%g %g) rotate(%g)">' % (x + dx, y + 3, tilt)
                            + shape("M-5 0 L-5 %g L0 %g L5 %g L5 0 Z" % (-hh * 0.7, -hh, -hh * 0.7), d.band(P["gem"]), 1.5)
                            + '<path d="M0 %g V0" stroke="%s" stroke-width="1"/>' % (-hh, P["gem_dark"]) + "</g>")
            body += '<g opacity="%.2f">%s%s</g>' % (fade, cluster, spec(x - 2, y - h * 0.7, 1.2))
        # a glint wandering over the ice
        gx, gy = 100 + math.cos(i * 2.1) * 50 * grow, 100 + math.sin(i * 2.1) * 20 * grow - 8
        body += ('<path d="M%g %g l2 -6 l2 6 l6 2 l-6 2 l-2 6 l-2 -6 l-6 -2 Z" fill="#ffffff" opacity="%.2f"/>'
                 % (gx - 2, gy - 2, fade))
        out.append(body)
    return 200, 200, (0, 0), out


def spell_poison(d):
    # played slowly, like the frost: the cloud hangs while its poison works
    out = []
    n = 12
    for i in range(n):
        k = i / float(n - 1)
        grow = min(1.0, (i + 1) / 3.0)
        fade = min(1.0, (n - i) / 3.0)
        body = ""
        for j in range(9):
            a = j * 2 * math.pi / 9 + k
            x, y = 100 + math.cos(a) * 60 * grow, 100 + math.sin(a) * 28 * grow - 10
            body += circle(x, y, 20 * grow, "#5a9a3a", 0, 'opacity="%.2f"' % (0.45 * fade))
        body += ellipse(100, 92, 70 * grow, 34 * grow, "#7fd35a", 0, 'opacity="%.2f" filter="url(#glow)"' % (0.5 * fade))
        for j in range(6):
            x = 60 + j * 16
            y = 110 - ((k * 60 + j * 13) % 50)
            body += circle(x, y, 4, d.band("#b6f08a"), 1.2, 'opacity="%.2f"' % fade)
        out.append(body)
    return 200, 200, (0, 0), out


def spell_horn(d):
    out = []
    n = 10
    for i in range(n):
        k = i / float(n - 1)
        fade = 1 - 0.9 * k
        body = ""
        for j in range(3):
            r = 20 + (k * 70 + j * 22) % 80
            body += ('<circle cx="100" cy="100" r="%g" fill="none" stroke="%s" stroke-width="4" opacity="%.2f"/>'
                     % (r, P["gold_light"], max(0.0, fade * (1 - r / 100.0))))
        # the horn itself, rising and fading
        y = 100 - 20 * k
        body += ('<g transform="translate(100 %g)" opacity="%.2f">' % (y, min(1.0, 2 * fade))
                 + shape("M-22 8 Q-8 10 10 -10 L18 -14 L16 2 L10 0 Q-4 18 -22 14 Z", d.band(P["gold"]), 2.5)
                 + ellipse(16, -6, 3.5, 8, P["gold_deep"], 2, 'transform="rotate(20 16 -6)"')
                 + spec(-10, 8, 1.6) + "</g>")
        out.append(body)
    return 200, 200, (0, 0), out


SPELL_VISUALS = {"meteor": spell_meteor, "frost": spell_frost, "poison": spell_poison, "horn": spell_horn}

EFFECTS = {
    "crystall": crystall_frames,
    "enemy_spot": enemy_spot_frames,
    "mob_dot": mob_dot_frames,
    "mob_heal": mob_heal_frames,
    "disabletower": disabletower_frames,
    "tower_debuff": tower_debuff_frames,
    "tower3_1b": tower3_1b_frames,
}


# --- round spell buttons (72 px), ready and cooling


def spell_symbol(name, d):
    """The spell's symbol in a 72 x 72 box, centred on (36, 35)."""
    if name == "meteor":
        return ('<path d="M50 16 L30 36" stroke="#ffb347" stroke-width="10" stroke-linecap="round" opacity="0.8"/>'
                + circle(30, 40, 11, d.band("#8a3a1a"), 2) + circle(27, 37, 4, "#ffd24a", 0))
    if name == "frost":
        out = ""
        for a in range(0, 180, 60):
            out += ('<g transform="rotate(%d 36 35)"><path d="M36 17 V53 M31 21 L36 26 L41 21 M31 49 L36 44 L41 49" '
                    'stroke="%s" stroke-width="6" fill="none" stroke-linecap="round"/>'
                    '<path d="M36 17 V53 M31 21 L36 26 L41 21 M31 49 L36 44 L41 49" stroke="%s" stroke-width="3" fill="none" '
                    'stroke-linecap="round"/></g>' % (a, INK, P["gem_light"]))
        return out
    if name == "poison":
        return (shape("M30 20 h12 v8 q10 6 10 16 q0 12 -16 12 q-16 0 -16 -12 q0 -10 10 -16 Z", d.band("#5aa03a"), 2.5)
                + shape("M29 15 h14 v6 h-14 Z", d.band(P["walnut_light"]), 2)
                + circle(31, 42, 3, "#d8ffc8", 0) + circle(40, 47, 2, "#d8ffc8", 0))
    if name == "horn":
        return ('<g transform="translate(36 36) scale(1.05)">'
                + shape("M-20 8 Q-6 10 10 -10 L18 -14 L16 2 L10 0 Q-4 18 -20 14 Z", d.band(P["gold"]), 2.5)
                + ellipse(16, -6, 3.5, 8, P["gold_deep"], 2, 'transform="rotate(20 16 -6)"') + spec(-10, 8, 1.6) + "</g>")
    raise ValueError(name)


def spell_button_svg(name, cooling):
    from cast_draw import Defs
    d = Defs()
    frame = icon_frame(72, "round")
    # the frame's own <svg> is nested: its defs stay inside it
    sym = spell_symbol(name, d)
    if cooling:
        sym = '<g filter="url(#grey)" opacity="0.55">%s</g>' % sym
    grey = ('<filter id="grey"><feColorMatrix type="saturate" values="0.1"/></filter>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="72" height="72"><defs>%s%s</defs>%s%s</svg>'
            % (d.text(), grey, frame.replace('<svg xmlns="http://www.w3.org/2000/svg"', '<svg'), sym))


# --- "ui" pictures of the simulation and the flyer shadows


def wave_hint_svg():
    """The wave marker at a spawn point: a crimson shield with a skull and a gold rim."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="52" height="56"><defs>%s</defs>'
            '<path d="M6 6 H46 V26 Q46 44 26 52 Q6 44 6 26 Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M10 10 H42 V26 Q42 40 26 47 Q10 40 10 26 Z" fill="%s"/>'
            '<path d="M10 10 H42 V18 H10 Z" fill="%s" opacity="0.45"/>'
            '<circle cx="26" cy="25" r="9" fill="%s" stroke="%s" stroke-width="1.6"/>'
            '<rect x="21" y="31" width="10" height="6" rx="1.5" fill="%s" stroke="%s" stroke-width="1.4"/>'
            '<circle cx="22.5" cy="25" r="2.6" fill="%s"/><circle cx="29.5" cy="25" r="2.6" fill="%s"/>'
            '<path d="M7 7 H45" stroke="%s" stroke-width="2"/></svg>'
            % ("", P["gold"], INK, P["crimson"], P["crimson_light"], P["parchment"], INK, P["parchment"], INK,
               INK, INK, P["gold_light"]))


def immune_svg():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="36" height="40">'
            '<path d="M4 5 Q18 0 32 5 V18 Q32 32 18 38 Q4 32 4 18 Z" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
            '<path d="M8 8 Q18 4 28 8 V18 Q28 28 18 33 Q8 28 8 18 Z" fill="%s"/>'
            '<path d="M12 19 L17 24 L25 13" stroke="%s" stroke-width="3.5" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'
            '<circle cx="11" cy="10" r="1.6" fill="#ffffff"/></svg>' % (P["stone_light"], INK, P["blue"], P["cream"]))


def marker_svg(kind):
    """Small spot markers: a range arrow ring ("radius_boost") or a sword ("power_boost")."""
    if kind == "radius_boost":
        body = ('<circle cx="14" cy="14" r="10" fill="%s" stroke="%s" stroke-width="2"/>'
                '<circle cx="14" cy="14" r="5" fill="none" stroke="%s" stroke-width="1.6"/>'
                '<path d="M14 2 v5 M14 21 v5 M2 14 h5 M21 14 h5" stroke="%s" stroke-width="2"/>'
                % (P["blue"], INK, P["blue_light"], P["gold_light"]))
    elif kind == "power_boost":
        body = ('<circle cx="14" cy="14" r="11" fill="%s" stroke="%s" stroke-width="2"/>'
                '<path d="M9 20 L19 8 M17 8 h3 v3 M8 16 l4 4" stroke="%s" stroke-width="2.6" fill="none" stroke-linecap="round"/>'
                % (P["crimson"], INK, P["cream"]))
    else:  # income: a small stack of coins
        body = ""
        for i, y in enumerate((21, 16, 11)):
            body += ('<ellipse cx="%g" cy="%g" rx="10" ry="4.5" fill="%s" stroke="%s" stroke-width="1.8"/>'
                     '<path d="M%g %g v3 a10 4.5 0 0 0 20 0 v-3" fill="%s" stroke="%s" stroke-width="1.8"/>'
                     % (13 + i % 2, y, P["gold"], INK, 3 + i % 2, y, P["gold_deep"], INK))
        body += ('<ellipse cx="14" cy="11" rx="10" ry="4.5" fill="%s" stroke="%s" stroke-width="1.8"/>'
                 '<circle cx="10" cy="9.5" r="1.4" fill="#ffffff"/>' % (P["gold_light"], INK))
    return '<svg xmlns="http://www.w3.org/2000/svg" width="28" height="28">%s</svg>' % body


TARGET_MODES = ["first", "last", "strong", "weak", "close"]


def target_mode_svg(mode):
    """The tower menu's target mode button: a marker disc with the mode's sign -- the
    lead of a file of three ("first"), its tail ("last"), a full heart ("strong"), a
    broken one ("weak"), a crosshair ("close")."""
    body = '<circle cx="14" cy="14" r="11" fill="%s" stroke="%s" stroke-width="2"/>' % (P["blue"], INK)
    if mode in ("first", "last"):
        big = 20 if mode == "first" else 8
        for x in (8, 14, 20):
            r = 3.6 if x == big else 2.0
            fill = P["gold_light"] if x == big else P["cream"]
            body += '<circle cx="%g" cy="14" r="%g" fill="%s" stroke="%s" stroke-width="1"/>' % (x, r, fill, INK)
    elif mode in ("strong", "weak"):
        heart = "M14 21 C5 15 7 7 11.5 8.5 C13 9 14 10.5 14 10.5 C14 10.5 15 9 16.5 8.5 C21 7 23 15 14 21 Z"
        fill = P["crimson"] if mode == "strong" else "none"
        body += '<path d="%s" fill="%s" stroke="%s" stroke-width="1.8" stroke-linejoin="round"/>' % (
            heart, fill, P["cream"])
        if mode == "weak":
            body += '<path d="M14 10.5 l-1.5 3.5 l3 2 l-1.5 4.5" fill="none" stroke="%s" stroke-width="1.4"/>' % P["cream"]
    else:
        body += ('<circle cx="14" cy="14" r="5.5" fill="none" stroke="%s" stroke-width="1.8"/>'
                 '<path d="M14 5 v5 M14 18 v5 M5 14 h5 M18 14 h5" stroke="%s" stroke-width="1.8"/>'
                 '<circle cx="14" cy="14" r="1.6" fill="%s"/>' % (P["cream"], P["cream"], P["gold_light"]))
    return '<svg xmlns="http://www.w3.org/2000/svg" width="28" height="28">%s</svg>' % body


def radius_svg():
    """The range circle, white so the game can tint it; a soft rim and a faint fill."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="336" height="336">'
            '<circle cx="168" cy="168" r="164" fill="#ffffff" opacity="0.16"/>'
            '<circle cx="168" cy="168" r="163" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.9"/>'
            '<circle cx="168" cy="168" r="156" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.35"/></svg>')


# --- icons for other layouts (the shop's "icons/<name>" and the unlock message's "icons/id<id>")


def framed_icon_svg(inner_svg_body, size=96, defs=""):
    frame = icon_frame(size, "square")
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><defs>%s</defs>%s%s</svg>'
            % (size, size, defs, frame.replace('<svg xmlns="http://www.w3.org/2000/svg"', '<svg'), inner_svg_body))


# --- icons of the shop ("icons/<icon>") and the unlock message ("icons/id<id>"); the layouts that
# show them call these builders. A tower or spell picture in a square frame, with a badge for
# the upgraded value.

BADGES = {"strength": "power_boost", "radius": "radius_boost", "goldIncome": "income"}


def _tower_fragment(record_psd, scale, cx, cy):
    import cast_towers as T
    from cast_draw import Defs, GLOW, SOFT
    d = Defs()
    line, lvl = record_psd.rsplit("_", 1)
    lvl = int(lvl) - 1
    if line in T.ROTATING:
        body = T.rotate_frames(line, lvl, d)[2]
    else:
        body = T.ANIMATED[line](d, lvl, "idle", 0)[0]
    frag = '<g transform="translate(%g %g) scale(%g) translate(%g %g)">%s</g>' % (cx, cy, scale, -T.AX, -(T.AY - 46), body)
    return frag, d.text() + SOFT + GLOW


def _badge(kind):
    if kind == "cooldown":
        return ('<g transform="translate(62 62)"><circle cx="12" cy="12" r="11" fill="%s" stroke="%s" stroke-width="2"/>'
                '<path d="M7 5 h10 l-5 7 l5 7 h-10 l5 -7 Z" fill="%s" stroke="%s" stroke-width="1.4"/></g>'
                % (P["night_light"], INK, P["parchment"], INK))
    if kind == "speed":
        return ('<g transform="translate(62 62)"><circle cx="12" cy="12" r="11" fill="%s" stroke="%s" stroke-width="2"/>'
                '<path d="M12 5 V12 L17 15" stroke="%s" stroke-width="2.4" fill="none" stroke-linecap="round"/></g>'
                % (P["blue"], INK, P["cream"]))
    svg = marker_svg(BADGES[kind])
    inner = svg[svg.index(">") + 1:svg.rindex("</svg>")]
    return '<g transform="translate(62 62) scale(0.9)">%s</g>' % inner


def upgrade_icon_svg(upgrade, size=96):
    """The shop picture of one row of cast_sheets.UPGRADES."""
    import cast_sheets as S
    from cast_draw import Defs
    uid, _section, _icon, _unlock, targets, attr, _values, _costs = upgrade
    if targets == [-1]:
        import uikit
        if attr == "maxHP":
            inner = ('<g transform="translate(20 22)"><path d="M0 52 V14 h10 v-8 h8 v8 h10 v-8 h8 v8 h10 v38 Z" fill="%s" '
                     'stroke="%s" stroke-width="3"/><path d="M22 52 v-14 a6 6 0 0 1 12 0 v14" fill="%s" stroke="%s" stroke-width="2"/>'
                     '<path d="M4 26 h48 M4 38 h48" stroke="%s" stroke-width="1"/></g>'
                     % (P["stone_light"], INK, P["walnut_dark"], INK, P["stone"]))
            return framed_icon_svg(inner, size)
        coin = uikit.icon("coin", 48)
        inner = '<svg x="24" y="22" width="48" height="48" viewBox="0 0 64 64">%s</svg>' % coin[coin.index(">") + 1:coin.rindex("</svg>")]
        badge = _badge("strength" if attr == "enemyCost" else "goldIncome")
        return framed_icon_svg(inner + badge, size)
    target = targets[0]
    spell = next((s for s in S.SPELLS if s[2]["id"] == target), None)
    if spell:
        d = Defs()
        sym = spell_symbol(spell[1], d)
        return framed_icon_svg('<g transform="translate(12 12)">%s</g>%s' % (sym, _badge(attr)), size, d.text())
    psd = next(r["psd"] for r in S.all_towers() if r["id"] == target)
    frag, defs = _tower_fragment(psd, 0.62, 48, 40)
    return framed_icon_svg(frag + _badge(attr), size, defs)


def unlock_icon_svg(record_id, size=96):
    """The unlock message's picture of a tower, tower level or spell record."""
    import cast_sheets as S
    from cast_draw import Defs
    spell = next((s for s in S.SPELLS if s[2]["id"] == record_id), None)
    if spell:
        d = Defs()
        return framed_icon_svg('<g transform="translate(12 12)">%s</g>' % spell_symbol(spell[1], d), size, d.text())
    psd = next(r["psd"] for r in S.all_towers() if r["id"] == record_id)
    frag, defs = _tower_fragment(psd, 0.62, 48, 44)
    return framed_icon_svg(frag, size, defs)
