"""The options dialog ("td/options"), the message box ("td/data/mm") and the show and hide
animations of dialogs ("td/data/anim/"). Pictures come from the UI kit; positions are the
dialogs' places on the 1024 x 768 design screen, which the game reads from "layers.xml"."""

import os

import animfile
import uikit
from common import render_svg, write_bytes
from layout import Layer, write_folder
from uikit import P, svg, rrect, vgrad, gold_grad, shadow_filter, glow_filter

# --- small pictures of these dialogs


def round_button(size, state, color="blue", glyph=""):
    """A round button with a glyph ("minus", "plus", "menu", "gem"); "over" brightens it."""
    over = state == "over"
    top, bottom, otop, obottom = uikit.BUTTON_BODIES[color]
    if over:
        top, bottom = otop, obottom
    c = size / 2.0
    r = c - 6
    defs = shadow_filter("sh", 2, 3, 2, 0.4) + glow_filter("gl", 3) + gold_grad("trim") + vgrad("body", top, bottom)
    parts = []
    if over:
        parts.append('<circle cx="%g" cy="%g" r="%g" fill="%s" opacity="0.7" filter="url(#gl)"/>' % (c, c - 1, r + 2, P["gold"]))
    parts.append('<g filter="url(#sh)">')
    parts.append('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (c, c - 1, r, P["ink"]))
    parts.append('<circle cx="%g" cy="%g" r="%g" fill="url(#trim)"/>' % (c, c - 1, r - 2))
    parts.append('<circle cx="%g" cy="%g" r="%g" fill="%s" opacity="0.6"/>' % (c, c - 1, r - 4.5, P["ink"]))
    parts.append('<circle cx="%g" cy="%g" r="%g" fill="url(#body)"/>' % (c, c - 1, r - 5.5))
    parts.append('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#ffffff" opacity="%s"/>'
                 % (c, c - r * 0.45, r * 0.55, r * 0.28, "0.30" if over else "0.2"))
    s = r * 0.42
    stroke = 'stroke="%s" stroke-width="%g" stroke-linecap="round" fill="none"' % (P["cream"], max(3.0, size / 14.0))
    outline = 'stroke="%s" stroke-width="%g" stroke-linecap="round" fill="none"' % (P["ink"], max(3.0, size / 14.0) + 3)
    paths = []
    if glyph in ("minus", "plus"):
        paths.append("M%g %g H%g" % (c - s, c - 1, c + s))
        if glyph == "plus":
            paths.append("M%g %g V%g" % (c, c - 1 - s, c - 1 + s))
    elif glyph == "menu":
        for dy in (-s * 0.7, 0, s * 0.7):
            paths.append("M%g %g H%g" % (c - s, c - 1 + dy, c + s))
    for d in paths:
        parts.append('<path d="%s" %s/>' % (d, outline))
    for d in paths:
        parts.append('<path d="%s" %s/>' % (d, stroke))
    if glyph == "gem":
        k = (r - 6) * 2 / 64.0
        parts.append('<g transform="translate(%g %g) scale(%g)">%s</g>' % (c - 32 * k, c - 1 - 34 * k, k, uikit.gem_shape()))
    parts.append("</g>")
    return svg(size, size, "".join(parts), defs)


def soft_shadow(w, h, opacity):
    defs = '<filter id="b" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="4"/></filter>'
    return svg(w, h, '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" opacity="%g" filter="url(#b)"/>'
               % (w / 2.0, h / 2.0, w / 2.0 - 8, h / 2.0 - 6, P["ink"], opacity), defs)


def slider_track(w, h, icon):
    """The groove behind a volume bar, with a speaker or a note at its left end."""
    defs = vgrad("groove", P["night"], P["night_mid"]) + gold_grad("trim")
    parts = [rrect(1, 1, w - 2, h - 2, h / 2.0 - 1, P["ink"]),
             rrect(3, 3, w - 6, h - 6, h / 2.0 - 3, "url(#trim)", 'opacity="0.55"'),
             rrect(5, 5, w - 10, h - 10, h / 2.0 - 5, "url(#groove)")]
    cx, cy = 22.0, h / 2.0
    if icon == "speaker":
        parts.append('<path d="M%g %g h6 l8 -7 v22 l-8 -7 h-6 Z" fill="%s" stroke="%s" stroke-width="1.5" '
                     'stroke-linejoin="round"/>' % (cx - 12, cy - 4, P["cream"], P["ink"]))
        parts.append('<path d="M%g %g q5 6 0 12" stroke="%s" stroke-width="2.2" fill="none" stroke-linecap="round"/>'
                     % (cx + 6, cy - 6, P["cream"]))
    else:
        parts.append('<path d="M%g %g v-14 l10 -3 v14" stroke="%s" stroke-width="2.4" fill="none" '
                     'stroke-linejoin="round"/>' % (cx - 5, cy + 6, P["cream"]))
        parts.append('<ellipse cx="%g" cy="%g" rx="4" ry="3" fill="%s"/>' % (cx - 8, cy + 6, P["cream"]))
        parts.append('<ellipse cx="%g" cy="%g" rx="4" ry="3" fill="%s"/>' % (cx + 2, cy + 3, P["cream"]))
    return svg(w, h, "".join(parts), defs)


def slider_bar(w, h, color):
    """The filled part of a volume bar (drawn up to the thumb)."""
    top, bottom = {"gold": (P["gold_light"], P["gold_deep"]), "gem": (P["gem_light"], P["gem_dark"])}[color]
    defs = vgrad("fill", top, bottom)
    return svg(w, h, rrect(0, 0, w, h, h / 2.0, P["ink"]) + rrect(2, 2, w - 4, h - 4, h / 2.0 - 2, "url(#fill)")
               + rrect(5, 4, w - 10, (h - 8) * 0.4, 2, "#ffffff", 'opacity="0.35"'), defs)


def slider_thumb(w, h):
    """A gold shield-shaped thumb."""
    defs = gold_grad("trim") + shadow_filter("sh", 2, 3, 1.5, 0.45)
    d = "M%g %g H%g V%g L%g %g L%g %g Z" % (4, 3, w - 4, h * 0.62, w / 2.0, h - 3, 4, h * 0.62)
    body = ('<g filter="url(#sh)"><path d="%s" fill="url(#trim)" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
            '<path d="M%g %g V%g" stroke="%s" stroke-width="2" opacity="0.5"/>'
            '<circle cx="%g" cy="8" r="1.8" fill="#ffffff"/></g>' % (d, P["ink"], w / 2.0, 9, h * 0.6, P["gold_deep"], 9))
    return svg(w, h, body, defs)


def switch_plate(w, h, state, icon):
    """A screen-mode choice: a plate with a small monitor or window drawing on its left.
    state: "normal" (dim), "over" (lit), "selected" (green with a gold check)."""
    bodies = {"normal": (P["night_light"], P["night"]), "over": ("#4d68a3", P["night_mid"]),
              "selected": (P["forest"], P["forest_dark"])}
    top, bottom = bodies[state]
    m = 6
    pw, ph = w - 2 * m, h - 2 * m - 2
    defs = shadow_filter("sh", 2, 3, 2, 0.35) + gold_grad("trim") + vgrad("body", top, bottom) + glow_filter("gl", 4)
    parts = []
    if state == "over":
        parts.append(rrect(m - 3, m - 3, pw + 6, ph + 6, 14, P["gold"], 'opacity="0.6" filter="url(#gl)"'))
    parts += ['<g filter="url(#sh)">', rrect(m, m, pw, ph, 12, P["ink"]),
              rrect(m + 2, m + 2, pw - 4, ph - 4, 10, "url(#trim)" if state != "normal" else P["stone"]),
              rrect(m + 4, m + 4, pw - 8, ph - 8, 8, "url(#body)"),
              rrect(m + 6, m + 6, pw - 12, (ph - 12) * 0.35, 6, "#ffffff", 'opacity="0.10"')]
    # the monitor (fullscreen) or a framed window, left of the texts
    ix, iy = m + 14, h / 2.0 - 14
    parts.append(rrect(ix, iy, 34, 24, 3, P["ink"]))
    parts.append(rrect(ix + 2, iy + 2, 30, 20, 2, P["blue_light"] if icon == "monitor" else P["night"]))
    if icon == "window":
        parts.append(rrect(ix + 5, iy + 6, 24, 14, 1, P["blue_light"]))
        parts.append('<path d="M%g %g H%g" stroke="%s" stroke-width="2"/>' % (ix + 5, iy + 5, ix + 29, P["gold"]))
    parts.append('<path d="M%g %g h10 M%g %g v5" stroke="%s" stroke-width="2.5"/>' % (ix + 12, iy + 30, ix + 17, iy + 25, P["ink"]))
    if state == "selected":
        cx, cy = w - m - 22, m + 18
        parts.append('<circle cx="%g" cy="%g" r="11" fill="%s"/><circle cx="%g" cy="%g" r="9" fill="url(#trim)"/>'
                     % (cx, cy, P["ink"], cx, cy))
        parts.append('<path d="M%g %g l4 4 l7 -8" stroke="%s" stroke-width="3" fill="none" stroke-linecap="round" '
                     'stroke-linejoin="round"/>' % (cx - 5.5, cy, P["ink"]))
    parts.append("</g>")
    return svg(w, h, "".join(parts), defs)


def title_panel(w, h, ribbon_w, ribbon_h, ribbon_top):
    """The options panel with its caption ribbon on top, in one picture."""
    from PIL import Image
    im = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    panel = render_svg(uikit.panel(w, h - ribbon_top - ribbon_h // 2))
    im.alpha_composite(panel, (0, ribbon_top + ribbon_h // 2))
    # two dividers between the sections, drawn on the panel's body
    lines = render_svg(svg(w - 120, 8, '<path d="M4 4 H%d" stroke="%s" stroke-width="2" stroke-linecap="round" opacity="0.7"/>'
                           '<circle cx="%g" cy="4" r="3.5" fill="%s"/>' % (w - 124, P["gold_deep"], (w - 120) / 2.0, P["gold"])))
    im.alpha_composite(lines, (60, 278))
    im.alpha_composite(render_svg(uikit.ribbon(ribbon_w, ribbon_h)), ((w - ribbon_w) // 2, ribbon_top))
    return im


def message_back(box_x, box_y, box_w, box_h):
    """The message box: the screen dimmed across the wide area (1366 x 768 from x = -171, so a
    question over a level dims the level to the screen's edges), and a panel in the middle."""
    from PIL import Image
    im = Image.new("RGBA", (1024 + 2 * WIDE_MARGIN, 768), (0x14, 0x10, 0x0c, 150))
    im.alpha_composite(render_svg(uikit.panel(box_w, box_h)), (box_x + WIDE_MARGIN, box_y))
    return im


def png(svg_text):
    return render_svg(svg_text)


# --- the layouts

OPTIONS_X, OPTIONS_Y, OPTIONS_W, OPTIONS_H = 192, 46, 640, 656
# The wide area reaches this far beyond each side of the design area.
WIDE_MARGIN = 171
RIBBON_W, RIBBON_H, RIBBON_TOP = 460, 72, 0


def options_layers():
    L = []
    ox, oy = OPTIONS_X, OPTIONS_Y
    L.append(Layer("title", title_panel(OPTIONS_W, OPTIONS_H, RIBBON_W, RIBBON_H, RIBBON_TOP), ox, oy))
    # headings (rectangles: the texts are centred on them)
    L.append(Layer("main_options/options_title", x=ox + (OPTIONS_W - RIBBON_W) // 2 + 60, y=oy + 6,
                   size=(RIBBON_W - 120, 50)))
    L.append(Layer("main_options/sounds_and_music", x=ox + 60, y=oy + 96, size=(OPTIONS_W - 120, 40)))
    L.append(Layer("main_options/game_type", x=ox + 60, y=oy + 300, size=(OPTIONS_W - 120, 36)))
    L.append(Layer("main_options/window_type", x=ox + 60, y=oy + 334, size=(OPTIONS_W - 120, 30)))

    # volume rows: [-] [groove with bar and thumb] [+]
    rows = (("sound", "speaker", "gold", oy + 170), ("music", "note", "gem", oy + 236))
    bx, bw = ox + 144, 300
    for name, icon, color, cy in rows:
        L.append(Layer("main_options/%s/%s_back" % (name, name), png(slider_track(bw + 62, 44, icon)), bx - 46, cy - 22))
        L.append(Layer("main_options/%s/%s_bar" % (name, name), png(slider_bar(bw, 20, color)), bx, cy - 10))
        L.append(Layer("main_options/%s/%s_begunok" % (name, name), png(slider_thumb(30, 44)), bx + bw - 30, cy - 24))
    step = 56
    for name, cy in (("sound", oy + 170), ("music", oy + 236)):
        for kind, glyph, x in (("dec", "minus", ox + 30), ("inc", "plus", ox + OPTIONS_W - 30 - step)):
            folder = "buttons/%s_%s" % (name, kind)
            L.append(Layer(folder + "/b_in", png(round_button(step, "normal", "blue", glyph)), x, cy - step // 2))
            L.append(Layer(folder + "/b_ac", png(round_button(step, "over", "blue", glyph)), x, cy - step // 2))

    # screen-mode switches
    sw, sh = 250, 96
    for name, icon, x, names in (
            ("window", "window", ox + 60,
             ("window_nonselected", "window_ac", "window_in", "window_sh")),
            ("fullscreen", "monitor", ox + OPTIONS_W - 60 - sw,
             ("fullscreen_nonselected", "fullscreen_ac", "main_menu_in", "main_menu_sh"))):
        y = oy + 380
        folder = "main_options/%s/" % name
        L.append(Layer(folder + names[0], png(switch_plate(sw, sh, "normal", icon)), x, y))
        L.append(Layer(folder + names[1], png(switch_plate(sw, sh, "over", icon)), x, y))
        L.append(Layer(folder + names[2], png(switch_plate(sw, sh, "selected", icon)), x, y))
        L.append(Layer(folder + names[3], png(soft_shadow(sw + 10, 40, 0.45)), x - 5, y + sh - 22))

    # bottom row: menu (left), OK (middle), developer switch (right)
    ok_w, ok_h = 240, 72
    okx, oky = ox + (OPTIONS_W - ok_w) // 2, oy + OPTIONS_H - 124
    L.append(Layer("buttons/close/ok_in", png(uikit.button(ok_w, ok_h, "normal", "green")), okx, oky))
    L.append(Layer("buttons/close/ok_ac", png(uikit.button(ok_w, ok_h, "over", "green")), okx, oky))
    L.append(Layer("buttons/close/close_caption", x=okx, y=oky + 4, size=(ok_w, ok_h - 14)))
    L.append(Layer("buttons/menu/menu_in", png(round_button(64, "normal", "red", "menu")), ox + 40, oky + 4))
    L.append(Layer("buttons/menu/menu_ac", png(round_button(64, "over", "red", "menu")), ox + 40, oky + 4))
    # Every button of the dialog shows this one shadow under the menu button: faint, as copies add up.
    L.append(Layer("buttons/menu/menu_sh", png(soft_shadow(72, 26, 0.08)), ox + 36, oky + 54))
    L.append(Layer("buttons/cheat/cheat_in", png(round_button(40, "normal", "blue", "gem")), ox + OPTIONS_W - 84, oky + 16))
    L.append(Layer("buttons/cheat/cheat_ac", png(round_button(40, "over", "blue", "gem")), ox + OPTIONS_W - 84, oky + 16))
    return L


def message_layers():
    bx, by, bw, bh = 172, 186, 680, 420
    L = [Layer("back", message_back(bx, by, bw, bh), -WIDE_MARGIN, 0)]
    # The screens' modal windows use the same box: a caption on a ribbon, and for the profile
    # name input a text field ("input", hidden by the plain messages).
    L.append(Layer("ribbon", png(uikit.ribbon(460, 72)), 512 - 230, by - 26))
    L.append(Layer("input", png(uikit.plate(440, 64)), 512 - 220, by + 140))
    L.append(Layer("text/caption", x=512 - 210, y=by - 18, size=(420, 52)))
    L.append(Layer("text/message", x=bx + 50, y=by + 60, size=(bw - 100, 200)))
    L.append(Layer("text/input", x=512 - 210, y=by + 144, size=(420, 52)))
    w, h = 240, 72
    x, y = 516 - w // 2, 535 - h // 2
    L.append(Layer("button/b1_normal", png(uikit.button(w, h, "normal", "blue")), x, y))
    L.append(Layer("button/b1_over", png(uikit.button(w, h, "over", "blue")), x, y))
    L.append(Layer("button/b3_normal", png(uikit.button(w, h, "normal", "red")), x, y))
    L.append(Layer("button/b3_over", png(uikit.button(w, h, "over", "red")), x, y))
    # Two buttons side by side: cancel (listed first) on the right, OK on the left; a lone OK
    # is moved right by 120 by its window, which centres it.
    L.append(Layer("button/b3_cancel/pos", x=x + 120 + 8, y=y, size=(w - 16, h)))
    L.append(Layer("button/b3_cancel/label", x=x + 120 + 12, y=y + 4, size=(w - 24, h - 16)))
    L.append(Layer("button/b1_ok/pos", x=x - 120 + 8, y=y, size=(w - 16, h)))
    # below the button: a soft warm light the button sits in (the message box's OK centres it)
    L.append(Layer("button/b1_ok/label", png(soft_shadow(w + 40, h + 30, 0.5)), x - 120 - 20, y - 15))
    return L


def build(out):
    write_folder(os.path.join(out, "td", "options"), options_layers())
    write_folder(os.path.join(out, "td", "data", "mm"), message_layers())
    for path, make in sorted(animfile.EFFECTS.items()):
        write_bytes(os.path.join(out, path), make())
