"""The tutorial of the first levels: "td/tutorial.xml", the hint layout "td/data/tutorial" (one
group per step: a hint panel, an arrow whose tip touches what the step talks about, and a text
placeholder) and the skip button layout "td/data/tutorial/skip".

Every step is written once in STEPS below; the XML, the layers and the checks all come from it.
Coordinates are those of the 1024 x 768 design area. The spots are those of normal/level_01_01
(their index is the one the "spot" command names); the HUD points follow the in-game panel.
"""

import math
import os
from xml.sax.saxutils import quoteattr

import layout
import strings
import uikit
from common import CONTENT, render_svg, write_text

# Level 1 of episode 1: the open spot the first tower goes on, and the pre-built dart tower.
SPOT_FIRST = (2, 451, 438)
DART_TOWER = (896, 563)
# Points of the in-game panel the arrows touch.
HUD_WAVE_MARKER = (58, 214)   # the wave marker at the road's entry (spawn point at x -20, y 210)
HUD_GEMS = (208, 34)          # the gem counter ("text/gems" of "td/data/hud")
HUD_SPELLS = (60, 710)        # the first spell button (the HUD's row at the bottom left)

LEVEL1 = {"shop": -1, "episode": 0, "level": 0}
ANYWHERE = {"shop": 0}

# id, folder, activate, complete, condition, commands, onComplete, panel (x, y, w, h), arrow tip or None,
# string key. The ids 0/1 and 3/4 are pairs the game restarts together on every level load
# until the second of the pair is done: 0/1 build the first tower, 3/4 upgrade the dart tower.
STEPS = [
    (0, "build", "level_1_1_start", "tower_select", LEVEL1,
     [("pause", 1), ("spot", SPOT_FIRST[0]), ("blockUI", 2)], [],
     (560, 470, 400, 150), (SPOT_FIRST[1] + 22, SPOT_FIRST[2] + 4), "tutorial_build"),
    (1, "menu", "tower_select", "tower_built", LEVEL1,
     [], [("spot", -1), ("blockUI", 3)],
     (580, 110, 400, 170), (SPOT_FIRST[1] + 95, SPOT_FIRST[2] - 20), "tutorial_menu"),
    (2, "wave", "tower_built", "wave_1_spawned_2", LEVEL1,
     [("pause", 0), ("blockUI", 0)], [],
     (150, 280, 420, 170), (HUD_WAVE_MARKER[0] + 24, HUD_WAVE_MARKER[1] + 12), "tutorial_wave"),
    (3, "tower", "wave_1_spawned_2", "tower_select_3", LEVEL1,
     [("addMoney", 60)], [],
     (430, 520, 380, 150), (DART_TOWER[0] - 36, DART_TOWER[1] - 6), "tutorial_tower"),
    (4, "upgrade", "tower_select_3", "tower_upgraded", LEVEL1,
     [("pause", 1)], [("pause", 0), ("dropChanceOverride", 1)],
     (330, 490, 440, 180), (DART_TOWER[0] - 16, DART_TOWER[1] + 72), "tutorial_upgrade"),
    (5, "gem", "gem_dropped", "gem_collected", LEVEL1,
     [], [("dropChanceOverride", 0)],
     (250, 90, 420, 150), (HUD_GEMS[0], HUD_GEMS[1] + 24), "tutorial_gem"),
    (6, "spell", "gem_collected", "spell_casted", LEVEL1,
     [("resetSpell", 0)], [],
     (170, 470, 420, 150), (HUD_SPELLS[0] + 28, HUD_SPELLS[1] - 30), "tutorial_spell"),
    (7, "sell", "spell_casted", "wave_vanish_2", LEVEL1,
     [], [],
     (300, 90, 440, 170), None, "tutorial_sell"),
    (8, "shop", "shop_open", "shop_state_changed", ANYWHERE,
     [("addGems", 10)], [],
     (292, 560, 440, 160), None, "tutorial_shop"),
]


def _game_events():
    """The fixed event names the game sends: the kFixed list of the game's own header."""
    import re
    with open(os.path.join(os.path.dirname(CONTENT), "Src", "td", "Progress", "TutorialEvents.h"),
              encoding="utf-8") as header:
        text = header.read()
    names = dict(re.findall(r'constexpr const char\* (k\w+) = "([^"]*)";', text))
    fixed = re.search(r"kFixed\[\] = \{(.*?)\};", text, re.S).group(1)
    return {names[constant.strip()] for constant in fixed.split(",") if constant.strip()}


# The events the game sends ("level_E_L_start" and "wave_vanish_n" by shape).
EVENTS = _game_events()
COMMANDS = {"pause", "dropChanceOverride", "blockShop", "blockUI", "addGems", "addMoney", "spot",
            "resetSpell", "completeStep"}
SKIP_BUTTON = (392, 684, 240, 72)  # x, y, width, height of the skip button at the bottom centre


def _known_event(name):
    import re
    return (name in EVENTS or re.fullmatch(r"level_[1-9][0-9]*_[1-9][0-9]*_start", name) is not None
            or re.fullmatch(r"wave_vanish_(0|[1-9][0-9]*)", name) is not None)


