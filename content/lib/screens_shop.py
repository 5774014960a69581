"""The upgrade shop's layout ("td/shop"): the backdrop and the list frame, the header (caption
ribbon and gem plate) and the footer drawn over the scrolled list, the section tabs, the scroll
bar with its slider and arrow buttons, the back and continue buttons, the upgrade plate with its
star row, buy button, gem mark and price place, and one icon per upgrade of "td/upgrades.xml".

Plate pictures sit at their place for the first plate: "item_plate/Layer_1" is the plate's
origin and every other "item_plate/..." layer is placed relative to it, as the shop reads them.
"""

import os

import cast_sheets
import screens_select
import uikit
from common import render_svg
from layout import Layer, write_folder
from uikit import P, svg, rrect, vgrad, gold_grad, shadow_filter

W, H = 1024, 768
HEADER_H = 176
FOOTER_Y = 574
# The first plate's origin; plates follow every 99 pixels.
PLATE_X, PLATE_Y = 56, 166
PLATE_W, PLATE_H = 820, 118
BOARD_Y, BOARD_H = 12, 96
ICON = 88
STAR = 22
STAR_X, STAR_Y, STAR_STEP = 456, 49, 21
BUY_X, BUY_Y, BUY_W, BUY_H = 566, 33, 104, 56
GEM_X, GEM_Y, GEM = 680, 42, 36
BAR_X, BAR_Y, BAR_W, BAR_H = 906, 222, 28, 306
SLIDER_X, SLIDER_Y, SLIDER_W, SLIDER_H = 900, 228, 40, 50


def png(text):
    return render_svg(text)


# --- frames of the screen


def header():
    """The top band: walnut with a gold edge, the caption ribbon and the gem plate on it."""
    defs = vgrad("wood", P["walnut_light"], P["walnut_dark"], "0.3", "1") + gold_grad("trim") + shadow_filter("sh", 0, 4, 3, 0.5)
    body = ('<g filter="url(#sh)">' + rrect(0, 0, W, HEADER_H - 6, 0, "url(#wood)")
            + '<path d="M0 %d H%d" stroke="%s" stroke-width="6"/>' % (HEADER_H - 6, W, P["ink"])
            + '<path d="M0 %d H%d" stroke="url(#trim)" stroke-width="3"/>' % (HEADER_H - 7, W)
            + rrect(12, 96, W - 24, HEADER_H - 108, 8, P["walnut_dark"], 'opacity="0.65"')
            + "</g>")
    im = png(svg(W, HEADER_H, body, defs))
    im.alpha_composite(png(uikit.ribbon(500, 76)), (262, 10))
    im.alpha_composite(png(uikit.plate(160, 62)), (836, 24))
    im.alpha_composite(png(uikit.icon("gem", 38)), (848, 35))
    return im


def footer():
    """The bottom band under the list: a gold edge over walnut, room for the two round buttons."""
    fh = H - FOOTER_Y
    defs = vgrad("wood", P["walnut"], P["walnut_dark"]) + gold_grad("trim") + shadow_filter("sh", 0, -4, 3, 0.5)
    body = ('<g filter="url(#sh)">' + rrect(0, 6, W, fh - 6, 0, "url(#wood)")
            + '<path d="M0 6 H%d" stroke="%s" stroke-width="6"/>' % (W, P["ink"])
            + '<path d="M0 7 H%d" stroke="url(#trim)" stroke-width="3"/>' % W
            + '<path d="M40 %d H%d M40 %d H%d" stroke="%s" stroke-width="1" opacity="0.35"/>'
            % (60, W - 40, 150, W - 40, P["ink"]) + "</g>")
    return png(svg(W, fh, body, defs))


def list_back():
    """The dark well the plates scroll in."""
    w, h = 900, 440
    return png(uikit.panel(w, h))


# --- the plate


def plate_board():
    defs = shadow_filter("sh", 3, 4, 3, 0.4) + gold_grad("trim") + vgrad("body", P["walnut_light"], P["walnut_dark"], "0", "1")
    m = 4
    w = PLATE_W - 2 * m - 4
    body = ('<g filter="url(#sh)">' + rrect(m, BOARD_Y, w, BOARD_H, 14, P["ink"])
            + rrect(m + 2, BOARD_Y + 2, w - 4, BOARD_H - 4, 12, "url(#trim)")
            + rrect(m + 5, BOARD_Y + 5, w - 10, BOARD_H - 10, 10, "url(#body)")
            # the text field: a parchment-dark inset behind the name and the description
            + rrect(104, BOARD_Y + 10, 346, BOARD_H - 20, 8, P["night"], 'opacity="0.55"')
            + rrect(m + 7, BOARD_Y + 7, w - 14, 14, 8, "#ffffff", 'opacity="0.10"')
            + "</g>")
    return png(svg(PLATE_W, PLATE_H, body, defs))


