"""Enemy units as SVG: a few rigs (walker, four-legged, scorpion, flyer, floating cloak) posed
frame by frame for the "walk", "special" and "death" animations. Every kind faces left (the game
mirrors it), stands with its feet on the anchor point and casts a soft ground shadow (flyers get
their separate shadow pictures instead).
"""

import math

from cast_draw import INK, circle, ellipse, ground_shadow, limb, shade, shape, spec
from uikit import P

WALK_FRAMES, DEATH_FRAMES, SPECIAL_FRAMES = 6, 5, 4

# Cell sizes (width, height, feet x, feet y) by size class.
SIZES = {
    "small": (56, 56, 28, 50),
    "normal": (64, 68, 32, 62),
    "big": (84, 84, 42, 78),
    "boss": (112, 112, 56, 104),
    "flyer": (96, 80, 48, 70),
    "bigflyer": (140, 112, 70, 100),
}

# --- the kinds (keyed by sprite folder name)
KINDS = {
    "bandit": dict(rig="walker", size="normal", s=1.0, skin="#e0b088", shirt=P["crimson"], pants=P["walnut"],
                   head="hood", headcol=P["crimson_dark"], weapon="dagger", sleeves=True),
    "wolf": dict(rig="beast", size="normal", s=0.95, fur="#7c7f8c", belly="#b8bcc6", beast="wolf"),
    "ogre": dict(rig="walker", size="big", s=1.35, build="bulky", skin="#8a9a4a", shirt=P["walnut"], pants=P["walnut_dark"],
                 head="bald", headcol="#8a9a4a", weapon="club"),
    "shaman": dict(rig="walker", size="normal", s=0.9, skin="#7fae4a", shirt=P["forest_dark"], pants=P["walnut_dark"],
                   head="ears_feather", headcol="#7fae4a", weapon="staff", glow=P["forest_light"]),
    "drummer": dict(rig="walker", size="normal", s=0.9, skin="#7fae4a", shirt=P["crimson_dark"], pants=P["walnut_dark"],
                    head="ears", headcol="#7fae4a", weapon="drum"),
    "warlord": dict(rig="walker", size="boss", s=1.75, build="bulky", skin="#e0b088", shirt=P["crimson_dark"],
                    pants=P["walnut_dark"], head="crown_helm", headcol=P["stone"], weapon="axe", cape=P["crimson"],
                    sleeves=True),
    "scorprider": dict(rig="scorpion", size="big", s=1.15, shell="#c9883a", rider=True),
    "scorpling": dict(rig="scorpion", size="small", s=0.6, shell="#d99a48"),
    "mummy": dict(rig="walker", size="normal", s=1.0, skin="#e6d6a8", shirt="#e6d6a8", pants="#d8c48c",
                  head="bandage", headcol="#e6d6a8", weapon=None, wraps=True, arms_forward=True),
    "priest": dict(rig="walker", size="normal", s=1.0, skin="#b07a4a", shirt="#2a3f7a", pants="#1c2a55", robe=True,
                   head="jackal", headcol="#1d1d24", weapon="staff_ankh", glow="#b36cff"),
    "risen": dict(rig="walker", size="normal", s=0.95, skin="#e8e0c8", shirt="#e8e0c8", pants="#e8e0c8",
                  head="skull", headcol="#e8e0c8", weapon="sword", bones=True),
    "wyvern": dict(rig="flyer", size="flyer", s=1.0, hide="#c98a3a", wing="#9a5a2a", belly="#f0c97a"),
    "golem": dict(rig="walker", size="big", s=1.35, build="bulky", skin="#c8a464", shirt="#c8a464", pants="#a88444",
                  head="block", headcol="#c8a464", weapon=None, stone=True, glow="#ffb347"),
    "sphinx": dict(rig="beast", size="boss", s=1.9, fur="#d9a94e", belly="#f0cf86", beast="sphinx"),
    "troll": dict(rig="walker", size="big", s=1.4, build="bulky", skin="#7fb4cc", shirt="#e8eef5", pants="#5a7f99",
                  head="troll", headcol="#7fb4cc", weapon="iceclub"),
    "wraith": dict(rig="cloak", size="normal", s=1.0, cloak="#3a4866", glow="#9ff0ff"),
    "witch": dict(rig="walker", size="normal", s=1.0, skin="#cfe6f2", shirt="#2e6f99", pants="#1c4a6b", robe=True,
                  head="witch_hat", headcol="#1c3a5b", weapon="staff_ice", glow=P["gem_light"]),
    "imp": dict(rig="walker", size="small", s=0.8, build="bulky", skin="#8fd3ee", shirt="#8fd3ee", pants="#5aa7cc",
                head="horns", headcol="#8fd3ee", weapon=None, claws=True),
    "drake": dict(rig="flyer", size="flyer", s=1.05, hide="#6fb0d8", wing="#3d7fae", belly="#d8f2ff"),
    "frostdragon": dict(rig="flyer", size="bigflyer", s=1.55, hide="#cfe8f7", wing="#5b8fc0", belly="#ffffff",
                        horns=True),
}


