"""The levels: reads the readable level descriptions in content/levels/, writes each level's XML
("td/levels_normal/level_EE_LL.xml", "td/levels_hardcore/...", "td/levels_endless/..."), renders its background layout
folder ("td/data/map_EE_LL/") along the real link curves, and has the game write the level's
path cache with `kv --write-path-cache`.

Description format (one statement per line, "#" starts a comment):

    title TEXT                  name of the level, for people (docs and previews)
    land meadow|desert|winter   landscape of the background
    map NAME                    the background folder td/data/NAME ("li" is td/data/NAME/bg)
    use FILE                    (hardcore and endless levels) take land, map, points and links from FILE
    budget N                    gold at the start
    point ID X Y [spawn] [goal] [flyer] [upper V]
                                a node of the path network; "flyer" marks a point that only
                                straight flyers start from (it needs no road)
    link SID EID AX AY          a quadratic curve from point SID to point EID with its control
                                point (AX, AY); write links in the direction units walk them
    spot X Y [NAME VALUE]...    a build spot with parameters (cost_gold, cost_real, type,
                                radius_mult, damage_mult, income_mult, tower_id)
    waves [timeout T]
    wave [spawn ID] [timeout T] [award G] [scale S] [linked N]
      UNIT xCOUNT [at X] [every DX] [lanes Y,Y,...] [upgrade U]
                                COUNT units of type UNIT, the first at timeline x = X, then every
                                DX (45 = one second at scale 1); lanes are entry "y" values used
                                in turn (-65 walks on the curve, -40 and -90 beside it)
    endless [NAME VALUE]...     (endless levels) the rules the game makes its waves by: budget,
                                growth, boss_every, boss_share, specials_from, breather_every,
                                breather, timeout, length, crowd, award, award_step, kinds_per_wave,
                                spawns (point ids "1,7"); docs/balance.md explains them
    kind UNIT cost C [from N] [special] [boss]
                                a unit of the endless cast, what it takes from a wave's budget,
                                the first wave it may come in, and whether it is a flyer or has
                                an ability (from specials_from on) or is a boss
"""

import copy
import heapq
import math
import os
import random
import shutil
import subprocess
import tempfile
import zlib
import xml.etree.ElementTree as ET

import common
import layout

CONTENT = common.CONTENT
REPO = os.path.dirname(CONTENT)
SRC = os.path.join(CONTENT, "levels")

DESIGN_W, DESIGN_H = 1024, 768
WIDE_LEFT, WIDE_W = -171, 1366
ROAD_HALF = 30          # half the drawn road width
SPOT_CLEAR = 68         # least distance from a spot's centre to the road's centre line
SPOT_GAP = 84           # least distance between two spots (pads are about 80 across)
SPOT_BOX = (50, 95, 974, 700)  # spots stay here: inside the design area, clear of the HUD edges
ENDLESS_RULES = ("budget", "growth", "boss_every", "boss_share", "specials_from", "breather_every", "breather",
                 "timeout", "length", "crowd", "award", "award_step", "kinds_per_wave", "spawns")
VARIANTS = ("normal", "hardcore", "endless")
SPOT_PARAMS = ("cost_gold", "cost_real", "type", "radius_mult", "damage_mult", "income_mult", "tower_id")


class LevelError(ValueError):
    pass


# --- descriptions

class Level:
    def __init__(self, name):
        self.name = name              # e.g. "normal/level_01_01"
        self.title = ""
        self.land = None
        self.map = None
        self.budget = 0
        self.points = []              # (id, x, y, {param: value})
        self.links = []               # (sid, eid, ax, ay)
        self.spots = []               # (x, y, [(param, value)])
        self.waves_timeout = 0
        self.waves = []               # dicts: spawn, timeout, award, scale, linked, entries [(id, x, y, upgrade)]
        self.seed = zlib.crc32(name.encode("utf-8"))
        self.endless = None           # [(name, value)] of the endless rules, or None
        self.kinds = []               # (unit, cost, from, special, boss)

    @property
    def li(self):
        return "td/data/%s/bg" % self.map

    def point(self, pid):
        for p in self.points:
            if p[0] == pid:
                return p
        return None


def _num(text, line_no, name):
    try:
        v = float(text)
    except ValueError:
        raise LevelError("%s:%d: not a number: %s" % (name, line_no, text))
    return int(v) if v == int(v) else v


def _smooth_link(lv, sid, eid, name, no):
    """A link that leaves its start point in the direction the link ending there arrives, so the
    road has no kink: its control point lies on that direction, half the chord away."""
    p, q = lv.point(sid), lv.point(eid)
    prev = next((l for l in reversed(lv.links) if l[1] == sid), None)
    if p is None or q is None or prev is None:
        raise LevelError("%s:%d: a smooth link needs both points and a link ending at %d" % (name, no, sid))
    dx, dy = p[1] - prev[2], p[2] - prev[3]
    ln = math.hypot(dx, dy) or 1
    k = 0.5 * math.hypot(q[1] - p[1], q[2] - p[2]) / ln
    return (sid, eid, round(p[1] + dx * k), round(p[2] + dy * k))


