#!/usr/bin/env bash
# The menus end to end, from a first start (the logos clicked away) on the main menu: the profile list
# opened from the bottom band, five profiles created through the name input,
# the sixth refused with a message, one chosen, renamed and deleted after its
# confirmation, back to the main menu, then the language switched to German
# and to Russian. Checks profiles.xml (names, current profile, language) and
# the screenshots (taken for looking at; the checks are on the profile file
# and on the frames not being blank).
# Usage: kv_menus_test.sh KV DATA_FOLDER
set -euo pipefail
kv="$1"
data="$2"
work="${KV_WORK:-$(mktemp -d)}"
[[ -n "${KV_WORK:-}" ]] || trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"

# Layouts: main menu "play" (512, 280), language badge (956, 60), bottom band
# y >= 721; profile list "create" (336, 560), "rename" (516, 560), "delete"
# (696, 560), "back" (336, 640), slot k at (512, 241 + 64 (k - 1)); the modal
# box's OK (396, 535) beside cancel, a lone OK at (516, 535).
name() {
  # create, clear the proposed name, type, OK
  echo "+0.2 click 336 560"
  for _ in 1 2 3 4 5 6 7 8; do echo "+0.03 key Backspace"; done
  echo "+0.1 text $1"
  echo "+0.2 click 396 535"
}
{
  # Two clicks take the start-up logos away.
  echo "0.3 click 500 400"
  echo "+0.3 click 500 400"
  echo "+0.5 screenshot $work/main_en.png"
  echo "+0.1 click 512 740"
  echo "+0.3 screenshot $work/profiles_empty.png"
  name Anna; name Bob; name Cid; name Dee
  echo "+0.2 click 336 560"
  echo "+0.3 screenshot $work/input.png"
  for _ in 1 2 3 4 5 6 7 8; do echo "+0.03 key Backspace"; done
  echo "+0.1 text Eve"
  echo "+0.2 click 396 535"
  echo "+0.3 screenshot $work/profiles_full.png"
  echo "+0.1 click 336 560"
  echo "+0.3 screenshot $work/limit.png"
  echo "+0.1 click 516 535"
  echo "+0.2 click 512 241"
  echo "+0.2 click 516 560"
  for _ in 1 2 3 4 5 6 7 8; do echo "+0.03 key Backspace"; done
  echo "+0.1 text Annette"
  echo "+0.2 click 396 535"
  echo "+0.2 click 696 560"
  echo "+0.3 screenshot $work/confirm.png"
  echo "+0.1 click 396 535"
  echo "+0.3 screenshot $work/profiles_after.png"
  echo "+0.1 click 336 640"
  echo "+0.3 click 956 60"
  echo "+0.4 screenshot $work/main_de.png"
  echo "+0.1 click 956 60"
  echo "+0.4 screenshot $work/main_ru.png"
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
names = [p.get("name") for p in root.findall("Profile")][1:]
print("profiles:", names, "current:", root.get("currentProfile"), "lang:", root.get("lang"))
assert names == ["Bob", "Cid", "Dee", "Eve"], names
assert root.get("currentProfile") != "Annette"
assert root.get("lang") == "ru", root.get("lang")
PY

log="$work/user/log.html"
if grep -q 'cannot read the frame back' "$log"; then
  echo "the renderer cannot read pixels back: screenshots not checked"
  exit 77
fi
for shot in main_en profiles_empty input profiles_full limit confirm profiles_after main_de main_ru; do
  /usr/bin/python3 "$(dirname "$0")/png_check.py" "$work/$shot.png" > /dev/null \
    || { echo "screenshot $shot is missing or unreadable"; exit 1; }
done
[[ -n "${KV_SHOTS:-}" ]] && cp "$work"/*.png "$KV_SHOTS"/
echo "menus: profiles and languages as expected"
