#!/usr/bin/env bash
# Soak: the real game plays level 1-1 again and again at triple speed, at a fixed step of
# 0.02 s, for GAME_MINUTES minutes of script time (default 30), with the scripted build
# order of dart towers of tests/e2e/kv_select_flow_test.sh on the frozen copy of the level
# (tests/e2e/fixtures/level_01_01.*), which wins the level at that step. Each round: the
# level plate, the build order, triple speed, the result window's "menu" back to the level
# list, and the next round. The resident set size (VmRSS) is sampled every SAMPLE_SECONDS
# of wall time (default 60) with the rounds ended so far; at the end it prints the rounds
# won and lost (the "Level 1-1 ended: ..." lines of the log) and the RSS growth after the
# first minute. Under an ASan build (KV=build/asan/bin/kv) the leak report at exit is the
# result. With OUT_DIR, two screenshots of every round (in the middle of the play and on
# the result window), the game's output and its log are kept there to look at.
#   bench/soak.sh [KV] [GAME_MINUTES] [SAMPLE_SECONDS] [OUT_DIR]
set -uo pipefail
# Programs that open a window need a display: give this one a virtual one when there is none.
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kv="${1:-$top/build/release/bin/kv}"
minutes="${2:-30}"
every="${3:-60}"
out_dir="${4:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$top/tools/sanitizers.supp}"
cp -r "$top/data" "$work/data"
cp "$top"/tests/e2e/fixtures/level_01_01.* "$work/data/td/levels_normal/"
mkdir -p "$work/user"
cp "$top/tests/e2e/fixtures/profiles_no_tutorial.xml" "$work/user/profiles.xml"
[[ -n "$out_dir" ]] && mkdir -p "$out_dir"

# The build order was tuned at this step: a larger one plays differently and can lose.
dt=0.02
end=$((minutes * 60))
round=86   # script seconds per round: the level is won at about 72 s, its counting ends 4.25 s later
frames=$(/usr/bin/python3 -c "print(int($end / $dt) + 50)")
# Logical places (1024 x 768): "play" (512, 702) on the episode list; level 1's plate
# (132, 243) on the level list; "menu" (512, 646) on the result window, won or lost.
# Each build spot gets the first tower of its menu, 80 pixels right of the spot.
{
  echo "0.5 click 512 702"
  n=0
  t=1
  while (( t + round < end )); do
    n=$((n + 1))
    echo "$t click 132 243"
    echo "+0.7 click 300 360"; echo "+0.4 click 380 360"
    echo "+0.3 click 491 231"; echo "+0.4 click 571 231"
    echo "+0.3 key f"; echo "+0.1 key f"
    for spot in "451 438" "747 415" "880 312" "380 540" "200 130" "896 563" "640 630"; do
      set -- $spot
      echo "+6 click $1 $2"; echo "+0.4 click $(($1 + 80)) $2"
    done
    if [[ -n "$out_dir" ]]; then
      echo "$((t + 55)) screenshot $out_dir/round$(printf %02d $n)_play.png"
      echo "$((t + round - 2)) screenshot $out_dir/round$(printf %02d $n)_result.png"
    fi
    echo "$((t + round - 1)) click 512 646"
    t=$((t + round))
  done
  echo "$end quit"
} > "$work/soak.txt"

log="$work/user/log.html"
ended() { cat "$log" 2>/dev/null | grep -c "Level 1-1 ended: $1"; }

"$kv" --user-dir "$work/user" --data_path "$work/data" --windowed --episodes --fixed-dt "$dt" --seed 1 \
  --frames "$frames" --script "$work/soak.txt" > "$work/out" 2>&1 &
pid=$!
start=$(date +%s)
echo "$n rounds of $round s planned over $end s of script time at a step of $dt s"
echo "seconds  rss_kib  won  lost"
: > "$work/rss"
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null)
  [[ -n "$rss" ]] && echo "$(($(date +%s) - start))  $rss  $(ended victory)  $(ended defeat)" | tee -a "$work/rss"
  # Short sleeps: the run's end is seen at once, not up to a whole sample later.
  for ((s = 0; s < every; s++)); do kill -0 "$pid" 2>/dev/null || break; sleep 1; done
done
wait "$pid"
rc=$?
echo "exit code $rc after $(($(date +%s) - start)) s of wall time"
echo "rounds won: $(ended victory); rounds lost: $(ended defeat)"
grep -E 'Sanitizer|runtime error|SUMMARY' "$work/out" | head -20
[[ -n "$out_dir" ]] && cp "$work/out" "$out_dir/output.txt" && cp "$log" "$out_dir/log.html"
/usr/bin/python3 - "$work/rss" <<'PY'
import sys
rows = [tuple(map(int, l.split()[:2])) for l in open(sys.argv[1]) if l.strip()]
after = [r for r in rows if r[0] >= 60]
if len(after) < 2:
    print("too few samples after the first minute"); sys.exit(0)
base, last = after[0], after[-1]
peak = max(r[1] for r in after)
growth = last[1] - base[1]
print(f"RSS at {base[0]} s: {base[1]} KiB; at the end ({last[0]} s): {last[1]} KiB; peak after: {peak} KiB; "
      f"growth {growth} KiB ({growth / 1024:.1f} MiB), peak growth {peak - base[1]} KiB")
PY
exit $rc
