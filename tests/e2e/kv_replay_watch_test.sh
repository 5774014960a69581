#!/usr/bin/env bash
# A play of level 1-1 in the window (one tower, waves called early, 3x) is kept as a
# replay in the user folder; re-checked with --simulate --replay it ends with the kills
# and stars the profile stored; watched with --replay it plays to the same result
# window, with the "Replay" label, and leaves the profile as it was.
# Usage: kv_replay_watch_test.sh KV DATA_FOLDER
set -euo pipefail
kv="$1"
data="$2"
work="${KV_WORK:-$(mktemp -d)}"
[[ -n "${KV_WORK:-}" ]] || trap 'rm -rf "$work"' EXIT
[[ -f "$data/td/levels_normal/level_01_01.xml" ]] || { echo "no level 1-1 in $data"; exit 77; }
# The places in the script belong to a frozen copy of level 1-1.
cp -r "$data" "$work/data"
cp "$(dirname "${BASH_SOURCE[0]}")"/fixtures/level_01_01.* "$work/data/td/levels_normal/"
data="$work/data"
mkdir -p "$work/user"
cp "$(dirname "${BASH_SOURCE[0]}")"/fixtures/profiles_no_tutorial.xml "$work/user/profiles.xml"

# A dart tower on spot #0 at (300, 360), the next waves called at the marker (0, 210)
# now and then, 3x: the level is lost within a few minutes of play.
{
  echo "0.5 click 300 360"
  echo "+0.4 click 380 360"
  echo "+0.3 key f"
  echo "+0.2 key f"
  for t in 5 10 15 20 25 30; do echo "$t click 30 240"; done
} > "$work/play.txt"
status=0
"$kv" --level 1 1 --user-dir "$work/user" --data_path "$data" --windowed --fixed-dt 0.05 --seed 7 \
      --script "$work/play.txt" --frames 1500 2> "$work/play.stderr" || status=$?
[[ $status -eq 0 ]] || { echo "the play exited with $status"; cat "$work/play.stderr"; exit 1; }
replay="$(ls "$work/user/replays/"*-1-1-normal.kvreplay 2>/dev/null | tail -1)"
[[ -n "$replay" ]] || { echo "no replay in the user folder"; ls -R "$work/user"; exit 1; }
grep -q "^result lost \|^result won " "$replay" || { echo "the play did not end: $(grep ^result "$replay")"; exit 1; }

# Headless, the replay ends as the profile stored it.
line="$("$kv" --data_path "$data" --simulate --replay "$replay")"
echo "$line"
stored="$(grep -o '<level [^>]*episode="0"[^>]*>' "$work/user/profiles.xml" | head -1)"
[[ -n "$stored" ]] || stored="$(grep -o '<level [^>]*>' "$work/user/profiles.xml" | head -1)"
kills="$(sed -E 's/.* kills="([0-9]+)".*/\1/' <<<"$stored")"
stars="$(sed -E 's/.* stars="([0-9]+)".*/\1/' <<<"$stored")"
grep -q " stars $stars .* kills $kills " <<<"$line" \
  || { echo "the profile stored kills $kills stars $stars: $stored"; exit 1; }
[[ "${line#*: }" == "$(sed -n 's/^result //p' "$replay")" ]] || { echo "the replay line is not the recorded one"; exit 1; }

# Watched in the window, to its result window; clicks on the map change nothing.
cp "$work/user/profiles.xml" "$work/profiles.before"
mkdir -p "$work/shots"
cat > "$work/watch.txt" <<SCRIPT
0.5 key f
+0.2 key f
+0.5 click 200 130
+0.4 click 280 130
+0.5 screenshot $work/shots/watching.png
SCRIPT
status=0
"$kv" --replay "$replay" --user-dir "$work/user" --data_path "$data" --windowed --fixed-dt 0.05 \
      --script "$work/watch.txt" --frames 1500 --screenshot "$work/shots/result.png" 2> "$work/watch.stderr" || status=$?
[[ $status -eq 0 ]] || { echo "watching exited with $status"; cat "$work/watch.stderr"; exit 1; }
log="$(sed 's/<[^>]*>//g' "$work/user/log.html")"
grep -q "Level 1-1 ended: " <<<"$log" || { echo "the watched play did not reach its result"; exit 1; }
grep "Replay of level\|Level 1-1 ended" <<<"$log"
# Nothing recorded while watching, and the profile is as it was.
[[ "$(ls "$work/user/replays" | wc -l)" -eq 1 ]] || { echo "watching wrote a replay"; exit 1; }
cmp -s "$work/profiles.before" "$work/user/profiles.xml" || { echo "watching changed the profile"; \
  diff "$work/profiles.before" "$work/user/profiles.xml"; exit 1; }
if grep -q 'cannot read the frame back' <<<"$log"; then
  echo "the renderer cannot read pixels back: screenshots not checked"
  exit 77
fi
/usr/bin/python3 - "$work/shots" <<'PY'
import sys
from PIL import Image
shots = sys.argv[1]
watching = Image.open(shots + "/watching.png").convert("RGB")
result = Image.open(shots + "/result.png").convert("RGB")
colours = watching.resize((32, 18)).getcolors(4096)
assert colours and len(colours) > 20, "the watched level is nearly uniform"
diff = sum(1 for a, b in zip(watching.getdata(), result.getdata()) if a != b)
assert diff > 5000, "the result window did not show (%d pixels differ)" % diff
print("screenshots: %d colours while watching, %d pixels changed by the result" % (len(colours), diff))
PY
echo "the replay re-checks to the stored result and plays to its result window"
