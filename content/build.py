#!/usr/bin/python3
"""Builds the game's default data folder from the sources in content/.

    build.py OUT_DIR           write every generated file into OUT_DIR (normally a fresh folder)
    build.py --verify DIR      check a built data folder (fonts, strings, layouts, logos, the cast)
    build.py --preview DIR     render the UI kit, font samples and the cast's contact sheets for looking at (not data)

tools/build-content.sh drives it; see docs/content.md.
"""

import os
import sys
import tempfile
from multiprocessing import Pool

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "lib"))
sys.path.insert(0, os.path.join(HERE, "audio"))

import appicons  # noqa: E402
import build_audio  # noqa: E402
import cast_build  # noqa: E402
import cast_check  # noqa: E402
import common  # noqa: E402
import dialogs  # noqa: E402
import fntcheck  # noqa: E402
import fonts  # noqa: E402
import fx  # noqa: E402
import hud_ingame  # noqa: E402
import layout  # noqa: E402
import levels  # noqa: E402
import scenes  # noqa: E402
import screens_select  # noqa: E402
import screens_menus  # noqa: E402
import screens_almanac  # noqa: E402
import screens_shop  # noqa: E402
import strings  # noqa: E402
import translations  # noqa: E402
import tutorial_steps  # noqa: E402

FONT_DIR = "td/data/fonts"
FONT_NAMES = ["main_32_1", "main_32_2", "main_42_1", "main_42_2", "main_80", "main_42_3"]


# --- jobs (each writes its own files; they run in parallel)

def job_font(out, spec):
    return fonts.build_font(spec, os.path.join(out, FONT_DIR))


def job_logos(out):
    for name in ("brookmoor", "quorrel"):
        svg = common.read_text(os.path.join(HERE, "art", "logo_%s.svg" % name))
        common.save_png(common.render_svg(svg), os.path.join(out, "logo", name + ".png"))
    lines = [ln for ln in common.read_text(os.path.join(HERE, "start", "logo.ini")).splitlines()
             if ln.strip() and not ln.lstrip().startswith("#")]
    common.write_text(os.path.join(out, "logo", "logo.ini"), "\n".join(lines) + "\n")


def job_loading(out):
    # Opaque and painterly: JPEG keeps it small; the game tries ".jpg" for "td/data/loading".
    common.save_jpeg(common.render_svg(scenes.loading_svg()), os.path.join(out, "td", "data", "loading.jpg"))


def job_sides(out):
    left = common.render_svg(scenes.side_svg("l")).convert("RGB")
    right = common.render_svg(scenes.side_svg("r")).convert("RGB")
    layout.write_folder(os.path.join(out, "td", "data", "sides"),
                        [layout.Layer("l", left, fmt="jpg"), layout.Layer("r", right, fmt="jpg")])


def job_misc(out):
    common.save_png(common.render_svg(scenes.icon_svg(128)), os.path.join(out, "icon.png"))
    common.write_text(os.path.join(out, "data", "game.xml"), common.read_text(os.path.join(HERE, "start", "game.xml")))


def job_shaders(out):
    # Shader sources are data as they stand: copied file for file.
    src = os.path.join(HERE, "shaders")
    for folder, _dirs, files in sorted(os.walk(src)):
        for name in sorted(files):
            rel = os.path.relpath(os.path.join(folder, name), src)
            common.write_text(os.path.join(out, "td", "Shaders", rel), common.read_text(os.path.join(folder, name)))


def _run(job):
    fn, args = job
    return fn(*args)


def build(out):
    # Sounds and music first: the longest jobs.
    jobs = build_audio.jobs(out)
    jobs += [(job_font, (out, spec)) for spec in fonts.load_specs()]
    jobs += [(job_logos, (out,)), (job_loading, (out,)), (job_sides, (out,)), (job_misc, (out,)), (job_shaders, (out,)),
             (dialogs.build, (out,)), (screens_select.build, (out,))]
    jobs += [(appicons.build, (out,))]
    jobs += [(screens_menus.build, (out,))]
    jobs += [(screens_shop.build, (out,))]
    jobs += [(screens_almanac.build, (out,))]
    jobs += [(tutorial_steps.build, (out,))]
    jobs += cast_build.jobs(out)  # units, towers, ammunition, spells: sheets and sprites
    try:
        pool = Pool(2)
    except (OSError, ImportError):  # no process semaphores here: build one job after another
        pool = None
    if pool is None:
        for job in jobs:
            _run(job)
    else:
        with pool:
            pool.map(_run, jobs, chunksize=1)
    fdir = os.path.join(out, FONT_DIR)
    common.write_text(os.path.join(fdir, "LICENSE-Noto.txt"),
                      common.read_text(os.path.join(HERE, "fonts", "LICENSE-Noto.txt")))
    # Every text must be drawable in every font, since screens choose fonts freely.
    glyphs = None
    for name in FONT_NAMES:
        ids = set(fntcheck.load(os.path.join(fdir, name + ".fnt"), check_pixels=False).glyphs)
        glyphs = ids if glyphs is None else glyphs & ids
    strings.build(os.path.join(out, "td", "strings.csv"), glyphs)
    translations.build(out, glyphs)
    fx.build(out)
    levels.build(out)
    hud_ingame.build(out)
    hud_ingame.build_spots(out)