def star_row():
    """The socket band the bought stars sit on (five places)."""
    w, h = 5 * STAR_STEP + 12, STAR + 10
    defs = vgrad("b", P["night_mid"], P["night"]) + gold_grad("t")
    return png(svg(w, h, rrect(1, 1, w - 2, h - 2, h / 2.0 - 1, P["ink"]) + rrect(2.5, 2.5, w - 5, h - 5, h / 2.0 - 2.5, "url(#t)")
                   + rrect(4, 4, w - 8, h - 8, h / 2.0 - 4, "url(#b)"), defs))


def buy_button(state):
    """The green buy button with an upward arrow; "over" is brighter and glows."""
    im = png(uikit.button(BUY_W, BUY_H, state, "green"))
    c, cy = BUY_W / 2.0, BUY_H / 2.0 - 1
    d = "M%g %g L%g %g L%g %g M%g %g V%g" % (c - 11, cy + 1, c, cy - 11, c + 11, cy + 1, c, cy - 10, cy + 12)
    glyph = ('<path d="%s" stroke="%s" stroke-width="9" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'
             '<path d="%s" stroke="%s" stroke-width="5" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'
             % (d, P["ink"], d, P["cream"]))
    im.alpha_composite(png(svg(BUY_W, BUY_H, glyph)))
    return im


def arrow_button(size, up):
    glyph = "up" if up else "down"
    top, bottom, _ot, _ob = uikit.BUTTON_BODIES["blue"]
    c = size / 2.0
    r = c - 3
    defs = shadow_filter("sh", 1, 2, 1.5, 0.4) + gold_grad("trim") + vgrad("body", top, bottom)
    s = r * 0.45
    d = ("M%g %g L%g %g L%g %g" % (c - s, c + s * 0.4, c, c - s * 0.6, c + s, c + s * 0.4) if glyph == "up"
         else "M%g %g L%g %g L%g %g" % (c - s, c - s * 0.4, c, c + s * 0.6, c + s, c - s * 0.4))
    body = ('<g filter="url(#sh)"><circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (c, c, r, P["ink"])
            + '<circle cx="%g" cy="%g" r="%g" fill="url(#trim)"/>' % (c, c, r - 2)
            + '<circle cx="%g" cy="%g" r="%g" fill="url(#body)"/>' % (c, c, r - 4.5)
            + '<path d="%s" stroke="%s" stroke-width="7" fill="none" stroke-linecap="round" stroke-linejoin="round"/>' % (d, P["ink"])
            + '<path d="%s" stroke="%s" stroke-width="4" fill="none" stroke-linecap="round" stroke-linejoin="round"/>' % (d, P["cream"])
            + "</g>")
    return png(svg(size, size, body, defs))


def scroll_bar():
    defs = vgrad("b", P["night"], P["night_mid"], "1", "0") + gold_grad("t")
    return png(svg(BAR_W, BAR_H, rrect(1, 1, BAR_W - 2, BAR_H - 2, BAR_W / 2.0 - 1, P["ink"])
                   + rrect(3, 3, BAR_W - 6, BAR_H - 6, BAR_W / 2.0 - 3, "url(#t)")
                   + rrect(5, 5, BAR_W - 10, BAR_H - 10, BAR_W / 2.0 - 5, "url(#b)"), defs))


def slider():
    defs = gold_grad("t") + shadow_filter("sh", 1, 2, 1.5, 0.45)
    w, h = SLIDER_W, SLIDER_H
    body = ('<g filter="url(#sh)">' + rrect(2, 2, w - 5, h - 6, 10, P["ink"]) + rrect(4, 4, w - 9, h - 10, 8, "url(#t)")
            + "".join('<path d="M%g %g H%g" stroke="%s" stroke-width="2" opacity="0.6"/>' % (12, y, w - 15, P["gold_deep"])
                      for y in (h / 2.0 - 7, h / 2.0 - 2, h / 2.0 + 3))
            + "</g>")
    return png(svg(w, h, body, defs))


# --- upgrade icons: the object the upgrade improves, with a mark for what it improves

