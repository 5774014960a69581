#!/usr/bin/env bash
# The episode and level lists and the result window end to end, at a fixed step:
# the episode list (--episodes) -> "play" -> the level list -> level 1 (its unlock
# message stepped through), won with a
# scripted build order of dart towers at triple speed -> the victory window ->
# "menu" -> the level list with level 2 open -> level 2, lost on purpose (no
# towers) -> the defeat window -> "menu" -> the level list. Checks the log, the
# saved profile (both results, stars kept) and two screenshots against golden
# images: at most 1 % of the pixels may differ by more than 40 in a channel.
# Usage: kv_select_flow_test.sh KV DATA_FOLDER [GOLDEN_FOLDER]
set -euo pipefail
kv="$1"
data="$2"
golden="${3:-$(dirname "${BASH_SOURCE[0]}")/golden}"
work="${KV_WORK:-$(mktemp -d)}"
[[ -n "${KV_WORK:-}" ]] || trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"
# The build order's places and times belong to a frozen copy of level 1-1.
cp "$(dirname "${BASH_SOURCE[0]}")"/fixtures/level_01_01.* "$work/data/td/levels_normal/"
# A player who has switched the tutorial off: its hints would pause the scripted play.
mkdir -p "$work/user"
cp "$(dirname "${BASH_SOURCE[0]}")"/fixtures/profiles_no_tutorial.xml "$work/user/profiles.xml"

# Logical places (1024 x 768): "play" (512, 702) on the episode list; level plates
# at (77 + 130 c, 188) 110 wide; "menu" (402, 646) on the result window. Level 1's
# build spots get the first tower of their menu, 80 pixels right of the spot.
{
  echo "0.5 screenshot $work/episodes.png"
  echo "+0.1 click 512 702"
  echo "+0.5 screenshot $work/levels_fresh.png"
  echo "+0.1 click 132 243"
  # Level 1 announces seven unlocks (OK at 512, 546), then shows its title banner.
  for k in 1 2 3 4 5 6 7; do echo "+0.2 click 512 546"; done
  echo "+0.4 screenshot $work/banner.png"
  echo "+0.3 click 300 360"; echo "+0.4 click 380 360"
  echo "+0.3 click 491 231"; echo "+0.4 click 571 231"
  echo "+0.3 key f"; echo "+0.1 key f"
  for spot in "451 438" "747 415" "880 312" "380 540" "200 130" "896 563" "640 630"; do
    set -- $spot
    echo "+6 click $1 $2"; echo "+0.4 click $(($1 + 80)) $2"
  done
  # Level 1 ends at about 72 s of script time; the counting is over 4.25 s later.
  echo "85 screenshot $work/victory.png"
  echo "+0.1 click 402 646"
  echo "+0.5 screenshot $work/levels_after_win.png"
  echo "+0.1 click 262 243"
  echo "+0.3 click 512 546"
  echo "+0.5 key f"; echo "+0.1 key f"
  # No towers: the lives run out at about 165 s.
  echo "180 screenshot $work/defeat.png"
  echo "+0.1 click 402 646"
  echo "+0.5 screenshot $work/levels_after_loss.png"
  echo "+0.1 quit"
} > "$work/script.txt"

status=0
"$kv" --user-dir "$work/user" --data_path "$work/data" --windowed --episodes --fixed-dt 0.02 --seed 1 \
      --script "$work/script.txt" 2> "$work/stderr" || status=$?
if [[ $status -ne 0 ]]; then
  echo "exit code $status"; cat "$work/stderr"; exit 1
fi
log="$work/user/log.html"
grep -q 'Level 1-1 ended: victory' "$log" || { echo "level 1 was not won"; grep -o 'Level [^<]*ended[^<]*' "$log"; exit 1; }
grep -q 'Level 1-2 ended: defeat' "$log" || { echo "level 2 was not lost"; grep -o 'Level [^<]*ended[^<]*' "$log"; exit 1; }

/usr/bin/python3 - "$work" <<'PY'
import sys
import xml.etree.ElementTree as ET
work = sys.argv[1]
profile = ET.parse(work + "/user/profiles.xml").getroot().find(".//Profile")
results = {(int(l.get("episode")), int(l.get("n")), int(l.get("mode"))): l for l in profile.iter("level")}
mode = int(profile.find("mode").get("v")) if profile.find("mode") is not None else 0
won, lost = results.get((0, 0, mode)), results.get((0, 1, mode))
assert won is not None and lost is not None, "results stored: %s" % sorted(results)
assert int(won.get("stars")) >= 1 and int(won.get("high")) > 0, ET.tostring(won)
assert int(lost.get("stars")) == 0, ET.tostring(lost)
assert profile.get("lastEpisode") == "0"
print("profile: level 1 %s stars, best %s; level 2 %s stars" % (won.get("stars"), won.get("high"), lost.get("stars")))
PY

if grep -q 'cannot read the frame back' "$log"; then
  echo "the renderer cannot read pixels back: screenshots not checked"
  exit 77
fi
/usr/bin/python3 - "$work" "$golden" <<'PY'
import sys
from PIL import Image, ImageChops
work, golden = sys.argv[1], sys.argv[2]
failed = False
# The victory picture is compared inside the result window only: the level behind it
# is the shipped artwork, which changes with the content.
for shot, ref, box in (("levels_after_loss", "select_levels", None), ("victory", "select_victory", (430, 180, 935, 615))):
    a = Image.open("%s/%s.png" % (work, shot)).convert("RGB")
    b = Image.open("%s/%s.png" % (golden, ref)).convert("RGB")
    if a.size != b.size:
        print("%s: size %s, golden %s" % (shot, a.size, b.size)); failed = True; continue
    if box:
        a, b = a.crop(box), b.crop(box)
    r, g, b2 = ImageChops.difference(a, b).split()
    diff = ImageChops.lighter(ImageChops.lighter(r, g), b2).point(lambda v: 255 if v > 40 else 0)
    share = sum(1 for v in diff.getdata() if v) / float(a.size[0] * a.size[1])
    print("%s: %.3f %% of the pixels differ from %s" % (shot, 100 * share, ref))
    if share > 0.01:
        failed = True
# The level list after both levels: level 2's plate is open (blue), level 3's locked (grey).
shot = Image.open(work + "/levels_after_loss.png").convert("RGB")
ox = (shot.size[0] - 1024) // 2
# (Read at the plates' right side: the top left corner carries the eye of a level played.)
r, g, b = shot.getpixel((ox + 77 + 130 + 90, 188 + 60))
assert b > r + 40, "level 2 plate colour %s" % ((r, g, b),)
r, g, b = shot.getpixel((ox + 77 + 260 + 90, 188 + 60))
assert abs(r - b) < 30, "level 3 plate colour %s" % ((r, g, b),)
sys.exit(1 if failed else 0)
PY
