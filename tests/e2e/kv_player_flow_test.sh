#!/usr/bin/env bash
# What a player meets between and inside levels, played on the real binary:
#   1. a locked level plate starts nothing; level 1-1 (a quick copy) announces its
#      unlocks, is won, and level 1-2 announces its own;
#   2. losing the window's focus during a level stops it behind the in-game menu;
#   3. Space during the first level's paused tutorial step does not start the level;
#   4. Escape over the options dialog opened from the in-game menu closes only the
#      dialog; a second Escape closes the menu and the level runs on;
#   5. the language chosen in the main menu is the tutorial's at once (German hint);
#   6. the options dialog's hidden control turns the developer keys on.
# Usage: kv_player_flow_test.sh KV DATA_FOLDER [KEEP_DIR]  (KEEP_DIR keeps the screenshots)
set -euo pipefail
kv="$1"
data="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="${KV_WORK:-$(mktemp -d)}"
[[ -n "${KV_WORK:-}" ]] || trap 'rm -rf "$work"' EXIT
shots="${3:-$work/shots}"
mkdir -p "$shots"
cp -r "$data" "$work/data"
fail() { echo "$*"; exit 1; }

run() {  # run USER_DIR SCRIPT [options...]
  local user="$1" script="$2"
  shift 2
  "$kv" --user-dir "$user" --data_path "$work/data" --windowed --fixed-dt 0.01 --seed 1 --script "$script" "$@" \
    2> "$work/stderr" || { echo "exit code $?"; cat "$work/stderr"; exit 1; }
}
no_tutorial() {  # a user folder whose player switched the tutorial off
  mkdir -p "$1"
  cp "$here/fixtures/profiles_no_tutorial.xml" "$1/profiles.xml"
}
lines() {  # lines LOG PATTERN -> the matching log lines, in order
  grep -o "$2[^<]*" "$1" || true
}

# 1. Level list (plates at (77 + 130 c, 188), 110 wide): plate 3 is locked. Level 1-1 is a
#    single wolf that ends within seconds at triple speed; the unlock message's OK is at (512, 546).
quick="$work/quick"
cp -al "$work/data" "$quick"
cp --remove-destination "$here/fixtures/level_quick.xml" "$quick/td/levels_normal/level_01_01.xml"
cp --remove-destination "$here/fixtures/level_01_01.cache" "$quick/td/levels_normal/level_01_01.cache"
no_tutorial "$work/u1"
{
  echo "0.5 click 512 702"
  echo "+0.5 click 392 243"
  echo "+0.3 screenshot $shots/locked_plate.png"
  echo "+0.1 click 132 243"
  echo "+0.5 screenshot $shots/unlock_1_1.png"
  for k in 1 2 3 4 5 6 7; do echo "+0.2 click 512 546"; done
  echo "+0.3 key f"; echo "+0.1 key f"
  echo "+30 click 402 646"
  echo "+0.5 click 262 243"
  echo "+0.5 screenshot $shots/unlock_1_2.png"
  echo "+0.1 click 512 546"
  echo "+0.5 screenshot $shots/level_1_2.png"
  echo "+0.1 quit"
} > "$work/unlocks.txt"
"$kv" --user-dir "$work/u1" --data_path "$quick" --windowed --episodes --fixed-dt 0.02 --seed 1 \
      --script "$work/unlocks.txt" 2> "$work/stderr" || { echo "exit code $?"; cat "$work/stderr"; exit 1; }
log="$work/u1/log.html"
starts="$(lines "$log" 'Level [0-9]*-[0-9]* starts' | sed 's/ in mode.*//')"
[[ "$starts" == $'Level 1-1 starts\nLevel 1-2 starts' ]] || fail "levels started: $starts (the locked plate 3 must start nothing)"
grep -q 'Level 1-1: unlock message for 7 ids' "$log" || fail "no unlock message at level 1-1"
grep -q 'Level 1-1 ended: victory' "$log" || fail "level 1-1 was not won"
grep -q 'Level 1-2: unlock message for 1 ids' "$log" || fail "no unlock message at level 1-2"
# Its OK lets level 1-2 run at normal speed.
[[ "$(lines "$log" 'HUD: game speed' | tail -1)" == "HUD: game speed 1" ]] || fail "level 1-2 does not run after the message"

# 2. Focus: the game window gets the keyboard focus, then the root window takes it.
no_tutorial "$work/u2"
# Without a script: a scripted run leaves the focus to the script alone.
"$kv" --user-dir "$work/u2" --data_path "$work/data" --windowed --fixed-dt 0.01 --seed 1 \
      --level 1 1 --screenshot "$shots/focus_lost.png" 2> "$work/stderr" &
game=$!
for _ in $(seq 300); do grep -qs 'Starting level 1-1' "$work/u2/log.html" && break; sleep 0.1; done
sleep 1
caption="$(grep '^game_caption;' "$work/data/td/strings.csv" | cut -d';' -f2 | tr -d '\r')"
python3 - "$caption" <<'PY' || { kill "$game"; fail "cannot move the X focus"; }
import ctypes, sys, time
caption = sys.argv[1].encode()
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                         ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)), ctypes.POINTER(ctypes.c_uint)]
x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = x.XOpenDisplay(None)
root = x.XDefaultRootWindow(display)
def windows(parent):
    r, p, children, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    x.XQueryTree(display, parent, ctypes.byref(r), ctypes.byref(p), ctypes.byref(children), ctypes.byref(count))
    for i in range(count.value):
        yield children[i]
        yield from windows(children[i])