# --- the walker: legs, arms, torso, head, weapon


def _head(k, d, hx, hy, s):
    st = k.get("head")
    hc = k["headcol"]
    skin = k["skin"]
    r = 7 * s
    out = []
    if st in ("ears", "ears_feather"):
        # long goblin ears pointing back
        out.append(shape("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (hx + 2 * s, hy - 2 * s, hx + 13 * s, hy - 7 * s, hx + 4 * s, hy + 3 * s),
                         d.band(skin), 1.6))
    if st == "troll":
        out.append(shape("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (hx + 3 * s, hy - 3 * s, hx + 10 * s, hy - 12 * s, hx + 6 * s, hy),
                         d.band("#e8eef5"), 1.5))
    if st == "block":
        out.append(shape("M%.1f %.1f h%.1f v%.1f h%.1f Z" % (hx - r, hy - r, 2 * r, 2 * r * 0.95, -2 * r), d.band(hc), 2))
        out.append(circle(hx - r * 0.5, hy - r * 0.1, 1.8 * s, k.get("glow", "#fff"), 0))
        return "".join(out)
    out.append(circle(hx, hy, r, d.band(skin if st not in ("skull", "bandage") else hc), 2))
    if st == "skull":
        out.append(circle(hx - r * 0.45, hy - r * 0.05, r * 0.26, INK, 0))
        out.append('<path d="M%.1f %.1f h%.1f" stroke="%s" stroke-width="1.2"/>' % (hx - r * 0.8, hy + r * 0.5, r * 0.6, INK))
    elif st == "bandage":
        for i in range(3):
            yy = hy - r * 0.5 + i * r * 0.45
            out.append('<path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="1" opacity="0.7"/>'
                       % (hx - r * 0.9, yy, hx + r * 0.9, yy + r * 0.2, shade(hc, -0.4)))
        out.append(circle(hx - r * 0.45, hy - r * 0.05, r * 0.2, "#ff5a3c", 0))
    else:
        # eye and nose toward the left
        out.append(circle(hx - r * 0.45, hy - r * 0.15, max(1.0, r * 0.16), INK, 0))
    if st == "hood":
        out.append(shape("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
            hx - r * 0.6, hy - r * 0.3, hx, hy - r * 1.7, hx + r * 1.1, hy - r * 0.2,
            hx + r * 1.3, hy + r * 1.0, hx + r * 0.3, hy + r * 0.2, hx - r * 0.6, hy - r * 0.3), d.band(hc), 1.8))
        out.append('<path d="M%.1f %.1f h%.1f" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                   % (hx - r * 1.0, hy + r * 0.35, r * 1.1, INK, 2.2 * s))
    elif st == "bald":
        out.append(circle(hx - r * 0.1, hy + r * 0.55, r * 0.25, "#f3e4c1", 0.8))
    elif st in ("helm", "crown_helm"):
        out.append(shape("M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f Z" % (hx - r * 1.05, hy - r * 0.05, r * 1.05, r * 1.05, hx + r * 1.05, hy - r * 0.05),
                         d.band(hc), 1.8))
        out.append(spec(hx - r * 0.45, hy - r * 0.6, 1.3 * s))
        if st == "crown_helm":
            pts = []
            for i in range(5):
                x = hx - r * 0.8 + i * r * 0.4
                pts.append("%.1f %.1f L%.1f %.1f" % (x, hy - r * 0.85, x + r * 0.2, hy - r * 1.45))
            out.append(shape("M%.1f %.1f L%s L%.1f %.1f Z" % (hx - r * 0.8, hy - r * 0.6, " L".join(pts), hx + r * 0.8, hy - r * 0.6),
                             d.band(P["gold"]), 1.4))
    elif st in ("ears_feather",):
        out.append(limb([(hx + r * 0.2, hy - r * 0.8), (hx + r * 0.9, hy - r * 2.0)], 2.2 * s, P["crimson_light"], 1.0))
    elif st == "jackal":
        out.append(shape("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (
            hx - r * 0.3, hy - r * 0.6, hx + r * 0.1, hy - r * 2.1, hx + r * 0.7, hy - r * 0.5, hx + r * 0.3, hy - r * 0.4),
            d.band(hc), 1.6))
        out.append(shape("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (hx - r * 0.5, hy - r * 0.1, hx - r * 1.6, hy + r * 0.3, hx - r * 0.4, hy + r * 0.6),
                         d.band(hc), 1.6))
        out.append(circle(hx - r * 0.35, hy - r * 0.2, r * 0.17, P["gold"], 0))
        out.append(shape("M%.1f %.1f h%.1f v%.1f h%.1f Z" % (hx - r * 0.2, hy + r * 0.4, r * 1.4, r * 1.0, -r * 1.4), d.band(P["gold"]), 1.2))
    elif st == "witch_hat":
        out.append(shape("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (hx - r * 1.5, hy - r * 0.5, hx + r * 0.9, hy - r * 2.6, hx + r * 1.5, hy - r * 0.4),
                         d.band(hc), 1.8))
        out.append('<path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="1.6"/>' % (hx - r * 0.9, hy - r * 0.55, hx + r * 1.1, hy - r * 0.5, P["gem"]))
    elif st == "horns":
        for dx in (-0.4, 0.45):
            out.append(shape("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Z" % (
                hx + dx * r - 2, hy - r * 0.8, hx + dx * r + 2, hy - r * 2.0, hx + dx * r + 5, hy - r * 1.9, hx + dx * r + 2, hy - r * 0.7),
                d.band("#e8eef5"), 1.2))
    elif st == "troll":
        out.append(shape("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (hx - r * 0.9, hy + r * 0.6, hx - r * 0.3, hy + r * 1.2, hx + r * 0.4, hy + r * 0.7),
                         "#e8eef5", 1.2))
    return "".join(out)


