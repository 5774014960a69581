"""The UI kit: SVG builders for the pieces every screen shares (docs/art-style.md).

Each builder returns complete SVG source for a picture of exactly the requested size; render it
with common.render_svg. Shapes leave a margin for their drop shadow (bottom right) or glow, so the
normal and the over state of one element have the same size and overlay exactly.
"""

PALETTE = {
    "ink": "#22160f",
    "walnut_dark": "#3d2616", "walnut": "#6b4327", "walnut_light": "#9a6a3e",
    "parchment": "#f3e4c1", "parchment_shade": "#d8bf8c",
    "gold_light": "#fff0a6", "gold": "#f2c140", "gold_deep": "#b9801a",
    "night": "#141b2f", "night_mid": "#22304f", "night_light": "#3b5283",
    "blue": "#2f5fa6", "blue_light": "#74a6e0", "blue_dark": "#1c3a6b",
    "forest": "#3f7d3a", "forest_light": "#8cc264", "forest_dark": "#21461f",
    "crimson": "#b3342b", "crimson_light": "#e0644f", "crimson_dark": "#6b1b16",
    "gem": "#35c6d8", "gem_light": "#b8f6ff", "gem_dark": "#146b86",
    "stone": "#767a86", "stone_light": "#b8bcc6", "stone_dark": "#474a55",
    "cream": "#fff4d8",
}
P = PALETTE

# Body colours of buttons: (top of the ramp, bottom of the ramp, over-state top, over-state bottom)
BUTTON_BODIES = {
    "blue": ("#4f83c9", P["blue_dark"], "#7aaae6", P["blue"]),
    "green": ("#66a556", P["forest_dark"], "#8fcd72", P["forest"]),
    "red": ("#d45444", P["crimson_dark"], "#ec7a63", P["crimson"]),
}


def svg(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            "<defs>%s</defs>%s</svg>" % (w, h, w, h, defs, body))


def shadow_filter(fid, dx=3, dy=4, blur=2.0, opacity=0.35):
    """Drop shadow to the bottom right in ink colour, under the source graphic."""
    return ('<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="140%%">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="%g" result="b"/>'
            '<feOffset in="b" dx="%g" dy="%g" result="o"/>'
            '<feFlood flood-color="%s" flood-opacity="%g"/>'
            '<feComposite in2="o" operator="in" result="s"/>'
            '<feMerge><feMergeNode in="s"/><feMergeNode in="SourceGraphic"/></feMerge>'
            "</filter>" % (fid, blur, dx, dy, P["ink"], opacity))


def glow_filter(fid, blur=4.0):
    return ('<filter id="%s" x="-30%%" y="-30%%" width="160%%" height="160%%">'
            '<feGaussianBlur stdDeviation="%g"/></filter>' % (fid, blur))


def vgrad(gid, top, bottom, x2="0", y2="1"):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            % (gid, x2, y2, top, bottom))


def gold_grad(gid):
    # Lit from the top left: light at that corner, deep gold at the bottom right.
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0.6" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.45" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>'
            % (gid, P["gold_light"], P["gold"], P["gold_deep"]))


def rrect(x, y, w, h, r, fill, extra=""):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g" fill="%s" %s/>' % (
        x, y, w, h, r, r, fill, extra)


