"""The cast's numbers: enemy units, towers, ammunition, spells, episodes, unlocks and the shop's
permanent upgrades. Everything is written from the tables below into "td/*.csv" and
"td/upgrades.xml"; docs/balance.md explains the intent behind the numbers.

Id plan (one id space for all three record sheets, so that an id names one record):
    0-39      enemy units (0 summoned, 11 carried, 39 raised from the dead)
    101-179   towers: a line's base record is x01, its level records x02 and x03
    2001-2010 ammunition (2001-2003 the heavy shells that "fire_dmg_only" units feel), 2010 the
              summoning portal of the frost witch
    3001-3004 spells (3004 is the war horn, the record the tower boost takes its length from)
"""

import os
from xml.sax.saxutils import quoteattr

from common import write_text

# Every column the record reader knows, in the order of its fields, plus "name" for people.
INT_COLS = ["parent", "type", "id", "ammoid", "tierUpdates", "require", "levelid", "level",
            "goldIncome", "stars", "dropChance", "air"]
FLOAT_COLS = ["strength", "cooldown", "health", "speed", "r", "explodeStr", "explodeRadius",
              "debufftower", "tierK", "cost", "tierCost", "fps", "timeout"]
BOOL_COLS = ["haste_buff", "fire_dmg_only", "poisonImmun", "regen", "raiseDead", "invisible",
             "invisibleArea", "blocktower", "healer", "commander", "summon", "carrier", "straight",
             "ice", "stone", "pierce", "splash", "firesplash", "dot", "aoe", "hold", "stun",
             "boostTower", "showInvisible", "aimed", "rotating", "teleportEnemy"]
STRING_COLS = ["name", "special", "psd", "img", "onFire", "onAmmo", "onHit", "addons"]
HEX_COLS = ["fillColor"]

COLUMNS = ["name", "parent", "type", "id", "strength", "cooldown", "health", "speed", "r", "special",
           "psd", "img", "haste_buff", "fire_dmg_only", "explodeStr", "explodeRadius", "debufftower",
           "poisonImmun", "regen", "raiseDead", "invisible", "invisibleArea", "blocktower", "healer",
           "commander", "summon", "carrier", "straight", "ice", "stone", "pierce", "splash",
           "firesplash", "dot", "aoe", "hold", "stun", "boostTower", "showInvisible", "air", "aimed",
           "rotating", "ammoid", "tierUpdates", "tierK", "cost", "tierCost", "require", "levelid",
           "level", "fps", "timeout", "teleportEnemy", "goldIncome", "stars", "dropChance",
           "fillColor", "onFire", "onAmmo", "onHit", "addons"]
assert sorted(COLUMNS) == sorted(INT_COLS + FLOAT_COLS + BOOL_COLS + STRING_COLS + HEX_COLS)

TYPE_UNIT, TYPE_TOWER, TYPE_AMMO, TYPE_SPELL = 0, 1, 2, 3

# --- enemy units
# kind: (id, sprite folder, name, fields). "psd" is the sub-folder of td/units/<folder>.
UNIT_FOLDERS = ["t1units", "t2units", "t3units"]

