#!/usr/bin/env bash
# An endless run in the game: a profile that won episode 1 sees the endless plate on the
# level list, starts the run from it, builds four towers, calls the waves early until
# the lives are gone, and the result window shows the waves survived; the profile keeps
# the run as its best on that map.
# Usage: kv_endless_test.sh KV DATA_FOLDER
set -euo pipefail
kv="$1"
data="$2"
work="${KV_WORK:-$(mktemp -d)}"
[[ -n "${KV_WORK:-}" ]] || trap 'rm -rf "$work"' EXIT
[[ -f "$data/td/levels_endless/level_01_01.xml" ]] || { echo "no endless map 1 in $data"; exit 77; }
fail() { echo "$*"; exit 1; }
shots="$work/shots"
user="$work/user"
mkdir -p "$shots" "$user"
{
  echo '<Profiles currentProfile="Tester"><Profile name="Tester" version="4"><tutorial avail="false"/><levels>'
  for n in 0 1 2 3 4 5; do echo "<level n=\"$n\" episode=\"0\" mode=\"1\" stars=\"2\" high=\"100\"/>"; done
  # Every kind met before: no first-sight card stops the run.
  echo '</levels><met><unit id="1"/><unit id="2"/><unit id="4"/><unit id="5"/><unit id="6"/><unit id="20"/>'
  echo '<unit id="7"/><unit id="11"/><unit id="8"/><unit id="9"/><unit id="39"/><unit id="3"/><unit id="12"/>'
  echo '<unit id="21"/><unit id="13"/><unit id="14"/><unit id="15"/><unit id="0"/><unit id="10"/><unit id="33"/>'
  echo '</met></Profile></Profiles>'
} > "$user/profiles.xml"

# Logical places (1024 x 768): "play" (512, 702) on the episode list; the endless plate
# after the six level plates at (857, 188), 110 wide; a spot's tower menu offers the
# first tower 80 px to its right.
{
  echo "0.5 click 512 702"
  echo "+0.5 screenshot $shots/list.png"
  echo "+0.1 click 912 243"
  echo "+1 screenshot $shots/start.png"
  for spot in "278 277" "446 465" "642 489" "424 124"; do
    set -- $spot
    echo "+0.4 click $1 $2"
    echo "+0.4 click $(( $1 + 80 )) $2"
  done
  echo "+0.3 key f"
  echo "+0.1 key f"
  for k in $(seq 1 80); do echo "+3 key w"; done
  echo "+2 screenshot $shots/result.png"
  echo "+0.1 quit"
} > "$work/play.txt"
"$kv" --user-dir "$user" --windowed --fixed-dt 0.05 --seed 3 --script "$work/play.txt" --data_path "$data" --episodes \
  2> "$work/stderr" || { echo "exit code $?"; cat "$work/stderr"; exit 1; }
log="$(sed 's/<[^>]*>//g' "$user/log.html")"
grep -q "starts in mode 4" <<<"$log" || fail "the endless plate did not start the run"
ended="$(grep -o 'Endless 1 ended: .*' <<<"$log" || true)"
[[ -n "$ended" ]] || fail "the run did not end"
echo "$ended"
waves="$(sed -n 's/^Endless 1 ended: waves \([0-9]*\),.*/\1/p' <<<"$ended")"
[[ "$waves" -ge 2 ]] || fail "the towers held fewer than 2 waves"
/usr/bin/python3 - "$user/profiles.xml" "$waves" <<'PY'
import sys
import xml.etree.ElementTree as ET
profile = ET.parse(sys.argv[1]).getroot().find("Profile")
best = profile.find("endless")
assert best is not None and best.get("episode") == "0", "no best run in the profile"
assert best.get("waves") == sys.argv[2], "best waves %s, the run survived %s" % (best.get("waves"), sys.argv[2])
assert int(best.get("score")) > 0 and int(best.get("kills")) > 0, best.attrib
PY

if grep -q 'cannot read the frame back' "$user/log.html"; then
  echo "the renderer cannot read pixels back: screenshots not checked"
  exit 77
fi
/usr/bin/python3 - "$shots" <<'PY'
import sys
from PIL import Image
shots = sys.argv[1]

def shot(name):
    return Image.open("%s/%s.png" % (shots, name)).convert("RGB")

def differs(a, b, box):
    """Share of the pixels in the logical box (x, y, w, h) that differ by more than 40."""
    ox = (a.size[0] - 1024) // 2
    x, y, w, h = box
    n = 0
    for j in range(y, y + h, 2):
        for i in range(ox + x, ox + x + w, 2):
            if max(abs(p - q) for p, q in zip(a.getpixel((i, j)), b.getpixel((i, j)))) > 40:
                n += 1
    return n / float((w // 2) * (h // 2))

listed, start, result = shot("list"), shot("start"), shot("result")
assert differs(listed, start, (0, 150, 1024, 450)) > 0.3, "the endless map did not open"
assert differs(start, result, (262, 200, 500, 350)) > 0.2, "no result window over the map"
PY
echo "ok"
