#!/usr/bin/env bash
# The upgrade shop end to end: from a first start (the logos clicked away) the
# shop is opened from the main menu for a named profile with 30 gems and some
# progress; the first tower upgrade is bought twice, the list is scrolled with
# the wheel and the arrow, the treasury section's first upgrade is bought, and
# the back button returns to the main menu. Checks profiles.xml (bought levels,
# gem balance) and takes screenshots for looking at.
# Usage: kv_shop_test.sh KV DATA_FOLDER
set -euo pipefail
kv="$1"
data="$2"
work="${KV_WORK:-$(mktemp -d)}"
[[ -n "${KV_WORK:-}" ]] || trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"
mkdir -p "$work/user"
cp "$(dirname "${BASH_SOURCE[0]}")"/fixtures/profiles_shop.xml "$work/user/profiles.xml"

# Logical places (1024 x 768): main menu "shop" (512, 384); in the shop the first
# plate's buy button (674, 227), the tabs at x 336, 526, 716 above y 170, the
# down arrow (920, 554), "back" (66, 706).
{
  echo "0.3 click 500 400"
  echo "+0.3 click 500 400"
  echo "+0.5 click 512 384"
  echo "+0.5 screenshot $work/shop_open.png"
  echo "+0.1 click 674 227"
  echo "+0.3 click 674 227"
  echo "+0.1 move 674 326"
  echo "+0.5 screenshot $work/shop_bought.png"
  echo "+0.1 wheel 400 400 -3"
  echo "+0.1 click 920 554"
  echo "+0.3 screenshot $work/shop_scrolled.png"
  echo "+0.1 click 716 150"
  echo "+0.3 click 674 227"
  echo "+0.1 move 10 10"
  echo "+0.5 screenshot $work/shop_treasury.png"
  echo "+0.1 click 526 150"
  echo "+0.5 screenshot $work/shop_spells.png"
  echo "+0.1 click 66 706"
  echo "+0.5 screenshot $work/shop_closed.png"
  echo "+0.1 quit"
} > "$work/script.txt"

status=0
"$kv" --user-dir "$work/user" --data_path "$work/data" --windowed --fixed-dt 0.01 --seed 1 \
      --script "$work/script.txt" 2> "$work/stderr" || status=$?
if [[ $status -ne 0 ]]; then
  echo "exit code $status"; cat "$work/stderr"; exit 1
fi

/usr/bin/python3 - "$work" <<'PY'
import sys
import xml.etree.ElementTree as ET
work = sys.argv[1]
root = ET.parse(work + "/user/profiles.xml").getroot()
buyer = [p for p in root.findall("Profile") if p.get("name") == "Buyer"][0]
levels = {int(u.get("id")): int(u.get("level")) for u in buyer.find("upgrades").findall("upgrade")}
gems = int(buyer.find("gems").get("amount"))
print("bought:", {k: v for k, v in levels.items() if v >= 0}, "gems:", gems)
# Dart power's first two steps (4 + 8 gems), the castle walls' first step (5 gems).
assert levels[1] == 1, levels
assert levels[15] == 0, levels
assert all(v == -1 for k, v in levels.items() if k not in (1, 15)), levels
assert gems == 30 - 4 - 8 - 5, gems
PY

log="$work/user/log.html"
if grep -q 'cannot read the frame back' "$log"; then
  echo "the renderer cannot read pixels back: screenshots not checked"
  exit 77
fi
for shot in shop_open shop_bought shop_scrolled shop_treasury shop_spells shop_closed; do
  /usr/bin/python3 "$(dirname "$0")/png_check.py" "$work/$shot.png" > /dev/null \
    || { echo "screenshot $shot is missing or unreadable"; exit 1; }
done
[[ -n "${KV_SHOTS:-}" ]] && cp "$work"/*.png "$KV_SHOTS"/
echo "shop: upgrades bought and stored as expected"