UNITS = [
    # Episode 1, the meadow
    dict(id=1, psd="bandit", folder="t1units", name="Bandit", health=60, speed=46, cost=6, strength=1, fps=12, dropChance=3),
    dict(id=2, psd="wolf", folder="t1units", name="Wolf", health=40, speed=78, cost=5, strength=1, fps=14, dropChance=2),
    dict(id=4, psd="ogre", folder="t1units", name="Ogre", health=340, speed=22, cost=20, strength=2, fps=9, dropChance=8),
    dict(id=5, psd="shaman", folder="t1units", name="Goblin shaman", health=110, speed=32, cost=12, strength=1, fps=11,
         dropChance=6, healer=1, cooldown=3, r=110),
    dict(id=6, psd="drummer", folder="t1units", name="Goblin drummer", health=120, speed=34, cost=12, strength=1, fps=11,
         dropChance=6, haste_buff=1, cooldown=4, r=120),
    dict(id=20, psd="warlord", folder="t1units", name="Bandit warlord", health=2600, speed=17, cost=150, strength=10, fps=8,
         dropChance=100),
    # Episode 2, the desert
    dict(id=7, psd="scorprider", folder="t2units", name="Scorpion rider", health=230, speed=30, cost=14, strength=1, fps=11,
         dropChance=6, carrier=1),
    dict(id=11, psd="scorpling", folder="t2units", name="Scorpling", health=45, speed=56, cost=3, strength=1, fps=14),
    dict(id=8, psd="mummy", folder="t2units", name="Mummy", health=270, speed=25, cost=15, strength=1, fps=9,
         dropChance=6, regen=1, poisonImmun=1, cooldown=2),
    dict(id=9, psd="priest", folder="t2units", name="Tomb priest", health=150, speed=30, cost=16, strength=1, fps=10,
         dropChance=8, raiseDead=1, r=140),
    dict(id=39, psd="risen", folder="t2units", name="Risen", health=70, speed=34, cost=2, strength=1, fps=10),
    dict(id=3, psd="wyvern", folder="t2units", name="Sand wyvern", health=140, speed=50, cost=12, strength=1, fps=12,
         dropChance=5, air=1, straight=1),
    dict(id=12, psd="golem", folder="t2units", name="Sand golem", health=420, speed=20, cost=25, strength=2, fps=8,
         dropChance=10, blocktower=1, stone=1, r=160),
    dict(id=21, psd="sphinx", folder="t2units", name="Sphinx", health=5200, speed=15, cost=250, strength=10, fps=8,
         dropChance=100, debufftower=1, r=200),
    # Episode 3, the winter pass
    dict(id=13, psd="troll", folder="t3units", name="Ice troll", health=720, speed=22, cost=30, strength=2, fps=9,
         dropChance=10, ice=1, fire_dmg_only=1),
    dict(id=14, psd="wraith", folder="t3units", name="Wraith", health=170, speed=42, cost=14, strength=1, fps=10,
         dropChance=6, invisible=1, cooldown=1),
    dict(id=15, psd="witch", folder="t3units", name="Frost witch", health=260, speed=28, cost=20, strength=1, fps=10,
         dropChance=8, summon=1, cooldown=8, ammoid=2010),
    dict(id=0, psd="imp", folder="t3units", name="Frost imp", health=50, speed=50, cost=2, strength=1, fps=14),
    dict(id=10, psd="drake", folder="t3units", name="Ice drake", health=330, speed=44, cost=22, strength=1, fps=10,
         dropChance=8, air=1, straight=1),
    dict(id=33, psd="frostdragon", folder="t3units", name="Frost dragon", health=9000, speed=14, cost=400, strength=15,
         fps=7, dropChance=100, air=1, straight=1),
]

# Sprite needs of the kinds: which play a "special" animation (heal, summon, raise, being raised).
SPECIAL_KINDS = {5, 9, 15, 39}
WYVERN_SHADOW_IDS = {3, 30, 31, 38}
DRAGON_SHADOW_IDS = {10, 32, 33}

# --- towers
# line: (folder, psd prefix, base id, name, rotating, records base/level 1/level 2)
def _levels(base_id, psd, common, rows, tier):
    out = []
    for i, row in enumerate(rows):
        rec = dict(common)
        rec.update(row)
        rec["id"] = base_id + i
        rec["psd"] = "%s_%d" % (psd, i + 1)
        rec["type"] = TYPE_TOWER
        if i == 0:
            rec["parent"] = -1
        else:
            rec["parent"] = base_id
            rec["level"] = i
            rec["levelid"] = i
            rec["require"] = i - 1
        if i == len(rows) - 1:
            rec.update(tier)
        out.append(rec)
    return out


TIER = dict(tierUpdates=2, tierK=0.1, tierCost=150)