def parse(path, name, load_other=None):
    lv = Level(name)
    wave = None
    for no, raw in enumerate(common.read_text(path).split("\n"), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        w = line.split()
        key = w[0]
        if key == "title":
            lv.title = line[len("title"):].strip()
        elif key == "land":
            lv.land = w[1]
        elif key == "map":
            lv.map = w[1]
        elif key == "use":
            other = load_other(w[1])
            lv.land, lv.map = other.land, other.map
            lv.points, lv.links = list(other.points), list(other.links)
        elif key == "budget":
            lv.budget = int(w[1])
        elif key == "point":
            params = {}
            rest = w[4:]
            i = 0
            while i < len(rest):
                if rest[i] in ("spawn", "goal", "flyer"):
                    params[rest[i]] = 1
                    i += 1
                elif rest[i] == "upper":
                    params["upper"] = _num(rest[i + 1], no, name)
                    i += 2
                else:
                    raise LevelError("%s:%d: unknown point word %s" % (name, no, rest[i]))
            lv.points.append((int(w[1]), _num(w[2], no, name), _num(w[3], no, name), params))
        elif key == "link":
            if len(w) == 4 and w[3] == "smooth":
                lv.links.append(_smooth_link(lv, int(w[1]), int(w[2]), name, no))
            else:
                lv.links.append((int(w[1]), int(w[2]), _num(w[3], no, name), _num(w[4], no, name)))
        elif key == "spot":
            rest = w[3:]
            if len(rest) % 2:
                raise LevelError("%s:%d: spot parameters come in name/value pairs" % (name, no))
            params = []
            for i in range(0, len(rest), 2):
                if rest[i] not in SPOT_PARAMS:
                    raise LevelError("%s:%d: unknown spot parameter %s" % (name, no, rest[i]))
                params.append((rest[i], _num(rest[i + 1], no, name)))
            lv.spots.append((_num(w[1], no, name), _num(w[2], no, name), params))
        elif key == "waves":
            opts = dict(zip(w[1::2], w[2::2]))
            lv.waves_timeout = _num(opts.get("timeout", "0"), no, name)
        elif key == "wave":
            opts = dict(zip(w[1::2], w[2::2]))
            wave = {"spawn": int(opts.get("spawn", -1)), "timeout": int(opts.get("timeout", 0)),
                    "award": int(opts.get("award", 0)), "scale": _num(opts.get("scale", "1"), no, name),
                    "linked": int(opts["linked"]) if "linked" in opts else None, "entries": []}
            lv.waves.append(wave)
        elif key == "endless":
            if len(w) % 2 != 1:
                raise LevelError("%s:%d: endless rules come in name/value pairs" % (name, no))
            lv.endless = list(zip(w[1::2], w[2::2]))
            for k, _v in lv.endless:
                if k not in ENDLESS_RULES:
                    raise LevelError("%s:%d: unknown endless rule %s" % (name, no, k))
        elif key == "kind":
            opts, flags, i = {}, set(), 2
            while i < len(w):
                if w[i] in ("special", "boss"):
                    flags.add(w[i])
                    i += 1
                elif w[i] in ("cost", "from") and i + 1 < len(w):
                    opts[w[i]] = _num(w[i + 1], no, name)
                    i += 2
                else:
                    raise LevelError("%s:%d: unknown kind word %s" % (name, no, w[i]))
            if "cost" not in opts:
                raise LevelError("%s:%d: a kind needs its cost" % (name, no))
            lv.kinds.append((int(w[1]), opts["cost"], int(opts.get("from", 1)), "special" in flags, "boss" in flags))
        elif key[0].isdigit():
            if wave is None:
                raise LevelError("%s:%d: a unit line before any wave" % (name, no))
            uid = int(key)
            count, at, every, lanes, upgrade = 1, 0, 45, [-65], 0
            i = 1
            while i < len(w):
                if w[i].startswith("x"):
                    count = int(w[i][1:])
                    i += 1
                elif w[i] == "at":
                    at = _num(w[i + 1], no, name)
                    i += 2
                elif w[i] == "every":
                    every = _num(w[i + 1], no, name)
                    i += 2
                elif w[i] == "lanes":
                    lanes = [_num(v, no, name) for v in w[i + 1].split(",")]
                    i += 2
                elif w[i] == "upgrade":
                    upgrade = int(w[i + 1])
                    i += 2
                else:
                    raise LevelError("%s:%d: unknown unit word %s" % (name, no, w[i]))
            for k in range(count):
                wave["entries"].append((uid, at + k * every, lanes[k % len(lanes)], upgrade))
        else:
            raise LevelError("%s:%d: unknown statement %s" % (name, no, key))
    if lv.land not in LANDS:
        raise LevelError("%s: land must be one of %s" % (name, ", ".join(sorted(LANDS))))
    if not lv.map:
        raise LevelError("%s: no map name" % name)
    return lv


def load_all():
    """Every level as {("normal"|"hardcore"|"endless", episode, level): Level}, from content/levels/."""
    cache = {}

    def load(rel):
        if rel not in cache:
            path = os.path.join(SRC, rel)
            cache[rel] = parse(path, rel[:-4], load)
        return cache[rel]

    levels = {}
    for variant in VARIANTS:
        folder = os.path.join(SRC, variant)
        for fname in sorted(os.listdir(folder)):
            if fname.startswith("level_") and fname.endswith(".txt"):
                ep, no = int(fname[6:8]), int(fname[9:11])
                levels[(variant, ep, no)] = load(variant + "/" + fname)
    return levels


# --- level XML

def _fmt(v):
    return ("%d" % v) if float(v) == int(v) else ("%g" % v)


def level_xml(lv):
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<!-- %s: %s -->" % (lv.name, lv.title.replace("--", "-")), "<map>"]
    out.append("  <li>%s</li>" % lv.li)
    out.append("  <budget>%d</budget>" % lv.budget)
    out.append("  <points>")
    for pid, x, y, params in lv.points:
        game = [(k, v) for k, v in params.items() if k in ("spawn", "goal", "upper")]
        if game:
            out.append('    <point id="%d" x="%s" y="%s">' % (pid, _fmt(x), _fmt(y)))
            for k, v in game:
                out.append('      <param name="%s" value="%s"/>' % (k, _fmt(v)))
            out.append("    </point>")
        else:
            out.append('    <point id="%d" x="%s" y="%s"/>' % (pid, _fmt(x), _fmt(y)))
    out.append("  </points>")
    out.append("  <links>")
    for sid, eid, ax, ay in lv.links:
        out.append('    <link sid="%d" eid="%d" anchor_x="%s" anchor_y="%s"/>' % (sid, eid, _fmt(ax), _fmt(ay)))
    out.append("  </links>")
    out.append("  <spots>")
    for x, y, params in lv.spots:
        if params:
            out.append('    <spot x="%s" y="%s">' % (_fmt(x), _fmt(y)))
            for k, v in params:
                out.append('      <param name="%s" value="%s"/>' % (k, _fmt(v)))
            out.append("    </spot>")
        else:
            out.append('    <spot x="%s" y="%s"/>' % (_fmt(x), _fmt(y)))
    out.append("  </spots>")
    out.append('  <waves timeout="%s">' % _fmt(lv.waves_timeout))
    for wv in lv.waves:
        attrs = 'timeout="%d" spawn="%d" wipeAward="%d" scale="%s"' % (wv["timeout"], wv["spawn"], wv["award"], _fmt(wv["scale"]))
        if wv["linked"] is not None:
            attrs += ' linked="%d"' % wv["linked"]
        out.append("    <wave %s>" % attrs)
        for uid, x, y, up in wv["entries"]:
            extra = ' upgrade="%d"' % up if up else ""
            out.append('      <unit id="%d" x="%s" y="%s"%s/>' % (uid, _fmt(x), _fmt(y), extra))
        out.append("    </wave>")
    out.append("  </waves>")
    if lv.endless is not None:
        out.append("  <endless %s>" % " ".join('%s="%s"' % (k, v) for k, v in lv.endless))
        for uid, cost, first, special, boss in lv.kinds:
            extra = (' from="%d"' % first if first != 1 else "") + (' special="1"' if special else "") + (' boss="1"' if boss else "")
            out.append('    <kind id="%d" cost="%s"%s/>' % (uid, _fmt(cost), extra))
        out.append("  </endless>")
    out.append("</map>")
    return "\n".join(out) + "\n"


def file_name(variant, ep, no):
    return "td/levels_%s/level_%02d_%02d.xml" % (variant, ep, no)


# --- geometry (the same curve the game walks)

def bezier(p0, a, p1, t):
    u = 1 - t
    return (u * u * p0[0] + 2 * t * u * a[0] + t * t * p1[0], u * u * p0[1] + 2 * t * u * a[1] + t * t * p1[1])


def link_curves(lv):
    """Each link as (P0, A, P1) in map pixels."""
    curves = []
    for sid, eid, ax, ay in lv.links:
        p, q = lv.point(sid), lv.point(eid)
        if p is None or q is None:
            raise LevelError("%s: link %d-%d names a missing point" % (lv.name, sid, eid))
        curves.append(((p[1], p[2]), (ax, ay), (q[1], q[2])))
    return curves


def road_samples(lv, step=0.01):
    pts = []
    for p0, a, p1 in link_curves(lv):
        n = int(round(1 / step))
        pts += [bezier(p0, a, p1, i / n) for i in range(n + 1)]
    for seg in _road_ends(lv):
        (x0, y0), (x1, y1) = seg
        for i in range(41):
            t = i / 40
            pts.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t))
    return pts


