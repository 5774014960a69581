#!/usr/bin/env bash
# The artists' tools: --view-layout shows a PSD layout and, under the pointer,
# a layer's outline and hit mask; --view-font shows a font's glyphs and its
# paragraphs. Both are checked on their screenshots by the colours they must
# contain (the positions depend on the screen mode).
# Usage: kv_viewers_test.sh KV SOURCE_FOLDER
set -euo pipefail
kv="$1"
src="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

count() { # PNG R G B TOLERANCE -> number of pixels of that colour
  python3 -c "
import sys
sys.path.insert(0, '$here')
from png_check import read_png
w, h, p = read_png('$1')
r, g, b, t = $2, $3, $4, $5
n = sum(1 for i in range(0, len(p), 4) if abs(p[i]-r) <= t and abs(p[i+1]-g) <= t and abs(p[i+2]-b) <= t)
print(n)"
}

# Hover the round button at (405, 145) of the layout.
printf '0.05 move 405 145\n+0.05 screenshot %s/hover.png\n+0.05 quit\n' "$work" > "$work/script.txt"
status=0
"$kv" --user-dir "$work/u1" --windowed --fixed-dt 0.01 --script "$work/script.txt" \
      --view-layout "$src/tests/fixtures/psd/viewer.psd" 2> "$work/stderr" || status=$?
[[ $status -eq 0 ]] || { echo "view-layout exit code $status"; cat "$work/stderr"; exit 1; }
grep -q "View layout '.*viewer.psd': 3 layers" "$work/u1/log.html" || { echo "layout not listed"; exit 1; }
grep -q "Layers count: 4" "$work/u1/log.html" || { echo "no layer count line"; exit 1; }
if grep -q 'cannot read the frame back' "$work/u1/log.html"; then
  echo "the renderer cannot read pixels back: the pictures are not checked"
  exit 77
fi
panel="$(count "$work/hover.png" 204 68 34 3)"        # the panel layer, #cc4422
mask="$(count "$work/hover.png" 159 89 174 12)"       # hit mask over the green button
outline="$(count "$work/hover.png" 255 217 25 8)"     # the hover outline and text
[[ $panel -gt 1000 ]] || { echo "panel pixels: $panel"; exit 1; }
[[ $mask -gt 1000 ]] || { echo "hit mask pixels: $mask"; exit 1; }
[[ $outline -gt 100 ]] || { echo "outline pixels: $outline"; exit 1; }

status=0
"$kv" --user-dir "$work/u2" --windowed --frames 3 --screenshot "$work/font.png" \
      --view-font "$src/data/td/data/fonts/main_32_2.fnt" 2> "$work/stderr" || status=$?
[[ $status -eq 0 ]] || { echo "view-font exit code $status"; cat "$work/stderr"; exit 1; }
grep -q "View font '.*main_32_2': [0-9]* glyphs" "$work/u2/log.html" || { echo "font not loaded"; exit 1; }
white="$(count "$work/font.png" 255 255 255 40)"
labels="$(count "$work/font.png" 255 217 25 30)"
[[ $white -gt 3000 ]] || { echo "glyph pixels: $white"; exit 1; }
[[ $labels -gt 50 ]] || { echo "alignment labels: $labels"; exit 1; }

# A layout that does not open ends the run with a failure.
status=0
"$kv" --user-dir "$work/u3" --windowed --frames 1 --view-layout "$work/nothing" 2>/dev/null || status=$?
[[ $status -ne 0 ]] || { echo "a missing layout was accepted"; exit 1; }
echo "viewers ok"