TOWER_LINES = [
    dict(folder="dart", psd="dart", name="Dart tower", records=_levels(101, "dart", dict(
        rotating=1, air=1, aimed=1, fps=20, ammoid=2004, speed=520), [
        dict(name="Dart tower", cost=70, strength=9, cooldown=0.6, r=300),
        dict(name="Dart tower II", cost=90, strength=15, cooldown=0.5, r=320),
        dict(name="Poison dart tower", cost=150, strength=20, cooldown=0.45, r=340, dot=1, ammoid=2007),
    ], TIER)),
    dict(folder="cannon", psd="cannon", name="Cannon", records=_levels(111, "cannon", dict(
        rotating=1, fps=20, ammoid=2001, speed=360), [
        dict(name="Cannon", cost=100, strength=30, cooldown=1.6, r=260),
        dict(name="Cannon II", cost=130, strength=50, cooldown=1.5, r=270),
        dict(name="Fire cannon", cost=210, strength=75, cooldown=1.4, r=280, firesplash=1, ammoid=2002),
    ], TIER)),
    dict(folder="artillery", psd="artillery", name="Mortar", records=_levels(121, "artillery", dict(
        fps=16, ammoid=2003, speed=240), [
        dict(name="Mortar", cost=140, strength=60, cooldown=3.2, r=460),
        dict(name="Mortar II", cost=170, strength=95, cooldown=3.0, r=500),
        dict(name="Great mortar", cost=260, strength=150, cooldown=2.8, r=540),
    ], TIER)),
    dict(folder="support", psd="magic", name="Frost mage", records=_levels(131, "magic", dict(
        fps=16, air=1, aimed=1, stun=1, ammoid=2005, speed=420), [
        dict(name="Frost mage", cost=110, strength=12, cooldown=1.2, r=280),
        dict(name="Frost mage II", cost=140, strength=20, cooldown=1.1, r=300),
        dict(name="Archmage", cost=200, strength=32, cooldown=1.0, r=320, splash=1),
    ], TIER)),
    dict(folder="support", psd="boost", name="War banner", records=_levels(141, "boost", dict(
        fps=10, strength=-1, boostTower=1, cooldown=1), [
        dict(name="War banner", cost=120, speed=12, r=240),
        dict(name="War banner II", cost=150, speed=18, r=260),
        dict(name="Royal standard", cost=220, speed=25, r=280),
    ], TIER)),
    dict(folder="support", psd="gold", name="Treasury", records=_levels(151, "gold", dict(
        fps=12, strength=-1, cooldown=8), [
        dict(name="Treasury", cost=120, goldIncome=10, health=10, r=240),
        dict(name="Treasury II", cost=140, goldIncome=16, health=15, r=260),
        dict(name="Royal mint", cost=200, goldIncome=24, health=20, r=280),
    ], TIER)),
    dict(folder="support", psd="eye", name="Watchtower", records=_levels(161, "eye", dict(
        fps=10, strength=-1, showInvisible=1, cooldown=1), [
        dict(name="Watchtower", cost=80, r=300),
        dict(name="Watchtower II", cost=90, r=360),
        dict(name="Beacon", cost=120, r=420),
    ], TIER)),
    dict(folder="support", psd="portal", name="Portal", records=_levels(171, "portal", dict(
        fps=16, speed=-1, teleportEnemy=1, ammoid=2006, strength=5), [
        dict(name="Portal", cost=160, cooldown=9, r=240),
        dict(name="Portal II", cost=150, cooldown=7.5, r=260, strength=10),
        dict(name="Great portal", cost=220, cooldown=6, r=280, strength=20),
    ], TIER)),
]
TOWER_FOLDERS = ["artillery", "dart", "cannon", "support"]

# --- ammunition and other records of the ammo sheet
AMMO = [
    dict(id=2001, name="Cannon ball", type=TYPE_AMMO, r=70, onFire="shot_smoke", onHit="hit_cannon"),
    dict(id=2002, name="Fire shell", type=TYPE_AMMO, r=80, onFire="shot_smoke", onAmmo="trail_fire", onHit="hit_fire"),
    dict(id=2003, name="Mortar shell", type=TYPE_AMMO, r=110, onFire="shot_smoke", onAmmo="trail_smoke", onHit="hit_shell"),
    dict(id=2004, name="Dart", type=TYPE_AMMO, r=30, onHit="hit_dart"),
    dict(id=2005, name="Frost bolt", type=TYPE_AMMO, r=60, onAmmo="trail_frost", onHit="hit_frost"),
    dict(id=2006, name="Portal beam", type=TYPE_AMMO, r=0, onHit="blow_bub"),
    dict(id=2007, name="Poison dart", type=TYPE_AMMO, r=30, onAmmo="trail_poison", onHit="hit_poison"),
    # The frost witch's portal: open for "cooldown" seconds, one imp every "speed" seconds.
    dict(id=2010, name="Summoning portal", type=TYPE_AMMO, cooldown=3.2, speed=1.0, onFire="portal_1"),
]