def arrow_svg(length, angle):
    """A gold arrow of the given length pointing at `angle` degrees (0 = right, 90 = down), drawn in a
    square picture with its tip at the centre of the picture's edge it points to. Returns (svg, size)."""
    size = int(length * 2 + 16)
    c = size / 2.0
    body = ('<g transform="rotate(%g %g %g)">'
            '<path d="M%g %g L%g %g L%g %g L%g %g L%g %g L%g %g L%g %g Z" fill="%s" stroke="%s" stroke-width="3" '
            'stroke-linejoin="round"/></g>'
            % (angle, c, c,
               c + length - 2, c,                   # tip
               c + length - 26, c - 20,
               c + length - 26, c - 8,
               c + 4, c - 8,
               c + 4, c + 8,
               c + length - 26, c + 8,
               c + length - 26, c + 20,
               uikit.P["gold_light"], uikit.P["ink"]))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>' % (size, size, body)), size


def _layers_for(step):
    sid, folder, _a, _c, _cond, _cmds, _done, panel, tip, _key = step
    px, py, pw, ph = panel
    layers = [layout.Layer("%s/panel" % folder, render_svg(uikit.panel(pw, ph)), px, py)]
    if tip is not None:
        # From the panel edge nearest to the tip, towards the tip.
        cx = min(max(tip[0], px), px + pw)
        cy = min(max(tip[1], py), py + ph)
        dx, dy = tip[0] - cx, tip[1] - cy
        if dx == 0 and dy == 0:
            dx, dy = tip[0] - (px + pw / 2.0), tip[1] - (py + ph / 2.0)
        angle = math.degrees(math.atan2(dy, dx))
        length = max(48.0, min(140.0, math.hypot(dx, dy)))
        svg, size = arrow_svg(length, angle)
        # Place the picture so that the tip (centre + length along the angle) lands on the target.
        ox = tip[0] - size / 2.0 - (length - 2) * math.cos(math.radians(angle))
        oy = tip[1] - size / 2.0 - (length - 2) * math.sin(math.radians(angle))
        layers.append(layout.Layer("%s/arrow" % folder, render_svg(svg), int(round(ox)), int(round(oy))))
    # The text placeholder: a rectangle without a picture inside the panel's body.
    layers.append(layout.Layer("%s/text" % folder, None, px + 34, py + 30, size=(pw - 68, ph - 60)))
    return layers


def tutorial_xml():
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!-- The tutorial of the first levels; generated by "
             "content/lib/tutorial_steps.py -->", "<tutorial>"]
    for sid, folder, activate, complete, cond, cmds, done, _panel, _tip, key in STEPS:
        lines.append('  <step id="%d" activate=%s complete=%s>' % (sid, quoteattr(activate), quoteattr(complete)))
        lines.append("    <condition %s/>" % " ".join('%s="%d"' % kv for kv in cond.items()))
        lines.append('    <show folder=%s>' % quoteattr(folder))
        lines.append('      <text place=%s string=%s/>' % (quoteattr(folder + "/text"), quoteattr(key)))
        lines.append("    </show>")
        for tag, cmd_list in (("cmds", cmds), ("onComplete", done)):
            if cmd_list:
                lines.append("    <%s>" % tag)
                for name, value in cmd_list:
                    lines.append('      <cmd param=%s value="%d"/>' % (quoteattr(name), value))
                lines.append("    </%s>" % tag)
        lines.append("  </step>")
    lines.append("</tutorial>")
    return "\n".join(lines) + "\n"


def check():
    """Problems of the step table: strings, places, events and commands the game knows."""
    problems = []
    keys = {k for k, _ in strings.parse(os.path.join(CONTENT, "text", "strings_en.txt"))[0]}
    ids = set()
    for step in STEPS:
        sid, folder, activate, complete, _cond, cmds, done, _panel, _tip, key = step
        if sid in ids:
            problems.append("step %d twice" % sid)
        ids.add(sid)
        if folder != folder.lower():
            problems.append("step %d: folder %s must be lower case" % (sid, folder))
        for event in (activate, complete):
            if not _known_event(event):
                problems.append("step %d: the game never sends %s" % (sid, event))
        for name, _v in cmds + done:
            if name not in COMMANDS:
                problems.append("step %d: unknown command %s" % (sid, name))
        for k in (key, "tutorial_skip_label", "tutorial_skip_caption", "tutorial_skip_message"):
            if k not in keys:
                problems.append("step %d: no string %s" % (sid, k))
        if not any(layer.name == folder + "/text" and layer.image is None for layer in _layers_for(step)):
            problems.append("step %d: its text place is no text layer" % sid)
    return problems


def build(out):
    problems = check()
    if problems:
        raise ValueError("tutorial:\n  " + "\n  ".join(problems))
    write_text(os.path.join(out, "td", "tutorial.xml"), tutorial_xml())
    layers = []
    for step in STEPS:
        layers += _layers_for(step)
    layout.write_folder(os.path.join(out, "td", "data", "tutorial"), layers)
    x, y, w, h = SKIP_BUTTON
    layout.write_folder(os.path.join(out, "td", "data", "tutorial", "skip"), [
        layout.Layer("button/b4_normal", render_svg(uikit.button(w, h, "normal", "red")), x, y),
        layout.Layer("button/b4_over", render_svg(uikit.button(w, h, "over", "red")), x, y),
    ])
