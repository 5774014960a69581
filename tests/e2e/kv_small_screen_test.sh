#!/usr/bin/env bash
# On a screen too small for the framed window the game starts fullscreen even
# when asked for a window, and Alt+Enter then changes nothing and logs nothing.
# Runs its own 1280 x 720 X server.
# Usage: kv_small_screen_test.sh KV DATA_FOLDER
set -euo pipefail
kv="$1"
data="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"
printf '0.05 key alt+return\n+0.1 key alt+return\n+0.1 quit\n' > "$work/script.txt"

status=0
xvfb-run -a -s "-screen 0 1280x720x24" \
  "$kv" --user-dir "$work/user" --data_path "$work/data" --windowed --fixed-dt 0.01 --script "$work/script.txt" \
  2> "$work/stderr" || status=$?
[[ $status -eq 0 ]] || { echo "exit code $status"; cat "$work/stderr"; exit 1; }
log="$work/user/log.html"
grep -q 'Screen 1280x720 fullscreen' "$log" || { echo "did not start fullscreen"; grep -o 'Screen [^<]*' "$log"; exit 1; }
if grep -q 'SwitchScreenMode\|SwitchWindowMode\|SetWindowedSize' "$log"; then
  echo "Alt+Enter switched on a screen too small for the window"; exit 1
fi
grep -q '</body></html>' "$log" || { echo "log.html was not closed"; exit 1; }
echo "small screen ok"