SPELLS = [
    # buttonId, icon name, record
    (1, "meteor", dict(id=3001, name="Meteor", type=TYPE_SPELL, strength=45, speed=4, r=170, cooldown=30,
                       splash=1, firesplash=1, onAmmo="spell_meteor", psd="spells/meteor", fps=20)),
    (2, "frost", dict(id=3002, name="Frost", type=TYPE_SPELL, strength=10, speed=5, r=190, cooldown=35,
                      hold=1, onAmmo="spell_frost", psd="spells/frost", fps=5)),
    (3, "poison", dict(id=3003, name="Poison cloud", type=TYPE_SPELL, strength=8, speed=6, r=210, cooldown=25,
                       dot=1, onAmmo="spell_poison", psd="spells/poison", fps=5)),
    (4, "horn", dict(id=3004, name="War horn", type=TYPE_SPELL, strength=30, speed=8, r=0, cooldown=45,
                     boostTower=1, onAmmo="spell_horn", psd="spells/horn", fps=16)),
]

# --- episodes: (normal levels, hardcore levels, stars to open, flag)
EPISODES = [(6, 3, 0, 1), (6, 3, 12, 1), (6, 3, 30, 1)]

# --- unlocks: what each normal level makes available for the first time, in play order
def _line(base):
    return [base, base + 1, base + 2]


UNLOCKS = {
    # The HUD offers every spell of the spells sheet in every level, so the spells open with the
    # first level; listing them here lets the shop show their upgrades from the start.
    (0, 0): [101, 102, 111, 3001, 3002, 3003, 3004],
    (0, 1): [112],
    (0, 2): [161, 141, 103],
    (0, 3): [131, 113],
    (0, 4): [142, 162],
    (0, 5): [132],
    (1, 0): [121],
    (1, 1): [151, 122],
    (1, 2): [143, 133],
    (1, 3): [152, 163],
    (1, 4): [123],
    (1, 5): [153],
    (2, 0): [171],
    (2, 1): [172],
    (2, 2): [173],
    (2, 3): [],
    (2, 4): [],
    (2, 5): [],
}
# The hardcore unlock message shows these notes (texts "unlock_36" ... "unlock_38").
HARDCORE_NOTES = [36, 37, 38]

# --- permanent upgrades: (id, section, icon, unlock (episode, level), targets, attribute, values, gem costs)
def _tower_ids(base):
    return _line(base)


UPGRADES = [
    (1, 0, "dart_power", (0, 0), _tower_ids(101), "strength", [10, 20, 30], [4, 8, 14]),
    (2, 0, "dart_range", (0, 1), _tower_ids(101), "radius", [8, 16], [5, 10]),
    (3, 0, "cannon_power", (0, 0), _tower_ids(111), "strength", [10, 20, 30], [5, 10, 16]),
    (4, 0, "cannon_reload", (0, 2), _tower_ids(111), "cooldown", [8, 15], [6, 12]),
    (5, 0, "mortar_range", (1, 0), _tower_ids(121), "radius", [8, 15, 22], [6, 12, 18]),
    (6, 0, "mage_power", (0, 3), _tower_ids(131), "strength", [10, 20, 30], [5, 10, 16]),
    (7, 0, "banner_reach", (0, 4), _tower_ids(141), "radius", [10, 20], [6, 12]),
    (8, 0, "treasury_income", (1, 1), _tower_ids(151), "goldIncome", [15, 30, 50], [6, 12, 20]),
    (9, 0, "portal_reach", (2, 0), _tower_ids(171), "radius", [10, 20], [8, 16]),
    (10, 1, "meteor_power", (0, 1), [3001], "strength", [15, 30, 50], [5, 10, 18]),
    (11, 1, "meteor_recharge", (0, 1), [3001], "cooldown", [10, 20], [6, 14]),
    (12, 1, "frost_length", (0, 3), [3002], "speed", [20, 40], [6, 14]),
    (13, 1, "poison_power", (1, 0), [3003], "strength", [20, 40, 60], [6, 12, 20]),
    (14, 1, "horn_power", (2, 0), [3004], "strength", [20, 40], [10, 20]),
    (15, 2, "castle_walls", (0, 0), [-1], "maxHP", [2, 4, 6, 8, 10], [5, 8, 12, 16, 22]),
    (16, 2, "bounty", (0, 0), [-1], "enemyCost", [5, 10, 15, 20], [6, 10, 15, 22]),
    (17, 2, "war_chest", (0, 0), [-1], "startBudget", [10, 20, 30, 40, 50], [4, 8, 12, 16, 22]),
]


