"""The sound effects, synthesised with sox, and the tag table that names them.

An effect is a few layers, each one sox "synth" generator with its own
envelope and filters, started after a delay; the layers are mixed, given the
effect's finishing touches (reverb, echo) and then levelled: the loudest 50 ms
of every effect is brought to the effect's target (dB below full scale), with
the peak kept under -1 dB, so that no effect is much louder than another.
Targets differ on purpose: enemy hits, heard dozens of times a minute, sit
lower than a spell or the level's end."""

import os
import tempfile

import tools

SOUND_DIR = os.path.join("td", "data", "sound")
SHEET = os.path.join("td", "sounds_sheet.csv")
QUALITY = 4
PEAK_DB = -1.5

# name: (target dB of the loudest 50 ms, [(delay s, "synth ... and layer effects")], "effects on the mix")
EFFECTS = {
    # --- interface
    "ui/click": (-20, [(0, "synth .035 sine 1900:800 fade l 0 .035 .03"),
                       (0, "synth .012 whitenoise highpass 3000 fade l 0 .012 .01")], ""),
    "ui/context_in": (-21, [(0, "synth .07 triangle 660 fade q .005 .07 .04"),
                            (.05, "synth .1 triangle 990 fade q .005 .1 .07")], "reverb 20"),
    "ui/context_out": (-21, [(0, "synth .07 triangle 990 fade q .005 .07 .04"),
                             (.05, "synth .1 triangle 660 fade q .005 .1 .07")], "reverb 20"),
    "ui/build": (-16, [(0, "synth .12 brownnoise lowpass 900 fade l 0 .12 .11"),
                       (0, "synth .15 sine 200:90 fade l 0 .15 .14"),
                       (.14, "synth .12 brownnoise lowpass 1100 fade l 0 .12 .11"),
                       (.14, "synth .15 sine 240:100 fade l 0 .15 .14"),
                       (.28, "synth .5 pluck 587 fade l 0 .5 .45"),
                       (.28, "synth .5 pluck 880 fade l 0 .5 .45 vol .6")], "reverb 25"),
    "ui/upgrade": (-16, [(0, "synth .3 pluck 587 fade l 0 .3 .28"),
                         (.07, "synth .3 pluck 740 fade l 0 .3 .28"),
                         (.14, "synth .3 pluck 880 fade l 0 .3 .28"),
                         (.21, "synth .5 pluck 1175 fade l 0 .5 .48"),
                         (.21, "synth .5 sine 2349 tremolo 18 60 fade q .02 .5 .4 vol .3")], "reverb 35"),
    "ui/sell": (-17, [(0, "synth .02 whitenoise highpass 2500 fade l 0 .02 .018"),
                      (0, "synth .16 sine 3200 fade l 0 .16 .15"),
                      (.05, "synth .16 sine 4200 fade l 0 .16 .15"),
                      (.11, "synth .16 sine 3600 fade l 0 .16 .15"),
                      (.18, "synth .25 sine 4700 fade l 0 .25 .24")], "echo .8 .7 40 .3"),
    "ui/buy_spot": (-16, [(0, "synth .2 brownnoise lowpass 600 fade l 0 .2 .19"),
                          (0, "synth .2 sine 150:70 fade l 0 .2 .19"),
                          (.1, "synth .15 sine 3600 fade l 0 .15 .14"),
                          (.18, "synth .45 pluck 440 fade l 0 .45 .4"),
                          (.3, "synth .5 pluck 587 fade l 0 .5 .45")], "reverb 25"),
    "ui/gem": (-18, [(0, "synth .35 sine 2637 fade l 0 .35 .33"),
                     (.05, "synth .4 sine 3951 fade l 0 .4 .38"),
                     (.05, "synth .4 sine 5274 fade l 0 .4 .38 vol .4")], "echo .8 .6 60 .35"),
    # --- level end
    "level/win": (-14, [(0, "synth .16 sawtooth 294 lowpass 2200 fade q .01 .16 .05"),
                        (.16, "synth .16 sawtooth 370 lowpass 2200 fade q .01 .16 .05"),
                        (.32, "synth .16 sawtooth 440 lowpass 2200 fade q .01 .16 .05"),
                        (.48, "synth 1.3 sawtooth 587 lowpass 2400 fade q .02 1.3 .7"),
                        (.48, "synth 1.3 sawtooth 440 lowpass 2000 fade q .02 1.3 .7 vol .7"),
                        (.48, "synth 1.3 sawtooth 370 lowpass 1800 fade q .02 1.3 .7 vol .6"),
                        (.48, "synth 1.3 sawtooth 147 lowpass 900 fade q .02 1.3 .7 vol .7"),
                        (.48, "synth .8 sine 73 fade l 0 .8 .75")], "overdrive 4 reverb 40"),
    "level/lose": (-15, [(0, "synth .32 sawtooth 440 lowpass 1400 fade q .02 .32 .1"),
                         (.3, "synth .32 sawtooth 349 lowpass 1300 fade q .02 .32 .1"),
                         (.6, "synth .32 sawtooth 294 lowpass 1200 fade q .02 .32 .1"),
                         (.9, "synth 1.1 sawtooth 277 lowpass 1000 fade q .02 1.1 .8"),
                         (.9, "synth 1.1 sawtooth 139 lowpass 700 fade q .02 1.1 .8 vol .7"),
                         (.9, "synth .9 sine 60:35 fade l 0 .9 .85"),
                         (.9, "synth .6 brownnoise lowpass 300 fade l 0 .6 .55")], "reverb 50"),
    # --- tower shots (one per tower line)
    "towers/dart_shot": (-19, [(0, "synth .22 pluck 196 fade l 0 .22 .2"),
                               (.01, "synth .16 pinknoise highpass 1800 lowpass 6000 fade q .04 .16 .1")], ""),
    "towers/cannon_shot": (-15, [(0, "synth .04 whitenoise highpass 1500 fade l 0 .04 .035"),
                                 (0, "synth .5 sine 130:40 fade l 0 .5 .48"),
                                 (0, "synth .45 brownnoise lowpass 450 fade l 0 .45 .43")], "overdrive 6 reverb 20"),
    "towers/mortar_shot": (-15, [(0, "synth .09 sine 320:140 fade l 0 .09 .08"),
                                 (.02, "synth .6 sine 85:32 fade l 0 .6 .58"),
                                 (.02, "synth .55 brownnoise lowpass 260 fade l 0 .55 .5")], "reverb 30"),
    "towers/frost_shot": (-19, [(0, "synth .28 sine 2600:1200 tremolo 32 70 fade l 0 .28 .25"),
                                (0, "synth .22 triangle 3700:1800 fade l 0 .22 .2 vol .5"),
                                (0, "synth .1 whitenoise highpass 5000 fade l 0 .1 .09 vol .5")], "reverb 35"),
    "towers/banner_shot": (-20, [(0, "synth .45 sawtooth 294 lowpass 1100 fade q .06 .45 .25"),
                                 (0, "synth .45 sawtooth 440 lowpass 1100 fade q .06 .45 .25 vol .7")], "reverb 40"),
    "towers/coins": (-17, [(0, "synth .18 sine 3100 fade l 0 .18 .17"),
                           (.04, "synth .18 sine 3900 fade l 0 .18 .17"),
                           (.09, "synth .18 sine 3400 fade l 0 .18 .17"),
                           (.13, "synth .18 sine 4400 fade l 0 .18 .17"),
                           (.19, "synth .18 sine 3700 fade l 0 .18 .17"),
                           (.26, "synth .3 sine 4900 fade l 0 .3 .29"),
                           (0, "synth .3 whitenoise highpass 6000 fade l 0 .3 .29 vol .2")], "echo .8 .6 35 .3"),
    "towers/eye_shot": (-21, [(0, "synth .6 sine 1319 fade l 0 .6 .58"),
                              (0, "synth .6 sine 1976 fade l 0 .6 .58 vol .6")], "reverb 40"),
    "towers/portal_shot": (-18, [(0, "synth .4 sine 300:1300 tremolo 13 80 fade q .03 .4 .15"),
                                 (0, "synth .4 triangle 600:2600 fade q .03 .4 .15 vol .4")], "flanger reverb 40"),
    # --- ammunition hits (one per ammunition)
    "ammo/dart_hit": (-20, [(0, "synth .07 brownnoise lowpass 1600 fade l 0 .07 .065"),
                            (0, "synth .06 sine 420:200 fade l 0 .06 .055")], ""),
    "ammo/cannon_hit": (-15, [(0, "synth .6 brownnoise lowpass 900 fade l 0 .6 .58"),
                              (0, "synth .4 sine 90:30 fade l 0 .4 .38"),
                              (0, "synth .05 whitenoise highpass 2000 fade l 0 .05 .045")], "overdrive 8 reverb 25"),
    "ammo/fire_hit": (-15, [(0, "synth .5 brownnoise lowpass 1200 fade l 0 .5 .48"),
                            (0, "synth .35 sine 110:40 fade l 0 .35 .33"),
                            (.03, "synth .55 whitenoise highpass 2500 tremolo 37 90 fade l 0 .55 .5 vol .6")],
                      "overdrive 5 reverb 25"),
    "ammo/mortar_hit": (-14, [(0, "synth .9 brownnoise lowpass 650 fade l 0 .9 .88"),
                              (0, "synth .7 sine 65:24 fade l 0 .7 .68"),
                              (0, "synth .08 whitenoise highpass 1500 fade l 0 .08 .07")], "overdrive 8 reverb 45"),
    "ammo/frost_hit": (-18, [(0, "synth .25 whitenoise highpass 4000 fade l 0 .25 .24"),
                             (0, "synth .2 sine 3000 fade l 0 .2 .19"),
                             (.02, "synth .2 sine 4150 fade l 0 .2 .19"),
                             (.05, "synth .25 sine 5250 fade l 0 .25 .24")], "reverb 30"),
    "ammo/portal_hit": (-19, [(0, "synth .28 sine 950:200 tremolo 20 60 fade l 0 .28 .25")], "reverb 30"),
    "ammo/poison_hit": (-19, [(0, "synth .3 pinknoise bandpass 1300 600 fade q .01 .3 .25"),
                              (0, "synth .14 sine 260:120 tremolo 25 70 fade l 0 .14 .13")], ""),
    "ammo/summon": (-19, [(0, "synth .7 sine 400:1600 tremolo 8 60 fade q .1 .7 .3"),
                          (0, "synth .7 triangle 800:3200 fade q .1 .7 .3 vol .4")], "reverb 50"),
    # --- enemies: hits are short and quiet, deaths one per kind of body
    "enemies/hit_flesh": (-23, [(0, "synth .07 brownnoise lowpass 700 fade l 0 .07 .065"),
                                (0, "synth .06 sine 180:90 fade l 0 .06 .055")], ""),
    "enemies/hit_armour": (-22, [(0, "synth .05 square 900 lowpass 3000 fade l 0 .05 .045"),
                                 (0, "synth .14 sine 1450 fade l 0 .14 .13"),
                                 (0, "synth .02 whitenoise highpass 3000 fade l 0 .02 .018")], ""),
    "enemies/hit_spirit": (-23, [(0, "synth .15 pinknoise bandpass 1800 900 fade q .01 .15 .12"),
                                 (0, "synth .15 sine 700:500 tremolo 20 50 fade q .01 .15 .12 vol .6")], ""),
    "enemies/die_small": (-19, [(0, "synth .2 sawtooth 230:105 lowpass 900 fade q .01 .2 .15"),
                                (.02, "synth .25 brownnoise lowpass 1200 fade l 0 .25 .24")], ""),
    "enemies/die_big": (-16, [(0, "synth .45 sawtooth 115:52 lowpass 600 fade q .02 .45 .3"),
                              (.15, "synth .5 sine 90:38 fade l 0 .5 .48"),
                              (.15, "synth .6 brownnoise lowpass 320 fade l 0 .6 .58")], "reverb 25"),
    "enemies/die_spirit": (-19, [(0, "synth .65 sine 900:300 tremolo 6 60 fade q .03 .65 .4"),
                                 (0, "synth .65 pinknoise bandpass 1500 800 fade q .1 .65 .4 vol .5")], "reverb 50"),
    "enemies/die_flyer": (-18, [(0, "synth .3 sawtooth 1400:600 bandpass 1200 900 tremolo 24 50 fade q .01 .3 .2"),
                                (.25, "synth .25 brownnoise lowpass 500 fade l 0 .25 .24")], "reverb 20"),
    "enemies/teleport": (-17, [(0, "synth .55 sine 1200:300 tremolo 15 70 fade q .03 .55 .3"),
                               (0, "synth .55 pinknoise highpass 1500 fade q .2 .55 .3 vol .4")], "flanger reverb 45"),
    # --- spells (up to two seconds)
    "spells/meteor": (-13, [(0, "synth .7 pinknoise lowpass 2500 fade q .6 .7 .1 vol .6"),
                            (.6, "synth 1.1 brownnoise lowpass 700 fade l 0 1.1 1.05"),
                            (.6, "synth .8 sine 75:25 fade l 0 .8 .78"),
                            (.6, "synth .06 whitenoise highpass 1500 fade l 0 .06 .05")], "overdrive 8 reverb 50"),
    "spells/frost": (-15, [(0, "synth 1.4 whitenoise highpass 2500 lowpass 8000 fade q .3 1.4 .8 vol .5"),
                           (.1, "synth .6 sine 2637 fade l 0 .6 .58"),
                           (.3, "synth .6 sine 3136 fade l 0 .6 .58"),
                           (.5, "synth .6 sine 3951 fade l 0 .6 .58"),
                           (.7, "synth .8 sine 4699 fade l 0 .8 .78")], "reverb 60"),
    "spells/poison": (-16, [(0, "synth 1.3 pinknoise bandpass 800 500 fade q .2 1.3 .6 vol .5")] +
                      [(t, "synth .07 sine %d:%d fade q .005 .07 .03" % (f, 3 * f))
                       for t, f in ((.05, 180), (.18, 240), (.27, 200), (.41, 300), (.52, 220), (.66, 260),
                                    (.78, 190), (.9, 280), (1.02, 230), (1.13, 210))], "reverb 30"),
    "spells/horn": (-14, [(0, "synth .55 sawtooth 147 lowpass 1500 fade q .05 .55 .1"),
                          (.45, "synth 1.1 sawtooth 220 lowpass 1600 fade q .05 1.1 .6"),
                          (.45, "synth 1.1 sawtooth 110 lowpass 800 fade q .05 1.1 .6 vol .6")],
                    "overdrive 3 reverb 50"),
}