def _road_ends(lv):
    """Straight road pieces that lead from the spawn points and from the goal out of the picture."""
    ends = []
    for p0, a, p1 in link_curves(lv):
        for pid, x, y, params in lv.points:
            if not (params.get("spawn") or params.get("goal")):
                continue
            if (x, y) == p0 and params.get("spawn"):
                d = (p0[0] - a[0], p0[1] - a[1])
            elif (x, y) == p1 and params.get("goal"):
                d = (p1[0] - a[0], p1[1] - a[1])
            else:
                continue
            ln = math.hypot(*d) or 1
            ends.append(((x, y), (x + d[0] / ln * 420, y + d[1] / ln * 420)))
    return ends


def _dist_to_samples(x, y, pts):
    return min(math.hypot(x - px, y - py) for px, py in pts)


def routes(lv):
    """Shortest route (point ids) from every point to the goal, as the game's search finds it."""
    goal = next((p[0] for p in lv.points if p[3].get("goal")), None)
    adj = {p[0]: [] for p in lv.points}
    for sid, eid, _ax, _ay in lv.links:
        if sid in adj and eid in adj:
            adj[sid].append(eid)
            adj[eid].append(sid)

    def find(start):
        dist, prev = {start: 0.0}, {}
        heap = [(0.0, start)]
        while heap:
            d, n = heapq.heappop(heap)
            if d > dist.get(n, 1e18):
                continue
            pn = lv.point(n)
            for m in adj[n]:
                pm = lv.point(m)
                nd = d + math.hypot(pn[1] - pm[1], pn[2] - pm[2])
                if nd < dist.get(m, 1e18):
                    dist[m], prev[m] = nd, n
                    heapq.heappush(heap, (nd, m))
        if goal not in dist:
            return None
        route = [goal]
        while route[-1] != start:
            route.append(prev[route[-1]])
        return route[::-1]

    return goal, find


def route_length(lv, route):
    total = 0.0
    for a, b in zip(route, route[1:]):
        for sid, eid, ax, ay in lv.links:
            if {sid, eid} == {a, b}:
                p, q = lv.point(sid), lv.point(eid)
                prev = (p[1], p[2])
                for i in range(1, 11):
                    cur = bezier((p[1], p[2]), (ax, ay), (q[1], q[2]), i / 10)
                    total += math.hypot(cur[0] - prev[0], cur[1] - prev[1])
                    prev = cur
                break
    return total


# --- backgrounds

LANDS = {
    "meadow": dict(ground="#6fa34f", light="#86b95e", dark="#5b8c42", road="#c9a46a", road_edge="#7d5b35",
                   road_light="#dcbd86", pebble="#9c7b4f"),
    "desert": dict(ground="#e0bd78", light="#ecd197", dark="#cfa45e", road="#b7a07c", road_edge="#7a6244",
                   road_light="#cdb894", pebble="#8f7a5a"),
    "winter": dict(ground="#e6edf5", light="#f7fafd", dark="#c9d7e6", road="#b3aaa0", road_edge="#6c645d",
                   road_light="#c9c2b8", pebble="#8a8179"),
}
INK = "#22160f"


def _tree(x, y, r, rng):
    greens = ("#3f7d3a", "#4c8a3f", "#37703a")
    g = rng.choice(greens)
    return ('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" opacity="0.35"/>'
            '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#6b4327" stroke="%s" stroke-width="1.5"/>'
            '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="2"/>'
            '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#8cc264" opacity="0.55"/>'
            '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#21461f" opacity="0.35"/>'
            % (x + 6, y + r * 0.55, r * 0.9, r * 0.35, INK,
               x - r * 0.13, y - r * 0.1, r * 0.26, r * 0.6, INK,
               x, y - r * 0.55, r * 0.75, g, INK,
               x - r * 0.28, y - r * 0.8, r * 0.3,
               x + r * 0.3, y - r * 0.3, r * 0.32))


def _bush(x, y, r, rng, col="#4c8a3f"):
    return ('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" opacity="0.3"/>'
            '<path d="M%.1f %.1f a%.1f %.1f 0 0 1 %.1f -%.1f a%.1f %.1f 0 0 1 %.1f 0 a%.1f %.1f 0 0 1 %.1f %.1f Z" '
            'fill="%s" stroke="%s" stroke-width="1.5"/>'
            '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#8cc264" opacity="0.5"/>'
            % (x + 4, y + 2, r * 1.1, r * 0.35, INK,
               x - r, y, r * 0.55, r * 0.55, r * 0.7, r * 0.4, r * 0.5, r * 0.6, r * 0.7, r * 0.55, r * 0.55, r * 0.6, r * 0.4,
               col, INK, x - r * 0.35, y - r * 0.55, r * 0.22))