def all_towers():
    return [rec for line in TOWER_LINES for rec in line["records"]]


def unit_records():
    out = []
    for u in UNITS:
        rec = dict(u)
        rec.pop("folder")
        rec.update(parent=-1, type=TYPE_UNIT)
        out.append(rec)
    return out


def ammo_records():
    out = []
    for a in AMMO:
        out.append(dict(a, parent=-1))
    for _button, _icon, rec in SPELLS:
        out.append(dict(rec, parent=-1))
    return out


def _fmt(col, value):
    if col in HEX_COLS:
        return value or "ffffffff"
    if col in STRING_COLS:
        return str(value or "")
    if col in FLOAT_COLS:
        value = float(value or 0)
        return ("%d" % value) if value == int(value) else ("%g" % value)
    return "%d" % int(value or 0)


def sheet_text(records):
    lines = [";".join(COLUMNS)]
    for rec in records:
        unknown = set(rec) - set(COLUMNS)
        if unknown:
            raise ValueError("%s: unknown columns %s" % (rec.get("name"), sorted(unknown)))
        lines.append(";".join(_fmt(c, rec.get(c)) for c in COLUMNS))
    return "\n".join(lines) + "\n"


def spells_text():
    lines = ["#;protoId;image;image cooling;buttonId"]
    for button, icon, rec in SPELLS:
        lines.append("%d;%d;%s;%s;%d" % (button, rec["id"], spell_button_name(icon), spell_button_name(icon, True), button))
    return "\n".join(lines) + "\n"


def spell_button_name(icon, cooling=False):
    """Image name (without extension) of a spell's HUD button picture."""
    return "td/spells/buttons/%s%s" % (icon, "_off" if cooling else "")


def setup_text():
    return "".join("%d;%d;%d;%d;%d\n" % ((e,) + row) for e, row in enumerate(EPISODES))


def unlocks_text():
    lines = []
    for episode, (levels, _hard, _stars, _flag) in enumerate(EPISODES):
        for level in range(levels):
            ids = UNLOCKS.get((episode, level), [])
            lines.append("%d;%d;%s" % (episode, level, ",".join(str(i) for i in ids)))
    return "\n".join(lines) + "\n"


def upgrades_text():
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<upgrades>"]
    for uid, section, icon, (ep, lv), targets, attr, values, costs in UPGRADES:
        out.append("  <upgrade id=\"%d\" section=\"%d\" icon=%s>" % (uid, section, quoteattr(icon)))
        out.append("    <unlock episode=\"%d\" level=\"%d\"/>" % (ep, lv))
        out.append("    <targets>%s</targets>" % "".join('<target id="%d"/>' % t for t in targets))
        out.append("    <steps>")
        for value, gems in zip(values, costs):
            out.append('      <step cost_g="0" cost_r="%d"><attributes><a name="%s" value="%g"/></attributes></step>'
                       % (gems, attr, value))
        out.append("    </steps>")
        out.append("  </upgrade>")
    out.append("</upgrades>")
    return "\n".join(out) + "\n"


def build(out):
    td = os.path.join(out, "td")
    write_text(os.path.join(td, "units_sheet.csv"), sheet_text(unit_records()))
    write_text(os.path.join(td, "towers_sheet.csv"), sheet_text(all_towers()))
    write_text(os.path.join(td, "ammo_sheet.csv"), sheet_text(ammo_records()))
    write_text(os.path.join(td, "spells_sheet.csv"), spells_text())
    write_text(os.path.join(td, "setup_sheet.csv"), setup_text())
    write_text(os.path.join(td, "unlocks.csv"), unlocks_text())
    write_text(os.path.join(td, "upgrades.xml"), upgrades_text())
