#!/usr/bin/env bash
# The real binary under a display, driven by a script: pointer and keys, Alt+Enter
# to fullscreen and back, a screenshot in each mode, quit. Checks the exit code,
# the log lines of both mode switches and the pictures.
# Usage: kv_script_test.sh KV DATA_FOLDER
set -euo pipefail
kv="$1"
data="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The game appends missing string keys to its strings file: play on a copy.
cp -r "$data" "$work/data"

cat > "$work/script.txt" <<SCRIPT
# starts windowed
0.05 move 100 100
+0.05 click 512 384
+0.05 doubleclick 0 0 right
+0.05 wheel 600 400 -1
+0.05 key a
+0.05 text hi
+0.05 key alt+return
+0.2 screenshot $work/full.png
+0.05 key alt+return
+0.2 screenshot $work/window.png
+0.05 quit
SCRIPT

status=0
"$kv" --user-dir "$work/user" --data_path "$work/data" --windowed --fixed-dt 0.01 --seed 1 \
      --script "$work/script.txt" 2> "$work/stderr" || status=$?
log="$work/user/log.html"
if [[ $status -ne 0 ]]; then
  echo "exit code $status"; cat "$work/stderr"; exit 1
fi
head -c 6 "$log" | grep -q '<html>' || { echo "log.html lacks its head"; exit 1; }

# Both switches, each with its lines in order.
lines="$(grep -o 'mRender->PrepareSwitchScreenMode()\|SwitchWindowMode(false)\|SwitchWindowMode(true)\|mRender->SwitchScreenMode()\|mWindow->SetWindowedSize()' "$log" | tr '\n' ' ')"
expected="mRender->PrepareSwitchScreenMode() SwitchWindowMode(false) mRender->SwitchScreenMode() mRender->PrepareSwitchScreenMode() mWindow->SetWindowedSize() mRender->SwitchScreenMode() SwitchWindowMode(true) "
[[ "$lines" == "$expected" ]] || { echo "mode switch lines: '$lines'"; exit 1; }

if grep -q 'cannot read the frame back' "$log"; then
  echo "the renderer cannot read pixels back: screenshots not checked"
  exit 77
fi
# The first screen is the logo sequence (its drawing is checked by kv_tutorial_test.sh).
# Fullscreen covers the display (1920 x 1080 under the test server); the window is the wide area.
full="$(python3 "$here/png_check.py" "$work/full.png")" || { echo "fullscreen picture: $full"; exit 1; }
[[ "$full" == "1920 1080" ]] || { echo "fullscreen picture is $full"; exit 1; }
window="$(python3 "$here/png_check.py" "$work/window.png")" || { echo "window picture: $window"; exit 1; }
[[ "$window" == "1366 768" ]] || { echo "window picture is $window"; exit 1; }
echo "script run ok"
