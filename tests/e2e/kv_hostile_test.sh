#!/usr/bin/env bash
# Hostile data: the real binary on copies of the shipped data folder where one outside file
# is damaged (truncated, emptied, filled with random bytes, replaced by a folder). Each row
# starts the first level by script, builds a tower, plays three seconds at a fixed step and
# quits. A row passes when the game
#   - ends with exit code 0, or 1 with a reason on stderr (a start-up error),
#   - prints no sanitizer report and is not killed by a signal,
#   - keeps the player's profiles.xml: it still parses and holds the seeded profile
#     (a damaged profiles.xml itself must be kept aside byte for byte, not lost).
# Usage: kv_hostile_test.sh KV DATA_FOLDER [ROW_FILTER]   (ROW_FILTER: a grep pattern on "kind damage")
# KV_HOSTILE_JOBS sets how many rows run at once (default 2).
set -uo pipefail
kv="$1"
data="$2"
filter="${3:-}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="${KV_HOSTILE_JOBS:-2}"
work="${KV_WORK:-$(mktemp -d)}"
mkdir -p "$work"
[[ -n "${KV_WORK:-}" ]] || trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/../../tools/sanitizers.supp}"

# The rows: kind, file (relative to the data folder, or a special name), damages.
# "pack" mounts td/data/fonts from a pack file; "psd" and "dds" add a file that the loaders
# prefer over the shipped one (a .psd beside a layout folder, a .dds beside a texture).
all="truncate empty random dir"
rows=(
  "pack|@fonts.pack|$all"
  "profiles.xml|@profiles.xml|$all"
  "sheet|td/towers_sheet.csv|$all"
  "unit_sheet|td/units_sheet.csv|$all"
  "level|td/levels_normal/level_01_01.xml|$all"
  "path_cache|td/levels_normal/level_01_01.cache|$all"
  "layers.xml|td/data/map_01_01/layers.xml|$all"
  "hud_layers.xml|td/data/hud/layers.xml|$all"
  "psd|td/data/map_01_01.psd|$all"
  "dds|td/data/map_01_01/bg.dds|$all"
  "png|td/data/spots/spots/*.png|$all"
  "jpeg|td/data/map_01_01/bg.jpg|$all"
  "fnt|td/data/fonts/main_32_1.fnt|$all"
  "strings|td/strings.csv|$all"
  "tutorial.xml|td/tutorial.xml|$all"
  "upgrades.xml|td/upgrades.xml|$all"
  "sound_sheet|td/sounds_sheet.csv|$all"
  "sound|td/data/sound/ui/build.ogg|$all"
  "music|td/data/music/ingame.ogg|$all"
  "particles|td/fx/fx2.ptc|$all"
  "anim|td/data/anim/pop_show.anim|$all"
  "logo.ini|logo/logo.ini|$all"
  "game.xml|data/game.xml|$all"
)

mkdir -p "$work/base"
cp -r "$data/." "$work/base/"
# A valid layered PSD and DDS, so that "truncate" cuts a real file.
/usr/bin/convert \( -size 64x48 xc:white -set label background \) \
  \( -size 16x16 xc:red -set label spot -repage 64x48+4+4 \) \
  \( -clone 0-1 -background none -flatten \) -insert 0 -depth 8 "$work/valid.psd" 2>/dev/null
/usr/bin/convert -size 64x64 xc:green -define dds:compression=none "$work/valid.dds" 2>/dev/null
# The fonts folder as a real pack, built by the binary's own pack mode from its program folder.
mkdir -p "$work/packer/td/data"
cp -r "$data/td/data/fonts" "$work/packer/td/data/fonts"
cp "$kv" "$work/packer/kv"
(cd "$work/packer" && ./kv --user-dir "$work/packer/user" --frames 2 --mount td/data/fonts=fonts.pack --pack unused \
   > "$work/packer/out" 2>&1) || { echo "building the fonts pack failed"; cat "$work/packer/out"; exit 1; }
rm -f "$work/packer/kv"

cat > "$work/play.txt" <<SCRIPT
0.5 click 451 438
+0.1 click 531 438
+0.3 click 896 560
+1.5 key escape
+0.2 key escape
+0.5 quit
SCRIPT

# A file's bytes after the damage (the same random bytes on every run).
damage() {  # damage FILE KIND
  local file="$1" how="$2" size
  size=$(stat -c %s "$file" 2>/dev/null || echo 256)
  case "$how" in
    truncate) local keep=$((size / 2)); head -c "$keep" "$file" > "$file.cut"; rm -f "$file"; mv "$file.cut" "$file" ;;
    empty)    rm -f "$file"; : > "$file" ;;
    random)   rm -f "$file"
              /usr/bin/python3 -c "import random,sys; random.seed($size); sys.stdout.buffer.write(bytes(random.randrange(256) for _ in range(max($size,64))))" > "$file" ;;
    dir)      rm -f "$file"; mkdir -p "$file/sub" ;;
  esac
}