def _weapon(k, d, hand, s, phase_up=0.0):
    w = k.get("weapon")
    x, y = hand
    if w is None:
        if k.get("claws"):
            return "".join('<path d="M%.1f %.1f l%.1f %.1f" stroke="%s" stroke-width="1.2"/>' % (x, y, -3 * s, (i - 1) * 2 * s, INK) for i in range(3))
        return ""
    if w == "dagger":
        return limb([(x, y), (x - 9 * s, y - 6 * s)], 2.2 * s, P["stone_light"], 1.2) + spec(x - 6 * s, y - 5 * s, 1)
    if w == "sword":
        return limb([(x, y), (x - 3 * s, y - 16 * s)], 2.4 * s, P["stone_light"], 1.2)
    if w == "club":
        # carried low and forward, its head well clear of the body
        return (limb([(x + 3 * s, y + 1 * s), (x - 13 * s, y - 5 * s)], 4.2 * s, P["walnut_light"], 1.5)
                + circle(x - 14 * s, y - 6 * s, 5 * s, d.band(P["walnut_light"]), 1.5))
    if w == "iceclub":
        return (limb([(x + 3 * s, y + 1 * s), (x - 9 * s, y - 3 * s)], 3.6 * s, P["walnut"], 1.4)
                + shape("M%.1f %.1f l%.1f %.1f l%.1f %.1f l%.1f %.1f Z" % (x - 8 * s, y - 6 * s, -10 * s, -6 * s, 2 * s, 9 * s, 6 * s, 3 * s),
                        d.band(P["gem_light"]), 1.4))
    if w == "axe":
        hx, hy = x - 4 * s, y - 18 * s
        return (limb([(x + 2 * s, y + 6 * s), (hx, hy)], 2.6 * s, P["walnut"], 1.3)
                + shape("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (hx, hy + 1 * s, hx - 12 * s, hy - 2 * s, hx - 10 * s, hy + 10 * s,
                                                                                 hx - 5 * s, hy + 6 * s, hx, hy + 6 * s), d.band(P["stone_light"]), 1.6)
                + spec(hx - 7 * s, hy + 1 * s, 1.2))
    if w in ("staff", "staff_ankh", "staff_ice"):
        top = (x - 2 * s, y - 22 * s - phase_up)
        out = limb([(x + 1 * s, y + 10 * s), top], 2.2 * s, P["walnut_light"], 1.2)
        if w == "staff":
            out += circle(top[0], top[1] - 2 * s, 3.2 * s, d.band(P["forest_light"]), 1.2)
        elif w == "staff_ankh":
            out += '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="none" stroke="%s" stroke-width="%.1f"/>' % (
                top[0], top[1] - 3 * s, 2.4 * s, 3.2 * s, P["gold"], 1.6 * s)
            out += '<path d="M%.1f %.1f h%.1f" stroke="%s" stroke-width="%.1f"/>' % (top[0] - 4 * s, top[1], 8 * s, P["gold"], 1.6 * s)
        else:
            out += shape("M%.1f %.1f l%.1f %.1f l%.1f %.1f l%.1f %.1f Z" % (top[0], top[1] - 8 * s, 3 * s, 5 * s, -3 * s, 5 * s, -3 * s, -5 * s),
                         d.band(P["gem"]), 1.2) + spec(top[0] - 1, top[1] - 5 * s, 0.9)
        return out
    if w == "drum":
        return ""
    return ""