# --- the tag table

UI_TAGS = [
    ("simple", "ui/click"), ("context_in", "ui/context_in"), ("context_out", "ui/context_out"),
    ("buildTower", "ui/build"), ("upgradeTower", "ui/upgrade"), ("sellTower", "ui/sell"),
    ("buySpot", "ui/buy_spot"), ("teleportEnemy", "enemies/teleport"), ("winSound", "level/win"),
    ("loseSound", "level/lose"), ("gemPickup", "ui/gem"),
]
# Tower lines: the base record x01 and its level records x02.. (x01-x09 are covered).
TOWER_LINES = [(101, "dart"), (111, "cannon"), (121, "mortar"), (131, "frost"), (141, "banner"),
               (151, "coins"), (161, "eye"), (171, "portal")]
TOWER_SHOT = {"coins": "towers/coins"}
AMMO = {2001: "cannon_hit", 2002: "fire_hit", 2003: "mortar_hit", 2004: "dart_hit", 2005: "frost_hit",
        2006: "portal_hit", 2007: "poison_hit", 2008: "dart_hit", 2009: "dart_hit", 2010: "summon"}
# Enemy type numbers 0-39 by body: armoured and big, spirits and the undead, flyers; the rest flesh.
ENEMY_BIG = {4, 7, 12, 13, 20, 21, 33}
ENEMY_SPIRIT = {8, 14, 39}
ENEMY_FLYER = {3, 10}
ENEMY_IDS = range(0, 40)
# Spells by their button (1-4) and by their record id (3001-3004).
SPELLS = {1: "meteor", 2: "frost", 3: "poison", 4: "horn"}


