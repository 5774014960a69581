#!/usr/bin/env bash
# Plays level 1-1 by script through the in-game HUD: a tower built through the
# build menu, a second one built and sold, the wave called early, F cycled to
# 3x and back, a spell armed and cast, Space to pause and resume, the first tower
# raised a level through its menu, then the level played to its end at 3x with a
# fixed step of 0.05 s (nine world ticks a frame). Checks the log for each action, the result hand-off with the final
# gold and lives, and that the screenshots were written and are not blank.
# Usage: kv_hud_play_test.sh KV DATA_FOLDER
set -euo pipefail
kv="$1"
data="$2"
work="${KV_WORK:-$(mktemp -d)}"
[[ -n "${KV_WORK:-}" ]] || trap 'rm -rf "$work"' EXIT
[[ -f "$data/td/levels_normal/level_01_01.xml" ]] || { echo "no level 1-1 in $data"; exit 77; }
# The script's places and times belong to a frozen copy of level 1-1, so retuning
# the shipped level does not move them.
cp -r "$data" "$work/data"
cp "$(dirname "${BASH_SOURCE[0]}")"/fixtures/level_01_01.* "$work/data/td/levels_normal/"
data="$work/data"
# A player who has switched the tutorial off: its hints would pause the scripted play.
mkdir -p "$work/user"
cp "$(dirname "${BASH_SOURCE[0]}")"/fixtures/profiles_no_tutorial.xml "$work/user/profiles.xml"

# Level 1-1: spot #0 at (300, 360), spot #1 at (200, 130). The build menu puts the
# dart tower at 90 degrees (80 px right of the spot), the tower menu its sell
# button on top and the next level at the bottom. The wave marker of the spawn
# at the left edge is at (0, 210); the first spell button at (60, 710).
cat > "$work/script.txt" <<SCRIPT
0.5 screenshot $work/01_start.png
1.0 click 300 360
+0.4 screenshot $work/02_build_menu.png
+0.1 click 380 360
+0.5 click 200 130
+0.4 click 280 130
+0.5 click 200 130
+0.4 screenshot $work/03_tower_menu.png
+0.1 click 200 50
+0.5 click 30 240
+0.5 key f
+0.2 key f
+0.5 screenshot $work/04_triple_speed.png
+0.2 key f
+0.5 click 60 710
+0.3 move 560 470
+0.2 screenshot $work/05_spell_armed.png
+0.1 click 560 470
+0.5 key space
+0.5 screenshot $work/06_paused.png
+0.5 key space
40 click 300 360
+0.4 click 300 440
+0.5 screenshot $work/07_upgraded.png
+0.1 key f
+0.1 key f
SCRIPT

status=0
"$kv" --level 1 1 --user-dir "$work/user" --data_path "$data" --windowed --fixed-dt 0.05 --seed 7 \
      --script "$work/script.txt" --frames 2400 --screenshot "$work/08_end.png" 2> "$work/stderr" || status=$?
if [[ $status -ne 0 ]]; then
  echo "exit code $status"; cat "$work/stderr"; exit 1
fi
log="$work/user/log.html"
expect() {
  grep -q "$1" "$log" || { echo "missing in the log: $1"; sed 's/<[^>]*>//g' "$log" | grep 'HUD:\|ended' ; exit 1; }
}
expect 'HUD: tower 101 built on spot #0'
expect 'HUD: tower 101 built on spot #1'
expect 'HUD: tower sold on spot #1'
expect 'HUD: wave called early'
expect 'HUD: game speed 3'
expect 'HUD: spell 0 cast at (560, 470)'
expect 'HUD: game speed 0'
expect 'HUD: tower raised to level 1 for 90 gold'
expect 'Level 1-1 ended: '
sed 's/<[^>]*>//g' "$log" | grep 'Level 1-1 ended' | tail -1

if grep -q 'cannot read the frame back' "$log"; then
  echo "the renderer cannot read pixels back: screenshots not checked"
  exit 77
fi
for shot in 01_start 02_build_menu 03_tower_menu 04_triple_speed 05_spell_armed 06_paused 07_upgraded 08_end; do
  [[ -s "$work/$shot.png" ]] || { echo "screenshot $shot missing"; exit 1; }
done
/usr/bin/python3 - "$work" <<'PY'
import sys
from PIL import Image
work = sys.argv[1]
start = Image.open(work + "/01_start.png").convert("RGB")
menu = Image.open(work + "/02_build_menu.png").convert("RGB")
# The map is drawn (not a black frame) and the build menu changed the picture.
colours = start.resize((32, 18)).getcolors(4096)
assert colours and len(colours) > 20, "the first frame is nearly uniform"
diff = sum(1 for a, b in zip(start.getdata(), menu.getdata()) if a != b)
assert diff > 500, "the build menu did not show (%d pixels differ)" % diff
print("screenshots: %d colours in the first, %d pixels changed by the build menu" % (len(colours), diff))
PY