def walker(k, d, phase, mode="walk", f=0.0):
    """One pose of the two-legged rig, feet centre at (0, 0). phase: walk cycle 0..1; mode walk,
    special (arms raised, f = 0..1) or death (handled by the caller's rotation)."""
    s = k["s"]
    bulky = k.get("build") == "bulky"
    sw = math.sin(phase * 2 * math.pi)
    lift = max(0.0, math.cos(phase * 2 * math.pi))
    bob = -abs(sw) * 1.2 * s if mode == "walk" else 0.0
    hip = (0.0, -20 * s + bob)
    sh_y = -36 * s + bob
    tw = (9 if bulky else 7) * s
    legw = (6 if bulky else 4.6) * s
    armw = (5.5 if bulky else 4.0) * s
    stride = 8 * s if mode == "walk" else 0.0
    out = []
    # back leg, back arm
    bfoot = (stride * -sw * -1, -lift * 2.5 * s * (sw < 0))
    ffoot = (stride * -sw, -lift * 2.5 * s * (sw > 0))
    legcol = shade(k["pants"], -0.15)
    if mode != "ride":
        out.append(limb([(hip[0] + 2 * s, hip[1]), ((hip[0] + bfoot[0]) / 2 - 2 * s, hip[1] / 2), bfoot], legw, legcol))
    if mode == "special":
        bhand = (-4 * s, sh_y - 14 * s * f)
    elif k.get("arms_forward"):
        bhand = (-14 * s, sh_y + 4 * s)
    else:
        bhand = (-sw * 7 * s + 3 * s, sh_y + 14 * s)
    out.append(limb([(2 * s, sh_y + 2 * s), bhand], armw, shade(k["shirt"] if (k.get("robe") or k.get("sleeves")) else k["skin"], -0.2)))
    # cape behind the body
    if k.get("cape"):
        out.append(shape("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Z" % (
            2 * s, sh_y, 16 * s + sw * 2 * s, sh_y + 14 * s, 12 * s + sw * 3 * s, -4 * s, -2 * s, hip[1]), k["cape"], 2))
    # torso
    if k.get("robe"):
        out.append(shape("M%.1f %.1f L%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
            -tw, sh_y, tw, sh_y, tw + 5 * s + sw * 1.5 * s, -2 * s, 0, 1 * s, -tw - 5 * s + sw * 1.5 * s, -2 * s), d.band(k["shirt"])))
    else:
        out.append(shape("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
            -tw, sh_y + 1 * s, 0, sh_y - 3 * s, tw, sh_y + 1 * s, tw * 0.85, hip[1] + 2 * s, 0, hip[1] + 4 * s, -tw * 0.85, hip[1] + 2 * s),
            d.band(k["shirt"])))
        out.append('<path d="M%.1f %.1f h%.1f" stroke="%s" stroke-width="%.1f"/>' % (-tw * 0.85, hip[1], tw * 1.7, P["walnut_dark"], 2 * s))
    if k.get("wraps") or k.get("bones"):
        for i in range(3):
            yy = sh_y + (4 + i * 5) * s
            out.append('<path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="1" opacity="0.6"/>' % (-tw * 0.8, yy, tw * 0.8, yy + 2 * s, INK))
    if k.get("stone"):
        out.append('<path d="M%.1f %.1f l%.1f %.1f l%.1f %.1f" stroke="%s" stroke-width="1.2" fill="none"/>' % (
            -tw * 0.4, sh_y + 5 * s, 3 * s, 5 * s, -2 * s, 5 * s, shade(k["skin"], -0.45)))
        out.append(circle(-tw * 0.2, sh_y + 9 * s, 2 * s, k.get("glow", "#ffb347"), 0, 'opacity="0.85"'))
    if k.get("weapon") == "drum":
        out.append(ellipse(-tw - 1 * s, hip[1] - 5 * s, 6 * s, 7 * s, d.band(P["crimson"]), 1.8))
        out.append(ellipse(-tw - 4 * s, hip[1] - 5 * s, 2.5 * s, 6.5 * s, P["parchment"], 1.2))
    # front leg
    if mode == "ride":
        pass
    elif not k.get("robe"):
        out.append(limb([(hip[0] - 2 * s, hip[1]), ((hip[0] + ffoot[0]) / 2 - 3 * s, hip[1] / 2), ffoot], legw, k["pants"]))
        for foot in (ffoot,):
            out.append(ellipse(foot[0] - 1.5 * s, foot[1] - 1 * s, 3.6 * s, 2 * s, P["walnut_dark"], 1.2))
    else:
        out.append(ellipse(ffoot[0] - 2 * s, -1 * s, 3.4 * s, 1.8 * s, P["walnut_dark"], 1.2))
    # head
    hx, hy = -1.5 * s, sh_y - 8 * s
    if bulky:
        hx, hy = -tw * 0.5, sh_y - 4 * s
    out.append(_head(k, d, hx, hy, s))
    # front arm and weapon
    if mode == "special":
        fhand = (-10 * s, sh_y - 16 * s * f)
    elif k.get("weapon") == "drum":
        fhand = (-tw - 4 * s - 2 * s * sw, hip[1] - 14 * s + 4 * s * abs(sw))
    elif k.get("arms_forward"):
        fhand = (-16 * s, sh_y + 2 * s)
    else:
        fhand = (sw * 7 * s - 2 * s, sh_y + 15 * s)
    out.append(_weapon(k, d, fhand, s))
    armcol = k["shirt"] if (k.get("robe") or k.get("sleeves")) else k["skin"]
    out.append(limb([(-1 * s, sh_y + 2 * s), fhand], armw, armcol))
    out.append(circle(fhand[0], fhand[1], armw * 0.55, k["skin"], 1.2))
    if mode == "special" and k.get("glow"):
        gx, gy = (fhand[0] + bhand[0]) / 2, min(fhand[1], bhand[1]) - 6 * s
        out.append(circle(gx, gy, (4 + 6 * f) * s, k["glow"], 0, 'opacity="0.55" filter="url(#glow)"'))
        out.append(circle(gx, gy, (2 + 2.5 * f) * s, "#ffffff", 0, 'opacity="0.9"'))
    return "".join(out)