def sheet_rows():
    rows = [(tag, name, 0) for tag, name in UI_TAGS]
    for base, line in TOWER_LINES:
        for i in range(9):
            rows.append(("tower%dshot" % (base + i), TOWER_SHOT.get(line, "towers/%s_shot" % line), base + i))
    for ammo_id, name in sorted(AMMO.items()):
        rows.append(("ammo%dhit" % ammo_id, "ammo/" + name, ammo_id))
    for unit in ENEMY_IDS:
        body = "armour" if unit in ENEMY_BIG else "spirit" if unit in ENEMY_SPIRIT else "flesh"
        death = "big" if unit in ENEMY_BIG else "spirit" if unit in ENEMY_SPIRIT else \
            "flyer" if unit in ENEMY_FLYER else "small"
        rows.append(("enemy%dhit" % unit, "enemies/hit_" + body, unit))
        rows.append(("enemy%ddie" % unit, "enemies/die_" + death, unit))
    for button, name in sorted(SPELLS.items()):
        rows.append(("spell%d" % button, "spells/" + name, button))
        rows.append(("spell%d" % (3000 + button), "spells/" + name, 3000 + button))
    return rows


def sheet_text():
    lines = ["# Sound tags: tag; file under td/data/sound/ (extension optional); volume; id; unused",
             "# Generated by content/audio/effects.py. The first row of a tag that names a file is played."]
    for tag, name, ident in sheet_rows():
        lines.append("%s;%s.ogg;1;%d;0" % (tag, name, ident))
    return "\n".join(lines) + "\n"


