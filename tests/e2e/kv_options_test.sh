#!/usr/bin/env bash
# The options dialog end to end: opened at start (--open-options), the music
# thumb dragged to the middle of its bar, fullscreen switched on, the dialog
# closed with OK. Checks the profile's saved volumes and screen mode, and the
# screenshots: the music bar filled only up to the thumb while the sound bar
# stays full, and nothing left of the dialog once it closed.
# Usage: kv_options_test.sh KV DATA_FOLDER
set -euo pipefail
kv="$1"
data="$2"
work="${KV_WORK:-$(mktemp -d)}"
[[ -n "${KV_WORK:-}" ]] || trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"

# Layout "td/options": the music row is at y 282, its thumb starts at the right
# end (x about 620), the fullscreen switch is at (707, 474), OK at (512, 614).
cat > "$work/script.txt" <<SCRIPT
0.5 move 620 282
+0.05 down 620 282
+0.05 move 590 282
+0.05 move 530 282
+0.05 move 486 282
+0.05 up 486 282
+0.3 screenshot $work/dragged.png
+0.1 click 707 474
+0.5 screenshot $work/fullscreen.png
+0.1 click 512 614
3.6 screenshot $work/closed.png
+0.05 quit
SCRIPT

status=0
"$kv" --user-dir "$work/user" --data_path "$work/data" --windowed --open-options --fixed-dt 0.01 --seed 1 \
      --script "$work/script.txt" 2> "$work/stderr" || status=$?
if [[ $status -ne 0 ]]; then
  echo "exit code $status"; cat "$work/stderr"; exit 1
fi
log="$work/user/log.html"
grep -q 'SwitchWindowMode(false)' "$log" || { echo "no switch to fullscreen in the log"; exit 1; }

/usr/bin/python3 - "$work" <<'PY'
import sys
import xml.etree.ElementTree as ET
work = sys.argv[1]
root = ET.parse(work + "/user/profiles.xml").getroot()
profile = root.find(".//Profile")
def value(name, default=None):
    e = profile.find(name)
    return default if e is None else e.get("v")
music, sound, fs = float(value("music")), float(value("sound", "1")), value("fs")
# The thumb was let go at x 486 of a bar reaching from about 351 to 617.
assert 0.4 < music < 0.6, "music volume %s" % music
assert sound == 1.0, "sound volume %s" % sound
assert fs in ("true", "1"), "fullscreen flag %s" % fs
print("profile: music %.3f sound %.3f fs %s" % (music, sound, fs))
PY

if grep -q 'cannot read the frame back' "$log"; then
  echo "the renderer cannot read pixels back: screenshots not checked"
  exit 77
fi
/usr/bin/python3 - "$work" <<'PY'
import sys
from PIL import Image
work = sys.argv[1]
# Windowed: the 1024 x 768 design area starts 171 pixels into the 1366-wide window.
shot = Image.open(work + "/dragged.png").convert("RGB")
assert shot.size == (1366, 768), shot.size
px = lambda x, y: shot.getpixel((x + 171, y))
filled, empty, sound = px(420, 282), px(580, 282), px(580, 216)
# Tolerance: the bar's colours are compared by their dominant channels only.
assert filled[2] > 120 and filled[2] > filled[0] + 40, "music bar left of the thumb %s" % (filled,)
assert max(empty) < 90, "music groove right of the thumb %s" % (empty,)
assert sound[0] > 150 and sound[0] > sound[2] + 60, "sound bar %s" % (sound,)
full = Image.open(work + "/fullscreen.png").convert("RGB")
assert full.size == (1920, 1080), full.size
closed = Image.open(work + "/closed.png").convert("RGB")
# The first screen (the logo sequence) shows behind the dialog: the dialog's bars must be gone.
# Fullscreen 1920 x 1080: the design area is scaled by 1080 / 768 and starts 240 pixels in.
cpx = lambda x, y: closed.getpixel((int(240 + x * 1080 / 768), int(y * 1080 / 768)))
for name, (x, y) in (("music bar", (420, 282)), ("sound bar", (580, 216))):
    p = cpx(x, y)
    assert not (p[2] > 120 and p[2] > p[0] + 40) and not (p[0] > 150 and p[0] > p[2] + 60), \
        "the %s is left after closing: %s" % (name, p)
print("screenshots ok")
PY
echo "options dialog ok"