# --- four-legged beasts (wolf, sphinx)


def beast(k, d, phase, mode="walk", f=0.0):
    s = k["s"]
    sw = math.sin(phase * 2 * math.pi)
    bob = -abs(sw) * 1.0 * s if mode == "walk" else 0.0
    fur, belly = k["fur"], k["belly"]
    sphinx = k["beast"] == "sphinx"
    by = -17 * s + bob
    out = []
    legs = [(-12, 0.0), (10, 0.5), (-9, 0.5), (13, 0.0)]  # (x, phase offset): far legs first
    for i, (lx, po) in enumerate(legs):
        ps = math.sin((phase + po) * 2 * math.pi) if mode == "walk" else 0.0
        col = shade(fur, -0.25) if i < 2 else fur
        foot = (lx * s + ps * 6 * s, -max(0, math.cos((phase + po) * 2 * math.pi)) * 2 * s if mode == "walk" else 0)
        out.append(limb([(lx * s, by + 3 * s), (lx * s + ps * 3 * s, by + 10 * s), foot], 3.6 * s, col, 1.8))
        if i == 1:
            # tail between the far and the near legs
            tw = math.sin(phase * 2 * math.pi * 2) * 3 * s
            if sphinx:
                out.append(limb([(16 * s, by - 2 * s), (24 * s, by - 6 * s + tw), (26 * s, by - 14 * s)], 2.2 * s, fur, 1.5))
                out.append(circle(26 * s, by - 15 * s, 2.6 * s, shade(fur, -0.3), 1.2))
            else:
                out.append(shape("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
                    15 * s, by - 3 * s, 26 * s, by - 6 * s + tw, 30 * s, by + 2 * s + tw, 22 * s, by + 3 * s, 15 * s, by + 2 * s),
                    d.band(fur), 1.8))
    # body
    out.append(ellipse(0, by, 19 * s, 9 * s, d.band(fur)))
    out.append(ellipse(-1 * s, by + 4 * s, 12 * s, 3.5 * s, belly, 0, 'opacity="0.8"'))
    if sphinx:
        # folded wing on the back, then the human head with the striped headdress
        out.append(shape("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
            -8 * s, by - 4 * s, 2 * s, by - 20 * s, 20 * s, by - 22 * s, 14 * s, by - 12 * s, 8 * s, by - 2 * s, -8 * s, by - 4 * s),
            d.band(P["gold"]), 1.8))
        for i in range(3):
            out.append('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f" stroke="%s" stroke-width="1.3" fill="none"/>' % (
                -4 * s + i * 4 * s, by - 4 * s, 4 * s + i * 3 * s, by - 14 * s + i * 2 * s, 16 * s, by - 19 * s + i * 3 * s, P["gold_deep"]))
        hx, hy = -19 * s, by - 14 * s
        out.append(shape("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (hx + 4 * s, hy - 8 * s, hx + 14 * s, hy + 10 * s,
                                                                          hx + 2 * s, hy + 14 * s, hx - 6 * s, hy + 8 * s),
                         d.band(P["blue"]), 1.8))
        for i in range(4):
            out.append('<path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="%.1f"/>' % (
                hx + (5 + i * 2.2) * s, hy - 5 * s + i * 3 * s, hx + (1 + i * 2.2) * s, hy + 12 * s, P["gold"], 1.2 * s))
        out.append(circle(hx, hy, 7 * s, d.band("#c98d4a"), 1.8))
        out.append(shape("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Z" % (hx - 7 * s, hy - 2 * s, hx, hy - 12 * s, hx + 7 * s, hy - 2 * s,
                                                                        hx + 6 * s, hy + 2 * s), d.band(P["blue"]), 1.6))
        out.append('<path d="M%.1f %.1f h%.1f" stroke="%s" stroke-width="%.1f"/>' % (hx - 7 * s, hy - 3 * s, 14 * s, P["gold"], 1.6 * s))
        out.append(circle(hx - 3.5 * s, hy + 0.5 * s, 1.2 * s, INK, 0))
        out.append(limb([(hx + 1 * s, hy + 7 * s), (hx + 0.5 * s, hy + 11 * s)], 2 * s, P["gold"], 1))
    else:
        hx, hy = -20 * s, by - 6 * s
        out.append(shape("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (hx + 2 * s, hy - 4 * s, hx + 4 * s, hy - 13 * s, hx + 8 * s, hy - 3 * s),
                         d.band(fur), 1.5))
        out.append(shape("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
            hx + 9 * s, hy - 5 * s, hx, hy - 8 * s, hx - 5 * s, hy - 1 * s, hx - 13 * s, hy + 2 * s, hx - 12 * s, hy + 5 * s,
            hx - 2 * s, hy + 7 * s, hx + 9 * s, hy + 5 * s), d.band(fur)))
        out.append(circle(hx - 13 * s, hy + 2.5 * s, 1.6 * s, INK, 0))
        out.append(circle(hx - 3 * s, hy - 2 * s, 1.3 * s, "#ffd24a", 0.8))
    return "".join(out)


