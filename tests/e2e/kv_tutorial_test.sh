#!/usr/bin/env bash
# The start-up logos and the first level's tutorial, played by script on the real binary.
#   1. the logos show and two clicks take them away;
#   2. the first level with the tutorial on, following its hints: build on the glowing spot,
#      pick a tower, open the dart tower; a screenshot at each step, the steps stored in the profile;
#      the tower step with its arrow compared with a golden picture;
#   3. a second start does not show the finished steps again;
#   4. the skip button and its question switch the whole tutorial off for the profile.
# Usage: kv_tutorial_test.sh KV DATA_FOLDER [KEEP_DIR]  (KEEP_DIR keeps the screenshots)
set -euo pipefail
kv="$1"
data="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="${KV_WORK:-$(mktemp -d)}"
[[ -n "${KV_WORK:-}" ]] || trap 'rm -rf "$work"' EXIT
shots="${3:-$work/shots}"
mkdir -p "$shots"
cp -r "$data" "$work/data"

run() {  # run USER_DIR SCRIPT [options...]
  local user="$1" script="$2"
  shift 2
  "$kv" --user-dir "$user" --data_path "$work/data" --windowed --fixed-dt 0.01 --seed 1 --script "$script" "$@" \
    2> "$work/stderr" || { echo "exit code $?"; cat "$work/stderr"; exit 1; }
  if grep -q 'cannot read the frame back' "$user/log.html"; then
    echo "the renderer cannot read pixels back: screenshots not checked"
    exit 77
  fi
}
# A picture that is not one flat colour (something was drawn).
drawn() {
  [[ -f "$1" ]] || { echo "missing $1"; exit 1; }
  if python3 "$here/png_check.py" "$1" --colour 0,0,0,255 >/dev/null 2>&1; then
    echo "$1 is all black"; exit 1
  fi
}
state() {  # state USER_DIR STEP_ID -> the stored state
  grep -o "<step id=\"$2\" state=\"[0-9]\"" "$1/profiles.xml" | grep -o 'state="[0-9]"' | tr -dc 0-9
}

# 1. Logos: the first one fades in, a click shows the second, a click on the last ends them.
cat > "$work/logos.txt" <<SCRIPT
1.0 screenshot $shots/logo1.png
+0.05 click 500 400
+0.7 screenshot $shots/logo2.png
+0.05 click 500 400
+0.3 screenshot $shots/after_logos.png
+0.05 quit
SCRIPT
run "$work/u0" "$work/logos.txt"
drawn "$shots/logo1.png"
drawn "$shots/logo2.png"
cmp -s "$shots/logo1.png" "$shots/logo2.png" && { echo "the click did not change the logo"; exit 1; }

# 2. The first level, following the hints (design coordinates: spot #2 at 451,438; the
#    second build button at 531,438; the dart tower at 896,563).
cat > "$work/play.txt" <<SCRIPT
0.5 screenshot $shots/step0_build.png
+0.1 click 451 438
+0.5 screenshot $shots/step1_menu.png
+0.1 click 531 438
+0.3 screenshot $shots/step2_wave.png
+4.0 screenshot $shots/step3_tower.png
+0.1 click 896 560
+0.5 screenshot $shots/step4_upgrade.png
+0.05 quit
SCRIPT
run "$work/u1" "$work/play.txt" --level 1 1
for s in step0_build step1_menu step2_wave step3_tower step4_upgrade; do drawn "$shots/$s.png"; done
for id in 0 1; do
  [[ "$(state "$work/u1" $id)" == 2 ]] || { echo "step $id is $(state "$work/u1" $id), not complete"; exit 1; }
done
# The wave hint waits for the first wave's second unit; the dart tower's menu shows the upgrade hint.
[[ "$(state "$work/u1" 2)" == 1 ]] || { echo "step 2 is not active"; exit 1; }
[[ "$(state "$work/u1" 4)" == 1 ]] || { echo "step 4 is not active"; exit 1; }

# 2b. The tower step, once the first wave's second unit is out: its hint and its arrow on the
#     pre-built dart tower, compared with a golden picture (at most 1 % of the pixels may differ
#     by more than 40 in a channel). The first bandit's card is clicked away on the way.
cat > "$work/tower_step.txt" <<SCRIPT
0.5 click 451 438
+0.5 click 531 438
+10.5 click 512 540
+4.0 screenshot $shots/tower_step.png
+0.05 quit
SCRIPT
run "$work/u3" "$work/tower_step.txt" --level 1 1
[[ "$(state "$work/u3" 3)" == 1 ]] || { echo "the tower step is not shown"; exit 1; }
/usr/bin/python3 - "$shots/tower_step.png" "$here/golden/tutorial_tower_step.png" "$shots" <<'PY'
import sys
from PIL import Image, ImageChops
shot, golden, out = Image.open(sys.argv[1]).convert("RGB"), Image.open(sys.argv[2]).convert("RGB"), sys.argv[3]
if shot.size != golden.size:
    sys.exit("tower step: size %s, golden %s" % (shot.size, golden.size))
r, g, b = ImageChops.difference(shot, golden).split()
diff = ImageChops.lighter(ImageChops.lighter(r, g), b).point(lambda v: 255 if v > 40 else 0)
share = sum(1 for v in diff.getdata() if v) / float(shot.size[0] * shot.size[1])
print("tower step: %.3f %% of the pixels differ" % (100 * share))
if share > 0.01:
    diff.save(out + "/tower_step_diff.png")
    sys.exit("tower step differs from its golden picture (see %s/tower_step*.png)" % out)
PY

# 3. A second start: the finished pair 0/1 stays finished, the unfinished pair 3/4 starts again.
cat > "$work/again.txt" <<SCRIPT
0.5 screenshot $shots/second_start.png
+0.05 quit
SCRIPT
run "$work/u1" "$work/again.txt" --level 1 1
for id in 0 1; do
  [[ "$(state "$work/u1" $id)" == 2 ]] || { echo "second start: step $id came back"; exit 1; }
done
[[ "$(state "$work/u1" 3)" == 0 && "$(state "$work/u1" 4)" == 0 ]] || { echo "second start: the 3/4 pair was not restarted"; exit 1; }
cmp -s "$shots/step0_build.png" "$shots/second_start.png" && { echo "second start shows the build hint again"; exit 1; }

# 4. Skip: the button, its question, OK; the profile has the tutorial off and the game runs on.
cat > "$work/skip.txt" <<SCRIPT
0.5 click 512 720
+0.3 screenshot $shots/skip_question.png
+0.05 click 396 535
+0.3 screenshot $shots/skipped.png
+0.05 quit
SCRIPT
run "$work/u2" "$work/skip.txt" --level 1 1
drawn "$shots/skip_question.png"
grep -q '<tutorial avail="false"' "$work/u2/profiles.xml" || { echo "the skip did not switch the tutorial off"; exit 1; }
echo "tutorial run ok"
