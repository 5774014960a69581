"""Writes the cast into a data folder: the sheets, and the sprite layout folders of units, towers,
effects, spells and the simulation's small pictures. Frames are cut to their visible pixels and
stored as palette PNGs; each layer keeps its place in the set's layout, so the set's anchor
("s_point", or the default (50, 30)) stays where the art was drawn around it.
"""

import os

import cast_fx as FX
import cast_sheets as S
import cast_towers as T
import cast_units as U
import common
import layout
from cast_draw import Defs, quantize, render_cells, trim_box

COLORS = 64


def _cut(im, x0, y0, name):
    """The visible part of a cell rendered at layout position (x0, y0), as a layer."""
    box = trim_box(im)
    part = quantize(im.crop(box), COLORS)
    return layout.Layer(name, part, x=x0 + box[0], y=y0 + box[1])


def unit_kinds(folder):
    return [u for u in S.UNITS if u["folder"] == folder]


def unit_layers(kind):
    name = kind["psd"]
    k = U.KINDS[name]
    w, h, fx, fy = U.SIZES[k["size"]]
    d = Defs()
    cells, names = [], []
    for anim, count in U.anims_of(name, kind["id"] in S.SPECIAL_KINDS):
        for i in range(count):
            cells.append(U.frame_svg(name, anim, i, d))
            names.append("%s/%s%02d" % (name, anim, i + 1))
    ims = render_cells(cells, w, h, d)
    layers = [_cut(im, 0, 0, n) for im, n in zip(ims, names)]
    layers.append(layout.Layer(name + "/s_point", None, x=fx, y=fy, size=(1, 1)))
    return layers


def job_units(out, folder):
    layers = []
    for kind in unit_kinds(folder):
        layers += unit_layers(kind)
    layout.write_folder(os.path.join(out, "td", "units", folder), layers)


def _line_of(psd):
    return psd.rsplit("_", 1)[0]


def tower_layers(rec, level):
    psd = rec["psd"]
    line = _line_of(psd)
    d = Defs()
    layers = []
    if line in T.ROTATING:
        frames, fire, _icon = T.rotate_frames(line, level, d)
        ims = render_cells(frames, T.W, T.H, d)
        layers += [_cut(im, 0, 0, "%s/rotate%02d" % (psd, k)) for k, im in enumerate(ims)]
        for k, (x, y) in enumerate(fire):
            layers.append(layout.Layer("%s/fire%02d" % (psd, k), None, x=int(round(x)) - 1, y=int(round(y)) - 1, size=(2, 2)))
    else:
        idle, blast, fire = T.animated_frames(line, level, d)
        ims = render_cells(idle + blast, T.W, T.H, d)
        layers += [_cut(im, 0, 0, "%s/idle%02d" % (psd, k + 1)) for k, im in enumerate(ims[:len(idle)])]
        layers += [_cut(im, 0, 0, "%s/blast%02d" % (psd, k + 1)) for k, im in enumerate(ims[len(idle):])]
        layers.append(layout.Layer(psd + "/fire", None, x=int(round(fire[0])) - 1, y=int(round(fire[1])) - 1, size=(2, 2)))
    shots = T.shot_frames(line, level, d)
    if shots:
        ims = render_cells(shots, 32, 32, d)
        layers += [_cut(im, T.AX - 16, T.AY - 16, "%s/shot%02d" % (psd, k + 1)) for k, im in enumerate(ims)]
    layers.append(layout.Layer(psd + "/s_point", None, x=T.AX, y=T.AY, size=(1, 1)))
    return layers


def job_towers(out, folder):
    layers = []
    for line in S.TOWER_LINES:
        if line["folder"] != folder:
            continue
        for level, rec in enumerate(line["records"]):
            layers += tower_layers(rec, level)
    layout.write_folder(os.path.join(out, "td", "towers", folder), layers)


def _effect_layers(w, h, offset, frames, d):
    ims = render_cells(frames, w, h, d)
    x0 = FX.ANCHOR[0] + offset[0] - w // 2
    y0 = FX.ANCHOR[1] + offset[1] - h // 2
    return [_cut(im, x0, y0, "f%02d" % (k + 1)) for k, im in enumerate(ims)]


def job_effects(out):
    for name, fn in sorted(FX.EFFECTS.items()):
        d = Defs()
        w, h, offset, frames = fn(d)
        layout.write_folder(os.path.join(out, "td", name), _effect_layers(w, h, offset, frames, d))


def job_spells(out):
    for _button, icon, rec in S.SPELLS:
        d = Defs()
        w, h, offset, frames = FX.SPELL_VISUALS[icon](d)
        layout.write_folder(os.path.join(out, "td", rec["psd"]), _effect_layers(w, h, offset, frames, d))
        for cooling in (False, True):
            im = common.render_svg(FX.spell_button_svg(icon, cooling))
            common.save_png(quantize(im, 128), os.path.join(out, S.spell_button_name(icon, cooling) + ".png"))


def job_ui_parts(out):
    import uikit
    pics = [
        ("shadows/money_shadow", U.shadow_svg("money", 26, 12)),
        ("shadows/wywern_shadow", U.shadow_svg("wywern", 72, 44)),
        ("shadows/dragon_shadow", U.shadow_svg("dragon", 104, 64)),
        ("ui/wave_hint", FX.wave_hint_svg()),
        ("ui/money", uikit.icon("coin", 28)),
        ("ui/immune", FX.immune_svg()),
        ("ui/radius_boost", FX.marker_svg("radius_boost")),
        ("ui/power_boost", FX.marker_svg("power_boost")),
        ("ui/radius", FX.radius_svg()),
        ("ui/context_money", uikit.icon("coin", 22)),
        ("ui/context_gem", uikit.icon("gem", 22)),
    ] + [("ui/target_" + mode, FX.target_mode_svg(mode)) for mode in FX.TARGET_MODES]
    layers = [layout.Layer(name, common.render_svg(svg)) for name, svg in pics]
    layout.write_folder(os.path.join(out, "td", "data", "ui_parts"), layers)
    common.save_png(common.render_svg(FX.marker_svg("income")), os.path.join(out, "td", "data", "context", "small_icons", "income.png"))


def jobs(out):
    """(function, arguments) pairs for build.py's pool."""
    out_jobs = [(S.build, (out,)), (job_effects, (out,)), (job_spells, (out,)), (job_ui_parts, (out,))]
    out_jobs += [(job_units, (out, f)) for f in S.UNIT_FOLDERS]
    out_jobs += [(job_towers, (out, f)) for f in S.TOWER_FOLDERS]
    return out_jobs