def _rock(x, y, r, rng, fill="#9a9ca6", snow=False):
    pts = []
    n = 7
    for i in range(n):
        ang = math.pi + i * math.pi / (n - 1)
        rr = r * rng.uniform(0.75, 1.05)
        pts.append((x + math.cos(ang) * rr, y + math.sin(ang) * rr * 0.8))
    d = "M" + " L".join("%.1f %.1f" % p for p in pts) + " Z"
    s = ('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" opacity="0.3"/>' % (x + 4, y + 2, r * 1.05, r * 0.3, INK)
         + '<path d="%s" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (d, fill, INK)
         + '<path d="M%.1f %.1f L%.1f %.1f" stroke="#ffffff" stroke-width="2" opacity="0.45" stroke-linecap="round"/>'
         % (x - r * 0.6, y - r * 0.35, x - r * 0.15, y - r * 0.7))
    if snow:
        s += ('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" fill="#f7fafd" stroke="%s" stroke-width="1"/>'
              % (x - r * 0.8, y - r * 0.4, x - r * 0.3, y - r * 0.95, x + r * 0.2, y - r * 0.75,
                 x, y - r * 0.45, x - r * 0.8, y - r * 0.4, "#9fb3c8"))
    return s


def _flowers(x, y, r, rng):
    cols = ("#fff4d8", "#f2c140", "#e0644f", "#b8f6ff")
    out = []
    for _ in range(6):
        fx, fy = x + rng.uniform(-r, r), y + rng.uniform(-r * 0.6, r * 0.6)
        out.append('<circle cx="%.1f" cy="%.1f" r="2.6" fill="%s" stroke="%s" stroke-width="0.8"/>' % (fx, fy, rng.choice(cols), INK))
    return "".join(out)


def _cactus(x, y, r, rng):
    h = r * 1.6
    w = r * 0.34
    return ('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" opacity="0.3"/>' % (x + 6, y + 1, r * 0.8, r * 0.22, INK)
            + '<path d="M%.1f %.1f V%.1f a%.1f %.1f 0 0 1 %.1f 0 V%.1f Z" fill="#5f9a4a" stroke="%s" stroke-width="2"/>'
            % (x - w / 2, y, y - h, w / 2, w / 2, w, y, INK)
            + '<path d="M%.1f %.1f h-%.1f v-%.1f" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
            % (x - w / 2, y - h * 0.45, r * 0.35, r * 0.5, INK, w * 0.75 + 3)
            + '<path d="M%.1f %.1f h-%.1f v-%.1f" fill="none" stroke="#5f9a4a" stroke-width="%.1f" stroke-linecap="round"/>'
            % (x - w / 2, y - h * 0.45, r * 0.35, r * 0.5, w * 0.75)
            + '<path d="M%.1f %.1f h%.1f v-%.1f" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
            % (x + w / 2, y - h * 0.62, r * 0.3, r * 0.35, INK, w * 0.7 + 3)
            + '<path d="M%.1f %.1f h%.1f v-%.1f" fill="none" stroke="#5f9a4a" stroke-width="%.1f" stroke-linecap="round"/>'
            % (x + w / 2, y - h * 0.62, r * 0.3, r * 0.35, w * 0.7)
            + '<path d="M%.1f %.1f V%.1f" stroke="#8cc264" stroke-width="2" opacity="0.7"/>' % (x - w * 0.15, y - 3, y - h + 4))


def _pillar(x, y, r, rng):
    h = r * rng.uniform(1.2, 2.0)
    w = r * 0.55
    return ('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" opacity="0.3"/>' % (x + 8, y + 2, r, r * 0.25, INK)
            + '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#d9b98a" stroke="%s" stroke-width="2"/>'
            % (x - w / 2, y - h, w, h, INK)
            + '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#a8865a" opacity="0.6"/>'
            % (x + w * 0.15, y - h + 1, w * 0.35 - 1, h - 2)
            + '<rect x="%.1f" y="%.1f" width="%.1f" height="8" fill="#e8d0a6" stroke="%s" stroke-width="2"/>'
            % (x - w / 2 - 5, y - h - 8, w + 10, INK)
            + '<path d="M%.1f %.1f l8 -10 l6 6" fill="none" stroke="%s" stroke-width="1.5"/>' % (x - w / 2 + 3, y - h * 0.4, INK))


def _palm(x, y, r, rng):
    h = r * 1.9
    top = (x + r * 0.25, y - h)
    out = ['<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" opacity="0.3"/>' % (x + 10, y + 2, r * 1.1, r * 0.3, INK),
           '<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"/>'
           % (x, y, x - r * 0.2, y - h * 0.5, top[0], top[1], INK),
           '<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="#9a6a3e" stroke-width="5.5" stroke-linecap="round"/>'
           % (x, y, x - r * 0.2, y - h * 0.5, top[0], top[1])]
    for ang in (-160, -120, -60, -20, 30, 160):
        a = math.radians(ang)
        ex, ey = top[0] + math.cos(a) * r, top[1] + math.sin(a) * r * 0.7 + r * 0.25
        mx, my = top[0] + math.cos(a) * r * 0.5, top[1] + math.sin(a) * r * 0.5 - r * 0.25
        out.append('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" fill="#3f7d3a" stroke="%s" stroke-width="1.5"/>'
                   % (top[0], top[1], mx, my - 4, ex, ey, mx, my + 5, top[0], top[1], INK))
    return "".join(out)


def _pine(x, y, r, rng):
    h = r * 2.0
    w = r * 0.9
    tiers = []
    for top, bot, half in ((0.0, 0.45, 0.55), (0.22, 0.72, 0.8), (0.45, 1.0, 1.0)):
        t = y - h + top * h
        b = y - h * 0.08 + (bot - 1.0) * h
        tiers.append((t, b, half))
    out = ['<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#5d6f86" opacity="0.35"/>' % (x + 8, y + 2, r * 0.9, r * 0.28),
           '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#3d2616"/>' % (x - h * 0.04, y - h * 0.12, h * 0.08, h * 0.12)]
    for t, b, half in tiers:
        out.append('<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="#21461f" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
                   % (x, t, x + w * half, b, x - w * half, b, INK))
        out.append('<path d="M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" fill="#f7fafd"/>'
                   % (x, t + 2, x - w * half * 0.55, t + (b - t) * 0.55, x - w * half * 0.1, t + (b - t) * 0.4, x + w * half * 0.2, t + (b - t) * 0.45))
    return "".join(out)


def _crystal(x, y, r, rng):
    return ('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#5d6f86" opacity="0.3"/>' % (x + 5, y + 2, r * 0.8, r * 0.25)
            + '<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="#b8f6ff" stroke="%s" stroke-width="1.8"/>'
            % (x - r * 0.35, y, x - r * 0.15, y - r * 1.2, x + r * 0.2, y - r * 0.9, x + r * 0.35, y, INK)
            + '<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="#35c6d8" opacity="0.6"/>'
            % (x + 0.0, y, x + r * 0.2, y - r * 0.9, x + r * 0.35, y))