def build_effect(name, index, out, tmp):
    target, layers, post = EFFECTS[name]
    parts = []
    for i, (delay, args) in enumerate(layers):
        part = os.path.join(tmp, "layer%d.wav" % i)
        tools.sox("-n", "-r", tools.RATE, "-c", 1, "-b", 16, part, *args.split(), "pad", "%.3f" % delay)
        parts.append(part)
    mixed = os.path.join(tmp, "mix.wav")
    # Mixing divides by the number of layers; the guard lowers the gain where
    # the finishing effects would still clip.
    if len(parts) == 1:
        tools.sox_guarded(parts[0], "-b", 16, mixed, *post.split())
    else:
        tools.sox_guarded("-m", *parts, "-b", 16, mixed, *post.split())
    # Level, and trim the reverb's silent tail.
    peak, _rms, _ = tools.stats(mixed)
    gain = min(target - tools.loudest_window_db(mixed), PEAK_DB - peak)
    level = os.path.join(tmp, "level.wav")
    trimmed = os.path.join(tmp, "trimmed.wav")
    tools.sox(mixed, "-b", 16, trimmed, "gain", "%.2f" % gain, "reverse", "silence", 1, "0.005", "-70d", "reverse")
    tools.sox(trimmed, "-b", 16, level, "fade", "t", 0, "-0", "0.01")
    tools.ogg(level, os.path.join(out, SOUND_DIR, name + ".ogg"), 8000 + index, QUALITY)


def build_effects(out):
    os.makedirs(os.path.join(out, SOUND_DIR), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for index, name in enumerate(sorted(EFFECTS)):
            build_effect(name, index, out, tmp)
    with open(os.path.join(out, SHEET), "w", encoding="utf-8", newline="\n") as f:
        f.write(sheet_text())
    with open(os.path.join(out, SOUND_DIR, "LICENSE.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("The sound effects in this folder were synthesised for this game from the recipes in\n"
                "content/audio/effects.py; they contain no recorded or borrowed material and are\n"
                "distributed under the same terms as the game.\n")
