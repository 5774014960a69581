"""The game's particle effects: the atlas of particle pictures and the file "td/fx/fx2.ptc".

The pictures are small vector drawings (SVG, rendered by rsvg-convert) laid out in a 256 x 256
atlas of 64 x 64 cells. Most are white so that an emitter's colour curve tints them; the hammer and
the wood chip carry their own colours from the palette (docs/art-style.md) and are drawn with white
curves. The emitters are described below as Python data and written as our ".ptc" XML
(docs/particles.md). EFFECT_NAMES lists every emitter, for the docs and the data checks.
"""

import os

import common
from uikit import P

ATLAS = "fx2_0.png"
CELL = 64

# --- the pictures -------------------------------------------------------------------------


def _svg(body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
            "<defs>%s</defs>%s</svg>" % (defs, body))


def _radial(gid, stops):
    s = "".join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % st for st in stops)
    return '<radialGradient id="%s" cx="0.5" cy="0.5" r="0.5">%s</radialGradient>' % (gid, s)


SOFT = _radial("g", [(0, "#ffffff", 1), (0.35, "#ffffff", 0.55), (1, "#ffffff", 0)])


def pic_dot():
    return _svg('<circle cx="32" cy="32" r="31" fill="url(#g)"/>', SOFT)


def pic_spark():
    # A streak along +x, bright at its head; emitters align it with the motion.
    d = ('<linearGradient id="s" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#fff" stop-opacity="0"/>'
         '<stop offset="0.75" stop-color="#fff" stop-opacity="0.9"/><stop offset="1" stop-color="#fff" stop-opacity="1"/>'
         '</linearGradient>')
    return _svg('<path d="M4 32 Q40 27 60 32 Q40 37 4 32 Z" fill="url(#s)"/>', d)


def pic_star():
    body = ('<circle cx="32" cy="32" r="20" fill="url(#g)"/>'
            '<path d="M32 2 L36 28 L62 32 L36 36 L32 62 L28 36 L2 32 L28 28 Z" fill="#fff"/>'
            '<path d="M32 16 L34 30 L48 32 L34 34 L32 48 L30 34 L16 32 L30 30 Z" fill="#fff" '
            'transform="rotate(45 32 32)" opacity="0.8"/>')
    return _svg(body, SOFT)


def pic_ring():
    d = _radial("r", [(0, "#fff", 0), (0.72, "#fff", 0), (0.86, "#fff", 1), (1, "#fff", 0)])
    return _svg('<circle cx="32" cy="32" r="31" fill="url(#r)"/>', d)


def pic_smoke():
    d = ('<filter id="b" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="3"/></filter>'
         + _radial("m", [(0, "#fff", 0.95), (0.7, "#fff", 0.7), (1, "#fff", 0)]))
    body = ('<g filter="url(#b)"><circle cx="26" cy="36" r="16" fill="url(#m)"/>'
            '<circle cx="38" cy="34" r="15" fill="url(#m)"/><circle cx="32" cy="24" r="14" fill="url(#m)"/>'
            '<circle cx="32" cy="38" r="18" fill="url(#m)"/></g>')
    return _svg(body, d)


def pic_flame():
    d = ('<linearGradient id="f" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="#fff" stop-opacity="1"/>'
         '<stop offset="1" stop-color="#fff" stop-opacity="0.1"/></linearGradient>'
         '<filter id="b"><feGaussianBlur stdDeviation="1.5"/></filter>')
    body = ('<path d="M32 4 C38 18 50 26 48 42 C46 54 38 60 32 60 C26 60 18 54 16 42 C14 30 26 22 32 4 Z" '
            'fill="url(#f)" filter="url(#b)"/>'
            '<path d="M32 26 C35 34 41 38 40 46 C39 52 35 55 32 55 C29 55 25 52 24 46 C23 40 29 34 32 26 Z" '
            'fill="#fff"/>')
    return _svg(body, d)


def pic_shard():
    body = ('<path d="M32 3 L42 30 L32 61 L22 30 Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
            '<path d="M32 5 L40 30 L32 30 Z" fill="%s"/><path d="M32 30 L40 30 L32 58 Z" fill="%s"/>'
            % (P["gem_light"], P["gem_dark"], "#ffffff", P["gem"]))
    return _svg(body)