def _tower(c, col):
    tw = 30
    return (rrect(c - tw / 2, c - 14, tw, 34, 3, col, 'stroke="%s" stroke-width="2"' % P["ink"])
            + '<path d="M%g %g h%g v-8 h-6 v4 h-6 v-4 h-6 v4 h-6 v-4 h-6 Z" fill="%s" stroke="%s" stroke-width="2" '
              'stroke-linejoin="round"/>' % (c - tw / 2 - 3, c - 12, tw + 6, col, P["ink"])
            + rrect(c - 5, c + 6, 10, 14, 4, P["ink"]))


def _spell(c, col):
    return ('<path d="M%g %g l8 -19 l8 19 l19 8 l-19 8 l-8 19 l-8 -19 l-19 -8 Z" fill="%s" stroke="%s" stroke-width="2"/>'
            % (c - 8, c - 8, col, P["ink"]) + '<circle cx="%g" cy="%g" r="5" fill="#ffffff" opacity="0.9"/>' % (c, c))


def _coin(c, k=0.7):
    return ('<g transform="translate(%g %g) scale(%g)">%s</g>' % (c - 32 * k, c - 33 * k, k, uikit.coin_shape()))


def _walls(c):
    return (rrect(c - 24, c - 8, 48, 28, 2, P["stone_light"], 'stroke="%s" stroke-width="2"' % P["ink"])
            + '<path d="M%g %g v-10 h8 v6 h8 v-6 h8 v6 h8 v-6 h8 v6 h8 v10" fill="%s" stroke="%s" stroke-width="2" '
              'stroke-linejoin="round"/>' % (c - 24, c - 8, P["stone_light"], P["ink"])
            + '<path d="M%g %g H%g M%g %g H%g" stroke="%s" stroke-width="1.2"/>' % (c - 24, c + 2, c + 24, c - 24, c + 11, c + 24, P["stone_dark"])
            + rrect(c - 6, c + 6, 12, 14, 5, P["ink"]))


def _chest(c):
    return (rrect(c - 22, c - 4, 44, 24, 3, P["walnut"], 'stroke="%s" stroke-width="2"' % P["ink"])
            + '<path d="M%g %g Q%g %g %g %g Z" fill="%s" stroke="%s" stroke-width="2"/>' % (c - 22, c - 4, c, c - 26, c + 22, c - 4, P["walnut_light"], P["ink"])
            + '<path d="M%g %g V%g M%g %g V%g" stroke="%s" stroke-width="3"/>' % (c - 12, c - 12, c + 20, c + 12, c - 12, c + 20, P["gold"])
            + rrect(c - 4, c - 2, 8, 10, 2, P["gold"], 'stroke="%s" stroke-width="1.5"' % P["ink"]))


# What each improvement looks like: a small round mark at the lower right of the icon.
def _mark(kind, x, y):
    ring = ('<circle cx="%g" cy="%g" r="13" fill="%s"/><circle cx="%g" cy="%g" r="11" fill="%s"/>'
            % (x, y, P["ink"], x, y, P["gold"]))
    if kind == "power":
        glyph = '<path d="M%g %g L%g %g L%g %g Z" fill="%s"/>' % (x, y - 8, x + 7, y + 5, x - 7, y + 5, P["crimson_dark"])
        glyph += '<path d="M%g %g V%g" stroke="%s" stroke-width="3"/>' % (x, y + 1, y + 8, P["crimson_dark"])
    elif kind == "range":
        glyph = ('<circle cx="%g" cy="%g" r="7" fill="none" stroke="%s" stroke-width="2"/>'
                 '<circle cx="%g" cy="%g" r="2.5" fill="%s"/>' % (x, y, P["blue_dark"], x, y, P["blue_dark"]))
    elif kind == "speed":
        glyph = ('<circle cx="%g" cy="%g" r="7" fill="none" stroke="%s" stroke-width="2"/>'
                 '<path d="M%g %g V%g H%g" stroke="%s" stroke-width="2" fill="none"/>'
                 % (x, y, P["forest_dark"], x, y - 5, y, x + 4, P["forest_dark"]))
    elif kind == "gold":
        glyph = '<text x="%g" y="%g" font-size="16" font-weight="bold" text-anchor="middle" fill="%s">+</text>' % (x, y + 6, P["walnut_dark"])
    else:  # time
        glyph = ('<path d="M%g %g H%g L%g %g L%g %g H%g L%g %g Z" fill="%s"/>'
                 % (x - 6, y - 7, x + 6, x, y, x + 6, y + 7, x - 6, x, y, P["blue_dark"]))
    return ring + glyph