game = None
for w in windows(root):
    name = ctypes.c_char_p()
    if x.XFetchName(display, w, ctypes.byref(name)) and name.value == caption:
        game = w
assert game, "no window named %r" % caption
x.XSetInputFocus(display, game, 2, 0)
x.XSync(display, 0)
time.sleep(1.0)
x.XSetInputFocus(display, root, 2, 0)
x.XSync(display, 0)
time.sleep(1.0)
PY
for _ in $(seq 100); do grep -qs 'Focus lost' "$work/u2/log.html" && break; sleep 0.1; done
kill -TERM "$game"; wait "$game" || true
grep -q 'Focus lost: level 1-1 paused behind the in-game menu' "$work/u2/log.html" || fail "losing the focus did not stop the level"
[[ "$(lines "$work/u2/log.html" 'HUD: game speed' | tail -1)" == "HUD: game speed 0" ]] || fail "the level runs behind the menu"

# 3. The first level's first step pauses it and locks the play button: Space does nothing.
printf '0.5 screenshot %s\n+0.1 key space\n+0.5 key space\n+0.5 screenshot %s\n+0.1 quit\n' \
  "$shots/step0_paused.png" "$shots/step0_after_space.png" > "$work/space.txt"
run "$work/u3" "$work/space.txt" --level 1 1
speeds="$(lines "$work/u3/log.html" 'HUD: game speed')"
[[ "$(tail -1 <<<"$speeds")" == "HUD: game speed 0" ]] || fail "Space changed the paused step's speed: $speeds"

# 4. Escape over the options dialog from the in-game menu (options at (512, 399)).
no_tutorial "$work/u4"
cat > "$work/escape.txt" <<SCRIPT
0.5 key esc
+0.3 click 512 399
+1.0 key esc
+1.0 screenshot $shots/menu_after_dialog.png
+0.1 key esc
+0.5 screenshot $shots/level_after_menu.png
+0.1 quit
SCRIPT
run "$work/u4" "$work/escape.txt" --level 1 1
order="$(lines "$work/u4/log.html" '\(Options dialog opened\|A key closes the dialog\|In-game menu closed\)')"
expected=$'Options dialog opened from the screens\nA key closes the dialog over the game\nIn-game menu closed: the level runs on'
[[ "$order" == "$expected" ]] || fail "Escape order: $order"

# 5. German from the main menu on (logos, language button at (956, 60), play, the name's OK),
#    then level 1-1 through the lists; its first hint is shown in German.
for lang in en de; do
  {
    echo "0.3 click 500 400"; echo "+0.3 click 500 400"
    [[ $lang == de ]] && echo "+0.5 click 956 60"
    echo "+0.5 click 512 280"
    echo "+0.5 key enter"
    echo "+0.5 click 512 702"
    echo "+0.5 click 132 243"
    for k in 1 2 3 4 5 6 7; do echo "+0.2 click 512 546"; done
    echo "+0.5 screenshot $shots/hint_$lang.png"
    echo "+0.1 quit"
  } > "$work/lang_$lang.txt"
  run "$work/u5$lang" "$work/lang_$lang.txt"
  grep -q 'Level 1-1 starts' "$work/u5$lang/log.html" || fail "$lang: level 1-1 was not reached"
done
grep -q 'lang="de"' "$work/u5de/profiles.xml" || fail "the language was not stored"

# 6. The options dialog's hidden control (768, 614) turns the developer keys on: "w" wins.
no_tutorial "$work/u6"
printf '0.5 click 768 614\n+0.3 click 512 614\n+1.5 text w\n+0.5 quit\n' > "$work/developer.txt"
run "$work/u6" "$work/developer.txt" --level 1 1 --open-options
grep -q 'Developer keys on' "$work/u6/log.html" || fail "the hidden control did nothing"
grep -q 'Level 1-1 ended: victory' "$work/u6/log.html" || fail "the developer key did not win the level"

if grep -q 'cannot read the frame back' "$log"; then
  echo "the renderer cannot read pixels back: screenshots not checked"
  exit 77
fi
/usr/bin/python3 - "$shots" <<'PY'
import sys
from PIL import Image, ImageChops
shots = sys.argv[1]
def box(name, area):
    # Design pixels (1024 x 768, centred, scaled to the window's height) to the picture's.
    image = Image.open("%s/%s.png" % (shots, name)).convert("RGB")
    scale = image.size[1] / 768.0
    ox = (image.size[0] - 1024 * scale) / 2
    return image.crop(tuple(int(ox + v * scale) if k % 2 == 0 else int(v * scale) for k, v in enumerate(area)))
def differs(a, b):
    return ImageChops.difference(a, b).getbbox() is not None
# The build hint's text box (layout "td/data/tutorial": build/text at 594, 500, 332 x 90).
text = (594, 500, 926, 590)
assert differs(box("hint_en", text), box("hint_de", text)), "the hint did not change with the language"
# The unlock message covers the level list: the list's plates are gone from the screen.
assert differs(box("locked_plate", (60, 170, 980, 320)), box("unlock_1_1", (60, 170, 980, 320))), "no unlock message"
# Level 1-2, started from the list, shows the wave marker (the red flag at the road's entry).
red = sum(1 for r, g, b in box("level_1_2", (0, 120, 100, 210)).getdata() if r > 150 and g < 80 and b < 80)
assert red > 100, "no wave marker at level 1-2's entry (%d red pixels)" % red
PY
echo "player flows: all checks passed"
