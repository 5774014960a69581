"""Layout folders: a folder with one picture per layer and a "layers.xml" that names each layer
and gives its rectangle, the form the game's layout reader accepts besides ".psd" files.

A layer name may contain "/" (groups, outermost first); its picture then lives in the matching
subfolder, because the game opens "<folder>/<layer name><extension>".
"""

import os
import xml.etree.ElementTree as ET
from xml.sax.saxutils import quoteattr

from PIL import Image

from common import save_jpeg, save_png, write_text

PICTURE_EXTS = [".dds", ".jpg", ".gif", ".png", ".tga"]  # the order the game tries them in


class Layer:
    def __init__(self, name, image=None, x=0, y=0, fmt="png", opacity=255, size=None):
        """A picture layer (image given) or a rectangle-only layer (size given, no picture)."""
        self.name, self.image, self.x, self.y = name, image, x, y
        self.fmt, self.opacity = fmt, opacity
        self.size = image.size if image is not None else size


def write_folder(folder, layers):
    """Writes the pictures and "layers.xml"; layers are listed in drawing order."""
    names = set()
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<Layers>"]
    for ind, layer in enumerate(layers):
        if layer.name in names:
            raise ValueError("%s: layer %s twice" % (folder, layer.name))
        names.add(layer.name)
        if layer.image is not None:
            path = os.path.join(folder, layer.name + "." + layer.fmt)
            if layer.fmt == "png":
                save_png(layer.image, path)
            elif layer.fmt == "jpg":
                save_jpeg(layer.image, path)
            else:
                raise ValueError("picture format " + layer.fmt)
        w, h = layer.size
        lines.append('  <Layer name=%s x="%d" y="%d" width="%d" height="%d" opacity="%d" ind="%d"/>'
                     % (quoteattr(layer.name), layer.x, layer.y, w, h, layer.opacity, ind))
    lines.append("</Layers>")
    write_text(os.path.join(folder, "layers.xml"), "\n".join(lines) + "\n")


def check_folder(folder):
    """Problems of one layout folder as a list of texts (empty when it is sound)."""
    problems = []
    try:
        root = ET.parse(os.path.join(folder, "layers.xml")).getroot()
    except (ET.ParseError, OSError) as e:
        return ["%s: layers.xml unreadable: %s" % (folder, e)]
    if root.tag != "Layers":
        return ["%s: root is not <Layers>" % folder]
    seen = set()
    for el in root:
        if el.tag != "Layer":
            problems.append("%s: unexpected <%s>" % (folder, el.tag))
            continue
        name = el.get("name")
        if name is None:
            problems.append("%s: a <Layer> without name ends the list early" % folder)
            break
        if name in seen:
            problems.append("%s: layer %s twice" % (folder, name))
        seen.add(name)
        for a in ("x", "y", "width", "height", "opacity", "ind"):
            v = el.get(a)
            if v is None or not v.lstrip("-").isdigit():
                problems.append("%s/%s: attribute %s missing or not an integer" % (folder, name, a))
        if el.get("atlas"):
            continue
        found = [e for e in PICTURE_EXTS if os.path.exists(os.path.join(folder, name + e))]
        if not found:
            continue  # rectangle-only layer
        with Image.open(os.path.join(folder, name + found[0])) as im:
            if (str(im.size[0]), str(im.size[1])) != (el.get("width"), el.get("height")):
                problems.append("%s/%s: picture is %dx%d, layers.xml says %sx%s"
                                % (folder, name, im.size[0], im.size[1], el.get("width"), el.get("height")))
    return problems
