#!/usr/bin/env bash
# Level 1-1 by script: a dart tower built on spot #0, its menu opened, the target
# mode button clicked (first -> last) and hovered, then T pressed with the menu
# open (last -> strongest). Checks the log lines of both steps and writes the
# screenshots of the menu with the hovered button and of the tower's hover.
# Usage: kv_target_mode_test.sh KV DATA_FOLDER
set -euo pipefail
kv="$1"
data="$2"
work="${KV_WORK:-$(mktemp -d)}"
[[ -n "${KV_WORK:-}" ]] || trap 'rm -rf "$work"' EXIT
[[ -f "$data/td/levels_normal/level_01_01.xml" ]] || { echo "no level 1-1 in $data"; exit 77; }
cp -r "$data" "$work/data"
cp "$(dirname "${BASH_SOURCE[0]}")"/fixtures/level_01_01.* "$work/data/td/levels_normal/"
data="$work/data"
mkdir -p "$work/user"
cp "$(dirname "${BASH_SOURCE[0]}")"/fixtures/profiles_no_tutorial.xml "$work/user/profiles.xml"

# Spot #0 at (300, 360); the build menu puts the dart tower 80 px right of it; the
# mode button of a tower menu lies 62 px right of and above the tower.
cat > "$work/script.txt" <<SCRIPT
1.0 click 300 360
+0.4 click 380 360
+0.5 click 300 360
+0.4 click 362 298
+0.3 move 362 298
+0.3 screenshot $work/01_mode_button.png
+0.1 key t
+0.3 key Escape
+0.4 move 300 350
+0.3 screenshot $work/02_tower_hover.png
SCRIPT

status=0
"$kv" --level 1 1 --user-dir "$work/user" --data_path "$data" --windowed --fixed-dt 0.05 --seed 7 \
      --script "$work/script.txt" --frames 120 2> "$work/stderr" || status=$?
if [[ $status -ne 0 ]]; then
  echo "exit code $status"; cat "$work/stderr"; exit 1
fi
log="$work/user/log.html"
expect() {
  grep -q "$1" "$log" || { echo "missing in the log: $1"; sed 's/<[^>]*>//g' "$log" | grep 'HUD:' ; exit 1; }
}
expect 'HUD: tower 101 built on spot #0'
expect 'HUD: tower on spot #0 targets target_last'
expect 'HUD: tower on spot #0 targets target_strong'
if grep -q 'cannot read the frame back' "$log"; then
  echo "the renderer cannot read pixels back: screenshots not checked"
  exit 77
fi
for shot in 01_mode_button 02_tower_hover; do
  [[ -s "$work/$shot.png" ]] || { echo "screenshot $shot missing"; exit 1; }
done