def button(w, h, state="normal", color="blue"):
    """Rounded button: ink outline, gold trim ring, ramped body, glossy top band.
    "over" brightens the body and the trim and adds a warm glow around the shape."""
    over = state == "over"
    top, bottom, otop, obottom = BUTTON_BODIES[color]
    if over:
        top, bottom = otop, obottom
    m = 6  # margin for glow and shadow
    bw, bh = w - 2 * m, h - 2 * m - 2
    r = min(bh / 2.0, 18)
    defs = (shadow_filter("sh") + glow_filter("gl", 4) + gold_grad("trim")
            + vgrad("body", top, bottom) + vgrad("gloss", "#ffffff", "#ffffff"))
    parts = []
    if over:
        parts.append(rrect(m - 3, m - 3, bw + 6, bh + 6, r + 3, P["gold"],
                           'opacity="0.75" filter="url(#gl)"'))
    parts.append('<g filter="url(#sh)">')
    parts.append(rrect(m, m, bw, bh, r, P["ink"]))
    parts.append(rrect(m + 2, m + 2, bw - 4, bh - 4, r - 2, "url(#trim)"))
    parts.append(rrect(m + 5, m + 5, bw - 10, bh - 10, r - 5, P["ink"], 'opacity="0.6"'))
    parts.append(rrect(m + 6, m + 6, bw - 12, bh - 12, r - 6, "url(#body)"))
    # gloss on the upper half
    parts.append(rrect(m + 9, m + 8, bw - 18, (bh - 16) * 0.45, max(r - 9, 2), "#ffffff",
                       'opacity="%s"' % ("0.30" if over else "0.22")))
    # specular dot on the trim, top left
    parts.append('<circle cx="%g" cy="%g" r="2.2" fill="#ffffff" opacity="0.9"/>'
                 % (m + r * 0.55 + 2, m + 4.5))
    parts.append("</g>")
    return svg(w, h, "".join(parts), defs)


def panel(w, h):
    """Dialog panel: walnut frame with a gold inner line, night-blue body, gold corner studs."""
    m = 8
    fw, fh = w - 2 * m, h - 2 * m - 2
    r = 14
    defs = (shadow_filter("sh", 4, 6, 4, 0.45) + gold_grad("trim")
            + vgrad("wood", P["walnut_light"], P["walnut_dark"], "0.3", "1")
            + vgrad("body", P["night_mid"], P["night"]))
    parts = ['<g filter="url(#sh)">',
             rrect(m, m, fw, fh, r, P["ink"]),
             rrect(m + 2, m + 2, fw - 4, fh - 4, r - 2, "url(#wood)"),
             # wood grain: a few thin darker strokes along the frame
             '<path d="M%g %g H%g M%g %g H%g" stroke="%s" stroke-width="1" opacity="0.35"/>'
             % (m + 20, m + 7, w - m - 20, m + 20, h - m - 9, w - m - 20, P["walnut_dark"]),
             rrect(m + 13, m + 13, fw - 26, fh - 26, r - 6, P["ink"]),
             rrect(m + 14, m + 14, fw - 28, fh - 28, r - 7, "url(#trim)"),
             rrect(m + 17, m + 17, fw - 34, fh - 34, r - 9, "url(#body)"),
             # soft inner shade at the top: the frame overhangs the body
             rrect(m + 17, m + 17, fw - 34, 10, r - 9, P["ink"], 'opacity="0.25"'),
             ]
    for cx, cy in ((m + 9, m + 9), (w - m - 9, m + 9), (m + 9, h - m - 11), (w - m - 9, h - m - 11)):
        parts.append('<circle cx="%g" cy="%g" r="6" fill="%s"/>' % (cx, cy, P["ink"]))
        parts.append('<circle cx="%g" cy="%g" r="4.5" fill="url(#trim)"/>' % (cx, cy))
        parts.append('<circle cx="%g" cy="%g" r="1.3" fill="#ffffff" opacity="0.9"/>' % (cx - 1.5, cy - 1.5))
    parts.append("</g>")
    return svg(w, h, "".join(parts), defs)


def plate(w, h, color="night"):
    """List row or number plate: a smaller panel with a single gold trim."""
    bodies = {"night": (P["night_light"], P["night"]), "walnut": (P["walnut_light"], P["walnut_dark"]),
              "red": (P["crimson"], P["crimson_dark"]), "green": (P["forest"], P["forest_dark"])}
    top, bottom = bodies[color]
    m = 5
    pw, ph = w - 2 * m, h - 2 * m - 2
    r = 10
    defs = shadow_filter("sh", 2, 3, 2, 0.35) + gold_grad("trim") + vgrad("body", top, bottom)
    body = ('<g filter="url(#sh)">' + rrect(m, m, pw, ph, r, P["ink"])
            + rrect(m + 2, m + 2, pw - 4, ph - 4, r - 2, "url(#trim)")
            + rrect(m + 4, m + 4, pw - 8, ph - 8, r - 4, "url(#body)")
            + rrect(m + 6, m + 6, pw - 12, (ph - 12) * 0.35, r - 6, "#ffffff", 'opacity="0.10"')
            + "</g>")
    return svg(w, h, body, defs)


