"""The menu screens' layouts: the main menu ("td/main_menu"), the profile list ("td/data/profiles"),
the in-game pause menu ("td/data/ingame") and the unlock message ("td/data/message") with an
icon for every object a level can make available.

Labelled buttons follow the screens' loader: a group "button/<base>_<name>" holds a rectangle "pos"
and a rectangle "label"; the pictures "button/<base>_normal" and "button/<base>_over" are drawn at
the position of every group of that base.
"""

import os

import scenes
import screens_almanac
import uikit
from common import render_svg
from layout import Layer, write_folder
from uikit import P, svg, rrect

W, H = 1024, 768


def png(text):
    return render_svg(text)


def dim_back(box=None, alpha=150):
    """A full-screen picture: the evening scene dimmed, and a panel in it."""
    from PIL import Image
    im = render_svg(scenes.loading_svg(W, H))
    im.alpha_composite(Image.new("RGBA", (W, H), (0x14, 0x10, 0x0c, alpha)))
    if box:
        bx, by, bw, bh = box
        im.alpha_composite(png(uikit.panel(bw, bh)), (bx, by))
    return im


# A window over a level dims the whole wide screen: its back starts left of the design area.
WIDE_LEFT = -171


def wide_dim_back(box, alpha):
    """The screen dimmed across the wide area (1366 x 768, placed at WIDE_LEFT) with a panel in it."""
    from PIL import Image
    im = Image.new("RGBA", (W - 2 * WIDE_LEFT, H), (0x14, 0x10, 0x0c, alpha))
    bx, by, bw, bh = box
    im.alpha_composite(png(uikit.panel(bw, bh)), (bx - WIDE_LEFT, by))
    return im


