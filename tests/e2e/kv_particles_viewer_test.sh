#!/usr/bin/env bash
# The artists' particle tool: --view-particles plays the game's effect file in a
# grid, and one emitter alone with the particle count; a click restarts it and
# Space lets it finish. Checked on the log and on the screenshots' colours.
# Usage: kv_particles_viewer_test.sh KV SOURCE_FOLDER
set -euo pipefail
kv="$1"
src="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fx="$src/data/td/fx/fx2.ptc"

count() { # PNG R G B TOLERANCE [ROWS] -> number of pixels of that colour (in the first ROWS rows)
  python3 -c "
import sys
sys.path.insert(0, '$here')
from png_check import read_png
w, h, p = read_png('$1')
r, g, b, t, rows = $2, $3, $4, $5, ${6:-100000}
end = min(h, rows) * w * 4
print(sum(1 for i in range(0, end, 4) if abs(p[i]-r) <= t and abs(p[i+1]-g) <= t and abs(p[i+2]-b) <= t))"
}
gold() { # PNG -> number of golden pixels above the status bar (whose text is yellow too)
  python3 -c "
import sys
sys.path.insert(0, '$here')
from png_check import read_png
w, h, p = read_png('$1')
print(sum(1 for i in range(0, min(h, 720) * w * 4, 4) if p[i] > 170 and p[i+1] > 110 and p[i+2] < p[i+1] - 40))"
}
bright() { # PNG -> number of light pixels (particles on the dark background)
  python3 -c "
import sys
sys.path.insert(0, '$here')
from png_check import read_png
w, h, p = read_png('$1')
print(sum(1 for i in range(0, len(p), 4) if p[i] + p[i+1] + p[i+2] > 330))"
}

# Every emitter in the grid.
status=0
"$kv" --user-dir "$work/u1" --windowed --fixed-dt 0.016 --frames 60 --screenshot "$work/grid.png" \
      --view-particles "$fx" 2> "$work/stderr" || status=$?
[[ $status -eq 0 ]] || { echo "grid exit code $status"; cat "$work/stderr"; exit 1; }
grep -q "View particles '.*fx2.ptc': [0-9]* emitters" "$work/u1/log.html" || { echo "file not loaded"; exit 1; }
if grep -q 'cannot read the frame back' "$work/u1/log.html"; then
  echo "the renderer cannot read pixels back: the pictures are not checked"
  exit 77
fi
grep -q "is missing" "$work/u1/log.html" && { echo "an atlas picture is missing"; exit 1; }
[[ $(bright "$work/grid.png") -gt 2000 ]] || { echo "grid shows too few particles"; exit 1; }
[[ $(count "$work/grid.png" 255 217 25 8) -gt 100 ]] || { echo "no status bar text"; exit 1; }

# One emitter: the upgrade sparkle is gold. A click restarts it where the
# pointer is; Space interrupts it, after which it runs out and stays empty.
printf '0.2 screenshot %s/one.png\n+0.05 click 200 300\n+0.25 screenshot %s/moved.png\n+0.05 key space\n+2.5 screenshot %s/done.png\n+0.05 quit\n' \
  "$work" "$work" "$work" > "$work/script.txt"
status=0
"$kv" --user-dir "$work/u2" --windowed --fixed-dt 0.01 --script "$work/script.txt" \
      --view-particles "$fx" upgrade 2> "$work/stderr" || status=$?
[[ $status -eq 0 ]] || { echo "single exit code $status"; cat "$work/stderr"; exit 1; }
[[ $(gold "$work/one.png") -gt 150 ]] || { echo "gold particle pixels: $(gold "$work/one.png")"; exit 1; }
python3 - "$work/one.png" "$work/moved.png" "$here" <<'PY' || exit 1
import sys
sys.path.insert(0, sys.argv[3])
from png_check import read_png
def centre(path):
    w, h, p = read_png(path)
    xs = [(i // 4) % w for i in range(0, len(p), 4) if p[i] > 170 and p[i+1] > 110 and p[i+2] < p[i+1] - 40 and (i // 4) // w < 720]
    return sum(xs) / max(len(xs), 1), len(xs)
(a, na), (b, nb) = centre(sys.argv[1]), centre(sys.argv[2])
if na < 50 or nb < 50 or not b < a - 150:
    print("the click did not move the effect: %.0f (%d px) -> %.0f (%d px)" % (a, na, b, nb))
    sys.exit(1)
PY
[[ $(gold "$work/done.png") -lt 20 ]] || { echo "the interrupted effect did not run out"; exit 1; }

# A missing file or emitter ends the run with a failure.
status=0
"$kv" --user-dir "$work/u3" --windowed --frames 1 --view-particles "$fx" no_such_emitter 2>/dev/null || status=$?
[[ $status -ne 0 ]] || { echo "a missing emitter was accepted"; exit 1; }
grep -q "has no emitter 'no_such_emitter'" "$work/u3/log.html" || { echo "no log line for the missing emitter"; exit 1; }
status=0
"$kv" --user-dir "$work/u4" --windowed --frames 1 --view-particles "$work/nothing.ptc" 2>/dev/null || status=$?
[[ $status -ne 0 ]] || { echo "a missing file was accepted"; exit 1; }
echo "particle viewer ok"