def ribbon(w, h):
    """Caption ribbon: a crimson band with folded tails at both ends and gold edges."""
    m = 4
    tail = h * 0.55
    band_top, band_bot = m + 2, h - m - h * 0.2
    tail_top, tail_bot = m + h * 0.22, h - m - 2
    notch = tail * 0.45
    defs = (shadow_filter("sh", 3, 4, 2.5, 0.4) + gold_grad("trim")
            + vgrad("band", P["crimson_light"], P["crimson_dark"]) + vgrad("tail", P["crimson"], "#4a110e"))
    left_tail = "M%g %g H%g V%g H%g L%g %g Z" % (m, tail_top, m + tail + 12, tail_bot, m, m + notch, (tail_top + tail_bot) / 2)
    right_tail = "M%g %g H%g L%g %g L%g %g H%g Z" % (
        w - m - tail - 12, tail_top, w - m, w - m - notch, (tail_top + tail_bot) / 2, w - m, tail_bot, w - m - tail - 12)
    # the folds: small dark triangles where the band turns under
    fold_l = "M%g %g L%g %g L%g %g Z" % (m + tail, band_bot, m + tail + 12, band_bot, m + tail + 12, tail_bot)
    fold_r = "M%g %g L%g %g L%g %g Z" % (w - m - tail, band_bot, w - m - tail - 12, band_bot, w - m - tail - 12, tail_bot)
    band = rrect(m + tail, band_top, w - 2 * m - 2 * tail, band_bot - band_top, 4, "url(#band)",
                 'stroke="%s" stroke-width="2.5"' % P["ink"])
    body = ('<g filter="url(#sh)">'
            '<path d="%s" fill="url(#tail)" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
            '<path d="%s" fill="url(#tail)" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
            '<path d="%s" fill="%s"/><path d="%s" fill="%s"/>' % (
                left_tail, P["ink"], right_tail, P["ink"], fold_l, P["ink"], fold_r, P["ink"])
            + band
            + '<path d="M%g %g H%g M%g %g H%g" stroke="url(#trim)" stroke-width="3"/>' % (
                m + tail + 4, band_top + 5, w - m - tail - 4, m + tail + 4, band_bot - 5, w - m - tail - 4)
            + "</g>")
    return svg(w, h, body, defs)


def icon_frame(size, shape="round"):
    """Frame for an icon: walnut ring with a gold bevel around a dark centre."""
    c = size / 2.0
    defs = (shadow_filter("sh", 2, 3, 2, 0.4) + gold_grad("trim")
            + vgrad("wood", P["walnut_light"], P["walnut_dark"], "0.4", "1")
            + '<radialGradient id="well" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="%s"/>'
              '<stop offset="1" stop-color="%s"/></radialGradient>' % (P["night_light"], P["night"]))
    if shape == "round":
        r = c - 5
        body = ('<g filter="url(#sh)"><circle cx="%g" cy="%g" r="%g" fill="%s"/>'
                '<circle cx="%g" cy="%g" r="%g" fill="url(#trim)"/>'
                '<circle cx="%g" cy="%g" r="%g" fill="url(#wood)"/>'
                '<circle cx="%g" cy="%g" r="%g" fill="%s"/>'
                '<circle cx="%g" cy="%g" r="%g" fill="url(#well)"/></g>'
                % (c, c - 1, r, P["ink"], c, c - 1, r - 2, c, c - 1, r - 4.5, c, c - 1, r * 0.70, P["ink"],
                   c, c - 1, r * 0.70 - 1.5))
    else:
        m = 5
        s = size - 2 * m - 2
        body = ('<g filter="url(#sh)">' + rrect(m, m, s, s, 12, P["ink"])
                + rrect(m + 2, m + 2, s - 4, s - 4, 10, "url(#trim)")
                + rrect(m + 4.5, m + 4.5, s - 9, s - 9, 8, "url(#wood)")
                + rrect(m + 10, m + 10, s - 20, s - 20, 6, P["ink"])
                + rrect(m + 11.5, m + 11.5, s - 23, s - 23, 5, "url(#well)") + "</g>")
    return svg(size, size, body, defs)