DECOR = {
    "meadow": [(_tree, 20, 30, 5), (_bush, 12, 18, 3), (_rock, 10, 16, 2), (_flowers, 14, 18, 3)],
    "desert": [(_rock, 12, 22, 4), (_cactus, 14, 20, 3), (_pillar, 14, 20, 2), (_palm, 18, 24, 1)],
    "winter": [(_pine, 18, 26, 6), (_rock, 12, 20, 3), (_crystal, 10, 14, 1)],
}


def _pool(lv, rng, keep):
    """A pond, an oasis or a frozen lake somewhere off the road, as (svg, centre, radius) or None."""
    fill = {"meadow": ("#4f8fc9", "#8fc0ec"), "desert": ("#3f9fb5", "#8fd8e2"), "winter": ("#bfe3f0", "#f7fafd")}[lv.land]
    for _ in range(200):
        x, y = rng.uniform(60, 960), rng.uniform(120, 700)
        rx, ry = rng.uniform(70, 110), rng.uniform(40, 60)
        if keep(x, y, rx + 8):
            rim = "#ecd197" if lv.land == "desert" else ("#9fb3c8" if lv.land == "winter" else "#5b8c42")
            svg = ('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" stroke="%s" stroke-width="8"/>'
                   '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="none" stroke="%s" stroke-width="2.5"/>'
                   '<path d="M%.1f %.1f q%.1f -%.1f %.1f 0" stroke="%s" stroke-width="3" fill="none" stroke-linecap="round" opacity="0.8"/>'
                   '<path d="M%.1f %.1f q%.1f -%.1f %.1f 0" stroke="%s" stroke-width="2.5" fill="none" stroke-linecap="round" opacity="0.6"/>'
                   % (x, y, rx, ry, fill[0], rim, x, y, rx + 4, ry + 4, INK,
                      x - rx * 0.5, y - ry * 0.3, rx * 0.2, ry * 0.2, rx * 0.4, fill[1],
                      x + rx * 0.05, y + ry * 0.25, rx * 0.15, ry * 0.15, rx * 0.3, fill[1]))
            return svg, (x, y), max(rx, ry)
    return None


def _gate(x, y, land):
    """The kingdom's gatehouse at the goal: two stone towers and an arch over the road."""
    roof = {"meadow": "#b3342b", "desert": "#2f5fa6", "winter": "#3b5283"}[land]
    s = []
    for dx in (-52, 22):
        s.append('<rect x="%.1f" y="%.1f" width="30" height="86" fill="#b8bcc6" stroke="%s" stroke-width="3"/>' % (x + dx, y - 92, INK))
        s.append('<rect x="%.1f" y="%.1f" width="10" height="84" fill="#767a86" opacity="0.6"/>' % (x + dx + 19, y - 91))
        s.append('<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                 % (x + dx - 5, y - 92, x + dx + 15, y - 130, x + dx + 35, y - 92, roof, INK))
        s.append('<rect x="%.1f" y="%.1f" width="7" height="13" rx="3.5" fill="#f2c140" stroke="%s" stroke-width="1.5"/>' % (x + dx + 11, y - 76, INK))
    s.append('<path d="M%.1f %.1f h74 v22 h-12 a25 20 0 0 0 -50 0 h-12 Z" fill="#b8bcc6" stroke="%s" stroke-width="3"/>' % (x - 37, y - 66, INK))
    s.append('<path d="M%.1f %.1f v-24 M%.1f %.1f l16 5 l-16 5" stroke="%s" stroke-width="2" fill="#f2c140"/>' % (x, y - 66, x, y - 90, INK))
    return "".join(s)


def background_svg(lv):
    pal = LANDS[lv.land]
    rng = random.Random(lv.seed)
    curves = link_curves(lv)
    ends = _road_ends(lv)
    road = road_samples(lv, 0.02)
    spots = [(x, y) for x, y, _p in lv.spots]
    goal = next(((p[1], p[2]) for p in lv.points if p[3].get("goal")), None)
    blocked = []  # (x, y, r) circles kept free: pool, gate

    def keep(x, y, r):
        if _dist_to_samples(x, y, road) < ROAD_HALF + r + 6:
            return False
        if any(math.hypot(x - sx, y - sy) < 52 + r for sx, sy in spots):
            return False
        return not any(math.hypot(x - bx, y - by) < br + r for bx, by, br in blocked)

    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (WIDE_W, DESIGN_H),
             '<g transform="translate(%d,0)">' % -WIDE_LEFT,
             '<rect x="%d" y="0" width="%d" height="%d" fill="%s"/>' % (WIDE_LEFT, WIDE_W, DESIGN_H, pal["ground"])]
    # soft ground patches (flat shapes, one lighter, one darker)
    for _ in range(26):
        x, y = rng.uniform(WIDE_LEFT, WIDE_LEFT + WIDE_W), rng.uniform(0, DESIGN_H)
        parts.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" opacity="0.55"/>'
                     % (x, y, rng.uniform(60, 170), rng.uniform(30, 80), rng.choice((pal["light"], pal["dark"]))))
    if lv.land == "desert":
        for _ in range(14):
            x, y = rng.uniform(WIDE_LEFT, WIDE_LEFT + WIDE_W), rng.uniform(20, DESIGN_H)
            w = rng.uniform(90, 200)
            parts.append('<path d="M%.1f %.1f q%.1f -%.1f %.1f 0" fill="none" stroke="%s" stroke-width="3" opacity="0.6" stroke-linecap="round"/>'
                         % (x, y, w / 2, w * 0.18, w, pal["dark"]))
    if lv.land == "winter":
        for _ in range(14):
            x, y = rng.uniform(WIDE_LEFT, WIDE_LEFT + WIDE_W), rng.uniform(20, DESIGN_H)
            w = rng.uniform(80, 180)
            parts.append('<path d="M%.1f %.1f q%.1f %.1f %.1f 0" fill="none" stroke="%s" stroke-width="4" opacity="0.7" stroke-linecap="round"/>'
                         % (x, y, w / 2, w * 0.12, w, pal["dark"]))
    pool = _pool(lv, rng, keep)
    if pool:
        parts.append(pool[0])
        blocked.append((pool[1][0], pool[1][1], pool[2] + 10))
    # the road: a dark edge, the surface, a lighter middle, pebbles
    paths = ["M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (p0[0], p0[1], a[0], a[1], p1[0], p1[1]) for p0, a, p1 in curves]
    paths += ["M%.1f %.1f L%.1f %.1f" % (s[0][0], s[0][1], s[1][0], s[1][1]) for s in ends]
    d = " ".join(paths)
    parts.append('<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linecap="round" stroke-linejoin="round"/>'
                 % (d, INK, ROAD_HALF * 2 + 6))
    parts.append('<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linecap="round" stroke-linejoin="round"/>'
                 % (d, pal["road_edge"], ROAD_HALF * 2))
    parts.append('<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linecap="round" stroke-linejoin="round"/>'
                 % (d, pal["road"], ROAD_HALF * 2 - 10))
    parts.append('<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linecap="round" stroke-linejoin="round" opacity="0.6"/>'
                 % (d, pal["road_light"], ROAD_HALF - 4))
    for px, py in road[::3]:
        if rng.random() < 0.5:
            parts.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" opacity="0.7"/>'
                         % (px + rng.uniform(-20, 20), py + rng.uniform(-20, 20), rng.uniform(1.5, 3.5), rng.uniform(1, 2.2), pal["pebble"]))
    # the gatehouse at the goal
    if goal:
        blocked.append((goal[0], goal[1] - 60, 90))
    # decorations, placed by a seeded generator, never on the road or a spot; drawn top to bottom
    deco = []
    for fn, rmin, rmax, weight in DECOR[lv.land]:
        for _ in range(weight * 14):
            for _try in range(12):
                x = rng.uniform(WIDE_LEFT + 10, WIDE_LEFT + WIDE_W - 10)
                y = rng.uniform(30, DESIGN_H - 5)
                r = rng.uniform(rmin, rmax)
                if keep(x, y, r) and keep(x, y - r, r):
                    blocked.append((x, y, r * 0.8))
                    deco.append((y, x, r, fn, rng.random()))
                    break
    deco.sort(key=lambda e: (e[0], e[1]))
    for y, x, r, fn, s in deco:
        parts.append(fn(x, y, r, random.Random(s)))
    if goal:
        parts.append(_gate(goal[0], goal[1] + 20, lv.land))
    parts.append("</g></svg>")
    return "".join(parts)


