"""Checks the cast in a built data folder the way the game reads it: the sheets' columns and types
in every row, the ids that point into other sheets and into the upgrade and unlock tables, and
every sprite set and frame the sheets and the simulation name.

Sheets are split like the game's reader: lines trimmed of spaces and tabs, ";" between fields,
"," read as "." in data rows. Sprite groups follow the game's rule: a set's group G holds the
layers whose name starts with "<base>/G" (or "G" for a set without base) and has no further "/".
"""

import hashlib
import os
import re
import xml.etree.ElementTree as ET

import cast_sheets as S

INT_RE = re.compile(r"^[+-]?\d+$")
FLOAT_RE = re.compile(r"^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$")
HEX_RE = re.compile(r"^[0-9a-fA-F]{1,8}$")

PRELOADED = ["td/units/t1units", "td/units/t2units", "td/units/t3units", "td/towers/artillery", "td/towers/dart",
             "td/towers/cannon", "td/towers/support", "td/data/ui_parts"]
SINGLE_SETS = ["td/crystall", "td/enemy_spot", "td/mob_dot", "td/mob_heal", "td/disabletower", "td/tower_debuff",
               "td/tower3_1b"]
UI_FRAMES = {"td/ui": ["ui/wave_hint", "ui/money", "ui/immune", "ui/radius_boost", "ui/power_boost", "ui/radius",
                       "ui/context_money", "ui/context_gem", "ui/target_first", "ui/target_last",
                       "ui/target_strong", "ui/target_weak", "ui/target_close"],
             "td/shadows": ["shadows/money_shadow", "shadows/wywern_shadow", "shadows/dragon_shadow"]}
EFFECT_NAMES = {"strength", "radius", "cooldown", "cost", "goldIncome", "speed", "maxHP", "enemyCost", "startBudget"}
PICTURE_EXTS = [".dds", ".jpg", ".gif", ".png", ".tga"]


def _lines(text):
    if text.startswith("\ufeff"):
        text = text[1:]
    for raw in text.strip(" \t").split("\n"):
        line = raw.strip(" \t")
        if line:
            yield line


def _fields(line):
    return [f.strip(" \t") for f in line.split(";")]


def read_sheet(path):
    """(header, rows as lists of fields, problems) of a header-based sheet."""
    problems = []
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        return [], [], ["%s: %s" % (path, e)]
    lines = list(_lines(text))
    if not lines:
        return [], [], ["%s: empty" % path]
    header = _fields(lines[0].rstrip("\r"))
    rows = [_fields(line.replace(",", ".").rstrip("\r").strip(" \t")) for line in lines[1:]]
    return header, rows, problems


def _type_problem(col, value):
    if col in S.INT_COLS:
        return None if INT_RE.match(value) else "not an integer"
    if col in S.FLOAT_COLS:
        return None if FLOAT_RE.match(value) else "not a number"
    if col in S.BOOL_COLS:
        return None if value in ("0", "1") else "not 0 or 1"
    if col in S.HEX_COLS:
        return None if HEX_RE.match(value) else "not a hexadecimal colour"
    return None


def check_sheet(path, name):
    """Problems and the rows as dicts (top-level rows with their children under "children")."""
    header, rows, problems = read_sheet(path)
    if not header:
        return problems, []
    for col in S.COLUMNS:
        if col not in header:
            problems.append("%s: column %s missing" % (name, col))
    records, top = [], []
    for n, fields in enumerate(rows, 2):
        where = "%s line %d" % (name, n)
        if len(fields) != len(header):
            problems.append("%s: %d fields, the header has %d" % (where, len(fields), len(header)))
        rec = dict(zip(header, fields))
        for col in header:
            if col not in rec:
                continue
            bad = _type_problem(col, rec[col])
            if bad:
                problems.append("%s: %s %r %s" % (where, col, rec[col], bad))
        rec["_line"] = n
        parent = int(rec["parent"]) if INT_RE.match(rec.get("parent", "")) else 0
        rec["children"] = []
        owner = None
        if "parent" in rec and parent != -1:
            owner = next((t for t in top if t.get("id", "0") == str(parent)), None)
            if owner is None:
                problems.append("%s: parent %d is no earlier top-level row" % (where, parent))
        if owner is not None:
            owner["children"].append(rec)
        else:
            top.append(rec)
        records.append(rec)
    return problems, records