run_row() {  # run_row KIND PATH DAMAGE -> prints "ok" lines or the failure
  local kind="$1" path="$2" how="$3"
  local dir="$work/rows/$kind.$how"
  rm -rf "$dir"; mkdir -p "$dir/user"
  # Hard links keep the copies cheap; a damaged file is unlinked first, and the strings
  # tables (the game appends missing keys to them) are real copies.
  cp -al "$work/base" "$dir/data"
  for s in "$dir"/data/td/strings*.csv; do cp --remove-destination "$work/base/td/${s##*/}" "$s"; done
  cp "$here/fixtures/profiles_no_tutorial.xml" "$dir/user/profiles.xml"
  local extra=()
  case "$path" in
    @profiles.xml) damage "$dir/user/profiles.xml" "$how"; [[ -d "$dir/user/profiles.xml" ]] || cp "$dir/user/profiles.xml" "$dir/damaged_profiles.xml" ;;
    @fonts.pack) cp "$work/packer/fonts.pack" "$dir/fonts.pack"; damage "$dir/fonts.pack" "$how"
                 rm -rf "$dir/data/td/data/fonts"; extra=(--mount "td/data/fonts=$dir/fonts.pack") ;;
    *.psd) cp "$work/valid.psd" "$dir/data/$path"; damage "$dir/data/$path" "$how" ;;
    *.dds) cp "$work/valid.dds" "$dir/data/$path"; damage "$dir/data/$path" "$how" ;;
    *'/*.png') # every PNG of a folder
      for f in "$dir"/data/$path; do cp --remove-destination "$f" "$f.tmp" && mv "$f.tmp" "$f"; damage "$f" "$how"; done ;;
    *) damage "$dir/data/$path" "$how" ;;
  esac

  local rc=0
  timeout -k 5 240 "$kv" --user-dir "$dir/user" --data_path "$dir/data" --windowed --level 1 1 --fixed-dt 0.1 \
    --seed 1 --frames 100 --script "$work/play.txt" "${extra[@]}" > "$dir/stdout" 2> "$dir/stderr" || rc=$?
  local why=""
  if grep -qE 'Sanitizer|runtime error:' "$dir/stderr"; then why="sanitizer report"
  elif [[ $rc -ne 0 && $rc -ne 1 ]]; then why="exit code $rc"
  elif [[ $rc -eq 1 && ! -s "$dir/stderr" ]]; then why="exit code 1 without a reason on stderr"
  fi
  if [[ -z "$why" ]]; then
    # The profile list: still there, parses, holds the seeded player.
    if [[ "$path" == @profiles.xml ]]; then
      if [[ -f "$dir/damaged_profiles.xml" ]] && [[ "$how" != empty ]]; then
        ls "$dir/user"/profiles.xml.broken-* > /dev/null 2>&1 || why="the damaged profiles.xml was not kept aside"
        for kept in "$dir/user"/profiles.xml.broken-*; do
          [[ -f "$kept" ]] && ! cmp -s "$kept" "$dir/damaged_profiles.xml" && why="the kept profiles.xml differs"
        done
      fi
    elif ! /usr/bin/python3 - "$dir/user/profiles.xml" <<'PY' > "$dir/profile_check" 2>&1; then why="profiles.xml damaged: $(cat "$dir/profile_check")"; fi
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == "Profiles", root.tag
p = [e for e in root.findall("Profile") if e.get("name") == "Tester"]
assert p, "the seeded profile is gone"
t = p[0].find("tutorial")
assert t is not None and t.get("avail") == "false", "the seeded tutorial setting changed"
PY
  fi
  if [[ -n "$why" ]]; then
    echo "FAIL $kind $how: $why"
    grep -E 'Sanitizer|runtime error|ERROR|#[0-9] ' "$dir/stderr" | head -15 | sed 's/^/    /'
    tail -3 "$dir/stderr" | sed 's/^/    /'
    return 1
  fi
  local reason=""
  [[ $rc -eq 1 ]] && reason=" ($(tail -1 "$dir/stderr"))"
  echo "ok   $kind $how: exit $rc$reason"
  rm -rf "$dir"
}

cases=()
for row in "${rows[@]}"; do
  IFS='|' read -r kind path damages <<<"$row"
  for how in $damages; do
    [[ -z "$filter" ]] || grep -qE "$filter" <<<"$kind $how" || continue
    cases+=("$kind|$path|$how")
  done
done

failed=0
running=0
mkdir -p "$work/results"
i=0
for c in "${cases[@]}"; do
  IFS='|' read -r kind path how <<<"$c"
  ( run_row "$kind" "$path" "$how" > "$work/results/$(printf %03d $i)" 2>&1 ) &
  i=$((i + 1))
  running=$((running + 1))
  if (( running >= jobs )); then wait -n; running=$((running - 1)); fi
done
wait
cat "$work/results"/*
failed=$(grep -c '^FAIL' "$work/results"/* | awk -F: '{s += $2} END {print s + 0}')
echo "${#cases[@]} rows, $failed failed"
[[ $failed -eq 0 ]]