def coin_shape():
    """Coin in a 64-unit box (no <svg> wrapper): gold disc, raised rim, crown mark."""
    return (
        '<circle cx="31" cy="33" r="29" fill="%(ink)s"/>'
        '<circle cx="31" cy="33" r="26.5" fill="url(#cg)"/>'
        '<circle cx="31" cy="33" r="20" fill="%(gold_deep)s"/>'
        '<circle cx="31.8" cy="33.8" r="19" fill="url(#cf)"/>'
        # crown
        '<path d="M20 41 L18 25 L25.5 31 L31 21 L36.5 31 L44 25 L42 41 Z" fill="%(gold_deep)s" '
        'stroke="%(ink)s" stroke-width="1.2" stroke-linejoin="round" opacity="0.9"/>'
        '<path d="M21 41 H41" stroke="%(ink)s" stroke-width="1.2" opacity="0.6"/>'
        # top-left glint
        '<path d="M12 25 A21 21 0 0 1 25 11" stroke="#ffffff" stroke-width="3" fill="none" '
        'stroke-linecap="round" opacity="0.75"/>'
        '<circle cx="17" cy="17" r="2.2" fill="#ffffff"/>' % P)


def coin_defs():
    return (gold_grad("cg")
            + '<linearGradient id="cf" x1="0" y1="0" x2="0.7" y2="1"><stop offset="0" stop-color="%s"/>'
              '<stop offset="1" stop-color="%s"/></linearGradient>' % (P["gold"], "#d99a22"))


def gem_shape():
    """Gem in a 64-unit box: a cut crystal, facets lit from the top left."""
    return (
        # outline
        '<path d="M18 10 H46 L60 26 L32 60 L4 26 Z" fill="%(ink)s" stroke="%(ink)s" stroke-width="3" '
        'stroke-linejoin="round"/>'
        # crown facets
        '<path d="M18 10 L24 26 H4 Z" fill="%(gem_light)s"/>'
        '<path d="M18 10 H32 L24 26 Z" fill="#7ee3ef"/>'
        '<path d="M32 10 H46 L40 26 Z" fill="%(gem)s"/>'
        '<path d="M32 10 L40 26 H24 Z" fill="#9aeef6"/>'
        '<path d="M46 10 L60 26 H40 Z" fill="#1f9ab0"/>'
        # pavilion facets
        '<path d="M4 26 H24 L32 60 Z" fill="%(gem)s"/>'
        '<path d="M24 26 H40 L32 60 Z" fill="#25a9c0"/>'
        '<path d="M40 26 H60 L32 60 Z" fill="%(gem_dark)s"/>'
        # facet edges and sparkle
        '<path d="M4 26 H60 M18 10 L24 26 L32 10 L40 26 L46 10 M24 26 L32 60 L40 26" '
        'stroke="%(gem_dark)s" stroke-width="0.9" fill="none" opacity="0.7"/>'
        '<path d="M13 21 l2 -5 l2 5 l5 2 l-5 2 l-2 5 l-2 -5 l-5 -2 Z" fill="#ffffff"/>' % P)


def icon(name, size):
    """The coin or the gem as a stand-alone picture of size x size pixels."""
    if name == "coin":
        body, defs = coin_shape(), coin_defs()
    elif name == "gem":
        body, defs = gem_shape(), ""
    else:
        raise ValueError(name)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 64 64">'
            "<defs>%s</defs>%s</svg>" % (size, size, defs, body))