ICON_LOOKS = {
    "dart_power": ("tower", P["blue"], "power"), "dart_range": ("tower", P["blue"], "range"),
    "cannon_power": ("tower", P["forest"], "power"), "cannon_reload": ("tower", P["forest"], "speed"),
    "mortar_range": ("tower", P["crimson"], "range"), "mage_power": ("tower", P["gem_dark"], "power"),
    "banner_reach": ("tower", P["stone"], "range"), "portal_reach": ("tower", P["night_light"], "range"),
    "treasury_income": ("tower", P["gold_deep"], "gold"),
    "meteor_power": ("spell", P["crimson_light"], "power"), "meteor_recharge": ("spell", P["crimson_light"], "speed"),
    "frost_length": ("spell", P["gem"], "time"), "horn_power": ("spell", P["gold"], "power"),
    "poison_power": ("spell", P["forest_light"], "power"),
    "castle_walls": ("walls", None, "power"), "bounty": ("coin", None, "gold"), "war_chest": ("chest", None, "gold"),
}


def upgrade_icon(name, size=ICON):
    frame = uikit.icon_frame(size, "square")
    head, rest = frame.split("<defs>", 1)
    defs, body = rest.split("</defs>", 1)
    body = body.rsplit("</svg>", 1)[0]
    c = size / 2.0
    shape, col, mark = ICON_LOOKS.get(name, ("spell", P["stone_light"], "power"))
    glyph = {"tower": lambda: _tower(c, col), "spell": lambda: _spell(c, col), "coin": lambda: _coin(c),
             "walls": lambda: _walls(c), "chest": lambda: _chest(c)}[shape]()
    return png("%s<defs>%s</defs>%s%s%s</svg>" % (head, defs, body, glyph, _mark(mark, size - 22, size - 22)))


def upgrade_icon_names():
    """The icon of every upgrade, in the order of the upgrade table "td/upgrades.xml" is written from."""
    names = []
    for row in cast_sheets.UPGRADES:
        if row[2] not in names:
            names.append(row[2])
    return names


# --- the layout


def shop_layers(icon_names):
    L = [Layer("back", render_svg(screens_select.backdrop(37)).convert("RGB"), fmt="jpg"),
         Layer("list_back", list_back(), 52 - 14, HEADER_H - 30),
         Layer("back_header", header(), 0, 0),
         Layer("back_footer", footer(), 0, FOOTER_Y)]
    L.append(Layer("tabs/up_button_ac", png(screens_select.tab(180, 62, True)), 246, 108))
    L.append(Layer("tabs/up_button_in", png(screens_select.tab(180, 62, False)), 436, 108))
    px, py = PLATE_X, PLATE_Y
    L.append(Layer("item_plate/Layer_1", plate_board(), px, py))
    L.append(Layer("item_plate/stars/clear_star", star_row(), px + STAR_X - 6, py + STAR_Y - 5))
    for k in range(5):
        L.append(Layer("item_plate/stars/star_0%d" % (k + 1), png(screens_select.star(STAR)), px + STAR_X + STAR_STEP * k, py + STAR_Y))
    L.append(Layer("item_plate/buy_in", buy_button("normal"), px + BUY_X, py + BUY_Y))
    L.append(Layer("item_plate/buy_ac", buy_button("over"), px + BUY_X, py + BUY_Y))
    L.append(Layer("item_plate/grem", png(uikit.icon("gem", GEM)), px + GEM_X, py + GEM_Y))
    for name in icon_names:
        L.append(Layer("icons/" + name, upgrade_icon(name), px + 58 - ICON // 2, py + 60 - ICON // 2))
    L.append(Layer("scroll/bar", scroll_bar(), BAR_X, BAR_Y))
    L.append(Layer("scroll/slider_in", slider(), SLIDER_X, SLIDER_Y))
    L.append(Layer("button/up_in", arrow_button(44, True), SLIDER_X - 2, BAR_Y - 48))
    L.append(Layer("button/down_in", arrow_button(44, False), SLIDER_X - 2, BAR_Y + BAR_H + 4))
    L.append(Layer("button/back_ac", png(screens_select.icon_button(84, "back", "red")), 24, 664))
    L.append(Layer("button/return_ac", png(screens_select.icon_button(84, "play", "green")), 916, 664))
    L.append(Layer("text/caption", None, 298, 30, size=(429, 60)))
    L.append(Layer("text/gems", None, 888, 33, size=(100, 44)))
    return L


def build(out):
    write_folder(os.path.join(out, "td", "shop"), shop_layers(upgrade_icon_names()))
