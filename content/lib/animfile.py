"""Writes the game's binary animation files (the show and hide effects of dialogs) from readable
descriptions. Layout, little-endian: name (u32 length + bytes), start time f32, end time f32,
item count u32, then per item: name, mesh library, mesh (strings), parent u32 (0 none, else
index + 1), flag 1 u32, flag 2 u32, has colour u32, [4 colour envelopes], 10 channel envelopes.
An envelope: key count u32, pre behaviour u32, post behaviour u32, then keys of 36 bytes:
value f32, time f32, shape u32, six f32 parameters. docs/animation.md describes the format.
"""

import math
import struct

SHAPES = {"tcb": 0, "hermite": 1, "bezier": 2, "linear": 3, "stepped": 4, "bezier2d": 5}
BEHAVIORS = {"reset": 0, "constant": 1, "repeat": 2, "oscillate": 3, "offset_repeat": 4, "linear": 5}
CHANNELS = ["x", "y", "z", "heading", "pitch", "bank", "sx", "sy", "sz", "dissolve"]
DEFAULTS = {"sx": 1.0, "sy": 1.0, "sz": 1.0}
COLORS = ["red", "green", "blue", "tint"]


def _string(s):
    data = s.encode("latin-1")
    return struct.pack("<I", len(data)) + data


def envelope(keys, pre="constant", post="constant"):
    """keys: list of (time, value) or (time, value, shape) or (time, value, shape, params)."""
    out = [struct.pack("<III", len(keys), BEHAVIORS[pre], BEHAVIORS[post])]
    last = -math.inf
    for key in keys:
        t, v = float(key[0]), float(key[1])
        shape = SHAPES[key[2]] if len(key) > 2 else SHAPES["tcb"]
        params = list(key[3]) if len(key) > 3 else []
        params += [0.0] * (6 - len(params))
        if t < last or not all(math.isfinite(x) for x in [t, v] + params):
            raise ValueError("keys must be finite and in time order")
        last = t
        out.append(struct.pack("<ffI6f", v, t, shape, *params))
    return b"".join(out)


def item(name, channels, colors=None, library="null", mesh="null", parent=None):
    """channels: {channel name: list of keys or a constant}; missing channels hold their default."""
    for key in channels:
        if key not in CHANNELS:
            raise ValueError("unknown channel " + key)
    out = [_string(name), _string(library), _string(mesh),
           struct.pack("<IIII", 0 if parent is None else parent + 1, 0, 0, 1 if colors else 0)]
    if colors:
        for c in COLORS:
            keys = colors.get(c, 1.0 if c != "tint" else 0.0)
            out.append(envelope(keys if isinstance(keys, list) else [(0.0, keys)]))
    for c in CHANNELS:
        keys = channels.get(c, DEFAULTS.get(c, 0.0))
        out.append(envelope(keys if isinstance(keys, list) else [(0.0, keys)]))
    return b"".join(out)


def animation(name, start, end, items):
    return b"".join([_string(name), struct.pack("<ffI", start, end, len(items))] + items)


def pop(name, cx, cy, scales, dissolves):
    """A scale-and-fade about (cx, cy) on a layer whose children sit at screen coordinates:
    the layer's position follows its scale so that the point (cx, cy) stays put."""
    xs = [(t, cx * (1.0 - s)) for t, s in scales]
    ys = [(t, cy * (1.0 - s)) for t, s in scales]
    start = min(k[0] for k in scales + dissolves)
    end = max(k[0] for k in scales + dissolves)
    return animation(name, start, end, [item(name, {"x": xs, "y": ys, "sx": scales, "sy": scales,
                                                    "dissolve": dissolves})])


def slide(name, dy, start_y, end_y, fade_in):
    keys = [(0.0, start_y), (dy, end_y)]
    dissolve = [(0.0, 1.0), (dy * 0.6, 0.0)] if fade_in else [(dy * 0.4, 0.0), (dy, 1.0)]
    return animation(name, 0.0, dy, [item(name, {"y": keys, "dissolve": dissolve})])


# The effects the game ships: a short pop for dialogs and a slide for panels.
EFFECTS = {
    "td/data/anim/pop_show.anim": lambda: pop("pop_show", 512.0, 384.0,
                                             [(0.0, 0.85), (0.18, 1.03), (0.28, 1.0)],
                                             [(0.0, 1.0), (0.16, 0.0)]),
    "td/data/anim/pop_hide.anim": lambda: pop("pop_hide", 512.0, 384.0,
                                             [(0.0, 1.0), (0.18, 0.88)],
                                             [(0.0, 0.0), (0.18, 1.0)]),
    "td/data/anim/slide_show.anim": lambda: slide("slide_show", 0.35, -768.0, 0.0, True),
    "td/data/anim/slide_hide.anim": lambda: slide("slide_hide", 0.3, 0.0, 768.0, False),
}
