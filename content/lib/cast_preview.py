"""Contact sheets of the cast, made from a built data folder the way the game places frames: every
frame drawn at its layer rectangle relative to its set's anchor. Written by build.py --preview:
cast_units.png (every unit kind, every animation), cast_towers.png (every line and level: 8 of
the 32 turret directions or the idle and blast frames, and the shots), cast_effects.png.
"""

import os
import xml.etree.ElementTree as ET

from PIL import Image, ImageDraw, ImageFont

import cast_sheets as S

FONT = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"
BACKS = {"t1units": (88, 122, 78), "t2units": (196, 168, 112), "t3units": (214, 224, 232)}


def _font(size):
    try:
        return ImageFont.truetype(FONT, size)
    except OSError:
        return ImageFont.load_default()


def read_layers(folder):
    root = ET.parse(os.path.join(folder, "layers.xml")).getroot()
    out = []
    for el in root:
        name = el.get("name")
        x, y, w, h = (int(el.get(a)) for a in ("x", "y", "width", "height"))
        path = os.path.join(folder, name + ".png")
        im = Image.open(path).convert("RGBA") if os.path.exists(path) else None
        out.append((name, x, y, w, h, im))
    return out


def group(layers, base, g):
    prefix = (base + "/" + g) if base else g
    return [l for l in layers if l[0].startswith(prefix) and "/" not in l[0][len(prefix):] and l[5] is not None]


def anchor(layers, base):
    pts = [l for l in layers if l[0] == (base + "/s_point" if base else "s_point")]
    return (pts[0][1], pts[0][2]) if pts else (50, 30)


def _strip(frames, anc, cw, ch, ax, ay, back):
    """Frames side by side in cw x ch cells, each with the set's anchor at (ax, ay) of its cell."""
    im = Image.new("RGBA", (max(1, cw * len(frames)), ch), back + (255,))
    for i, (_n, x, y, _w, _h, pic) in enumerate(frames):
        im.alpha_composite(pic, (i * cw + ax + x - anc[0], ay + y - anc[1]))
    return im


def _stack(rows, gap=4, back=(34, 40, 58)):
    w = max(r.size[0] for r in rows)
    h = sum(r.size[1] for r in rows) + gap * (len(rows) - 1)
    out = Image.new("RGBA", (w, h), back + (255,))
    y = 0
    for r in rows:
        out.alpha_composite(r, (0, y))
        y += r.size[1] + gap
    return out


def _label(text, w, h, back=(34, 40, 58)):
    im = Image.new("RGBA", (w, h), back + (255,))
    ImageDraw.Draw(im).text((6, 4), text, font=_font(13), fill=(255, 244, 216, 255))
    return im


def _row(label, parts, h):
    w = 140 + sum(p.size[0] + 8 for p in parts)
    im = Image.new("RGBA", (w, h), (34, 40, 58, 255))
    im.alpha_composite(_label(label, 136, h), (0, 0))
    x = 140
    for p in parts:
        im.alpha_composite(p, (x, (h - p.size[1]) // 2))
        x += p.size[0] + 8
    return im


def unit_sheet(data):
    rows = []
    for folder in S.UNIT_FOLDERS:
        layers = read_layers(os.path.join(data, "td", "units", folder))
        for kind in [u for u in S.UNITS if u["folder"] == folder]:
            base = kind["psd"]
            anc = anchor(layers, base)
            frames = [l for g in ("walk", "special", "death") for l in group(layers, base, g)]
            xs = [l[1] - anc[0] for l in frames] + [l[1] + l[3] - anc[0] for l in frames]
            ys = [l[2] - anc[1] for l in frames] + [l[2] + l[4] - anc[1] for l in frames]
            cw, ch = max(xs) - min(xs) + 4, max(ys) - min(ys) + 4
            ax, ay = -min(xs) + 2, -min(ys) + 2
            parts = [_strip(group(layers, base, g), anc, cw, ch, ax, ay, BACKS[folder])
                     for g in ("walk", "special", "death") if group(layers, base, g)]
            rows.append(_row("%d %s" % (kind["id"], kind["name"]), parts, ch + 8))
    return _stack(rows)


def tower_sheet(data):
    rows = []
    shown = {}
    for line in S.TOWER_LINES:
        folder = line["folder"]
        if folder not in shown:
            shown[folder] = read_layers(os.path.join(data, "td", "towers", folder))
        layers = shown[folder]
        for rec in line["records"]:
            base = rec["psd"]
            anc = anchor(layers, base)
            if rec.get("rotating"):
                frames = group(layers, base, "rotate")[::4]
                parts = [_strip(frames, anc, 100, 118, 50, 104, (88, 122, 78))]
            else:
                parts = [_strip(group(layers, base, g), anc, 100, 118, 50, 104, (88, 122, 78))
                         for g in ("idle", "blast") if group(layers, base, g)]
            shots = group(layers, base, "shot")
            if shots:
                parts.append(_strip(shots, anc, 32, 32, 16, 16, (88, 122, 78)))
            rows.append(_row("%d %s" % (rec["id"], rec["name"]), parts, 122))
    return _stack(rows)


def effects_sheet(data):
    rows = []
    for name in ("crystall", "enemy_spot", "mob_dot", "mob_heal", "disabletower", "tower_debuff", "tower3_1b"):
        layers = read_layers(os.path.join(data, "td", name))
        frames = group(layers, "", "")
        rows.append(_row("td/" + name, [_strip(frames, (50, 30), 76, 100, 38, 80, (88, 122, 78))], 104))
    for _b, icon, rec in S.SPELLS:
        layers = read_layers(os.path.join(data, "td", rec["psd"]))
        frames = group(layers, "", "")[::2]
        strip = _strip(frames, (50, 30), 170, 120, 85, 60, (88, 122, 78))
        buttons = [Image.open(os.path.join(data, S.spell_button_name(icon, c) + ".png")).convert("RGBA") for c in (False, True)]
        rows.append(_row("td/" + rec["psd"], [strip.resize((strip.size[0] // 2, strip.size[1] // 2), Image.LANCZOS)] + buttons, 80))
    layers = read_layers(os.path.join(data, "td", "data", "ui_parts"))
    pics = [l[5] for l in layers if l[5] is not None and l[0] != "ui/radius"]
    back = Image.new("RGBA", (sum(p.size[0] + 8 for p in pics), 72), (88, 122, 78, 255))
    x = 0
    for p in pics:
        back.alpha_composite(p, (x, (72 - p.size[1]) // 2))
        x += p.size[0] + 8
    rows.append(_row("td/data/ui_parts", [back], 76))
    # icons the shop and unlock layouts take from cast_fx (not in data/ by themselves)
    import cast_fx
    import common
    icons = [common.render_svg(cast_fx.upgrade_icon_svg(u)) for u in S.UPGRADES]
    strip = Image.new("RGBA", (60 * len(icons), 60), (34, 40, 58, 255))
    for i, im in enumerate(icons):
        strip.alpha_composite(im.resize((58, 58), Image.LANCZOS), (i * 60, 1))
    rows.append(_row("shop icons", [strip], 64))
    return _stack(rows)


def contact_sheets(data, out):
    for name, fn in (("cast_units.png", unit_sheet), ("cast_towers.png", tower_sheet), ("cast_effects.png", effects_sheet)):
        # palette pictures: small enough to sit in docs/img
        fn(data).quantize(colors=128, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE).save(
            os.path.join(out, name), optimize=True)
