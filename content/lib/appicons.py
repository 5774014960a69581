"""The application icon at the sizes desktops look for (hicolor theme: 48, 64, 128, 256 pixels).

Rendered from the window icon's drawing (scenes.icon_svg) straight at each size, so the small ones
are drawn from the vectors rather than shrunk from a bitmap. The install rules copy
icons/<N>.png to share/icons/hicolor/<N>x<N>/apps/<application id>.png.
"""

import os

import common
import scenes

SIZES = (48, 64, 128, 256)


def build(out):
    svg = scenes.icon_svg(128)  # the drawing's own coordinates; rsvg scales it to each size
    for size in SIZES:
        common.save_png(common.render_svg(svg, size, size), os.path.join(out, "icons", "%d.png" % size))


def check(data):
    from PIL import Image
    problems = []
    for size in SIZES:
        path = os.path.join(data, "icons", "%d.png" % size)
        try:
            with Image.open(path) as im:
                if im.size != (size, size):
                    problems.append("%s is %dx%d" % (path, im.size[0], im.size[1]))
        except OSError as e:
            problems.append("application icon: %s" % e)
    return problems
