#!/usr/bin/env bash
# First-sight cards and the almanac in the game:
#   1. a new profile plays level 1-1 with its tutorial: the first bandit's card stops the
#      level at the first wave, Enter closes it, the next waves (bandits again, then
#      wolves with their own card) show no second bandit card; the profile keeps the met kinds;
#   2. the in-game menu's book opens the almanac: the bandit (and the wolf) drawn, the
#      other kinds dark, compared with a golden image; the towers tab lists the open lines;
#   3. German and Russian: the card at the first wave and the almanac from the level list.
# Usage: kv_almanac_test.sh KV DATA_FOLDER [GOLDEN_FOLDER]
# KV_UPDATE_GOLDEN=1 writes the golden image instead of comparing with it.
set -euo pipefail
kv="$1"
data="$2"
golden="${3:-$(dirname "${BASH_SOURCE[0]}")/golden}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="${KV_WORK:-$(mktemp -d)}"
[[ -n "${KV_WORK:-}" ]] || trap 'rm -rf "$work"' EXIT
[[ -f "$data/td/levels_normal/level_01_01.xml" ]] || { echo "no level 1-1 in $data"; exit 77; }
fail() { echo "$*"; exit 1; }
# The places and times in the scripts belong to a frozen copy of level 1-1.
cp -r "$data" "$work/data"
cp "$here"/fixtures/level_01_01.* "$work/data/td/levels_normal/"
shots="$work/shots"
mkdir -p "$shots"

run() {  # run USER_DIR SCRIPT [options...]
  local user="$1" script="$2"
  shift 2
  "$kv" --user-dir "$user" --data_path "$work/data" --windowed --fixed-dt 0.05 --seed 7 --script "$script" "$@" \
    2> "$work/stderr" || { echo "exit code $?"; cat "$work/stderr"; exit 1; }
}
log_text() { sed 's/<[^>]*>//g' "$1/log.html"; }

# Logical places (1024 x 768): the tutorial's spot (451, 438) and its dart tower button
# (531, 438); the in-game menu's book (660, 610); the almanac's tabs (170, 104) and
# (410, 104), its first cells from (102, 212) in steps of 124, its back button (794, 716);
# the level list's book (858, 718); "play" (512, 702) on the episode list.
user="$work/user"
mkdir -p "$user"
cat > "$work/play.txt" <<SCRIPT
0.5 click 451 438
+0.5 click 531 438
+0.2 key f
+0.1 key f
+5 screenshot $shots/card.png
+0.1 key Return
+0.5 screenshot $shots/after_card.png
+0.3 click 300 360
+0.4 click 380 360
+25 screenshot $shots/later.png
+0.1 key Return
+0.1 key space
+0.3 key Escape
+0.5 click 660 610
+0.5 screenshot $shots/almanac.png
+0.1 click 226 212
+0.3 screenshot $shots/almanac_second.png
+0.1 click 410 104
+0.3 screenshot $shots/almanac_towers.png
+0.1 key Escape
+0.3 screenshot $shots/menu_again.png
+0.1 quit
SCRIPT
run "$user" "$work/play.txt" --level 1 1
log="$(log_text "$user")"
grep "first sight\|Enemy card" <<<"$log" || true
[[ "$(grep -c 'Level 1-1: first sight of enemy 1$' <<<"$log")" -eq 1 ]] || fail "not one bandit card"
waves="$(grep -o 'waves [0-9]*/6' <<<"$log" | head -1 | grep -o '[0-9]*/' | tr -d /)"
[[ "${waves:-0}" -ge 2 ]] || fail "the play left after ${waves:-0} waves, before the bandits came again"
[[ "$(grep -c 'first sight of enemy 2$' <<<"$log")" -le 1 ]] || fail "more than one wolf card"
/usr/bin/python3 - "$user/profiles.xml" <<'PY' || fail "the profile does not keep the bandit as met"
import sys
import xml.etree.ElementTree as ET
met = [int(u.get("id")) for u in ET.parse(sys.argv[1]).getroot().find(".//Profile/met").iter("unit")]
print("met kinds:", met)
assert met[0] == 1 and met.count(1) == 1, met
PY

# 3. German and Russian: a profile without the tutorial that has met nobody.
for lang in de ru; do
  u="$work/user_$lang"
  mkdir -p "$u"
  cat > "$u/profiles.xml" <<XML