# --- scorpions (the rider sits on the big one)


def scorpion(k, d, phase, mode="walk", f=0.0):
    s = k["s"]
    shell = k["shell"]
    out = []
    by = -9 * s
    for i in range(4):
        lx = (-8 + i * 6) * s
        ps = math.sin((phase + i * 0.25) * 2 * math.pi) if mode == "walk" else 0
        out.append(limb([(lx, by), (lx + 2 * s + ps * 3 * s, by - 7 * s), (lx + 4 * s + ps * 5 * s, 0)], 1.8 * s, shade(shell, -0.35), 1.2))
    # tail: segments arching over the back to a stinger pointing forward
    tw = math.sin(phase * 2 * math.pi) * 2 * s
    segs = [(13, -11), (18, -16), (21, -22), (21, -28), (17, -33), (11, -35)]
    for i, (x, y) in enumerate(segs):
        out.append(circle(x * s + (tw if i > 1 else 0), y * s, (5.0 - i * 0.45) * s, d.band(shell), 1.6))
    sx, sy = segs[-1][0] * s + tw, segs[-1][1] * s
    out.append(shape("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (sx - 2 * s, sy - 2 * s, sx - 9 * s, sy + 3 * s, sx - 1 * s, sy + 3 * s),
                     d.band(P["crimson_dark"]), 1.4))
    # body
    out.append(ellipse(2 * s, by, 14 * s, 6.5 * s, d.band(shell)))
    for i in range(3):
        out.append('<path d="M%.1f %.1f v%.1f" stroke="%s" stroke-width="1"/>' % ((-2 + i * 5) * s, by - 5 * s, 10 * s, shade(shell, -0.4)))
    # claws
    for cy, col in ((by - 1 * s, shade(shell, -0.2)), (by + 3 * s, shell)):
        cl = math.sin(phase * 2 * math.pi * 2) * 1.5 * s
        out.append(limb([(-10 * s, cy), (-17 * s, cy - 2 * s)], 2.6 * s, col, 1.3))
        out.append(shape("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
            -16 * s, cy - 2 * s, -22 * s, cy - 8 * s - cl, -27 * s, cy - 4 * s, -21 * s, cy - 2 * s, -25 * s, cy + 1 * s + cl,
            -16 * s, cy - 1 * s), d.band(col), 1.5))
    out.append(circle(-11 * s, by - 3.5 * s, 1.3 * s, INK, 0))
    if k.get("rider"):
        rider = dict(s=0.78, skin="#c98d5a", shirt=P["crimson"], pants=P["walnut_dark"], head="hood", headcol="#e8d9b0",
                     weapon="sword", headgear=None)
        out.append('<g transform="translate(%.1f %.1f)">%s</g>' % (1 * s, by + 10 * s, walker(rider, d, 0.0, "ride")))
        out.append(limb([(-2 * s, by - 7 * s), (-6 * s, by - 1 * s)], 3 * s, P["walnut_dark"]))
    return "".join(out)


# --- flyers (wyvern, drake, dragon): body, neck, head, tail and two flapping wings