def pic_chip():
    body = ('<path d="M14 26 L40 14 L52 30 L44 48 L20 46 Z" fill="%s" stroke="%s" stroke-width="2.5" '
            'stroke-linejoin="round"/><path d="M17 27 L40 17 L47 27 L22 34 Z" fill="%s"/>'
            '<path d="M24 40 L42 38" stroke="%s" stroke-width="1.5"/>'
            % (P["walnut"], P["ink"], P["walnut_light"], P["walnut_dark"]))
    return _svg(body)


def pic_bubble():
    d = _radial("u", [(0, "#fff", 0.05), (0.8, "#fff", 0.25), (0.93, "#fff", 0.95), (1, "#fff", 0)])
    body = ('<circle cx="32" cy="32" r="30" fill="url(#u)"/>'
            '<path d="M18 24 A16 16 0 0 1 30 14" stroke="#fff" stroke-width="4" stroke-linecap="round" fill="none"/>')
    return _svg(body, d)


def pic_bolt():
    d = '<filter id="b" x="-50%" y="-10%" width="200%" height="120%"><feGaussianBlur stdDeviation="2.5"/></filter>'
    path = "M34 1 L24 22 L36 26 L22 44 L32 47 L26 63"
    body = ('<path d="%s" stroke="#fff" stroke-width="7" fill="none" opacity="0.6" filter="url(#b)" '
            'stroke-linejoin="round"/><path d="%s" stroke="#fff" stroke-width="2.5" fill="none" '
            'stroke-linejoin="round" stroke-linecap="round"/>' % (path, path))
    return _svg(body, d)


def pic_hammer():
    body = ('<g transform="rotate(-30 32 32)">'
            '<rect x="29" y="20" width="7" height="38" rx="2" fill="%s" stroke="%s" stroke-width="2"/>'
            '<rect x="31" y="22" width="2" height="33" fill="%s"/>'
            '<rect x="14" y="8" width="37" height="16" rx="3" fill="%s" stroke="%s" stroke-width="2.5"/>'
            '<rect x="17" y="10" width="31" height="4" rx="2" fill="%s"/>'
            '<rect x="14" y="19" width="37" height="5" rx="2" fill="%s"/>'
            '<circle cx="19" cy="12" r="1.6" fill="#ffffff"/></g>'
            % (P["walnut"], P["ink"], P["walnut_light"], P["stone"], P["ink"], P["stone_light"], P["stone_dark"]))
    return _svg(body)


def pic_flake():
    arm = ('<path d="M32 32 L32 6 M32 14 L25 8 M32 14 L39 8 M32 22 L27 18 M32 22 L37 18" stroke="#fff" '
           'stroke-width="3" stroke-linecap="round" fill="none" transform="rotate(%d 32 32)"/>')
    return _svg("".join(arm % a for a in range(0, 360, 60)) + '<circle cx="32" cy="32" r="4" fill="#fff"/>')


def pic_swirl():
    body = ('<circle cx="32" cy="32" r="22" fill="url(#g)"/>'
            '<path d="M32 32 m0 -4 a4 4 0 1 1 -4 4 a8 8 0 0 1 8 -8 a12 12 0 0 1 12 12 a16 16 0 0 1 -16 16 '
            'a20 20 0 0 1 -20 -20 a24 24 0 0 1 24 -24" stroke="#fff" stroke-width="3" fill="none" '
            'stroke-linecap="round"/>')
    return _svg(body, SOFT)


def pic_drop():
    body = ('<path d="M32 6 C38 20 48 30 48 42 A16 16 0 0 1 16 42 C16 30 26 20 32 6 Z" fill="#fff" opacity="0.9"/>'
            '<path d="M24 40 A8 8 0 0 0 30 50" stroke="#fff" stroke-width="3" fill="none" stroke-linecap="round"/>')
    return _svg(body)


def pic_beam():
    d = ('<linearGradient id="h" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#fff" stop-opacity="0"/>'
         '<stop offset="0.5" stop-color="#fff" stop-opacity="1"/><stop offset="1" stop-color="#fff" stop-opacity="0"/>'
         '</linearGradient>')
    return _svg('<rect x="16" y="0" width="32" height="64" fill="url(#h)"/>', d)


def pic_cloud():
    d = ('<filter id="b" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="5"/></filter>'
         + _radial("c", [(0, "#fff", 0.8), (1, "#fff", 0)]))
    body = ('<g filter="url(#b)"><ellipse cx="24" cy="34" rx="18" ry="14" fill="url(#c)"/>'
            '<ellipse cx="40" cy="32" rx="18" ry="15" fill="url(#c)"/>'
            '<ellipse cx="32" cy="28" rx="20" ry="14" fill="url(#c)"/></g>')
    return _svg(body, d)


