#!/usr/bin/env bash
# Sound end to end, on the dummy audio driver.
# 1. Level 1-1 played by script (the tutorial off): a tower built, a second one
#    built and sold, a spell cast, the towers left to fight at 3x, then Esc for
#    the in-game menu and its "options" button. The session's summary line
#    "Sound tags played: ..." must name every tag those events play, and the
#    options dialog must have opened (screenshot for looking at).
# 2. From a first start: the logos clicked away, the main menu's "options"
#    opens the dialog, its OK goes back to the main menu, and "cloze" ends the
#    game with exit code 0 and the profiles saved.
# 3. With an audio driver that does not exist the game starts, logs the missing
#    output once and runs silently.
# Usage: kv_audio_test.sh KV DATA_FOLDER
set -euo pipefail
kv="$1"
data="$2"
work="${KV_WORK:-$(mktemp -d)}"
[[ -n "${KV_WORK:-}" ]] || trap 'rm -rf "$work"' EXIT
[[ -f "$data/td/levels_normal/level_01_01.xml" ]] || { echo "no level 1-1 in $data"; exit 77; }
here="$(dirname "${BASH_SOURCE[0]}")"
# The places below belong to the frozen copy of level 1-1 the HUD test plays.
cp -r "$data" "$work/data"
cp "$here"/fixtures/level_01_01.* "$work/data/td/levels_normal/"
data="$work/data"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
text() { for folder in "$@"; do sed 's/<[^>]*>//g' "$folder/log.html"; done; }

# --- 1. A level ------------------------------------------------------------------
# Spot #0 (300, 360), spot #1 (200, 130); the dart tower sits 80 px right of its
# spot in the build menu, the sell button 80 px above a tower; the first spell
# button (60, 710). In-game menu "options" (512, 399); the dialog's OK (512, 614).
mkdir -p "$work/u1"
cp "$here"/fixtures/profiles_no_tutorial.xml "$work/u1/profiles.xml"
cat > "$work/play.txt" <<SCRIPT
1.0 click 300 360
+0.4 click 380 360
+0.5 click 200 130
+0.4 click 280 130
+0.5 click 200 130
+0.4 click 200 50
+0.5 click 60 710
+0.3 move 560 470
+0.2 click 560 470
+0.3 key f
+0.2 key f
20 key Escape
+0.5 click 512 399
+1.0 screenshot $work/ingame_options.png
+0.2 click 512 614
+1.5 screenshot $work/ingame_menu_again.png
+0.1 quit
SCRIPT
status=0
"$kv" --level 1 1 --user-dir "$work/u1" --data_path "$data" --windowed --fixed-dt 0.05 --seed 7 \
      --script "$work/play.txt" 2> "$work/stderr1" || status=$?
[[ $status -eq 0 ]] || { echo "level run: exit code $status"; cat "$work/stderr1"; exit 1; }
summary="$(text "$work/u1" | grep -o 'Sound tags played: .*' | tail -1)"
echo "$summary"
[[ -n "$summary" ]] || { echo "no sound summary in the log"; exit 1; }
for tag in simple context_in context_out buildTower sellTower 'spell[0-9]*' 'tower101shot' 'ammo[0-9]*hit' \
           'enemy[0-9]*hit'; do
  grep -Eq "(: |, )$tag [1-9]" <<< "$summary" || { echo "tag $tag was not played"; exit 1; }
done
text "$work/u1" | grep -q 'Options dialog opened from the screens' \
  || { echo "the in-game menu's options button did not open the dialog"; exit 1; }
if text "$work/u1" | grep -q 'names no effect'; then
  echo "tags without an effect:"; text "$work/u1" | grep 'names no effect'; exit 1
fi

# --- 2. Main menu: options, back, quit ------------------------------------------
# Main menu "options" (512, 464), "cloze" (512, 592). No quit in the script: the
# button must end the game by itself.
cat > "$work/menu.txt" <<SCRIPT
0.3 click 500 400
+0.3 click 500 400
+0.5 click 512 464
+1.0 screenshot $work/menu_options.png
+0.2 click 512 614
+1.5 screenshot $work/menu_again.png
+0.2 click 512 592
SCRIPT
status=0
timeout 60 "$kv" --user-dir "$work/u2" --data_path "$data" --windowed --fixed-dt 0.01 --seed 1 \
      --script "$work/menu.txt" 2> "$work/stderr2" || status=$?
[[ $status -eq 0 ]] || { echo "main menu run: exit code $status (124: the quit button did not end it)"; cat "$work/stderr2"; exit 1; }
text "$work/u2" | grep -q 'Quit from the main menu' || { echo "no quit line in the log"; exit 1; }
text "$work/u2" | grep -q 'Options dialog opened from the screens' || { echo "the main menu's options did not open"; exit 1; }
[[ -s "$work/u2/profiles.xml" ]] || { echo "profiles.xml was not saved"; exit 1; }
if text "$work/u1" "$work/u2" | grep -q "Music '.*' \(not found\|cannot be played\)"; then
  echo "a piece of music did not play:"; text "$work/u1" "$work/u2" | grep "Music '"; exit 1
fi

# --- 3. No audio output ---------------------------------------------------------
status=0
SDL_AUDIODRIVER=nonexistent "$kv" --level 1 1 --user-dir "$work/u3" --data_path "$data" --windowed \
      --fixed-dt 0.05 --frames 40 2> "$work/stderr3" || status=$?
[[ $status -eq 0 ]] || { echo "no-audio run: exit code $status"; cat "$work/stderr3"; exit 1; }
count="$(text "$work/u3" | grep -c 'No audio output' || true)"
[[ "$count" == 1 ]] || { echo "the missing audio output was logged $count times"; exit 1; }

log="$work/u1/log.html"
if grep -q 'cannot read the frame back' "$log"; then
  echo "the renderer cannot read pixels back: screenshots not checked"
  exit 77
fi
for shot in ingame_options ingame_menu_again menu_options menu_again; do
  /usr/bin/python3 "$here/png_check.py" "$work/$shot.png" > /dev/null \
    || { echo "screenshot $shot is missing or unreadable"; exit 1; }
done
# The dialog covers the middle of the screen: the frames with and without it differ.
cmp -s "$work/ingame_options.png" "$work/ingame_menu_again.png" && { echo "the in-game options dialog did not show"; exit 1; }
cmp -s "$work/menu_options.png" "$work/menu_again.png" && { echo "the main menu options dialog did not show"; exit 1; }
[[ -n "${KV_SHOTS:-}" ]] && cp "$work"/*.png "$KV_SHOTS"/
echo "audio: tags played, options dialog opened and closed, quit button ends the game, silent without a device"
