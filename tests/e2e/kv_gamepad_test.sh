#!/usr/bin/env bash
# The game played with a game controller only: a script drives SDL's virtual
# controller (pad and stick actions), the game reads it as any controller. From
# a first start the logos are taken away with A, the stick carries the pointer
# into the window's corner and from there onto the language badge of the main
# menu (956, 60), and A switches the language: profiles.xml then says German.
# Usage: kv_gamepad_test.sh KV DATA_FOLDER
set -euo pipefail
kv="$1"
data="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"

# Windowed, the 1366 x 768 wide area is the window at one pixel per unit: the badge is
# 1127 pixels right of the corner and 60 down. At full deflection the pointer moves
# 400 units a second, up to 1000 after a second held: 1.43 s right, 0.14 s down.
cat > "$work/script.txt" <<SCRIPT
0.3 pad a
+0.3 pad a
+0.5 stick -1 -1
+2 stick 0 0
+0.1 stick 1 0
+1.43 stick 0 0
+0.1 stick 0 1
+0.14 stick 0 0
+0.1 screenshot $work/pointer.png
+0.1 pad a
+0.4 screenshot $work/main_de.png
+0.1 quit
SCRIPT

status=0
"$kv" --user-dir "$work/user" --data_path "$work/data" --windowed --fixed-dt 0.01 --seed 1 \
      --script "$work/script.txt" 2> "$work/stderr" || status=$?
[[ $status -eq 0 ]] || { echo "exit code $status"; cat "$work/stderr"; exit 1; }
grep -q 'Game controller connected: script pad' "$work/user/log.html" \
  || { echo "the virtual controller was not seen"; exit 1; }
grep -q '<Profiles[^>]* lang="de"' "$work/user/profiles.xml" \
  || { echo "A on the language badge did not switch to German: $(head -1 "$work/user/profiles.xml")"; exit 1; }
echo "gamepad ok"