class Folder:
    """A layout folder's layer names (in order) and which of them have a picture."""

    def __init__(self, data, path):
        self.path = path
        self.layers = []
        self.pictures = set()
        try:
            root = ET.parse(os.path.join(data, path, "layers.xml")).getroot()
        except (ET.ParseError, OSError):
            self.ok = False
            return
        self.ok = True
        for el in root:
            name = el.get("name")
            if name is None:
                break
            self.layers.append(name)
            if any(os.path.exists(os.path.join(data, path, name + e)) for e in PICTURE_EXTS):
                self.pictures.add(name)

    def bases(self):
        return sorted({n.split("/", 1)[0] for n in self.layers if "/" in n})

    def group(self, base, group):
        prefix = (base + "/" + group) if base else group
        return [n for n in self.layers if n.startswith(prefix) and "/" not in n[len(prefix):]]


def sprite_sets(data):
    """Every set the game can find by name: the preloaded folders' sub-sets and the single folders."""
    sets = {}
    for path in PRELOADED:
        f = Folder(data, path)
        if f.ok:
            for base in f.bases():
                sets.setdefault("td/" + base, (f, base))
    return sets


def find_set(data, sets, name):
    if name in sets:
        return sets[name]
    f = Folder(data, name)
    return (f, "") if f.ok else None


def _num(rec, col):
    try:
        return float(rec.get(col, "0") or 0)
    except ValueError:
        return 0.0


def _flag(rec, col):
    return rec.get(col, "0") not in ("", "0")


