#!/usr/bin/env bash
# "Continue" a saved level in the game:
#   1. level 1-1 from the list, a tower built, the waves called up to the third, the
#      window closed: the level is saved;
#   2. the next start's level list shows the "Continue" badge on level 1's plate (not on
#      level 2's); a click asks, Enter continues: the log names the saved tick and the
#      level stands paused with the tower;
#   3. Space plays the continued level to its end, and it ends with the result line of the
#      same script played once without closing the window.
# Usage: kv_continue_test.sh KV DATA_FOLDER
set -euo pipefail
kv="$1"
data="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="${KV_WORK:-$(mktemp -d)}"
[[ -n "${KV_WORK:-}" ]] || trap 'rm -rf "$work"' EXIT
[[ -f "$data/td/levels_normal/level_01_01.xml" ]] || { echo "no level 1-1 in $data"; exit 77; }
fail() { echo "$*"; exit 1; }
# The places in the scripts belong to a frozen copy of level 1-1.
cp -r "$data" "$work/data"
cp "$here"/fixtures/level_01_01.* "$work/data/td/levels_normal/"
shots="$work/shots"
mkdir -p "$shots"

run() {  # run USER_DIR SCRIPT [options...]
  local user="$1" script="$2"
  shift 2
  "$kv" --user-dir "$user" --windowed --fixed-dt 0.05 --seed 7 --script "$script" "$@" 2> "$work/stderr" \
    || { echo "exit code $?"; cat "$work/stderr"; exit 1; }
}
log_text() { sed 's/<[^>]*>//g' "$1/log.html"; }

# Logical places (1024 x 768): level plates at (77 + 130 c, 188), 110 wide; "play"
# (512, 702) on the episode list; the unlock message's OK at (512, 546).
user="$work/user"
mkdir -p "$user"
cp "$here/fixtures/profiles_no_tutorial.xml" "$user/profiles.xml"
{
  echo "0.5 click 512 702"
  echo "+0.5 screenshot $shots/list_fresh.png"
  echo "+0.1 click 132 243"
  for k in 1 2 3 4 5 6 7; do echo "+0.2 click 512 546"; done
  echo "+0.5 click 300 360"
  echo "+0.4 click 380 360"
  # At triple speed, W calling each wave as soon as its marker shows, the third wave
  # starts; then the window closes.
  echo "+0.3 key f"
  echo "+0.1 key f"
  for k in $(seq 1 12); do echo "+2 key w"; done
  echo "+1 screenshot $shots/played.png"
  echo "+0.1 quit"
} > "$work/play.txt"
run "$user" "$work/play.txt" --data_path "$work/data" --episodes
# The same play once, not interrupted: it runs on to the level's end.
once="$work/once"
mkdir -p "$once"
cp "$here/fixtures/profiles_no_tutorial.xml" "$once/profiles.xml"
sed 's/^+0.1 quit$/+150 quit/' "$work/play.txt" > "$work/once.txt"
run "$once" "$work/once.txt" --data_path "$work/data" --episodes
ended_once="$(log_text "$once" | grep -o 'Level 1-1 ended: .*' || true)"
[[ -n "$ended_once" ]] || fail "the uninterrupted play did not end the level"
saves=("$user"/saves/p-*/1-1-*.kvsave)
[[ -f "${saves[0]}" ]] || { ls -R "$user"; fail "closing the window kept no save"; }
tick="$(sed -n 's/^at //p' "${saves[0]}")"
grep -q " build " "${saves[0]}" || fail "the save has no tower"
echo "saved at tick $tick"

cat > "$work/continue.txt" <<SCRIPT
0.5 click 512 702
+0.5 screenshot $shots/list.png
+0.1 click 132 243
+0.5 screenshot $shots/question.png
+0.1 key Return
+1 screenshot $shots/continued.png
+1 screenshot $shots/continued_later.png
+0.1 key space
+150 quit
SCRIPT
run "$user" "$work/continue.txt" --data_path "$work/data" --episodes
log="$(log_text "$user")"
grep "continued\|cannot be continued" <<<"$log" || true
grep -q "Level 1-1 continued at tick $tick\$" <<<"$log" || fail "the level did not continue at the saved tick $tick"
[[ ! -e "${saves[0]}.bad" ]] || fail "the save went aside"
ended="$(grep -o 'Level 1-1 ended: .*' <<<"$log" || true)"
[[ "$ended" == "$ended_once" ]] || fail "continued: '${ended:-no end}'; in one play: '$ended_once'"
echo "both plays: $ended"

if grep -q 'cannot read the frame back' "$user/log.html"; then
  echo "the renderer cannot read pixels back: screenshots not checked"
  exit 77
fi
/usr/bin/python3 - "$shots" <<'PY'
import sys
from PIL import Image
shots = sys.argv[1]

def shot(name):
    return Image.open("%s/%s.png" % (shots, name)).convert("RGB")

def differs(a, b, box):
    """Share of the pixels in the logical box (x, y, w, h) that differ by more than 40."""
    ox = (a.size[0] - 1024) // 2
    x, y, w, h = box
    n = 0
    for j in range(y, y + h):
        for i in range(ox + x, ox + x + w):
            pa, pb = a.getpixel((i, j)), b.getpixel((i, j))
            if max(abs(p - q) for p, q in zip(pa, pb)) > 40:
                n += 1
    return n / float(w * h)

fresh, listed = shot("list_fresh"), shot("list")
# The badge across the foot of level 1's plate; level 2's plate unchanged.
badge1, plate2 = (82, 270, 100, 30), (212, 270, 100, 30)
shown = differs(fresh, listed, badge1)
assert shown > 0.2, "no badge on level 1's plate (%.2f of its box changed)" % shown
assert differs(fresh, listed, plate2) < 0.05, "level 2's plate changed"
assert differs(listed, shot("question"), (262, 250, 500, 300)) > 0.2, "no question over the list"
continued, later = shot("continued"), shot("continued_later")
assert differs(listed, continued, (0, 150, 1024, 450)) > 0.3, "the level did not open"
assert differs(continued, later, (0, 100, 1024, 560)) < 0.02, "the continued level is not paused"
print("screenshots: the badge shows (%.2f of its box), the question, the level paused" % shown)
PY
echo "a saved level continues from the level list"
