#!/usr/bin/env bash
# The bands beside the design area in a 1366 x 768 window, end to end: the main menu
# fills them with the walls like the other menus (no black bands), and a question
# over a level (the tutorial's skip question on level 1-1) dims the whole level,
# bands included, with no menu walls drawn over the map. Compared with golden
# images: at most 1 % of the pixels may differ by more than 40 in a channel (the
# main menu in its bands only: its middle has looping effects).
# Usage: kv_screen_bands_test.sh KV DATA_FOLDER [GOLDEN_FOLDER]
set -euo pipefail
kv="$1"
data="$2"
golden="${3:-$(dirname "${BASH_SOURCE[0]}")/golden}"
work="${KV_WORK:-$(mktemp -d)}"
[[ -n "${KV_WORK:-}" ]] || trap 'rm -rf "$work"' EXIT
mkdir -p "$work/menu" "$work/level"

run() { # user folder, script, options...
  local user="$1" script="$2"
  shift 2
  local status=0
  SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$kv" --user-dir "$user" --data_path "$data" --windowed \
    --fixed-dt 0.02 --seed 1 --script "$script" "$@" 2> "$user/stderr" || status=$?
  if [[ $status -ne 0 ]]; then
    echo "exit code $status"; cat "$user/stderr"; exit 1
  fi
}

# The main menu once the logos have played (a named profile: no name question).
cp "$(dirname "${BASH_SOURCE[0]}")"/fixtures/profiles_no_tutorial.xml "$work/menu/profiles.xml"
printf '10 screenshot %s\n+0.1 quit\n' "$work/main_menu.png" > "$work/menu.txt"
run "$work/menu" "$work/menu.txt"

# Level 1-1 on a first start: the tutorial's skip button (512, 718) asks its question.
{
  echo "1.0 screenshot $work/level.png"
  echo "+0.1 click 512 718"
  echo "+0.8 screenshot $work/question.png"
  echo "+0.1 quit"
} > "$work/level.txt"
run "$work/level" "$work/level.txt" --level 1 1

if grep -q 'cannot read the frame back' "$work/menu/log.html" "$work/level/log.html"; then
  echo "the renderer cannot read pixels back: screenshots not checked"
  exit 77
fi

/usr/bin/python3 - "$work" "$golden" <<'PY'
import sys
from PIL import Image, ImageChops
work, golden = sys.argv[1], sys.argv[2]
failed = False

def share_differing(a, b):
    r, g, b2 = ImageChops.difference(a, b).split()
    diff = ImageChops.lighter(ImageChops.lighter(r, g), b2).point(lambda v: 255 if v > 40 else 0)
    return sum(1 for v in diff.getdata() if v) / float(a.size[0] * a.size[1])

menu = Image.open(work + "/main_menu.png").convert("RGB")
question = Image.open(work + "/question.png").convert("RGB")
level = Image.open(work + "/level.png").convert("RGB")
assert menu.size == (1366, 768), "window %s" % (menu.size,)
band = (1366 - 1024) // 2

# No black bands beside the main menu.
for x in (20, band - 20, 1366 - band + 20, 1346):
    r, g, b = menu.getpixel((x, 600))
    assert r + g + b > 60, "main menu band at x %d is black: %s" % (x, (r, g, b))
# The question dims the level in the bands too (no walls there: the map shows, darker).
for x in (30, 1336):
    lr, lg, lb = level.getpixel((x, 600))
    qr, qg, qb = question.getpixel((x, 600))
    assert qg < 0.8 * lg and qg > 0.3 * lg, "band at x %d: level %s, question %s" % (x, (lr, lg, lb), (qr, qg, qb))

for shot, ref, boxes in (
        (menu, "main_menu_bands", [(0, 0, band, 768), (1366 - band, 0, 1366, 768)]),
        (question, "question_over_level", [(0, 0, 1366, 768)])):
    expected = Image.open("%s/%s.png" % (golden, ref)).convert("RGB")
    if expected.size != shot.size:
        print("%s: size %s, golden %s" % (ref, shot.size, expected.size)); failed = True; continue
    for box in boxes:
        share = share_differing(shot.crop(box), expected.crop(box))
        print("%s %s: %.3f %% of the pixels differ" % (ref, box, 100 * share))
        failed = failed or share > 0.01
sys.exit(1 if failed else 0)
PY