def ribbon_layer(name, cx, y, w=460, h=72):
    return Layer(name, png(uikit.ribbon(w, h)), cx - w // 2, y)


def button_pair(base, w, h, color, x, y):
    return [Layer("button/%s_normal" % base, png(uikit.button(w, h, "normal", color)), x, y),
            Layer("button/%s_over" % base, png(uikit.button(w, h, "over", color)), x, y)]


def group(base, name, x, y, w, h, label_inset=(10, 6)):
    g = "button/%s_%s/" % (base, name)
    lx, ly = label_inset
    return [Layer(g + "pos", x=x, y=y, size=(w, h)),
            Layer(g + "label", x=x + lx, y=y + ly, size=(w - 2 * lx, h - 2 * ly - 4))]


# --- language pictures: small round badges with the flag's colours

def lang_badge(code, size=72):
    c = size / 2.0
    r = c - 6
    stripes = {"ru": ["#ffffff", P["blue"], P["crimson"]],
               "de": [P["ink"], P["crimson"], P["gold"]]}
    defs = (uikit.shadow_filter("sh", 2, 3, 2, 0.4) + uikit.gold_grad("trim")
            + '<clipPath id="cl"><circle cx="%g" cy="%g" r="%g"/></clipPath>' % (c, c - 1, r - 4))
    if code in stripes:
        band = (2 * r) / 3.0
        fill = "".join('<rect x="0" y="%g" width="%d" height="%g" fill="%s"/>' % (c - 1 - r + k * band, size, band + 0.5, col)
                       for k, col in enumerate(stripes[code]))
    else:  # "en": a red cross on white over blue corners
        fill = ('<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (size, size, P["blue_dark"])
                + '<path d="M0 0 L%d %d M%d 0 L0 %d" stroke="#ffffff" stroke-width="9"/>' % (size, size, size, size)
                + '<path d="M0 0 L%d %d M%d 0 L0 %d" stroke="%s" stroke-width="3"/>' % (size, size, size, size, P["crimson"])
                + '<path d="M%g 0 V%d M0 %g H%d" stroke="#ffffff" stroke-width="14"/>' % (c, size, c - 1, size)
                + '<path d="M%g 0 V%d M0 %g H%d" stroke="%s" stroke-width="8"/>' % (c, size, c - 1, size, P["crimson"]))
    body = ('<g filter="url(#sh)"><circle cx="%g" cy="%g" r="%g" fill="%s"/>'
            '<circle cx="%g" cy="%g" r="%g" fill="url(#trim)"/>'
            '<g clip-path="url(#cl)">%s</g>'
            '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="1.5"/>'
            '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#ffffff" opacity="0.25"/></g>'
            % (c, c - 1, r, P["ink"], c, c - 1, r - 2, fill, c, c - 1, r - 4, P["ink"],
               c - r * 0.25, c - r * 0.45, r * 0.45, r * 0.22))
    return svg(size, size, body, defs)


LANGS = ("en", "de", "ru")


def main_menu_layers():
    from PIL import Image
    back = render_svg(scenes.loading_svg(W, H))
    # a soft dark column behind the buttons so the labels read over the scene
    back.alpha_composite(png(svg(W, H, rrect(352, 210, 320, 430, 30, P["night"], 'opacity="0.45"'))))
    L = [Layer("back", back, 0, 0)]
    # the profile band at the bottom: the greeting sits on a plate there
    L.append(Layer("greet_plate", png(uikit.plate(560, 52)), 512 - 280, 714))
    L += button_pair("b2", 320, 88, "green", 352, 236)
    L += button_pair("b1", 280, 68, "blue", 372, 350)
    L += button_pair("b3", 240, 64, "red", 392, 560)
    L += group("b2", "play", 352, 236, 320, 88)
    L += group("b1", "shop", 372, 350, 280, 68)
    L += group("b1", "options", 372, 430, 280, 68)
    L += group("b3", "cloze", 392, 560, 240, 64)
    # the current language: one badge shown, a click on it cycles the languages
    for code in LANGS:
        L.append(Layer(code, png(lang_badge(code)), 920, 24))
    # the badge's button: clear when idle, a gold ring while pressed
    L.append(Layer("button/b9_normal", png(svg(72, 72, "")), 920, 24))
    L.append(Layer("button/b9_over", png(svg(72, 72, '<circle cx="36" cy="35" r="33" fill="none" stroke="%s" '
                                                   'stroke-width="4"/>' % P["gold"])), 920, 24))
    L.append(Layer("button/b9_lang/pos", x=920, y=24, size=(72, 72)))
    L.append(Layer("text/greet", x=512 - 260, y=718, size=(520, 40)))
    return L


PROFILE_BOX = (212, 60, 600, 640)
SLOT_X, SLOT_Y, SLOT_W, SLOT_H, SLOT_STEP = 312, 214, 400, 54, 64


def profiles_layers():
    from PIL import Image
    bx, by, bw, bh = PROFILE_BOX
    back = dim_back(PROFILE_BOX, 120)
    for k in range(5):
        back.alpha_composite(png(uikit.plate(SLOT_W, SLOT_H)), (SLOT_X, SLOT_Y + k * SLOT_STEP))
    L = [Layer("back", back, 0, 0), ribbon_layer("ribbon", 512, by - 20)]
    L.append(Layer("text/caption", x=512 - 210, y=by - 12, size=(420, 52)))
    L.append(Layer("text/select", x=bx + 50, y=by + 80, size=(bw - 100, 60)))
    for k in range(5):
        L.append(Layer("text/profile%d" % (k + 1), x=SLOT_X, y=SLOT_Y + k * SLOT_STEP, size=(SLOT_W, SLOT_H)))
    # the marker of the current profile: a gold-lit plate over its slot, with the name as label
    mark = svg(SLOT_W, SLOT_H, rrect(3, 3, SLOT_W - 6, SLOT_H - 6, 12, P["forest"], 'opacity="0.85"')
               + rrect(3, 3, SLOT_W - 6, SLOT_H - 6, 12, "none", 'stroke="%s" stroke-width="3"' % P["gold"]))
    L.append(Layer("button/b4_normal", png(mark), SLOT_X, SLOT_Y))
    L.append(Layer("button/b4_over", png(mark), SLOT_X, SLOT_Y))
    L += button_pair("b1", 176, 60, "blue", bx + 36, by + 538)
    L += button_pair("b3", 176, 60, "red", bx + 36, by + 538)
    L += button_pair("b2", 176, 60, "green", bx + 36, by + 538)
    for k in range(5):
        L += group("b4", "p%d" % (k + 1), SLOT_X, SLOT_Y + k * SLOT_STEP, SLOT_W, SLOT_H)
    row_y = by + 470
    for k, name in enumerate(("create", "rename", "delete")):
        L += group("b1", name, bx + 36 + k * 180, row_y, 176, 60)
    L += group("b3", "back", bx + 36, by + 550, 176, 60)
    L += group("b2", "confirm", bx + bw - 36 - 176, by + 550, 176, 60)
    return L


INGAME_BOX = (292, 120, 440, 540)


def ingame_menu_layers():
    bx, by, bw, bh = INGAME_BOX
    L = [Layer("back", wide_dim_back(INGAME_BOX, 140), WIDE_LEFT, 0), ribbon_layer("ribbon", 512, by - 24)]
    L.append(Layer("text/caption", x=512 - 210, y=by - 16, size=(420, 52)))
    L += button_pair("b1", 300, 66, "blue", 362, by + 90)
    L += button_pair("b2", 300, 66, "green", 362, by + 90)
    rows = (("b2", "resume"), ("b1", "restart"), ("b1", "options"), ("b1", "levels"), ("b1", "mmenu"))
    for k, (base, name) in enumerate(rows):
        L += group(base, name, 362, by + 86 + k * 80, 300, 66)
    L += screens_almanac.ingame_menu_buttons(INGAME_BOX)
    # the crest over the top of the panel, drawn after the buttons
    L.append(Layer("main_menu_ico", png(crest_svg(84)), 512 - 42, by + bh - 70))
    return L


def crest_svg(size):
    """A small heraldic shield (gold rim, royal blue field, a crown)."""
    s = size / 84.0
    defs = uikit.shadow_filter("sh", 2, 3, 2, 0.4) + uikit.gold_grad("trim") + uikit.vgrad("field", P["blue_light"], P["blue_dark"])
    shield = "M42 6 L74 16 V40 C74 60 60 72 42 80 C24 72 10 60 10 40 V16 Z"
    inner = "M42 13 L67 21 V40 C67 56 56 66 42 72 C28 66 17 56 17 40 V21 Z"
    crown = "M28 48 L30 32 L36 40 L42 28 L48 40 L54 32 L56 48 Z"
    body = ('<g transform="scale(%g)" filter="url(#sh)">'
            '<path d="%s" fill="%s"/><path d="%s" fill="url(#trim)" transform="translate(0 0)"/>'
            '<path d="%s" fill="url(#field)" stroke="%s" stroke-width="2"/>'
            '<path d="%s" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
            '<circle cx="36" cy="22" r="2" fill="#ffffff" opacity="0.9"/></g>'
            % (s, shield, P["ink"], shield, inner, P["ink"], crown, P["gold"], P["ink"]))
    return svg(size, size, body, defs)


# --- unlock icons (96 px square frames): towers by family and tier, spells, hardcore marks

UNLOCK_IDS = [101, 102, 103, 111, 112, 113, 121, 122, 123, 131, 132, 133, 141, 142, 143,
              151, 152, 153, 161, 162, 163, 171, 172, 173, 3001, 3002, 3003, 3004, 36, 37, 38]
FAMILY_COLORS = [P["blue"], P["forest"], P["crimson"], P["stone"], P["gem_dark"], P["walnut"], P["gold_deep"], P["night_light"]]


def unlock_icon_svg(uid, size=96):
    frame = uikit.icon_frame(size, "square")
    head, rest = frame.split("<defs>", 1)
    defs, body = rest.split("</defs>", 1)
    body = body.rsplit("</svg>", 1)[0]
    c = size / 2.0
    if uid >= 3000:
        k = uid - 3001
        col = [P["crimson_light"], P["gem"], P["gold"], P["forest_light"]][k % 4]
        glyph = ('<path d="M%g %g l7 -17 l7 17 l17 7 l-17 7 l-7 17 l-7 -17 l-17 -7 Z" fill="%s" stroke="%s" stroke-width="2"/>'
                 % (c - 7, c - 7, col, P["ink"])
                 + '<circle cx="%g" cy="%g" r="5" fill="#ffffff" opacity="0.9"/>' % (c, c))
    elif uid < 100:
        glyph = ('<path d="M%g %g L%g %g M%g %g L%g %g" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
                 % (c - 18, c - 18, c + 18, c + 18, c + 18, c - 18, c - 18, c + 18, P["ink"])
                 + '<path d="M%g %g L%g %g M%g %g L%g %g" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
                 % (c - 18, c - 18, c + 18, c + 18, c + 18, c - 18, c - 18, c + 18, P["stone_light"])
                 + "".join('<circle cx="%g" cy="%g" r="4" fill="%s" stroke="%s" stroke-width="1.5"/>'
                           % (c - 12 + 12 * i, c + 28, P["crimson"] if i <= uid - 36 else P["stone"], P["ink"]) for i in range(3)))
    else:
        family, tier = uid // 10 - 10, uid % 10
        col = FAMILY_COLORS[family % len(FAMILY_COLORS)]
        tw = 30
        glyph = (rrect(c - tw / 2, c - 16, tw, 36, 3, col, 'stroke="%s" stroke-width="2"' % P["ink"])
                 + '<path d="M%g %g h%g v-8 h-6 v4 h-6 v-4 h-6 v4 h-6 v-4 h-6 Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
                 % (c - tw / 2 - 3, c - 14, tw + 6, col, P["ink"])
                 + rrect(c - 5, c + 6, 10, 14, 4, P["ink"])
                 + "".join('<circle cx="%g" cy="%g" r="4" fill="%s" stroke="%s" stroke-width="1.5"/>'
                           % (c - 4.5 * (tier - 1) + 9 * i, c + 28, P["gold"], P["ink"]) for i in range(max(tier, 1))))
    return "%s<defs>%s</defs>%s%s</svg>" % (head, defs, body, glyph)


MESSAGE_BOX = (212, 150, 600, 470)


def message_layers():
    bx, by, bw, bh = MESSAGE_BOX
    L = [Layer("back", wide_dim_back(MESSAGE_BOX, 110), WIDE_LEFT, 0), ribbon_layer("ribbon", 512, by - 24)]
    for uid in UNLOCK_IDS:
        L.append(Layer("icons/id%d" % uid, png(unlock_icon_svg(uid)), 512 - 48, by + 74))
    L.append(Layer("text/caption", x=512 - 210, y=by - 16, size=(420, 52)))
    L.append(Layer("text/message", x=bx + 50, y=by + 180, size=(bw - 100, 160)))
    L.append(Layer("button/ok", png(uikit.button(240, 72, "normal", "green")), 512 - 120, by + bh - 110))
    L.append(Layer("text/button", x=512 - 110, y=by + bh - 104, size=(220, 56)))
    return L


def build(out):
    write_folder(os.path.join(out, "td", "main_menu"), main_menu_layers())
    write_folder(os.path.join(out, "td", "data", "profiles"), profiles_layers())
    write_folder(os.path.join(out, "td", "data", "ingame"), ingame_menu_layers())
    write_folder(os.path.join(out, "td", "data", "message"), message_layers())
