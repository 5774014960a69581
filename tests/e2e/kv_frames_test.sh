#!/usr/bin/env bash
# --frames ends a fullscreen run by itself and --screenshot keeps its last frame;
# a script with a mistake stops the program before it opens a window; the start
# mode follows the profile and the command line.
# Usage: kv_frames_test.sh KV DATA_FOLDER
set -euo pipefail
kv="$1"
data="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"

printf '0 click 1 2\n0.5 key nosuchkey\n' > "$work/bad.txt"
status=0
"$kv" --user-dir "$work/bad" --data_path "$work/data" --script "$work/bad.txt" 2>/dev/null || status=$?
[[ $status -eq 1 ]] || { echo "a bad script gave exit code $status"; exit 1; }
grep -q "line 2: unknown key 'nosuchkey'" "$work/bad/log.html" || { echo "the bad script line was not logged"; exit 1; }

# The start mode: the profile's "fs" (missing: fullscreen), unless the command line says.
mode() { # USERDIR [OPTIONS...] -> the logged screen line
  local dir="$1"; shift
  "$kv" --user-dir "$dir" --data_path "$work/data" --frames 1 "$@" 2>/dev/null
  grep -o 'Screen [0-9x]* [a-z]*' "$dir/log.html"
}
profile() { # USERDIR FS
  mkdir -p "$1"
  printf '<Profiles currentProfile="P"><Profile name="P"><fs v="%s"/></Profile></Profiles>\n' "$2" > "$1/profiles.xml"
}
[[ "$(mode "$work/m1")" == "Screen 1920x1080 fullscreen" ]] || { echo "no profile: $(mode "$work/m1")"; exit 1; }
profile "$work/m2" 0
[[ "$(mode "$work/m2")" == "Screen 1366x768 windowed" ]] || { echo "fs 0: $(mode "$work/m2")"; exit 1; }
profile "$work/m3" 1
[[ "$(mode "$work/m3")" == "Screen 1920x1080 fullscreen" ]] || { echo "fs 1: $(mode "$work/m3")"; exit 1; }
[[ "$(mode "$work/m3" --windowed)" == "Screen 1366x768 windowed" ]] || { echo "--windowed: $(mode "$work/m3" --windowed)"; exit 1; }
profile "$work/m4" 0
[[ "$(mode "$work/m4" --fullscreen)" == "Screen 1920x1080 fullscreen" ]] || { echo "--fullscreen"; exit 1; }

status=0
"$kv" --user-dir "$work/user" --data_path "$work/data" --fullscreen --frames 3 --screenshot "$work/last.png" \
      2> "$work/stderr" || status=$?
[[ $status -eq 0 ]] || { echo "exit code $status"; cat "$work/stderr"; exit 1; }
log="$work/user/log.html"
grep -q '</body></html>' "$log" || { echo "log.html was not closed"; exit 1; }
# The profile store was read and written in the user folder.
[[ -f "$work/user/profiles.xml" ]] || { echo "no profiles.xml"; exit 1; }
if grep -q 'cannot read the frame back' "$log"; then
  echo "the renderer cannot read pixels back: the picture is not checked"
  exit 77
fi
# The first screen is the logo sequence fading in: only the picture's size is checked here.
size="$(python3 "$here/png_check.py" "$work/last.png")" || { echo "picture: $size"; exit 1; }
[[ "$size" == "1920 1080" ]] || { echo "picture is $size"; exit 1; }
echo "frames run ok"