# Cell order is the frame layout of the atlas (row by row).
PICTURES = [
    ("dot", pic_dot), ("spark", pic_spark), ("star", pic_star), ("ring", pic_ring),
    ("smoke", pic_smoke), ("flame", pic_flame), ("shard", pic_shard), ("chip", pic_chip),
    ("bubble", pic_bubble), ("bolt", pic_bolt), ("hammer", pic_hammer), ("flake", pic_flake),
    ("swirl", pic_swirl), ("drop", pic_drop), ("beam", pic_beam), ("cloud", pic_cloud),
]


def build_atlas():
    from PIL import Image
    atlas = Image.new("RGBA", (4 * CELL, 4 * CELL), (0, 0, 0, 0))
    for i, (_name, fn) in enumerate(PICTURES):
        atlas.alpha_composite(common.render_svg(fn()), ((i % 4) * CELL, (i // 4) * CELL))
    return atlas


# --- the emitters -------------------------------------------------------------------------

# Colours of the palette and of effects (fire, poison) as curve keys.
GOLD = "0:#fff0a6 0.5:#f2c140 1:#b9801a"
WHITE = "0:#ffffff 1:#ffffff"
FADE = "0:1 0.6:0.8 1:0"
POP = "0:0 0.1:1 0.7:0.8 1:0"


def L(frames, **kw):
    """One particle list: frames (comma-separated names) and its keys; curves are size, alpha,
    color and speed (strings of keys)."""
    kw["frames"] = frames
    return kw


def E(name, lists, folder, **kw):
    return {"name": name, "lists": lists, "folder": folder, "attrs": kw}


def dust(burst=18, color="0:#d8bf8c 1:#9a6a3e", size=44, speed=55, life=0.9):
    return L("smoke", burst=burst, life=life, life_var=0.2, speed=speed, speed_var=15, spread=360, area_w=70,
             area_h=10, damping=2.5, gravity_y=-20, size=size, size_var=8, rotation_var=180, spin_var=60,
             max=burst, size_c="0:0.5 1:1.4", alpha="0:0 0.1:0.7 1:0", color=color)


def sparks(burst, color, speed=160, life=0.5, size=18, gravity=120, intense=1, spread=360, direction=0,
           rate=0, max_=None):
    return L("spark", burst=burst, rate=rate, life=life, life_var=life * 0.3, speed=speed, speed_var=speed * 0.4,
             direction=direction, spread=spread, gravity_y=gravity, size=size, size_var=size * 0.3, align=1,
             intense=intense, max=max_ or max(burst, 1) + int(rate * life * 1.5) + 1, size_c="0:1 1:0.4",
             alpha=FADE, color=color)


def flash(size, color, life=0.25, intense=1):
    return L("dot", burst=1, life=life, size=size, intense=intense, max=1, size_c="0:0.6 0.3:1 1:1.2",
             alpha="0:1 1:0", color=color)


def ring(size, color, life=0.45, intense=1):
    return L("ring", burst=1, life=life, size=size, intense=intense, max=1, size_c="0:0.2 1:1",
             alpha="0:0.9 1:0", color=color)


def smoke(burst, color="0:#b8bcc6 1:#474a55", size=30, speed=30, life=1.0, rise=-30, rate=0, area=10,
          direction=-90, spread=120):
    return L("smoke", burst=burst, rate=rate, life=life, life_var=life * 0.25, speed=speed, speed_var=speed * 0.5,
             direction=direction, spread=spread, gravity_y=rise, damping=1.5, area_w=area, area_h=area,
             size=size, size_var=size * 0.25, rotation_var=180, spin_var=40,
             max=burst + int(rate * life * 1.5) + 1, size_c="0:0.5 1:1.5", alpha="0:0 0.1:0.75 1:0", color=color)


def stars(burst, color, size=22, radius=0, speed=30, life=0.8, rate=0, area=0, intense=1, spin=90, rise=-20):
    return L("star", burst=burst, rate=rate, life=life, life_var=life * 0.3, speed=speed, speed_var=speed * 0.5,
             spread=360, radius=radius, area_w=area, area_h=area, gravity_y=rise, size=size, size_var=size * 0.3,
             rotation_var=45, spin=spin, spin_var=spin * 0.5, intense=intense,
             max=burst + int(rate * life * 1.5) + 1, size_c="0:0 0.3:1 1:0.2", alpha=POP, color=color)


def chips(burst, speed=150, life=0.9, size=14, frames="chip", color=WHITE):
    return L(frames, burst=burst, life=life, life_var=0.2, speed=speed, speed_var=50, direction=-90, spread=140,
             gravity_y=420, size=size, size_var=4, rotation_var=180, spin_var=540, max=burst,
             alpha="0:1 0.8:1 1:0", color=color)


FIRE = "0:#fff0a6 0.3:#f2c140 0.6:#e0644f 1:#6b1b16"
ICE = "0:#ffffff 0.5:#b8f6ff 1:#35c6d8"
MAGIC = "0:#ffffff 0.3:#e0b8ff 1:#7a3fc0"
POISON = "0:#e8ffb0 0.5:#8cc264 1:#21461f"
BLOOD = "0:#ffffff 0.2:#e0644f 1:#6b1b16"


def emitters():
    out = []
    # Building and the towers' own effects.
    out += [
        E("build", [dust(), chips(10), stars(6, GOLD, size=18, area=50, life=0.7)], "tower", duration=0.2),
        E("upgrade", [ring(120, GOLD, life=0.5),
                      L("dot", burst=0, rate=60, life=0.9, life_var=0.2, speed=70, speed_var=30, direction=-90,
                        spread=30, area_w=60, area_h=20, size=12, size_var=4, intense=1, max=80,
                        size_c="0:1 1:0.3", alpha=POP, color=GOLD),
                      stars(8, GOLD, size=26, area=60, life=0.9, speed=40)], "tower", duration=0.6),
        E("hammer", [L("hammer", burst=1, life=1.0, size=44, rotation=-20, spin=40, speed=30, direction=-90,
                       max=1, size_c="0:0 0.15:1.2 0.3:1 1:1", alpha="0:1 0.7:1 1:0", color=WHITE),
                     sparks(10, GOLD, speed=120, life=0.4, size=14, gravity=200)], "tower", duration=0.1),
    ]
    # Units.
    out += [
        E("damage_h", [flash(70, BLOOD), sparks(16, BLOOD, speed=170, size=16),
                       smoke(5, "0:#e0644f 1:#3d2616", size=26, speed=40, life=0.7)], "unit", duration=0.1),
        E("mg_00", [flash(140, MAGIC, life=0.3), ring(170, MAGIC, life=0.5),
                    sparks(26, MAGIC, speed=230, size=22, gravity=60),
                    smoke(8, "0:#e0b8ff 1:#22304f", size=40, speed=60, life=1.0, spread=360, direction=0)],
          "unit", duration=0.1),
        E("portal_1", [L("swirl", rate=3, life=1.2, size=70, spin=-240, max=6, intense=1,
                         size_c="0:0.6 0.5:1 1:0.8", alpha="0:0 0.3:0.9 1:0", color=MAGIC),
                       L("dot", rate=40, life=0.8, life_var=0.2, radius=28, speed=25, direction=-90, spread=40,
                         size=10, size_var=4, intense=1, max=60, size_c="0:1 1:0", alpha=POP, color=MAGIC)],
          "unit", duration=1.0, loop=1, warmup=0.5),
        E("blow_bub", [L("bubble", burst=14, life=0.7, life_var=0.2, speed=110, speed_var=50, spread=360, size=20,
                         size_var=8, damping=2, gravity_y=-60, max=14, size_c="0:0.4 0.8:1 1:1.4",
                         alpha="0:1 0.8:0.9 1:0", color=ICE),
                       ring(110, ICE, life=0.4), flash(80, MAGIC, life=0.3)], "unit", duration=0.1),
        E("portal_shaman", [L("swirl", rate=3, life=1.2, size=64, spin=240, max=6, intense=1,
                              size_c="0:0.6 0.5:1 1:0.8", alpha="0:0 0.3:0.9 1:0", color=POISON),
                            L("drop", rate=20, life=0.9, radius=24, speed=30, direction=-90, spread=30, size=10,
                              size_var=3, max=30, size_c="0:1 1:0.3", alpha=POP, color=POISON)],
          "unit", duration=1.0, loop=1, warmup=0.5),
    ]
    # Ammunition: shots (played at the muzzle, turned to the shot), trails (follow a projectile,
    # looping) and hits.
    out += [
        E("shot_dart", [flash(26, "0:#fff4d8 1:#d8bf8c", life=0.12, intense=0),
                        sparks(4, "0:#fff4d8 1:#9a6a3e", speed=90, size=10, life=0.25, gravity=0, spread=40)],
          "ammo", duration=0.05),
        E("hit_dart", [chips(5, speed=90, life=0.5, size=9), sparks(5, "0:#ffffff 1:#d8bf8c", speed=100,
                                                                     size=10, life=0.25, gravity=200)],
          "ammo", duration=0.05),
        E("shot_cannon", [flash(50, FIRE, life=0.15), smoke(6, size=26, speed=60, life=0.8, direction=0,
                                                            spread=50, rise=-20)], "ammo", duration=0.05),
        E("trail_cannon", [smoke(0, size=14, speed=5, life=0.5, rate=40, area=2, spread=360, rise=-10)],
          "ammo", duration=1.0, loop=1),
        E("hit_cannon", [flash(80, FIRE), sparks(14, FIRE, speed=190, size=16),
                         smoke(8, size=34, speed=50, life=0.9, spread=360, direction=0), chips(6, speed=140,
                                                                                                 frames="chip")],
          "ammo", duration=0.05),
        E("shot_artillery", [flash(70, FIRE, life=0.2), smoke(10, size=36, speed=70, life=1.1, direction=-90,
                                                              spread=70)], "ammo", duration=0.05),
        E("hit_artillery", [flash(150, FIRE, life=0.3), ring(190, "0:#fff0a6 1:#b9801a", life=0.45),
                            sparks(24, FIRE, speed=260, size=22),
                            smoke(14, size=48, speed=70, life=1.4, spread=360, direction=0),
                            chips(10, speed=220)], "ammo", duration=0.05),
        E("shot_magic", [flash(46, MAGIC, life=0.2), stars(4, MAGIC, size=16, speed=50, life=0.4)],
          "ammo", duration=0.05),
        E("trail_magic", [L("dot", rate=60, life=0.4, size=14, size_var=4, area_w=4, area_h=4, intense=1, max=40,
                            size_c="0:1 1:0", alpha="0:0.9 1:0", color=MAGIC)], "ammo", duration=1.0, loop=1),
        E("hit_magic", [flash(70, MAGIC), stars(10, MAGIC, size=24, speed=90, life=0.6), ring(90, MAGIC)],
          "ammo", duration=0.05),
        E("trail_ice", [L("flake", rate=30, life=0.5, size=10, size_var=3, area_w=6, area_h=6, spin_var=180,
                          intense=1, max=25, size_c="0:1 1:0.3", alpha="0:1 1:0", color=ICE)],
          "ammo", duration=1.0, loop=1),
        E("hit_ice", [flash(60, ICE), L("shard", burst=8, life=0.6, speed=120, speed_var=40, spread=360, size=18,
                                        size_var=5, align=1, damping=3, max=8, alpha="0:1 0.7:1 1:0",
                                        size_c="0:1 1:0.7", color=WHITE),
                      L("flake", burst=10, life=0.9, speed=60, speed_var=30, spread=360, size=12, size_var=4,
                        spin_var=180, gravity_y=40, intense=1, max=10, alpha=FADE, color=ICE)],
          "ammo", duration=0.05),
        E("trail_fire", [L("flame", rate=50, life=0.35, size=16, size_var=4, area_w=4, area_h=4, speed=20,
                           direction=-90, intense=1, max=30, size_c="0:1 1:0.3", alpha="0:1 1:0", color=FIRE)],
          "ammo", duration=1.0, loop=1),
        E("hit_fire", [flash(70, FIRE), L("flame", burst=10, life=0.6, life_var=0.2, speed=60, speed_var=30,
                                          direction=-90, spread=100, area_w=30, area_h=10, gravity_y=-60,
                                          size=28, size_var=8, intense=1, max=10, size_c="0:0.6 0.3:1 1:0.4",
                                          alpha=POP, color=FIRE),
                       sparks(10, FIRE, speed=150, size=14, gravity=-40), smoke(4, size=30, life=1.0)],
          "ammo", duration=0.05),
        E("trail_poison", [L("drop", rate=30, life=0.5, size=10, size_var=3, area_w=4, area_h=4, gravity_y=60,
                             max=25, size_c="0:1 1:0.4", alpha="0:1 1:0", color=POISON)],
          "ammo", duration=1.0, loop=1),
        E("hit_poison", [L("smoke", burst=8, life=1.1, speed=40, speed_var=20, spread=360, size=36, size_var=8,
                           damping=1.5, rotation_var=180, spin_var=30, max=8, size_c="0:0.5 1:1.3",
                           alpha="0:0 0.2:0.7 1:0", color=POISON),
                         L("bubble", burst=8, life=0.8, speed=60, speed_var=30, spread=360, gravity_y=-50, size=12,
                           size_var=4, max=8, alpha=FADE, color=POISON),
                         L("drop", burst=8, life=0.6, speed=110, direction=-90, spread=120, gravity_y=300, size=10,
                           max=8, alpha=FADE, color=POISON)], "ammo", duration=0.05),
        # The cast's own names: the powder puff of the cannons and mortars, the heavy shell, the
        # frost bolt.
        E("shot_smoke", [flash(40, FIRE, life=0.12), smoke(7, size=28, speed=65, life=0.9, direction=0,
                                                           spread=45, rise=-25)], "ammo", duration=0.05),
        E("trail_smoke", [smoke(0, "0:#d8dbe2 1:#5a5d68", size=18, speed=6, life=0.7, rate=36, area=3,
                                spread=360, rise=-14)], "ammo", duration=1.0, loop=1),
        E("hit_shell", [flash(160, FIRE, life=0.3), ring(200, "0:#fff0a6 1:#b9801a", life=0.5),
                        sparks(22, FIRE, speed=250, size=22), dust(16, size=50, speed=80, life=1.1),
                        smoke(12, size=46, speed=60, life=1.3, spread=360, direction=0), chips(10, speed=230)],
          "ammo", duration=0.05),
        E("trail_frost", [L("flake", rate=36, life=0.5, size=11, size_var=3, area_w=6, area_h=6, spin_var=200,
                            intense=1, max=30, size_c="0:1 1:0.2", alpha="0:1 1:0", color=ICE),
                          L("dot", rate=40, life=0.3, size=14, area_w=3, area_h=3, intense=1, max=20,
                            size_c="0:1 1:0", alpha="0:0.8 1:0", color=ICE)], "ammo", duration=1.0, loop=1),
        E("hit_frost", [flash(70, ICE), ring(80, ICE, life=0.35),
                        L("flake", burst=12, life=0.8, speed=80, speed_var=30, spread=360, size=13, size_var=4,
                          spin_var=200, damping=2, gravity_y=30, intense=1, max=12, alpha=FADE, color=ICE)],
          "ammo", duration=0.05),
        E("beam_tele", [L("beam", rate=30, life=0.3, size=34, size_var=6, area_h=26, intense=1, max=20,
                          size_c="0:0.6 0.5:1 1:0.6", alpha="0:0 0.5:0.9 1:0", color=MAGIC),
                        L("dot", rate=30, life=0.4, size=8, area_w=10, area_h=30, intense=1, max=20,
                          alpha=POP, color="0:#ffffff 1:#e0b8ff")], "ammo", duration=1.0, loop=1),
    ]
    # Spells: larger and longer, over the spell's area.
    out += [
        E("spell_fire", [flash(200, FIRE, life=0.4), ring(220, FIRE, life=0.6),
                         L("flame", burst=20, rate=30, life=0.8, life_var=0.3, speed=50, direction=-90, spread=60,
                           radius=40, area_w=60, area_h=30, gravity_y=-80, size=36, size_var=10, intense=1,
                           max=60, size_c="0:0.5 0.3:1 1:0.3", alpha=POP, color=FIRE),
                         smoke(10, size=50, speed=40, life=1.6, rate=6, area=80)], "spell", duration=1.2),
        E("spell_ice", [flash(200, ICE, life=0.4), ring(220, ICE, life=0.6),
                        L("shard", burst=16, life=1.2, speed=140, speed_var=40, spread=360, damping=4, size=26,
                          size_var=8, align=1, max=16, alpha="0:1 0.8:1 1:0", size_c="0:0.3 0.2:1 1:0.8",
                          color=WHITE),
                        L("flake", burst=10, rate=25, life=1.0, area_w=160, area_h=100, gravity_y=30, size=14,
                          size_var=5, spin_var=120, intense=1, max=50, alpha=POP, color=ICE)],
          "spell", duration=1.0),
        E("spell_lightning", [flash(180, "0:#ffffff 1:#74a6e0", life=0.3),
                              L("bolt", burst=3, rate=8, life=0.18, size=60, size_var=10, area_w=120, area_h=40,
                                rotation_var=20, intense=1, max=8, size_c="0:1 1:1", alpha="0:1 1:0",
                                color="0:#ffffff 1:#b8f6ff"),
                              sparks(16, "0:#ffffff 1:#74a6e0", speed=220, size=20, gravity=60, rate=20,
                                     max_=40)], "spell", duration=0.8),
    ]
    # The cast's spells (records 3001-3004): meteor, frost, poison cloud, war horn.
    out += [
        E("spell_meteor", [flash(240, FIRE, life=0.45), ring(260, FIRE, life=0.6),
                           L("flame", burst=24, rate=20, life=0.9, life_var=0.3, speed=60, direction=-90,
                             spread=70, radius=50, area_w=80, area_h=40, gravity_y=-80, size=40, size_var=12,
                             intense=1, max=60, size_c="0:0.5 0.3:1 1:0.3", alpha=POP, color=FIRE),
                           sparks(24, FIRE, speed=280, size=24, gravity=160),
                           chips(12, speed=260, life=1.0, size=16),
                           smoke(12, size=60, speed=45, life=1.8, rate=5, area=90)], "spell", duration=1.2),
        E("spell_frost", [flash(220, ICE, life=0.4), ring(240, ICE, life=0.7),
                          L("shard", burst=14, life=1.4, speed=120, speed_var=40, spread=360, damping=4, size=24,
                            size_var=8, align=1, max=14, alpha="0:1 0.8:1 1:0", size_c="0:0.3 0.2:1 1:0.8",
                            color=WHITE),
                          L("flake", burst=14, rate=30, life=1.2, area_w=190, area_h=110, gravity_y=25, size=15,
                            size_var=5, spin_var=120, intense=1, max=60, alpha=POP, color=ICE),
                          L("cloud", burst=4, life=1.6, area_w=120, area_h=60, size=150, size_var=30, max=4,
                            size_c="0:0.6 1:1.1", alpha="0:0 0.3:0.5 1:0", color=ICE)], "spell", duration=1.2),
        E("spell_poison", [L("cloud", burst=6, rate=4, life=2.2, life_var=0.5, speed=14, spread=360, area_w=180,
                             area_h=100, size=160, size_var=40, rotation_var=180, spin_var=10, max=20,
                             size_c="0:0.5 1:1.2", alpha="0:0 0.3:0.6 1:0", color=POISON),
                           L("bubble", burst=10, rate=16, life=1.0, speed=40, speed_var=20, spread=360,
                             area_w=200, area_h=110, gravity_y=-50, size=14, size_var=5, max=40, alpha=FADE,
                             color=POISON),
                           L("drop", burst=10, life=0.7, speed=120, direction=-90, spread=140, gravity_y=300,
                             size=11, max=10, alpha=FADE, color=POISON)], "spell", duration=2.0),
        E("spell_horn", [ring(200, GOLD, life=0.6), ring(320, GOLD, life=0.9),
                         stars(12, GOLD, size=26, radius=60, speed=60, life=1.0),
                         L("dot", burst=20, life=0.8, speed=140, speed_var=40, spread=360, size=14, size_var=4,
                           damping=2, intense=1, max=20, size_c="0:1 1:0.3", alpha=POP, color=GOLD)],
          "spell", duration=0.8),
    ]
    # Screens: sparkles of the menus and the HUD.
    out += [
        E("blik_1", [L("star", rate=0.8, life=1.1, size=40, size_var=8, spin=90, intense=1, max=2,
                       size_c="0:0 0.4:1 1:0", alpha="0:0 0.4:1 1:0", color="0:#ffffff 1:#fff0a6")],
          "ui", duration=1.0, loop=1),
        E("blik_2", [L("star", rate=1.2, life=0.9, size=30, size_var=6, area_w=30, area_h=10, spin=-120, intense=1,
                       max=3, size_c="0:0 0.4:1 1:0", alpha="0:0 0.4:1 1:0", color="0:#ffffff 1:#b8f6ff")],
          "ui", duration=1.0, loop=1),
        E("blik_4", [L("star", rate=2.0, life=0.8, size=26, size_var=6, area_w=120, area_h=20, spin=60, intense=1,
                       max=4, size_c="0:0 0.4:1 1:0", alpha="0:0 0.4:1 1:0", color="0:#ffffff 1:#f2c140")],
          "ui", duration=1.0, loop=1),
        E("blik_6", [stars(6, "0:#ffffff 1:#b8f6ff", size=26, radius=26, speed=20, life=0.7, rise=0),
                     ring(90, "0:#ffffff 1:#35c6d8", life=0.4)], "ui", duration=0.05),
        E("fog_01", [L("cloud", rate=2.2, life=6.0, life_var=1.0, speed=12, speed_var=6, direction=0, spread=40,
                       area_w=300, area_h=120, size=200, size_var=50, rotation_var=180, spin_var=6, max=20,
                       size_c="0:0.8 1:1.2", alpha="0:0 0.3:0.35 0.7:0.35 1:0", color="0:#b8bcc6 1:#74a6e0")],
          "ui", duration=1.0, loop=1, warmup=6.0),
        E("active_lvl", [L("ring", rate=1.4, life=1.2, size=110, intense=1, max=3, size_c="0:0.5 1:1",
                           alpha="0:0 0.2:0.8 1:0", color="0:#fff0a6 1:#8cc264"),
                         stars(0, "0:#ffffff 1:#f2c140", size=18, radius=40, speed=10, life=0.8, rate=5)],
          "ui", duration=1.0, loop=1, warmup=1.0),
    ]
    return out


EFFECT_NAMES = None  # filled on import below


def _fmt(v):
    if isinstance(v, float):
        s = ("%.4f" % v).rstrip("0").rstrip(".")
        return s if s not in ("", "-0") else "0"
    return str(v)


def ptc_text(frames):
    """The ".ptc" file; frames maps picture names to (x, y, w, h)."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<!-- The game's particle effects, generated by content/lib/fx.py (see docs/particles.md). -->",
             '<ptc version="1">',
             '  <atlas file="%s">' % ATLAS]
    for name, (x, y, w, h) in frames.items():
        lines.append('    <frame name="%s" x="%d" y="%d" w="%d" h="%d"/>' % (name, x, y, w, h))
    lines.append("  </atlas>")
    folders = []
    for e in emitters():
        if e["folder"] not in folders:
            folders.append(e["folder"])
    for folder in folders:
        lines.append('  <folder name="%s">' % folder)
        for e in (e for e in emitters() if e["folder"] == folder):
            attrs = "".join(' %s="%s"' % (k, _fmt(v)) for k, v in e["attrs"].items())
            lines.append('    <emitter name="%s"%s>' % (e["name"], attrs))
            for lst in e["lists"]:
                curves = {k: lst.pop(k) for k in ("size_c", "alpha", "color", "speed_c") if k in lst}
                keys = "".join(' %s="%s"' % (k, _fmt(v)) for k, v in lst.items())
                lines.append('      <particles atlas="0"%s>' % keys)
                for k, tag in (("size_c", "size"), ("speed_c", "speed"), ("alpha", "alpha"), ("color", "color")):
                    if k in curves:
                        lines.append("        <%s>%s</%s>" % (tag, curves[k], tag))
                lines.append("      </particles>")
            lines.append("    </emitter>")
        lines.append("  </folder>")
    lines.append("</ptc>")
    return "\n".join(lines) + "\n"


def build(out):
    """Writes td/fx/fx2_0.png and td/fx/fx2.ptc under out."""
    folder = os.path.join(out, "td", "fx")
    common.save_png(build_atlas(), os.path.join(folder, ATLAS))
    frames = {name: ((i % 4) * CELL, (i // 4) * CELL, CELL, CELL) for i, (name, _fn) in enumerate(PICTURES)}
    common.write_text(os.path.join(folder, "fx2.ptc"), ptc_text(frames))


def verify(data):
    """Problems of a built folder: the file and its atlas exist and every effect name is there."""
    problems = []
    folder = os.path.join(data, "td", "fx")
    for name in ("fx2.ptc", ATLAS):
        if not os.path.exists(os.path.join(folder, name)):
            problems.append("missing td/fx/" + name)
    if not problems:
        import xml.etree.ElementTree as ET
        root = ET.parse(os.path.join(folder, "fx2.ptc")).getroot()
        found = {e.get("name") for e in root.iter("emitter")}
        problems += ["fx2.ptc lacks the effect " + n for n in EFFECT_NAMES if n not in found]
    return problems


EFFECT_NAMES = [e["name"] for e in emitters()]