def check(data):
    problems = []
    td = os.path.join(data, "td")
    sheets = {}
    for key in ("units", "towers", "ammo"):
        p, recs = check_sheet(os.path.join(td, key + "_sheet.csv"), key + "_sheet.csv")
        problems += p
        sheets[key] = recs
    ids = {}
    for key, recs in sheets.items():
        for rec in recs:
            rid = rec.get("id", "0")
            if rid in ids:
                problems.append("%s line %d: id %s also in %s" % (key, rec["_line"], rid, ids[rid]))
            ids.setdefault(rid, key)
    units = {r["id"]: r for r in sheets["units"]}
    towers = {r["id"]: r for r in sheets["towers"]}
    ammo = {r["id"]: r for r in sheets["ammo"]}

    # special unit ids and the abilities that need them
    for uid, why in (("0", "summoned units"), ("11", "carried units"), ("39", "raised units")):
        if uid not in units:
            problems.append("units: no unit %s (%s)" % (uid, why))
    for rec in sheets["units"]:
        where = "unit %s" % rec.get("id")
        if _flag(rec, "summon") and rec.get("ammoid") not in ammo:
            problems.append("%s: summons through record %s, which the ammo sheet lacks" % (where, rec.get("ammoid")))
        if rec.get("id") in ("3", "30", "31", "38", "10", "32", "33") and rec.get("air") != "1":
            problems.append("%s: a flyer id without air 1" % where)
        if rec.get("air") == "1" and rec.get("id") not in ("3", "30", "31", "38", "10", "32", "33"):
            problems.append("%s: flies but gets no shadow (only ids 3, 30, 31, 38, 10, 32, 33 have one)" % where)
    for rec in sheets["towers"]:
        where = "tower %s" % rec.get("id")
        if rec.get("type") != "1":
            problems.append("%s: type is not 1" % where)
        if _num(rec, "strength") != -1 and not _flag(rec, "teleportEnemy") and rec.get("ammoid") not in ammo:
            problems.append("%s: ammoid %s is not in the ammo sheet" % (where, rec.get("ammoid")))
        if _flag(rec, "teleportEnemy") and rec.get("ammoid") not in ammo:
            problems.append("%s: ammoid %s is not in the ammo sheet" % (where, rec.get("ammoid")))
        if _num(rec, "r") <= 0:
            problems.append("%s: no range" % where)
        for child in rec["children"]:
            if child.get("type") != "1":
                problems.append("tower %s: level record type is not 1" % child.get("id"))
            if _num(child, "strength") != -1 and child.get("ammoid") not in ammo:
                problems.append("tower %s: ammoid %s is not in the ammo sheet" % (child.get("id"), child.get("ammoid")))
        levels = sorted(int(c.get("level", "0")) for c in rec["children"])
        if levels != list(range(1, len(levels) + 1)):
            problems.append("%s: level records are not numbered 1, 2, ..." % where)

    # sprites named by the sheets
    sets = sprite_sets(data)
    for key, recs in sheets.items():
        for rec in recs:
            psd = rec.get("psd", "")
            if not psd:
                continue
            found = find_set(data, sets, "td/" + psd)
            where = "%s %s (psd %s)" % (key, rec.get("id"), psd)
            if found is None:
                problems.append("%s: no such sprite set" % where)
                continue
            folder, base = found

            def need(group, minimum=1, exact=None, pictures=True):
                frames = folder.group(base, group)
                if exact is not None and len(frames) != exact:
                    problems.append("%s: group %r has %d frames, needs %d" % (where, group, len(frames), exact))
                elif len(frames) < minimum:
                    problems.append("%s: group %r is empty" % (where, group))
                if pictures:
                    for fr in frames:
                        if fr not in folder.pictures:
                            problems.append("%s: frame %s has no picture" % (where, fr))
                return frames

            if key == "units":
                need("walk")
                need("death")
                if (_flag(rec, "healer") or _flag(rec, "summon") or _flag(rec, "raiseDead") or rec.get("id") == "39"):
                    need("special")
                need("s_point", exact=1, pictures=False)
            elif key == "towers":
                if _flag(rec, "rotating"):
                    need("rotate", exact=32)
                    need("fire", exact=32, pictures=False)
                else:
                    need("idle")
                    fires = _num(rec, "strength") != -1 or int(_num(rec, "goldIncome")) > 0
                    if fires:
                        need("blast")
                    need("fire", exact=1, pictures=False)
                if _num(rec, "strength") != -1 and _num(rec, "speed") != -1 and rec.get("ammoid") != "2003":
                    need("shot")
                need("s_point", exact=1, pictures=False)
            else:
                need("")
    for rec in sheets["towers"]:
        for child in rec["children"]:
            if child.get("rotating") != rec.get("rotating"):
                problems.append("tower %s: level record turns differently from its base" % child.get("id"))

    # sets the simulation names directly
    for name in SINGLE_SETS:
        f = Folder(data, name)
        if not f.ok or not [n for n in f.group("", "") if n in f.pictures]:
            problems.append("sprite set %s: missing or without frames" % name)
    for setname, frames in UI_FRAMES.items():
        found = sets.get(setname)
        for fr in frames:
            if found is None or fr not in found[0].group(found[1], "") or fr not in found[0].pictures:
                problems.append("sprite set %s: frame %s missing" % (setname, fr))
    for shadow in ("wywern_shadow", "dragon_shadow"):
        if not os.path.exists(os.path.join(td, "data", "ui_parts", "shadows", shadow + ".png")):
            problems.append("td/data/ui_parts/shadows/%s missing" % shadow)

    # no picture shipped twice under two names (an animation repeating a frame draws a new one)
    seen_pictures = {}
    for folder in ["td/units", "td/towers", "td/spells", "td/data/ui_parts"] + SINGLE_SETS:
        for dirpath, _dirs, files in sorted(os.walk(os.path.join(data, folder))):
            for name in sorted(files):
                if name.endswith(".png"):
                    path = os.path.join(dirpath, name)
                    with open(path, "rb") as f:
                        digest = hashlib.sha1(f.read()).hexdigest()
                    rel = os.path.relpath(path, data)
                    if digest in seen_pictures:
                        problems.append("%s is the same picture as %s" % (rel, seen_pictures[digest]))
                    seen_pictures.setdefault(digest, rel)

    # spells sheet
    buttons = set()
    try:
        spell_lines = list(_lines(open(os.path.join(td, "spells_sheet.csv"), encoding="utf-8").read()))
    except OSError as e:
        spell_lines = []
        problems.append("spells_sheet.csv: %s" % e)
    for line in spell_lines:
        fields = _fields(line.rstrip("\r"))
        if fields[0] == "#":
            continue
        if len(fields) != 5:
            problems.append("spells_sheet.csv: %r needs 5 fields" % line)
            continue
        if fields[1] not in ammo:
            problems.append("spells_sheet.csv: spell record %s is not in the ammo sheet" % fields[1])
        for img in fields[2:4]:
            if not any(os.path.exists(os.path.join(data, img + e)) for e in PICTURE_EXTS):
                problems.append("spells_sheet.csv: picture %s missing" % img)
        if fields[4] in buttons:
            problems.append("spells_sheet.csv: button %s twice" % fields[4])
        buttons.add(fields[4])

    # setup, unlocks
    episodes = []
    try:
        for line in _lines(open(os.path.join(td, "setup_sheet.csv"), encoding="utf-8").read()):
            fields = _fields(line.rstrip("\r"))
            if len(fields) != 5 or not all(INT_RE.match(f) for f in fields):
                problems.append("setup_sheet.csv: %r is not five integers" % line)
            else:
                episodes.append([int(f) for f in fields])
    except OSError as e:
        problems.append("setup_sheet.csv: %s" % e)
    if [e[0] for e in episodes] != list(range(len(episodes))):
        problems.append("setup_sheet.csv: episodes are not numbered 0, 1, ...")
    known = set(towers) | {c["id"] for r in sheets["towers"] for c in r["children"]} | set(ammo)
    try:
        expected = [(e[0], lv) for e in episodes for lv in range(e[1])]
        seen = []
        for line in _lines(open(os.path.join(td, "unlocks.csv"), encoding="utf-8").read()):
            fields = _fields(line.replace(" ", "").rstrip("\r"))
            if len(fields) != 3:
                problems.append("unlocks.csv: %r needs 3 fields" % line)
                continue
            seen.append((int(fields[0]), int(fields[1])))
            for piece in filter(None, fields[2].split(",")):
                if piece != "-1" and piece not in known:
                    problems.append("unlocks.csv: %s is no tower, level or spell record" % piece)
        if seen != expected:
            problems.append("unlocks.csv: rows are not one per level in play order")
    except OSError as e:
        problems.append("unlocks.csv: %s" % e)

    # upgrades
    try:
        root = ET.parse(os.path.join(td, "upgrades.xml")).getroot()
        if root.tag != "upgrades":
            problems.append("upgrades.xml: root is not <upgrades>")
        uids = set()
        for up in root.findall("upgrade"):
            uid = up.get("id")
            if uid in uids:
                problems.append("upgrades.xml: id %s twice" % uid)
            uids.add(uid)
            if up.get("section") not in ("0", "1", "2"):
                problems.append("upgrades.xml: upgrade %s section %s" % (uid, up.get("section")))
            if not up.get("icon"):
                problems.append("upgrades.xml: upgrade %s has no icon" % uid)
            targets = [t.get("id") for t in up.findall("targets/target")]
            if not targets:
                problems.append("upgrades.xml: upgrade %s has no target" % uid)
            for t in targets:
                if t != "-1" and t not in known:
                    problems.append("upgrades.xml: upgrade %s targets unknown id %s" % (uid, t))
            steps = up.findall("steps/step")
            if not 1 <= len(steps) <= 5:
                problems.append("upgrades.xml: upgrade %s has %d steps (1 to 5)" % (uid, len(steps)))
            for st in steps:
                if not INT_RE.match(st.get("cost_r", "")):
                    problems.append("upgrades.xml: upgrade %s step without a gem price" % uid)
                for a in st.findall("attributes/*"):
                    if a.get("name") not in EFFECT_NAMES or not FLOAT_RE.match(a.get("value", "")):
                        problems.append("upgrades.xml: upgrade %s effect %s=%s" % (uid, a.get("name"), a.get("value")))
    except (ET.ParseError, OSError) as e:
        problems.append("upgrades.xml: %s" % e)
        uids = set()

    # the texts the shop and the unlock message look up
    try:
        keys = {line.split(";", 1)[0] for line in open(os.path.join(td, "strings.csv"), encoding="utf-8").read().split("\n")}
        for up in root.findall("upgrade"):
            uid = up.get("id")
            wanted = ["upgrade_%s_name" % uid, "upgrade_%s_complete" % uid]
            wanted += ["upgrade_%s_step%d" % (uid, n) for n in range(len(up.findall("steps/step")))]
            problems += ["strings: %s missing" % k for k in wanted if k not in keys]
        problems += ["strings: unlock_%d missing" % i for ids in S.UNLOCKS.values() for i in ids if "unlock_%d" % i not in keys]
        problems += ["strings: unlock_%d missing" % i for i in S.HARDCORE_NOTES if "unlock_%d" % i not in keys]
    except OSError as e:
        problems.append("strings: %s" % e)
    return problems
