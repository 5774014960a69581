#!/usr/bin/env bash
# One build order on level 1-1 played in the window at 1x and at 3x ends with the
# same result: the speed changes how many world ticks a frame runs, never what
# happens in them. The 1x play steps 0.15 s frames and the 3x play 0.05 s frames,
# so both run about as many frames; the tower goes up during the first wave's
# countdown in both. Writes both result windows as screenshots to look at.
# Usage: kv_speed_result_test.sh KV DATA_FOLDER
set -euo pipefail
kv="$1"
data="$2"
work="${KV_WORK:-$(mktemp -d)}"
[[ -n "${KV_WORK:-}" ]] || trap 'rm -rf "$work"' EXIT
[[ -f "$data/td/levels_normal/level_01_01.xml" ]] || { echo "no level 1-1 in $data"; exit 77; }
cp -r "$data" "$work/data"
cp "$(dirname "${BASH_SOURCE[0]}")"/fixtures/level_01_01.* "$work/data/td/levels_normal/"
data="$work/data"

# A dart tower on spot #0 (300, 360); the build menu puts it 80 px right of the spot.
cat > "$work/speed1.txt" <<SCRIPT
0.6 click 300 360
+0.6 click 380 360
SCRIPT
cat > "$work/speed3.txt" <<SCRIPT
0.1 key f
+0.1 key f
+0.2 click 300 360
+0.3 click 380 360
SCRIPT

play() { # speed frame-step
  mkdir -p "$work/user$1"
  cp "$(dirname "${BASH_SOURCE[0]}")"/fixtures/profiles_no_tutorial.xml "$work/user$1/profiles.xml"
  "$kv" --level 1 1 --user-dir "$work/user$1" --data_path "$data" --windowed --fixed-dt "$2" --seed 7 \
        --script "$work/speed$1.txt" --frames 1400 --screenshot "$work/result_$1x.png" 2> "$work/stderr$1"
}
# One after the other: two windows on one display would take the focus from each
# other, and a level whose window loses the focus pauses.
status1=0 status3=0
play 1 0.15 || status1=$?
play 3 0.05 || status3=$?
for s in 1 3; do
  status_var="status$s"
  if [[ ${!status_var} -ne 0 ]]; then
    echo "the ${s}x play ended with exit code ${!status_var}"; cat "$work/stderr$s"; exit 1
  fi
done

result() { sed 's/<[^>]*>//g' "$work/user$1/log.html" | grep -o 'Level 1-1 ended: .*' || true; }
one="$(result 1)"
three="$(result 3)"
[[ -n "$one" ]] || { echo "the 1x play did not end the level"; exit 1; }
grep -q 'HUD: game speed 3' "$work/user3/log.html" || { echo "the 3x play never ran at 3x"; exit 1; }
if [[ "$one" != "$three" ]]; then
  echo "1x: $one"; echo "3x: $three"; exit 1
fi
echo "both plays: $one"