# --- verification of a built folder

def verify(data):
    problems = []
    fdir = os.path.join(data, FONT_DIR)
    for name in FONT_NAMES:
        try:
            fntcheck.load(os.path.join(fdir, name + ".fnt"))
        except (ValueError, OSError) as e:
            problems.append("font %s: %s" % (name, e))
    if not problems:
        with tempfile.TemporaryDirectory() as tmp:
            problems += ["font checker: " + f for f in fntcheck.self_test(os.path.join(fdir, "main_32_1.fnt"), tmp)]
    if not os.path.exists(os.path.join(fdir, "LICENSE-Noto.txt")):
        problems.append("the font licence is missing")
    for dirpath, _, files in sorted(os.walk(data)):
        if "layers.xml" in files:
            problems += layout.check_folder(dirpath)
    # logo.ini: every named picture exists
    try:
        for line in common.read_text(os.path.join(data, "logo", "logo.ini")).split("\n"):
            parts = line.replace(" ", "").strip("\t").split(";")
            if len(parts) >= 2:
                for name in parts[1].split(","):
                    name = name.rstrip("\r")
                    if not any(os.path.exists(os.path.join(data, "logo", name + e)) for e in [""] + layout.PICTURE_EXTS):
                        problems.append("logo.ini names a missing picture: " + name)
    except OSError as e:
        problems.append("logo.ini: %s" % e)
    problems += fx.verify(data)
    for required in ("td/strings.csv", "data/game.xml", "td/data/sides/layers.xml", "icon.png"):
        if not os.path.exists(os.path.join(data, required)):
            problems.append("missing " + required)
    problems += appicons.check(data)
    problems += levels.verify(data)
    if not any(os.path.exists(os.path.join(data, "td/data/loading" + e)) for e in layout.PICTURE_EXTS):
        problems.append("missing td/data/loading")
    problems += build_audio.verify(data)
    problems += ["cast: " + p for p in cast_check.check(data)]
    return problems


# --- previews for people

def preview(out):
    import uikit
    from PIL import Image, ImageDraw
    common.ensure_dir(out)
    sheet = Image.new("RGBA", (1024, 640), (20, 27, 47, 255))
    ImageDraw.Draw(sheet).rectangle((512, 0, 1024, 640), fill=(90, 120, 80, 255))

    def put(svg_text, x, y):
        sheet.alpha_composite(common.render_svg(svg_text), (x, y))

    for i, col in enumerate(("blue", "green", "red")):
        for j, state in enumerate(("normal", "over", "normal", "over")):
            put(uikit.button(240, 72, state, col), 20 + 255 * j, 20 + 80 * i)
    put(uikit.panel(480, 300), 20, 270)
    put(uikit.ribbon(440, 72), 540, 270)
    put(uikit.plate(300, 80), 540, 360)
    put(uikit.plate(120, 120, "walnut"), 860, 350)
    put(uikit.icon_frame(72, "round"), 540, 460)
    put(uikit.icon_frame(96, "square"), 630, 450)
    put(uikit.icon("coin", 64), 750, 470)
    put(uikit.icon("gem", 64), 830, 470)
    put(uikit.icon("coin", 24), 920, 480)
    put(uikit.icon("gem", 24), 950, 480)
    sheet.save(os.path.join(out, "ui_kit.png"))
    with tempfile.TemporaryDirectory() as tmp:
        build(tmp)
        text = Image.new("RGBA", (1024, 420), (20, 27, 47, 255))
        y = 10
        for name in FONT_NAMES:
            f = fntcheck.load(os.path.join(tmp, FONT_DIR, name + ".fnt"))
            fntcheck.draw_text(text, f, "%s: Victory! Съешь ещё Ärger 1234" % name, 10, y)
            y += int(f.size) + 10
        text.save(os.path.join(out, "fonts.png"))
        import cast_preview
        cast_preview.contact_sheets(tmp, out)


def main(argv):
    if len(argv) == 3 and argv[1] == "--verify":
        problems = verify(argv[2])
        for p in problems:
            print("content check: " + p, file=sys.stderr)
        return 1 if problems else 0
    if len(argv) == 3 and argv[1] == "--preview":
        preview(argv[2])
        return 0
    if len(argv) == 2 and not argv[1].startswith("-"):
        build(argv[1])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