<Profiles currentProfile="Tester" lang="$lang">
    <Profile name="Tester" version="4">
        <tutorial avail="false"/>
    </Profile>
</Profiles>
XML
  cat > "$work/card_$lang.txt" <<SCRIPT
0.3 key f
+0.1 key f
+6 screenshot $shots/card_$lang.png
+0.1 key Return
+0.1 key Escape
+0.3 click 512 479
+0.5 click 858 718
+0.5 screenshot $shots/almanac_$lang.png
+0.1 click 410 104
+0.3 screenshot $shots/almanac_towers_$lang.png
+0.1 click 794 716
+0.5 screenshot $shots/levels_$lang.png
+0.1 quit
SCRIPT
  run "$u" "$work/card_$lang.txt" --level 1 1
  grep -q "first sight of enemy 1$" <<<"$(log_text "$u")" || fail "no bandit card in $lang"
done

if grep -q 'cannot read the frame back' "$user/log.html"; then
  echo "the renderer cannot read pixels back: screenshots not checked"
  exit 77
fi
if [[ -n "${KV_UPDATE_GOLDEN:-}" ]]; then
  cp "$shots/almanac.png" "$golden/almanac_met.png"
  echo "golden image written: $golden/almanac_met.png"
fi
[[ -n "${KV_KEEP_SHOTS:-}" ]] && cp -r "$shots" "$KV_KEEP_SHOTS"
/usr/bin/python3 - "$shots" "$golden" <<'PY'
import sys
from PIL import Image, ImageChops
shots, golden = sys.argv[1], sys.argv[2]

def shot(name):
    return Image.open("%s/%s.png" % (shots, name)).convert("RGB")

def differs(a, b, box):
    """Share of the pixels in the logical box (x, y, w, h) that differ by more than 40."""
    ox = (a.size[0] - 1024) // 2
    x, y, w, h = box
    r, g, b2 = ImageChops.difference(a.crop((ox + x, y, ox + x + w, y + h)),
                                     b.crop((ox + x, y, ox + x + w, y + h))).split()
    diff = ImageChops.lighter(ImageChops.lighter(r, g), b2).point(lambda v: 255 if v > 40 else 0)
    return sum(1 for v in diff.getdata() if v) / float(w * h)

# The card: its panel over the level, gone after Enter.
card, after = shot("card"), shot("after_card")
assert differs(card, after, (162, 150, 700, 450)) > 0.3, "no card over the level"
# The almanac against its golden image (the design area; at most 1 % of the pixels).
almanac = shot("almanac")
expected = Image.open(golden + "/almanac_met.png").convert("RGB")
assert almanac.size == expected.size, "size %s, golden %s" % (almanac.size, expected.size)
share = differs(almanac, expected, (0, 0, 1024, 768))
print("almanac: %.3f %% of the pixels differ from the golden image" % (100 * share))
assert share <= 0.01, "the almanac differs from its golden image"
# The first cell (the bandit, met) is drawn in colour; the third (the ogre) is dark.
ox = (almanac.size[0] - 1024) // 2
def colourful(box):
    x, y, w, h = box
    part = almanac.crop((ox + x, y, ox + x + w, y + h))
    return sum(1 for p in part.getdata() if max(p) - min(p) > 60) / float(w * h)
met, unmet = colourful((72, 182, 60, 60)), colourful((320, 182, 60, 60))
print("colour in the met cell %.2f, in the unmet one %.2f" % (met, unmet))
assert met > unmet + 0.05, "the met bandit is not drawn in colour beside a dark unmet kind"
assert differs(almanac, shot("almanac_towers"), (40, 150, 528, 520)) > 0.05, "the towers tab shows the same grid"
for lang in ("de", "ru"):
    assert differs(shot("card_" + lang), shot("levels_" + lang), (162, 150, 700, 450)) > 0.3, "no card in " + lang
    assert differs(shot("almanac_" + lang), shot("levels_" + lang), (0, 100, 1024, 600)) > 0.3, "no almanac in " + lang
print("screenshots: the card, the almanac and its tabs in en, de and ru")
PY
echo "the first bandit's card shows once, and the almanac shows the met and unmet kinds"
