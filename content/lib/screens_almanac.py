"""The first-sight card ("td/data/card"): the screen dimmed, a panel with the enemy's name on a
ribbon, a square frame the unit walks in, its two lines (what it does, what counters it), its
numbers on a plate and an OK button. The almanac ("td/data/almanac"): a panel over the whole
design area with a caption, two tabs, a scrolled grid of cells on the left and a detail panel
on the right whose text boxes have the card's sizes (the data checker measures the texts in the
card's). Positions are the design screen's (1024 x 768)."""

import os

import uikit
from common import render_svg
from dialogs import WIDE_MARGIN, soft_shadow
from layout import Layer, write_folder

CARD_X, CARD_Y, CARD_W, CARD_H = 162, 150, 700, 450
FRAME = 210
# The text boxes the card and the almanac's detail panel share.
NAME_W = 386
ABOUT_W, ABOUT_H = CARD_W - 80 - FRAME - 24, 96


def card_back():
    """The dimmed wide screen with the card's panel, its picture frame and its numbers plate."""
    from PIL import Image
    im = Image.new("RGBA", (1024 + 2 * WIDE_MARGIN, 768), (0x14, 0x10, 0x0c, 150))
    ox = WIDE_MARGIN
    im.alpha_composite(render_svg(uikit.panel(CARD_W, CARD_H)), (CARD_X + ox, CARD_Y))
    im.alpha_composite(render_svg(uikit.icon_frame(FRAME, "square")), (CARD_X + 40 + ox, CARD_Y + 62))
    im.alpha_composite(render_svg(uikit.plate(CARD_W - 80, 56, "walnut")), (CARD_X + 40 + ox, CARD_Y + 292))
    return im


