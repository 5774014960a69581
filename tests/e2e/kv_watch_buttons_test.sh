#!/usr/bin/env bash
# "Watch replay" inside a running game:
#   1. level 1-1 played briefly and left by the in-game menu is kept as a replay;
#   2. the level list shows an eye on level 1's plate (and none on level 2's); the eye
#      plays the replay with its "Replay" label, Escape returns to the list, nothing is
#      recorded and the profile is as it was;
#   3. a quick copy of level 1-1 played to its result: the result window's "watch
#      replay" button plays it again, and the watched play's result window returns to
#      the level list without starting a play.
# Usage: kv_watch_buttons_test.sh KV DATA_FOLDER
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

# Logical places (1024 x 768): level plates at (77 + 130 c, 188), 110 wide, the eye on a
# plate's top left corner (85, 198); "levels" (512, 479) in the in-game menu; "play"
# (512, 702) on the episode list; "restart", "menu", "done" (298, 646), (402, 646),
# (506, 646) and "watch replay" (670, 646) on the result window.
user="$work/user"
mkdir -p "$user"
cp "$here/fixtures/profiles_no_tutorial.xml" "$user/profiles.xml"
# Level 1 from the list: its unlock message (OK at (512, 546)) stepped through, a tower
# built, left by the in-game menu for the level list.
{
  echo "0.5 click 512 702"
  echo "+0.5 screenshot $shots/list_fresh.png"
  echo "+0.1 click 132 243"
  for k in 1 2 3 4 5 6 7; do echo "+0.2 click 512 546"; done
  echo "+0.5 click 300 360"
  echo "+0.4 click 380 360"
  echo "+0.3 key f"
  echo "+5 key Escape"
  echo "+0.5 click 512 479"
  echo "+0.5 screenshot $shots/list_after_play.png"
  echo "+0.1 quit"
} > "$work/play.txt"
run "$user" "$work/play.txt" --data_path "$work/data" --episodes
[[ "$(ls "$user/replays" | wc -l)" -eq 1 ]] || { ls -R "$user"; fail "leaving the level kept no replay"; }
grep -q "^result left " "$user"/replays/*-1-1-*.kvreplay || fail "the replay is not the left play of 1-1"
cp "$user/profiles.xml" "$work/profiles.before"

cat > "$work/watch.txt" <<SCRIPT
0.5 click 512 702
+0.5 screenshot $shots/list.png
+0.1 click 85 198
+0.3 key f
+2 screenshot $shots/watching.png
+0.1 key Escape
+0.5 screenshot $shots/list_after_watch.png
+0.1 quit
SCRIPT
run "$user" "$work/watch.txt" --data_path "$work/data" --episodes
log="$(log_text "$user")"
grep -q "Replay of level 1-1" <<<"$log" || fail "the eye did not play the replay"
grep -q "The replay is left" <<<"$log" || fail "Escape did not leave the replay"
grep "Watching\|Replay of level\|The replay is left" <<<"$log"
[[ "$(grep -c "Level 1-1 starts" <<<"$log")" -eq 1 ]] || fail "a real play started"
[[ "$(ls "$user/replays" | wc -l)" -eq 1 ]] || fail "watching wrote a replay"
cmp -s "$work/profiles.before" "$user/profiles.xml" \
  || { diff "$work/profiles.before" "$user/profiles.xml"; fail "watching changed the profile"; }

# 3. A quick copy of level 1-1: a single wolf, over within seconds at triple speed.
quick="$work/quick"
cp -r "$work/data" "$quick"
cp "$here/fixtures/level_quick.xml" "$quick/td/levels_normal/level_01_01.xml"
user3="$work/user3"
mkdir -p "$user3"
cp "$here/fixtures/profiles_no_tutorial.xml" "$user3/profiles.xml"
cat > "$work/result.txt" <<SCRIPT
0.3 key f
+0.1 key f
+40 screenshot $shots/result.png
+0.1 click 670 646
+0.3 key f
+0.1 key f
+40 screenshot $shots/watched_result.png
+0.1 click 402 646
+0.5 screenshot $shots/list_after_result.png
+0.1 quit
SCRIPT
run "$user3" "$work/result.txt" --data_path "$quick" --level 1 1
log="$(log_text "$user3")"
grep "Level 1-1 \|Watching\|Replay of level\|The replay is left" <<<"$log"
[[ "$(grep -c "Level 1-1 ended: " <<<"$log")" -eq 2 ]] || fail "the play and its watch did not both reach a result"
grep -q "The replay is left" <<<"$log" || fail "the watched result's button did not leave the replay"
[[ "$(grep -c "Level 1-1 starts" <<<"$log")" -eq 2 ]] || fail "a button of the watched result started a play"
[[ "$(ls "$user3/replays" | wc -l)" -eq 1 ]] || fail "watching wrote a replay"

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

fresh, played, listed, after = shot("list_fresh"), shot("list_after_play"), shot("list"), shot("list_after_watch")
# The eye over level 1's plate's corner: there after the play (in the list the in-game
# menu opened, and in the next run's), not before it; level 2's plate has none.
eye1, eye2 = (63, 176, 44, 44), (205, 180, 30, 36)
shown = differs(fresh, played, eye1)
assert shown > 0.3, "no eye on level 1's plate (%.2f of its box changed)" % shown
assert differs(played, listed, eye1) < 0.05, "the eye is gone in the next run's list"
assert differs(fresh, played, eye2) < 0.05, "level 2's plate changed"
assert differs(listed, after, (0, 150, 1024, 450)) < 0.01, "the list after the watch is not the list before"
watching = shot("watching")
assert differs(listed, watching, (0, 150, 1024, 450)) > 0.3, "the replay did not show"
result, watched = shot("result"), shot("watched_result")
assert differs(result, watched, (254, 602, 88, 88)) < 0.05, "the watched play's result window is not shown"
assert differs(result, watched, (570, 610, 200, 72)) > 0.2, "the watched result still offers watching"
print("screenshots: the eye shows (%.2f of its box), the replay plays, the list comes back" % shown)
PY
echo "the level list's eye and the result window's button watch the latest play"