def flyer(k, d, phase, mode="walk", f=0.0):
    s = k["s"]
    hide, wing, belly = k["hide"], k["wing"], k["belly"]
    flap = math.sin(phase * 2 * math.pi)
    if mode == "death":
        flap = -0.3
    bob = flap * 2 * s
    by = -22 * s + bob
    out = []

    def wing_path(root_x, tip_dy, col, back):
        elbow = (root_x - 8 * s, by - 18 * s - tip_dy * 0.7)
        tip = (root_x + 26 * s, by - 20 * s - tip_dy * 1.2)
        sc1 = (root_x + 20 * s, by - 8 * s - tip_dy * 0.6)
        sc2 = (root_x + 10 * s, by - 2 * s - tip_dy * 0.2)
        c = shade(col, -0.2 if back else 0)
        body = shape("M%.1f %.1f L%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
            root_x - 5 * s, by - 3 * s, elbow[0], elbow[1], tip[0], tip[1],
            (tip[0] + sc1[0]) / 2 - 4 * s, (tip[1] + sc1[1]) / 2 + 2 * s, sc1[0], sc1[1],
            (sc1[0] + sc2[0]) / 2 - 3 * s, (sc1[1] + sc2[1]) / 2 + 1 * s, sc2[0], sc2[1],
            root_x + 4 * s, by - 1 * s, root_x + 6 * s, by), d.band(c), 1.8)
        fingers = "".join('<path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="1.1"/>' % (
            elbow[0], elbow[1], p[0], p[1], shade(c, -0.45)) for p in (sc1, sc2))
        bone = limb([(root_x - 4 * s, by - 3 * s), elbow, tip], 1.6 * s, shade(c, 0.2), 1.0)
        return body + fingers + bone

    out.append(wing_path(4 * s, 12 * s * flap + 3 * s, wing, True))
    # tail
    out.append(shape("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        10 * s, by - 4 * s, 28 * s, by - 2 * s - bob, 38 * s, by + 6 * s - bob, 31 * s, by + 5 * s - bob, 20 * s, by + 4 * s, 8 * s, by + 5 * s),
        d.band(hide), 1.8))
    out.append(shape("M%.1f %.1f l%.1f %.1f l%.1f %.1f Z" % (37 * s, by + 6 * s - bob, 5 * s, -5 * s, 1 * s, 8 * s), wing, 1.4))
    # body and belly
    out.append(ellipse(0, by, 15 * s, 8 * s, d.band(hide)))
    out.append(ellipse(-2 * s, by + 4 * s, 10 * s, 3 * s, belly, 0, 'opacity="0.85"'))
    # legs tucked under
    out.append(limb([(-3 * s, by + 6 * s), (-5 * s, by + 11 * s)], 2.4 * s, shade(hide, -0.2), 1.2))
    out.append(limb([(6 * s, by + 6 * s), (5 * s, by + 11 * s)], 2.4 * s, hide, 1.2))
    # neck and head
    hx, hy = -24 * s, by - 10 * s - bob * 0.3
    out.append(limb([(-10 * s, by - 2 * s), (-16 * s, by - 8 * s), (hx + 4 * s, hy + 2 * s)], 6 * s, hide, 2))
    out.append(shape("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        hx + 6 * s, hy - 4 * s, hx - 2 * s, hy - 6 * s, hx - 12 * s, hy, hx - 11 * s, hy + 3 * s, hx - 2 * s, hy + 5 * s, hx + 6 * s, hy + 3 * s),
        d.band(hide), 1.8))
    out.append(circle(hx - 3 * s, hy - 1.5 * s, 1.4 * s, "#ffd24a" if mode != "death" else INK, 0.8))
    if k.get("horns"):
        out.append(shape("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Z" % (hx + 3 * s, hy - 4 * s, hx + 8 * s, hy - 10 * s, hx + 13 * s, hy - 9 * s,
                                                                        hx + 6 * s, hy - 2 * s), d.band(P["parchment"]), 1.3))
        for i in range(4):
            out.append(shape("M%.1f %.1f l%.1f %.1f l%.1f %.1f Z" % ((-6 + i * 5) * s, by - 7 * s, 2 * s, -5 * s, 2 * s, 5 * s), wing, 1.0))
    out.append(wing_path(-1 * s, 14 * s * flap, wing, False))
    return "".join(out)


# --- the wraith: a hooded cloak without legs