def card_layers():
    x, y = CARD_X, CARD_Y
    L = [Layer("back", card_back(), -WIDE_MARGIN, 0)]
    L.append(Layer("ribbon", render_svg(uikit.ribbon(460, 72)), 512 - 230, y - 26))
    L.append(Layer("text/caption", x=512 - NAME_W // 2, y=y - 18, size=(NAME_W, 52)))
    L.append(Layer("text/picture", x=x + 40 + 22, y=y + 62 + 22, size=(FRAME - 44, FRAME - 44)))
    tx = x + 40 + FRAME + 24
    L.append(Layer("text/about", x=tx, y=y + 70, size=(ABOUT_W, ABOUT_H)))
    L.append(Layer("text/counter", x=tx, y=y + 176, size=(ABOUT_W, ABOUT_H)))
    L.append(Layer("text/stats", x=x + 60, y=y + 298, size=(CARD_W - 120, 40)))
    w, h = 240, 72
    bx, by = 512 - w // 2, y + CARD_H - 96
    L.append(Layer("button/b1_normal", render_svg(uikit.button(w, h, "normal", "green")), bx, by))
    L.append(Layer("button/b1_over", render_svg(uikit.button(w, h, "over", "green")), bx, by))
    L.append(Layer("button/b1_ok/pos", x=bx + 8, y=by, size=(w - 16, h)))
    L.append(Layer("button/b1_ok/label", render_svg(soft_shadow(w + 40, h + 30, 0.5)), bx - 20, by - 15))
    return L


# The almanac: the grid of cells (COLUMNS wide, scrolled inside LIST) and the detail panel.
LIST_X, LIST_Y, LIST_W, LIST_H = 40, 150, 528, 520
CELL = 124
DETAIL_X, DETAIL_Y, DETAIL_W, DETAIL_H = 584, 140, 420, 540


def almanac_back():
    """The screen dimmed, one large panel, the list's sunken well and the detail panel's plate."""
    from PIL import Image
    im = Image.new("RGBA", (1024 + 2 * WIDE_MARGIN, 768), (0x14, 0x10, 0x0c, 170))
    ox = WIDE_MARGIN
    im.alpha_composite(render_svg(uikit.panel(1016, 718)), (4 + ox, 36))
    im.alpha_composite(render_svg(uikit.plate(LIST_W + 24, LIST_H + 24, "night")), (LIST_X - 12 + ox, LIST_Y - 12))
    im.alpha_composite(render_svg(uikit.plate(DETAIL_W, DETAIL_H, "walnut")), (DETAIL_X + ox, DETAIL_Y))
    im.alpha_composite(render_svg(uikit.icon_frame(190, "square")), (DETAIL_X + (DETAIL_W - 190) // 2 + ox,
                                                                       DETAIL_Y + 66))
    return im


def almanac_layers():
    L = [Layer("back", almanac_back(), -WIDE_MARGIN, 0)]
    L.append(Layer("ribbon", render_svg(uikit.ribbon(460, 72)), 512 - 230, 12))
    L.append(Layer("text/caption", x=512 - NAME_W // 2, y=20, size=(NAME_W, 52)))
    # A cell of the grid, drawn once per entry; its size is the grid's step less a margin.
    L.append(Layer("parts/cell", render_svg(uikit.icon_frame(CELL - 8, "square")), LIST_X, LIST_Y))
    L.append(Layer("parts/cell_selected", render_svg(uikit.icon_frame(CELL - 8, "round")), LIST_X, LIST_Y))
    L.append(Layer("text/list", x=LIST_X, y=LIST_Y, size=(LIST_W, LIST_H)))
    dx = DETAIL_X + (DETAIL_W - NAME_W) // 2
    L.append(Layer("text/name", x=DETAIL_X + (DETAIL_W - NAME_W) // 2, y=DETAIL_Y + 10, size=(NAME_W, 52)))
    L.append(Layer("text/picture", x=DETAIL_X + (DETAIL_W - 190) // 2 + 20, y=DETAIL_Y + 86, size=(150, 150)))
    L.append(Layer("text/about", x=DETAIL_X + (DETAIL_W - ABOUT_W) // 2, y=DETAIL_Y + 262, size=(ABOUT_W, ABOUT_H)))
    L.append(Layer("text/info", x=dx, y=DETAIL_Y + 366, size=(NAME_W, 112)))
    L.append(Layer("text/stats", x=dx, y=DETAIL_Y + 484, size=(NAME_W, 40)))
    # Two tabs and the back button: labelled buttons ("b1_enemies", "b1_towers", "b1_back").
    w, h = 220, 64
    for name, bx in (("b1_enemies", 60), ("b1_towers", 300)):
        L.append(Layer("button/%s/pos" % name, x=bx + 8, y=72, size=(w - 16, h)))
        L.append(Layer("button/%s/label" % name, x=bx + 12, y=76, size=(w - 24, h - 16)))
    bw = 240
    L.append(Layer("button/b1_back/pos", x=DETAIL_X + (DETAIL_W - bw) // 2 + 8, y=DETAIL_Y + DETAIL_H + 4,
                   size=(bw - 16, 64)))
    L.append(Layer("button/b1_back/label", x=DETAIL_X + (DETAIL_W - bw) // 2 + 12, y=DETAIL_Y + DETAIL_H + 8,
                   size=(bw - 24, 48)))
    L.append(Layer("button/b1_normal", render_svg(uikit.button(w, h, "normal", "blue")), 60, 72))
    L.append(Layer("button/b1_over", render_svg(uikit.button(w, h, "over", "blue")), 60, 72))
    return L


def build(out):
    write_folder(os.path.join(out, "td", "data", "card"), card_layers())
    write_folder(os.path.join(out, "td", "data", "almanac"), almanac_layers())


def book_button(size, state="normal"):
    """A round blue button with an open book: the way into the almanac."""
    P = uikit.P
    top, bottom, over_top, over_bottom = uikit.BUTTON_BODIES["blue"]
    if state == "over":
        top, bottom = over_top, over_bottom
    c = size / 2.0
    r = c - 5
    defs = uikit.shadow_filter("sh", 2, 3, 2, 0.4) + uikit.gold_grad("trim") + uikit.vgrad("body", top, bottom)
    w, h = r * 1.15, r * 0.75
    x0, y0 = c - w / 2.0, c - h / 2.0 + 1
    lw = max(2.0, size / 28.0)
    page_l = "M%g %g Q%g %g %g %g V%g Q%g %g %g %g Z" % (c, y0 + 4, c - w * 0.25, y0 - 2, x0, y0 + 2, y0 + h,
                                                        c - w * 0.25, y0 + h - 4, c, y0 + h + 2)
    page_r = "M%g %g Q%g %g %g %g V%g Q%g %g %g %g Z" % (c, y0 + 4, c + w * 0.25, y0 - 2, x0 + w, y0 + 2, y0 + h,
                                                        c + w * 0.25, y0 + h - 4, c, y0 + h + 2)
    lines = "".join('<path d="M%g %g H%g M%g %g H%g" stroke="%s" stroke-width="%g" opacity="0.6"/>'
                    % (x0 + 5, y0 + h * k, c - 4, c + 4, y0 + h * k, x0 + w - 5, P["parchment_shade"], lw * 0.6)
                    for k in (0.3, 0.5, 0.7))
    body = ('<g filter="url(#sh)">'
            '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (c, c, r, P["ink"])
            + '<circle cx="%g" cy="%g" r="%g" fill="url(#trim)"/>' % (c, c, r - 2)
            + '<circle cx="%g" cy="%g" r="%g" fill="url(#body)"/>' % (c, c, r - 5)
            + '<path d="%s" fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round"/>' % (page_l, P["cream"], P["ink"], lw)
            + '<path d="%s" fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round"/>' % (page_r, P["parchment"], P["ink"], lw)
            + lines + "</g>")
    return uikit.svg(size, size, body, defs)


def level_select_button():
    """The level list's way into the almanac: beside the upgrade shop's button."""
    return [Layer("button/almanac", render_svg(book_button(84)), 816, 676)]


def ingame_menu_buttons(box):
    """The in-game menu's way into the almanac: a labelled button without a label ("b5_almanac")
    on the panel's bottom right, beside the crest."""
    bx, by, bw, bh = box
    size = 72
    x, y = bx + bw - size - 36, by + bh - size - 14
    return [Layer("button/b5_normal", render_svg(book_button(size)), x, y),
            Layer("button/b5_over", render_svg(book_button(size, "over")), x, y),
            Layer("button/b5_almanac/pos", x=x, y=y, size=(size, size))]