# --- path caches through the game

def kv_binary():
    env = os.environ.get("KV_BIN")
    if env:
        return env if os.access(env, os.X_OK) else None
    for kind in ("test", "release"):
        path = os.path.join(REPO, "build", kind, "bin", "kv")
        if os.access(path, os.X_OK):
            return path
    return None


NO_KV = ("no kv binary to write the path caches: build it (tools/configure.sh test, or cmake --build build/test "
         "--target kv) or name one in KV_BIN")


def write_cache(kv, data_dir, rel_xml):
    res = subprocess.run([kv, "--data_path", data_dir, "--write-path-cache", rel_xml], capture_output=True,
                         env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"), check=False)
    if res.returncode != 0:
        raise RuntimeError("kv --write-path-cache %s failed: %s" % (rel_xml, (res.stderr or res.stdout).decode("utf-8", "replace")))


# --- build

def build(out):
    kv = kv_binary()
    if kv is None:
        import sys
        print("build-content: " + NO_KV, file=sys.stderr)
        sys.exit(1)
    levels = load_all()
    maps = {}
    spots = {}
    # Endless maps come last: they draw on an earlier level's background and never decide it.
    for (variant, ep, no), lv in sorted(levels.items(), key=lambda kv: (kv[0][0] == "endless", kv[0])):
        rel = file_name(variant, ep, no)
        common.write_text(os.path.join(out, rel), level_xml(lv))
        maps.setdefault(lv.map, lv)
        spots.setdefault(lv.map, []).extend(lv.spots)
    for name, lv in sorted(maps.items()):
        # A hardcore level draws on its normal level's background with spots of its own:
        # the decorations keep clear of the spots of every level on the map.
        drawn = copy.copy(lv)
        drawn.spots = spots[name]
        im = common.render_svg(background_svg(drawn)).convert("RGB")
        layer = layout.Layer("bg", im, WIDE_LEFT, 0, fmt="jpg")
        layout.write_folder(os.path.join(out, "td", "data", name), [layer])
    # The cache is written by the game's own sampling so it matches what the game would compute.
    for (variant, ep, no) in sorted(levels):
        write_cache(kv, out, file_name(variant, ep, no))


# --- checks of a built data folder

def _unit_records(data):
    path = os.path.join(data, "td", "units_sheet.csv")
    if not os.path.exists(path):
        return None
    lines = [ln.rstrip("\r") for ln in common.read_text(path).split("\n") if ln.strip()]
    head = [h.strip() for h in lines[0].split(";")]
    recs = {}
    for ln in lines[1:]:
        row = dict(zip(head, [f.strip() for f in ln.replace(",", ".").split(";")]))
        try:
            recs[int(row.get("id", "0"))] = row
        except ValueError:
            pass
    return recs


def _read_xml_level(path, name):
    """A level as the game reads its XML, back into a Level (for checks independent of the source)."""
    root = ET.parse(path).getroot()
    if root.tag != "map":
        raise LevelError("root is not <map>")
    lv = Level(name)
    lv.land = "meadow"
    li = root.findtext("li") or ""
    lv.map = li.split("/")[-2] if li.count("/") >= 2 else ""
    lv.budget = int(root.findtext("budget") or 0)
    for el in root.find("points") if root.find("points") is not None else []:
        params = {c.get("name"): float(c.get("value")) for c in el}
        lv.points.append((int(el.get("id")), float(el.get("x")), float(el.get("y")), params))
    for el in root.find("links") if root.find("links") is not None else []:
        lv.links.append((int(el.get("sid")), int(el.get("eid")), float(el.get("anchor_x")), float(el.get("anchor_y"))))
    for el in root.find("spots") if root.find("spots") is not None else []:
        lv.spots.append((float(el.get("x")), float(el.get("y")), [(c.get("name"), float(c.get("value"))) for c in el]))
    waves = root.find("waves")
    for wv in waves if waves is not None else []:
        entries = [(int(e.get("id", 0)), float(e.get("x", 0)), float(e.get("y", 0)), int(e.get("upgrade", 0))) for e in wv]
        if entries:
            lv.waves.append({"spawn": int(wv.get("spawn", 0)), "entries": entries,
                             "linked": int(wv.get("linked")) if wv.get("linked") is not None else None})
    endless = root.find("endless")
    if endless is not None:
        lv.endless = sorted(endless.attrib.items())
        lv.kinds = [(int(k.get("id", 0)), float(k.get("cost", 0)), int(k.get("from", 1)), k.get("special") == "1",
                     k.get("boss") == "1") for k in endless.findall("kind")]
    return lv


def _flyer(rec):
    return rec is not None and rec.get("air", "0").strip() == "1" and rec.get("straight", "0").strip() not in ("0", "", "false")


def check_level(data, variant, ep, no, records, kv):
    rel = file_name(variant, ep, no)
    name = rel
    problems = []
    try:
        lv = _read_xml_level(os.path.join(data, rel), name)
    except (ET.ParseError, OSError, LevelError, TypeError, ValueError) as e:
        return ["%s: does not parse: %s" % (name, e)]
    if not any(os.path.exists(os.path.join(data, "td", "data", lv.map, "bg" + e)) for e in layout.PICTURE_EXTS):
        problems.append("%s: its artwork %s is missing" % (name, lv.map))
    if not lv.waves and not any(not boss for _u, _c, _f, _s, boss in lv.kinds):
        problems.append("%s: no waves" % name)
    for uid, cost, _f, _s, _b in lv.kinds:
        if records is not None and uid not in records:
            problems.append("%s: the endless cast names unit %d, which the units sheet lacks" % (name, uid))
        if not cost > 0:
            problems.append("%s: the endless cast gives unit %d no cost" % (name, uid))
    goal, find = routes(lv)
    if goal is None:
        problems.append("%s: no goal point" % name)
        return problems
    try:
        road = road_samples(lv)
    except LevelError as e:
        return problems + [str(e)]
    first_spawn = next((p[0] for p in lv.points if p[3].get("spawn") == 1), None)
    for pid, _x, _y, params in lv.points:
        if params.get("spawn") == 1 and find(pid) is None:
            problems.append("%s: spawn point %d does not reach the goal" % (name, pid))
    for sp in [int(v) for v in dict(lv.endless or []).get("spawns", "").split(",") if v.strip()]:
        if lv.point(sp) is None or lv.point(sp)[3].get("spawn") != 1 or find(sp) is None:
            problems.append("%s: the endless waves start at point %d, which is no spawn point with a road to the goal"
                            % (name, sp))
    for i, wv in enumerate(lv.waves):
        sp = first_spawn if wv["spawn"] == -1 else wv["spawn"]
        if lv.point(sp) is None:
            problems.append("%s: wave %d spawns at a missing point %s" % (name, i, sp))
            continue
        for uid, _x, _y, _u in wv["entries"]:
            if records is not None and uid not in records:
                problems.append("%s: wave %d names unit %d, which the units sheet lacks" % (name, i, uid))
        walkers = [e for e in wv["entries"] if records is None or not _flyer(records.get(e[0]))]
        if walkers and (lv.point(sp)[3].get("spawn") != 1 or find(sp) is None):
            problems.append("%s: wave %d has walkers at point %d, which is no spawn point with a road to the goal" % (name, i, sp))
        if wv["linked"] is not None and not (0 <= wv["linked"] < len(lv.waves) and lv.waves[wv["linked"]]["linked"] is None):
            problems.append("%s: wave %d is linked to %d, which is no main wave" % (name, i, wv["linked"]))
    for k, (x, y, params) in enumerate(lv.spots):
        if not (SPOT_BOX[0] <= x <= SPOT_BOX[2] and SPOT_BOX[1] <= y <= SPOT_BOX[3]):
            problems.append("%s: spot #%d (%g, %g) lies outside the design area" % (name, k, x, y))
        dist = _dist_to_samples(x, y, road)
        if dist < SPOT_CLEAR:
            problems.append("%s: spot #%d (%g, %g) lies on the road (%.0f px from its middle)" % (name, k, x, y, dist))
        for j in range(k):
            ox, oy, _ = lv.spots[j]
            if math.hypot(x - ox, y - oy) < SPOT_GAP:
                problems.append("%s: spots #%d and #%d overlap" % (name, j, k))
    # the path cache must be what the game writes for this level now
    cache = os.path.join(data, rel[:-4] + ".cache")
    if not os.path.exists(cache):
        problems.append("%s: its path cache is missing" % name)
    elif kv is not None:
        with open(cache, "rb") as f:
            head = f.read(4)
        if records is not None and len(head) == 4 and int.from_bytes(head, "little") == 0:
            problems.append("%s: its path cache holds no links (were the unit sheets missing when it was written?)" % name)
        with tempfile.TemporaryDirectory() as tmp:
            os.makedirs(os.path.join(tmp, os.path.dirname(rel)))
            shutil.copy(os.path.join(data, rel), os.path.join(tmp, rel))
            # the sheets decide which wave entries name real units, so they shape the cache too
            for sheet in os.listdir(os.path.join(data, "td")):
                if sheet.endswith(".csv"):
                    shutil.copy(os.path.join(data, "td", sheet), os.path.join(tmp, "td", sheet))
            try:
                write_cache(kv, tmp, rel)
                with open(cache, "rb") as a, open(os.path.join(tmp, rel[:-4] + ".cache"), "rb") as b:
                    if a.read() != b.read():
                        problems.append("%s: its path cache does not match the level" % name)
            except RuntimeError as e:
                problems.append(str(e))
    return problems


def self_test(data, kv, records):
    """Feeds the level check deliberately broken copies of a shipped level and returns a problem
    for every fault it failed to report, so a check that silently stopped working is noticed."""
    rel = file_name("normal", 1, 1)
    src = os.path.join(data, rel)
    if not os.path.exists(src):
        return []

    def spot_on_road(root):
        lv = _read_xml_level(src, rel)
        p0, a, p1 = link_curves(lv)[0]
        x, y = bezier(p0, a, p1, 0.5)
        spot = root.find("spots")[0]
        spot.set("x", "%g" % x)
        spot.set("y", "%g" % y)

    def spot_outside(root):
        root.find("spots")[0].set("x", "1010")

    def lost_spawn(root):
        el = ET.SubElement(root.find("points"), "point", {"id": "999", "x": "500", "y": "-300"})
        ET.SubElement(el, "param", {"name": "spawn", "value": "1"})

    def unknown_unit(root):
        root.find("waves")[0][0].set("id", "9999")

    def moved_anchor(root):
        link = root.find("links")[0]
        link.set("anchor_y", "%g" % (float(link.get("anchor_y")) + 40))

    cases = [(spot_on_road, "lies on the road"), (spot_outside, "outside the design area"),
             (lost_spawn, "does not reach the goal"), (moved_anchor, "does not match the level")]
    if records is not None:
        cases.append((unknown_unit, "units sheet lacks"))
    failures = []
    for mutate, expected in cases:
        with tempfile.TemporaryDirectory() as tmp:
            shutil.copytree(os.path.join(data, "td"), os.path.join(tmp, "td"),
                            ignore=shutil.ignore_patterns("levels_hardcore", "data", "units", "towers", "spells"))
            tree = ET.parse(src)
            mutate(tree.getroot())
            tree.write(os.path.join(tmp, rel), encoding="utf-8", xml_declaration=True)
            found = check_level(tmp, "normal", 1, 1, records, kv)
            if not any(expected in f for f in found):
                failures.append("level checker missed a broken copy (%s): %s" % (mutate.__name__, found))
    return failures


def verify(data):
    problems = []
    records = _unit_records(data)
    if records is None:
        print("content check: note: no td/units_sheet.csv in the data folder, so wave unit ids are not checked")
    kv = kv_binary()
    if kv is None:
        problems.append(NO_KV + " (needed to check the path caches)")
    setup = {}
    path = os.path.join(data, "td", "setup_sheet.csv")
    if os.path.exists(path):
        for ln in common.read_text(path).split("\n"):
            f = ln.strip().split(";")
            if len(f) == 5:
                setup[int(f[0])] = (int(f[1]), int(f[2]))
    found = {}
    for variant in VARIANTS:
        folder = os.path.join(data, "td", "levels_" + variant)
        if not os.path.isdir(folder):
            problems.append("missing td/levels_" + variant)
            continue
        for fname in sorted(os.listdir(folder)):
            if fname.endswith(".xml"):
                ep, no = int(fname[6:8]), int(fname[9:11])
                found.setdefault((variant, ep), []).append(no)
                problems += check_level(data, variant, ep, no, records, kv)
    if not problems and kv is not None:
        problems += self_test(data, kv, records)
    for (variant, ep), nos in sorted(found.items()):
        if sorted(nos) != list(range(1, len(nos) + 1)):
            problems.append("td/levels_%s: episode %d's levels are not numbered 1 to %d" % (variant, ep, len(nos)))
        if setup:
            # One endless map per episode.
            want = 1 if variant == "endless" else setup.get(ep - 1, (0, 0))[0 if variant == "normal" else 1]
            if want != len(nos):
                problems.append("td/setup_sheet.csv gives episode %d %d %s levels, td/levels_%s has %d"
                                % (ep, want, variant, variant, len(nos)))
    return problems


# --- pictures for people

def preview(lv, path, scale=1.0):
    """The background with the spots and the walking lines drawn over it."""
    from PIL import Image, ImageDraw
    im = common.render_svg(background_svg(lv)).convert("RGBA")
    over = Image.new("RGBA", im.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(over)
    ox = -WIDE_LEFT
    for p0, a, p1 in link_curves(lv):
        pts = [bezier(p0, a, p1, i / 40) for i in range(41)]
        d.line([(x + ox, y) for x, y in pts], fill=(255, 255, 255, 140), width=2)
    for x, y, params in lv.spots:
        p = dict(params)
        closed = p.get("cost_gold", 0) or p.get("cost_real", 0)
        fill = (59, 82, 131, 220) if not closed else (107, 67, 39, 220)
        d.ellipse((x + ox - 38, y - 24, x + ox + 38, y + 24), fill=fill, outline=(242, 193, 64, 255), width=3)
        tag = ""
        if p.get("tower_id"):
            tag = "T"
        elif p.get("radius_mult", 1) != 1:
            tag = "R"
        elif p.get("damage_mult", 1) != 1:
            tag = "D"
        elif p.get("income_mult", 1) != 1:
            tag = "$"
        if p.get("cost_real"):
            tag += "G"
        if tag:
            d.text((x + ox - 4 * len(tag), y - 6), tag, fill=(255, 255, 255, 255))
    for pid, x, y, params in lv.points:
        if params.get("spawn") or params.get("flyer"):
            col = (179, 52, 43, 255) if params.get("spawn") else (53, 198, 216, 255)
            cx, cy = min(max(x, 12), 1012) + ox, min(max(y, 12), 756)
            d.ellipse((cx - 10, cy - 10, cx + 10, cy + 10), fill=col, outline=(34, 22, 15, 255), width=2)
    d.rectangle((ox, 0, ox + DESIGN_W - 1, DESIGN_H - 1), outline=(255, 255, 255, 90), width=1)
    im.alpha_composite(over)
    if scale != 1.0:
        im = im.resize((int(im.size[0] * scale), int(im.size[1] * scale)), Image.LANCZOS)
    common.save_jpeg(im, path, quality=85)


# --- a first balance estimate for people (the balance runner replaces it)

DPS_PER_GOLD = 0.2   # damage per second a gold piece buys: dart 15/70, cannon 18.75/100, upgrades about 0.19
CHORD = 300          # road length one cluster of towers covers (two overlapping ranges of about 150)


def balance_estimate(lv, records):
    """Per wave group: (gold before it, hit points, seconds of spawning, needed dps, affordable dps).

    Gold is the budget plus every earlier kill reward and wipe award (a player who kills all);
    the needed damage per second spreads the group's hit points over its spawning time plus the
    time its average unit spends in one cluster's reach; affordable is gold x DPS_PER_GOLD.
    """
    groups = []
    for i, wv in enumerate(lv.waves):
        if wv["linked"] is None:
            groups.append([wv])
        else:
            groups[[k for k, g in enumerate(groups) if lv.waves.index(g[0]) == wv["linked"]][0]].append(wv)
    gold, lives, rows = lv.budget, 0.0, []
    for tid in [dict(p).get("tower_id") for _x, _y, p in lv.spots]:
        pass
    for g in groups:
        hp = reward = 0.0
        first, last, speeds = 1e9, 0.0, []
        for wv in g:
            for uid, x, _y, _u in wv["entries"]:
                r = records[uid]
                hp += float(r["health"])
                reward += float(r["cost"])
                lives += float(r["strength"])
                speeds.append(float(r["speed"]))
                t = wv["timeout"] + wv["scale"] * x / 45
                first, last = min(first, t), max(last, t)
            reward += wv["award"]
        v = sum(speeds) / len(speeds)
        need = hp / (last - first + CHORD / v)
        rows.append((gold, hp, last - first, need, gold * DPS_PER_GOLD))
        gold += reward
    return rows, lives, gold


def balance_table(sheet_data):
    records = _unit_records(sheet_data)
    lines = ["| Level | Budget | Groups | Lives if nothing is built | Total HP | Gold at the end | Lowest affordable/needed (group) | Last group |",
             "|---|---|---|---|---|---|---|---|"]
    for (variant, ep, no), lv in sorted(load_all().items(), key=lambda kv: (kv[0][0] != "normal", kv[0][1], kv[0][2])):
        if not lv.waves:
            continue
        rows, lives, gold = balance_estimate(lv, records)
        ratios = [aff / need for _g, _hp, _d, need, aff in rows]
        low = min(range(len(ratios)), key=lambda k: ratios[k])
        lines.append("| %s %d-%d | %d | %d | %d | %d | %d | %.2f (%d) | %.2f |"
                     % (variant, ep, no, lv.budget, len(rows), lives, sum(r[1] for r in rows), gold,
                        ratios[low], low + 1, ratios[-1]))
    return "\n".join(lines)


if __name__ == "__main__":
    import sys
    print(balance_table(sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "data")))