def cloak(k, d, phase, mode="walk", f=0.0):
    s = k["s"]
    sw = math.sin(phase * 2 * math.pi)
    by = -8 * s - (sw * 2 * s if mode == "walk" else 0)
    col = k["cloak"]
    out = []
    hem = []
    for i in range(7):
        x = 12 * s - i * 4.4 * s
        hem.append("%.1f %.1f" % (x, by + (4 if i % 2 else 0) * s + math.sin(phase * 6.28 + i) * 1.5 * s))
    out.append(shape("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%s L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        -2 * s, by - 44 * s, 10 * s, by - 30 * s, 14 * s, by, " L".join(hem), -16 * s, by,
        -14 * s, by - 30 * s, -2 * s, by - 44 * s), d.band(col), 2, 'fill-opacity="0.92"'))
    # hood and the eyes inside
    out.append(shape("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        -11 * s, by - 34 * s, -2 * s, by - 52 * s, 8 * s, by - 36 * s, -2 * s, by - 28 * s, -11 * s, by - 34 * s), d.band(shade(col, -0.1)), 2))
    out.append(ellipse(-4 * s, by - 37 * s, 5 * s, 5 * s, "#0c0f1a", 0))
    for ex in (-6.5, -2.5):
        out.append(circle(ex * s, by - 37.5 * s, 1.2 * s, k["glow"], 0))
    out.append(circle(-4 * s, by - 37 * s, 5 * s, k["glow"], 0, 'opacity="0.25" filter="url(#glow)"'))
    # reaching claw
    hand = (-16 * s + sw * 2 * s, by - 22 * s)
    out.append(limb([(-6 * s, by - 26 * s), hand], 3.4 * s, shade(col, 0.1)))
    for i in range(3):
        out.append('<path d="M%.1f %.1f l%.1f %.1f" stroke="%s" stroke-width="1.2"/>' % (hand[0], hand[1], -3.5 * s, (i - 1) * 2 * s, "#d8e6f0"))
    if mode == "special":
        out.append(circle(-4 * s, by - 37 * s, 10 * s * f, k["glow"], 0, 'opacity="0.5" filter="url(#glow)"'))
    return "".join(out)


RIGS = {"walker": walker, "beast": beast, "scorpion": scorpion, "flyer": flyer, "cloak": cloak}


def frame_svg(name, anim, index, defs):
    """One frame of one kind, as an SVG fragment in its cell (see SIZES)."""
    k = KINDS[name]
    w, h, fx, fy = SIZES[k["size"]]
    rig = RIGS[k["rig"]]
    air = k["rig"] == "flyer"
    out = []
    if anim == "walk":
        phase = index / float(WALK_FRAMES)
        if not air:
            out.append(ground_shadow(fx, fy, 15 * k["s"] if k["rig"] != "beast" else 20 * k["s"], 3.5 * k["s"]))
        out.append('<g transform="translate(%.1f %.1f)">%s</g>' % (fx, fy, rig(k, defs, phase, "walk")))
    elif anim == "special":
        f = (index + 1) / float(SPECIAL_FRAMES)
        out.append(ground_shadow(fx, fy, 15 * k["s"], 3.5 * k["s"]))
        if name == "risen":
            # climbs out of the ground
            rise = (1 - f) * 46 * k["s"]
            out.append('<clipPath id="clip_%d"><rect x="0" y="0" width="%d" height="%.1f"/></clipPath>' % (index, w, fy + 1))
            out.append('<g clip-path="url(#clip_%d)"><g transform="translate(%.1f %.1f)">%s</g></g>'
                       % (index, fx, fy + rise, rig(k, defs, 0.25, "walk")))
            for i in range(5):
                a = i * 1.3 + index
                out.append(circle(fx - 14 + i * 7, fy - 1 - abs(math.sin(a)) * 6 * f, 1.8, P["walnut_light"], 0.8))
        else:
            out.append('<g transform="translate(%.1f %.1f)">%s</g>' % (fx, fy, rig(k, defs, 0.0, "special", f)))
    else:  # death
        f = index / float(DEATH_FRAMES - 1)
        if air:
            ang = -f * 60
            out.append('<g transform="translate(%.1f %.1f) rotate(%.1f)" opacity="%.2f">%s</g>'
                       % (fx, fy - 20 * k["s"], ang, 1.0 - 0.15 * f, '<g transform="translate(0 %.1f)">%s</g>'
                          % (20 * k["s"], rig(k, defs, 0.0, "death"))))
        else:
            out.append(ground_shadow(fx + 8 * f * k["s"], fy, 15 * k["s"] * (1 + 0.6 * f), 3.5 * k["s"]))
            ang = f * 82 if k["rig"] in ("walker", "cloak") else f * 30
            squash = 1.0 - 0.25 * f if k["rig"] in ("beast", "scorpion") else 1.0
            # the body falls backwards (to the right); move the pivot left so it stays in the cell
            shift = -22 * f * k["s"] if k["rig"] in ("walker", "cloak") else 0.0
            out.append('<g transform="translate(%.1f %.1f) rotate(%.1f) scale(1 %.2f)">%s</g>'
                       % (fx + shift, fy, ang, squash, rig(k, defs, 0.0, "death")))
            if f > 0.5:
                # a puff of dust where it lands
                for i in range(4):
                    out.append(circle(fx + (i * 9 - 8) * k["s"], fy - 2 - i % 2 * 3, (2.5 + f * 2) * k["s"], P["parchment_shade"],
                                      0, 'opacity="%.2f"' % (0.7 * (1.2 - f))))
    return "".join(out)


def anims_of(name, special):
    out = [("walk", WALK_FRAMES), ("death", DEATH_FRAMES)]
    if special:
        out.insert(1, ("special", SPECIAL_FRAMES))
    return out


def shadow_svg(kind, w, h):
    """The flyers' separate ground shadows: the silhouette seen from below, soft and dark."""
    if kind == "dragon":
        body = ('<g transform="translate(%g %g)" fill="%s">'
                '<ellipse cx="0" cy="0" rx="26" ry="7"/><path d="M-6 -2 L-30 -18 L-12 -3 Z M-6 2 L-30 18 L-12 3 Z"/>'
                '<path d="M-4 -3 Q10 -26 30 -22 Q16 -8 8 -2 Z M-4 3 Q10 26 30 22 Q16 8 8 2 Z"/>'
                '<path d="M20 -2 L44 0 L20 2 Z"/></g>' % (w / 2.0, h / 2.0, INK))
    elif kind == "wywern":
        body = ('<g transform="translate(%g %g)" fill="%s">'
                '<ellipse cx="0" cy="0" rx="18" ry="5"/><path d="M-3 -2 Q6 -18 20 -15 Q10 -5 5 -1 Z M-3 2 Q6 18 20 15 Q10 5 5 1 Z"/>'
                '<path d="M14 -1.5 L30 0 L14 1.5 Z"/><circle cx="-19" cy="0" r="3.5"/></g>' % (w / 2.0, h / 2.0, INK))
    else:  # the gem's small round shadow
        body = '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>' % (w / 2.0, h / 2.0, w / 2.0 - 3, h / 2.0 - 2, INK)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><defs>'
            '<filter id="s" x="-20%%" y="-20%%" width="140%%" height="140%%"><feGaussianBlur stdDeviation="1.8"/></filter></defs>'
            '<g filter="url(#s)" opacity="0.38">%s</g></svg>' % (w, h, body))
