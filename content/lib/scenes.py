"""SVG builders for the start-up pictures: the loading picture, the side pictures of the wide
screen and the window icon. Scenery with many small repeated parts (stars, trees, stones) is
placed by a seeded random generator, so the pictures are the same on every build."""

import random

from uikit import P, gold_grad, shadow_filter, svg, vgrad


def _stars(rng, w, h, n, max_y):
    out = []
    for _ in range(n):
        x, y = rng.uniform(0, w), rng.uniform(0, max_y) ** 1.0
        r = rng.choice((0.8, 1.0, 1.2, 1.6))
        op = rng.uniform(0.35, 0.95) * (1 - y / (max_y * 1.4))
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#fff4d8" opacity="%.2f"/>' % (x, y, r, op))
    return "".join(out)


def _pine(x, base, h, fill, outline=True):
    """A pine tree of three stacked tiers, its foot at (x, base)."""
    w = h * 0.42
    tiers = []
    for i, (top, bot, half) in enumerate(((0.0, 0.45, 0.55), (0.22, 0.72, 0.8), (0.45, 1.0, 1.0))):
        t = base - h + top * h
        b = base - h * 0.08 + (bot - 1.0) * h
        tiers.append("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (x, t, x + w * half, b, x - w * half, b))
    stroke = ' stroke="%s" stroke-width="2" stroke-linejoin="round"' % P["ink"] if outline else ""
    trunk = '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>' % (
        x - h * 0.04, base - h * 0.1, h * 0.08, h * 0.1, P["walnut_dark"])
    return trunk + '<path d="%s" fill="%s"%s/>' % (" ".join(tiers), fill, stroke)


def _tower(x, base, w, h, roof, banner=None, windows=1):
    """A castle tower: stone body with crenels or a pointed roof, lit windows."""
    parts = ['<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="url(#stone)" stroke="%s" stroke-width="2.5"/>'
             % (x, base - h, w, h, P["ink"])]
    # shade on the right side (light from the top left)
    parts.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s" opacity="0.35"/>'
                 % (x + w * 0.68, base - h + 1.5, w * 0.32 - 1.5, h - 3, P["ink"]))
    if roof:
        parts.append('<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="url(#roof)" stroke="%s" stroke-width="2.5" '
                     'stroke-linejoin="round"/>' % (x - 6, base - h, x + w / 2, base - h - w * 1.1, x + w + 6, base - h, P["ink"]))
        if banner:
            tip = base - h - w * 1.1
            parts.append('<path d="M%.1f %.1f V%.1f" stroke="%s" stroke-width="2"/>' % (x + w / 2, tip, tip - 26, P["ink"]))
            parts.append('<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="%s" stroke="%s" stroke-width="1.5"/>'
                         % (x + w / 2, tip - 26, x + w / 2 + 22, tip - 20, x + w / 2, tip - 14, banner, P["ink"]))
    else:
        n = max(2, int(w // 14))
        cw = w / (2 * n - 1)
        for i in range(n):
            parts.append('<rect x="%.1f" y="%.1f" width="%.1f" height="9" fill="url(#stone)" stroke="%s" stroke-width="2"/>'
                         % (x + 2 * i * cw, base - h - 9, cw, P["ink"]))
    for i in range(windows):
        wy = base - h + 18 + i * 34
        parts.append('<rect x="%.1f" y="%.1f" width="8" height="14" rx="4" fill="%s" stroke="%s" stroke-width="1.5"/>'
                     % (x + w / 2 - 4, wy, P["gold"], P["ink"]))
    return "".join(parts)


def loading_svg(w=1366, h=768):
    """A dusk view of a hill castle above a winding road, with the game's title on a ribbon. The
    centre 1024 x 768 holds everything; the outer bands carry only trees and sky."""
    rng = random.Random(1366)
    defs = (vgrad("sky", P["night"], "#2c3c63")
            + '<linearGradient id="dusk" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2c3c63" stop-opacity="0"/>'
              '<stop offset="0.6" stop-color="#b06a5a" stop-opacity="0.8"/><stop offset="1" stop-color="#f2b45e"/></linearGradient>'
            + vgrad("far", "#5a5078", "#3e3558") + vgrad("mid", "#456c3e", "#2a4a2a")
            + vgrad("near", P["forest"], P["forest_dark"]) + vgrad("front", "#2a5227", "#142b13")
            + vgrad("stone", P["stone_light"], P["stone"]) + vgrad("roof", P["crimson"], P["crimson_dark"])
            + vgrad("road", "#d8bf8c", "#a88656")
            + gold_grad("gold") + vgrad("band", "#e0644f", P["crimson_dark"])
            + shadow_filter("sh", 4, 5, 3, 0.5)
            + '<radialGradient id="moonGlow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff4d8" stop-opacity="0.35"/>'
              '<stop offset="1" stop-color="#fff4d8" stop-opacity="0"/></radialGradient>'
            + '<radialGradient id="vignette" cx="0.5" cy="0.45" r="0.75"><stop offset="0.6" stop-color="#000" stop-opacity="0"/>'
              '<stop offset="1" stop-color="#000" stop-opacity="0.55"/></radialGradient>')
    p = []
    p.append('<rect width="%d" height="%d" fill="url(#sky)"/>' % (w, h))
    p.append('<rect y="260" width="%d" height="260" fill="url(#dusk)"/>' % w)
    p.append(_stars(rng, w, h, 170, 330))
    # moon, top left (the light comes from there)
    p.append('<circle cx="250" cy="250" r="90" fill="url(#moonGlow)"/>')
    p.append('<circle cx="250" cy="250" r="30" fill="#fff4d8"/><circle cx="240" cy="242" r="6" fill="#e8d9b4"/>'
             '<circle cx="260" cy="260" r="4" fill="#e8d9b4"/>')
    # far mountains
    p.append('<path d="M0 470 L120 380 L210 430 L330 330 L450 420 L560 360 L690 440 L820 350 L960 430 L1080 370 '
             'L1220 440 L1366 390 V768 H0 Z" fill="url(#far)" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % P["ink"])
    # snow caps lit from the top left
    p.append('<path d="M330 330 L300 356 L318 352 L332 362 L346 350 L362 358 Z M820 350 L796 370 L812 366 L826 374 L842 366 Z" '
             'fill="%s" opacity="0.9"/>' % P["cream"])
    # middle hills
    p.append('<path d="M0 520 C160 470 300 500 420 490 C540 480 600 420 700 410 C820 400 900 470 1040 480 '
             'C1160 488 1260 470 1366 480 V768 H0 Z" fill="url(#mid)" stroke="%s" stroke-width="2.5"/>' % P["ink"])
    # castle on the middle hill, centre right
    c = []
    c.append('<rect x="600" y="330" width="210" height="90" fill="url(#stone)" stroke="%s" stroke-width="2.5"/>' % P["ink"])
    for i in range(8):
        c.append('<rect x="%d" y="321" width="14" height="10" fill="url(#stone)" stroke="%s" stroke-width="2"/>' % (600 + i * 28, P["ink"]))
    c.append('<path d="M690 420 V385 A15 15 0 0 1 720 385 V420 Z" fill="%s" stroke="%s" stroke-width="2"/>' % (P["walnut_dark"], P["ink"]))
    c.append(_tower(570, 420, 48, 120, True, P["blue"], 2))
    c.append(_tower(792, 420, 48, 112, True, P["crimson"], 2))
    c.append(_tower(672, 340, 64, 76, True, P["gold"], 1))
    p.append('<g filter="url(#sh)">%s</g>' % "".join(c))
    # near hills and the road to the gate
    p.append('<path d="M0 600 C200 540 380 560 520 580 C640 596 760 560 900 556 C1060 552 1220 600 1366 590 V768 H0 Z" '
             'fill="url(#near)" stroke="%s" stroke-width="2.5"/>' % P["ink"])
    p.append('<path d="M705 430 C700 470 640 500 600 540 C560 580 600 620 700 660 C780 692 800 730 790 768 '
             'L600 768 C620 720 560 690 500 650 C440 610 500 560 560 520 C620 480 690 460 695 430 Z" '
             'fill="url(#road)" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % P["ink"])
    # foreground slopes and pines in the outer bands
    p.append('<path d="M0 650 C120 620 220 640 300 700 L320 768 H0 Z" fill="url(#front)" stroke="%s" stroke-width="2.5"/>' % P["ink"])
    p.append('<path d="M1366 640 C1240 610 1120 640 1060 700 L1040 768 H1366 Z" fill="url(#front)" stroke="%s" stroke-width="2.5"/>' % P["ink"])
    trees = []
    for x in range(20, 290, 44):
        trees.append(_pine(x + rng.uniform(-8, 8), 700 + rng.uniform(-10, 30), rng.uniform(110, 170), "#1f4a23"))
    for x in range(1090, 1366, 44):
        trees.append(_pine(x + rng.uniform(-8, 8), 700 + rng.uniform(-10, 30), rng.uniform(110, 170), "#1f4a23"))
    for x in range(200, 480, 60):
        trees.append(_pine(x + rng.uniform(-10, 10), 575 + rng.uniform(-8, 8), rng.uniform(50, 70), "#2f5f2c"))
    for x in range(900, 1180, 60):
        trees.append(_pine(x + rng.uniform(-10, 10), 570 + rng.uniform(-8, 8), rng.uniform(50, 70), "#2f5f2c"))
    p.append("".join(sorted(trees, key=lambda t: float(t.split('y="')[1].split('"')[0]))))
    p.append('<rect width="%d" height="%d" fill="url(#vignette)"/>' % (w, h))
    # title ribbon
    rw, rh, rx, ry = 640, 96, (w - 640) / 2, 44
    p.append('<g filter="url(#sh)">')
    p.append('<path d="M%.1f %.1f H%.1f V%.1f H%.1f L%.1f %.1f Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
             % (rx - 60, ry + 24, rx + 40, ry + rh + 20, rx - 60, rx - 30, ry + rh / 2 + 22, P["crimson_dark"], P["ink"]))
    p.append('<path d="M%.1f %.1f H%.1f L%.1f %.1f L%.1f %.1f H%.1f Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
             % (rx + rw - 40, ry + 24, rx + rw + 60, rx + rw + 30, ry + rh / 2 + 22, rx + rw + 60, ry + rh + 20, rx + rw - 40,
                P["crimson_dark"], P["ink"]))
    p.append('<rect x="%.1f" y="%.1f" width="%d" height="%d" rx="6" fill="url(#band)" stroke="%s" stroke-width="3"/>'
             % (rx, ry, rw, rh, P["ink"]))
    p.append('<path d="M%.1f %.1f H%.1f M%.1f %.1f H%.1f" stroke="url(#gold)" stroke-width="4"/>'
             % (rx + 8, ry + 9, rx + rw - 8, rx + 8, ry + rh - 9, rx + rw - 8))
    p.append('<text x="%.1f" y="%.1f" text-anchor="middle" font-family="Noto Serif Display" font-weight="bold" font-size="60" '
             'letter-spacing="3" fill="url(#gold)" stroke="%s" stroke-width="2">Kingdom Vanguard</text>'
             % (w / 2, ry + 68, P["ink"]))
    p.append("</g>")
    return svg(w, h, "".join(p), defs)


def side_svg(side, w=512, h=768):
    """Decoration beside the wide area on very wide screens: a night wall of stone, a pillar on the
    edge next to the game and a hanging banner; it fades into darkness away from the game."""
    rng = random.Random(7 if side == "l" else 11)
    banner_top, banner_bot = ("#4f83c9", P["blue_dark"]) if side == "l" else ("#d45444", P["crimson_dark"])
    defs = (vgrad("wall", "#2a3148", "#161b2a") + vgrad("stone", P["stone"], P["stone_dark"])
            + vgrad("banner", banner_top, banner_bot) + gold_grad("gold") + shadow_filter("sh", 4, 6, 4, 0.55)
            + '<linearGradient id="fade" x1="1" y1="0" x2="0" y2="0"><stop offset="0.35" stop-color="#000" stop-opacity="0"/>'
              '<stop offset="1" stop-color="#000" stop-opacity="0.92"/></linearGradient>'
            + '<radialGradient id="torch" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#f2b45e" stop-opacity="0.55"/>'
              '<stop offset="1" stop-color="#f2b45e" stop-opacity="0"/></radialGradient>')
    p = ['<rect width="%d" height="%d" fill="url(#wall)"/>' % (w, h)]
    # masonry courses
    y = 0
    row = 0
    while y < h:
        ch = rng.choice((44, 48, 52))
        x = -rng.uniform(0, 60) if row % 2 else 0
        while x < w:
            bw = rng.choice((70, 84, 96, 110))
            shade = rng.choice(("#262d42", "#2b3349", "#232a3d", "#30384f"))
            p.append('<rect x="%.1f" y="%d" width="%d" height="%d" rx="3" fill="%s" stroke="#0e1220" stroke-width="2"/>'
                     % (x + 1, y + 1, bw - 2, ch - 2, shade))
            p.append('<path d="M%.1f %d H%.1f" stroke="#ffffff" stroke-width="1.5" opacity="0.07"/>' % (x + 4, y + 3, x + bw - 6))
            x += bw
        y += ch
        row += 1
    # pillar along the edge next to the game area
    px = w - 96 if side == "l" else 0
    p.append('<g filter="url(#sh)">')
    p.append('<rect x="%d" y="-4" width="96" height="%d" fill="url(#stone)" stroke="%s" stroke-width="3"/>' % (px, h + 8, P["ink"]))
    for yy in range(0, h, 64):
        p.append('<path d="M%d %d H%d" stroke="%s" stroke-width="2" opacity="0.6"/>' % (px, yy, px + 96, P["stone_dark"]))
    p.append('<rect x="%d" y="-4" width="22" height="%d" fill="#ffffff" opacity="0.18"/>' % (px + 6, h + 8))
    p.append('<rect x="%d" y="-4" width="26" height="%d" fill="%s" opacity="0.35"/>' % (px + 68, h + 8, P["ink"]))
    p.append("</g>")
    # torch glow and bracket
    tx = px - 60 if side == "l" else px + 156
    p.append('<circle cx="%d" cy="250" r="120" fill="url(#torch)"/>' % tx)
    p.append('<path d="M%d 262 L%d 300 M%d 262 h-16 l4 -14 h24 l4 14 Z" stroke="%s" stroke-width="3" fill="%s"/>'
             % (tx, tx, tx + 8, P["ink"], P["walnut"]))
    p.append('<path d="M%d 246 C%d 232 %d 226 %d 210 C%d 224 %d 232 %d 246 Z" fill="%s" stroke="%s" stroke-width="1.5"/>'
             % (tx - 8, tx - 10, tx - 4, tx, tx + 6, tx + 10, tx + 8, P["gold"], P["ink"]))
    # banner hanging from a rod
    bx = px - 270 if side == "l" else px + 216
    bw = 150
    top, bottom = 80, 620
    p.append('<g filter="url(#sh)">')
    p.append('<rect x="%d" y="%d" width="%d" height="10" rx="5" fill="url(#gold)" stroke="%s" stroke-width="2"/>' % (bx - 16, top - 6, bw + 32, P["ink"]))
    p.append('<path d="M%d %d H%d V%d L%d %d L%d %d Z" fill="url(#banner)" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
             % (bx, top, bx + bw, bottom, bx + bw / 2, bottom - 60, bx, bottom, P["ink"]))
    p.append('<path d="M%d %d V%d L%d %d M%d %d V%d L%d %d" stroke="url(#gold)" stroke-width="4" fill="none"/>'
             % (bx + 10, top + 6, bottom - 18, bx + bw / 2, bottom - 70, bx + bw - 10, top + 6, bottom - 18, bx + bw / 2, bottom - 70))
    # emblem: a tower on a shield
    cx, cy = bx + bw / 2, 300
    p.append('<path d="M%.1f %.1f H%.1f V%.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z" '
             'fill="url(#gold)" stroke="%s" stroke-width="3"/>'
             % (cx - 48, cy - 60, cx + 48, cy + 10, cx + 48, cy + 50, cx + 20, cy + 64, cx, cy + 76,
                cx - 20, cy + 64, cx - 48, cy + 50, cx - 48, cy + 10, P["ink"]))
    p.append('<path d="M%.1f %.1f v-44 h8 v8 h8 v-8 h8 v8 h8 v-8 h8 v8 h8 v-8 h8 v44 Z" fill="%s" stroke="%s" stroke-width="2"/>'
             % (cx - 28, cy + 38, banner_bottom_fill(side), P["ink"]))
    p.append('<path d="M%.1f %.1f v-14 a6 6 0 0 1 12 0 v14 Z" fill="%s"/>' % (cx - 6, cy + 38, P["ink"]))
    p.append("</g>")
    p.append('<rect width="%d" height="%d" fill="url(#fade)"%s/>'
             % (w, h, "" if side == "l" else ' transform="translate(%d 0) scale(-1 1)"' % w))
    return svg(w, h, "".join(p), defs)


def banner_bottom_fill(side):
    return P["blue_dark"] if side == "l" else P["crimson_dark"]


def icon_svg(size=128):
    """Window icon: a blue shield with a gold rim, a white castle tower and a cyan gem above it."""
    defs = (gold_grad("gold") + vgrad("field", "#4f83c9", P["blue_dark"]) + vgrad("stone", "#ffffff", P["stone_light"])
            + shadow_filter("sh", 2, 3, 2, 0.45))
    body = (
        '<g filter="url(#sh)">'
        '<path d="M14 12 H114 V62 C114 92 90 110 64 122 C38 110 14 92 14 62 Z" fill="%(ink)s"/>'
        '<path d="M18 16 H110 V62 C110 89 88 105 64 117 C40 105 18 89 18 62 Z" fill="url(#gold)"/>'
        '<path d="M26 24 H102 V62 C102 84 84 98 64 108 C44 98 26 84 26 62 Z" fill="url(#field)" stroke="%(ink)s" stroke-width="2"/>'
        '<path d="M44 96 V58 H40 V44 H48 V50 H56 V44 H72 V50 H80 V44 H88 V58 H84 V96 Z" fill="url(#stone)" '
        'stroke="%(ink)s" stroke-width="2.5" stroke-linejoin="round"/>'
        '<path d="M58 96 V80 A6 6 0 0 1 70 80 V96 Z" fill="%(walnut_dark)s" stroke="%(ink)s" stroke-width="2"/>'
        '<rect x="61" y="60" width="6" height="10" rx="3" fill="%(gold)s" stroke="%(ink)s" stroke-width="1.5"/>'
        '<path d="M54 34 L58 28 H70 L74 34 L64 44 Z" fill="%(gem)s" stroke="%(ink)s" stroke-width="2" stroke-linejoin="round"/>'
        '<path d="M54 34 H74 M58 28 L62 34 L64 44 M70 28 L66 34 L64 44" stroke="%(gem_dark)s" stroke-width="1" fill="none"/>'
        '<path d="M58 29 L61 33" stroke="#ffffff" stroke-width="1.5"/>'
        '<path d="M22 22 L40 20" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>'
        "</g>" % P)
    return svg(size, size, body, defs)
