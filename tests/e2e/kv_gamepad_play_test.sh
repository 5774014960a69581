#!/usr/bin/env bash
# A new player with a game controller only: from the first start's logos through
# the name question, the realm and level lists, the first tower under the tutorial,
# the tutorial's skip question, to level 1-1 won. Every move is a d-pad jump between
# what can be clicked (log lines "Pointer jumps to (x, y)"), every click the A
# button; X calls the waves and Y speeds the game up. Writes the result window as a
# screenshot to look at.
# Usage: kv_gamepad_play_test.sh KV DATA_FOLDER
set -euo pipefail
kv="$1"
data="$2"
work="${KV_WORK:-$(mktemp -d)}"
[[ -n "${KV_WORK:-}" ]] || trap 'rm -rf "$work"' EXIT

# Build order: spot #2 under the tutorial, then #0, #3, #4, #5, #7 and #1 as the gold
# comes; a dart tower is the build menu's button right of its spot.
build() { # d-pad moves to the spot, after a pause of $1 seconds
  local wait="$1"; shift
  for move in "$@"; do echo "+$wait pad $move"; wait=0.1; done
  printf '+0.1 pad a\n+0.3 pad dpright\n+0.1 pad a\n+0.1 pad x\n'
}
{
  # Two logos taken away; Play (up from the middle); the name question's OK; the
  # realm list's play button; the level list: the Normal tab, Easy tab, plate 1.
  printf '0.3 pad a\n+0.3 pad a\n+1.0 pad dpup\n+0.1 pad a\n+1.0 pad dpdown\n+0.1 pad a\n'
  printf '+1.5 pad dpdown\n+0.1 pad a\n+1.5 pad dpup\n+0.1 pad dpleft\n+0.1 pad dpleft\n+0.1 pad a\n'
  # The unlock message's seven pages.
  printf '+2.5 pad dpdown\n'
  for _ in 1 2 3 4 5 6 7; do printf '+0.5 pad a\n'; done
  printf '+0.5 screenshot %s\n' "$work/unlocked.png"
  # The tutorial's tower on spot #2, then its skip button and the question's OK.
  printf '+0.1 pad dpup\n+0.1 pad a\n+0.5 pad dpright\n+0.1 pad a\n+0.5 screenshot %s\n' "$work/first_tower.png"
  printf '+0.1 pad dpdown\n+0.1 pad a\n+0.5 pad dpup\n+0.1 pad a\n'
  # Spot #0 at once, the first wave called, 3x.
  printf '+0.5 pad dpup\n+0.1 pad dpleft\n+0.1 pad a\n+0.3 pad dpright\n+0.1 pad a\n'
  # The first bandit's card: A anywhere closes it.
  printf '+0.3 pad x\n+0.3 pad a\n+0.2 pad y\n+0.2 pad y\n'
  build 8 dpup
  build 8 dpdown dpright
  # The wave called here brings the first wolves and their card (about 8.5 s later): A
  # closes it, the pointer is where it was, and the next build waits for its gold.
  printf '+9 pad a\n'
  build 6 dpdown dpleft
  build 8 dpup dpright
  build 8 dpleft dpleft dpleft dpleft dpup
  printf '+30 screenshot %s\n+0.1 quit\n' "$work/result.png"
} > "$work/script.txt"

status=0
"$kv" --user-dir "$work/user" --data_path "$data" --windowed --fixed-dt 0.02 --seed 1 \
      --script "$work/script.txt" 2> "$work/stderr" || status=$?
[[ $status -ne 77 ]] || exit 77
[[ $status -eq 0 ]] || { echo "exit code $status"; cat "$work/stderr"; exit 1; }
log="$(sed 's/<[^>]*>//g' "$work/user/log.html")"
grep -q 'Game controller connected: script pad' <<<"$log" || { echo "the virtual controller was not seen"; exit 1; }
for spot in 2 0 3 4 5 7 1; do
  grep -q "tower 101 built on spot #$spot\$" <<<"$log" \
    || { echo "no tower on spot #$spot; the pointer went:"; grep 'Pointer jumps\|built' <<<"$log"; exit 1; }
done
grep -q 'wave called early by key' <<<"$log" || { echo "X never called a wave"; exit 1; }
grep -q 'Level 1-1 ended: victory' <<<"$log" \
  || { echo "level 1-1 was not won: $(grep 'Level 1-1 ended' <<<"$log" || echo 'no end')"; exit 1; }
[[ -s "$work/result.png" ]] || { echo "no screenshot of the result"; exit 1; }
echo "won with the pad: $(grep -o 'Level 1-1 ended: .*' <<<"$log")"
