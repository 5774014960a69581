#!/usr/bin/env bash
# Soak: the real game plays the first level again and again at triple speed, at a fixed
# step, for GAME_MINUTES minutes of script time (default 30), with a scripted build order
# of dart towers (the places of tests/e2e/fixtures/level_01_01.*): each round is won, the
# result window goes back to the level list and the level starts again. The resident set
# size (VmRSS) is sampled every SAMPLE_SECONDS of wall time (default 10) and printed with
# the frame reached; at the end the growth after the first tenth of the run is printed.
# Under an ASan build (KV=build/asan/bin/kv) the leak report at exit is the result.
#   bench/soak.sh [KV] [GAME_MINUTES] [SAMPLE_SECONDS]
set -uo pipefail
# Programs that open a window need a display: give this one a virtual one when there is none.
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kv="${1:-$top/build/release/bin/kv}"
minutes="${2:-30}"
every="${3:-10}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$top/tools/sanitizers.supp}"
cp -r "$top/data" "$work/data"
cp "$top"/tests/e2e/fixtures/level_01_01.* "$work/data/td/levels_normal/"
mkdir -p "$work/user"
cp "$top/tests/e2e/fixtures/profiles_no_tutorial.xml" "$work/user/profiles.xml"

dt=0.05
frames=$(/usr/bin/python3 -c "print(int($minutes * 60 / $dt) + 40)")
# The episode list -> "play" -> level 1; one round: build, triple speed, win (about 72 s),
# the result window's "menu" -> level list -> level 1 again.
{
  echo "0.5 click 512 702"
  t=1.2
  while /usr/bin/python3 -c "import sys; sys.exit(0 if $t < $minutes * 60 - 100 else 1)"; do
    echo "$t click 132 243"
    echo "+0.7 click 300 360"; echo "+0.4 click 380 360"
    echo "+0.3 click 491 231"; echo "+0.4 click 571 231"
    echo "+0.3 key f"; echo "+0.1 key f"
    for spot in "451 438" "747 415" "880 312" "380 540" "200 130" "896 563" "640 630"; do
      set -- $spot
      echo "+6 click $1 $2"; echo "+0.4 click $(($1 + 80)) $2"
    done
    t=$(/usr/bin/python3 -c "print($t + 85)")
    echo "$t click 512 646"
    t=$(/usr/bin/python3 -c "print($t + 1.0)")
  done
  echo "$((minutes * 60)) quit"
} > "$work/soak.txt"

run() {
  "$kv" --user-dir "$work/user" --data_path "$work/data" --windowed --episodes --fixed-dt "$dt" --seed 1 \
    --frames "$frames" --script "$work/soak.txt" > "$work/out" 2>&1 &
  pid=$!
  start=$(date +%s)
  echo "seconds  rss_kib"
  : > "$work/rss"
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    [[ -n "$rss" ]] && { echo "$(( $(date +%s) - start ))  $rss" | tee -a "$work/rss"; }
    sleep "$every"
  done
  wait "$pid"
  rc=$?
  echo "exit code $rc after $(( $(date +%s) - start )) s; rounds won: $(grep -c 'level won\|Victory\|victory' "$work/user/log.html" 2>/dev/null)"
  grep -E 'Sanitizer|runtime error|SUMMARY' "$work/out" | head -20
  /usr/bin/python3 - "$work/rss" <<'PY'
import sys
rows = [tuple(map(int, l.split())) for l in open(sys.argv[1]) if l.strip()]
if len(rows) < 3:
    print("too few samples"); sys.exit(0)
base = rows[max(1, len(rows) // 10)]
peak = max(r[1] for r in rows[len(rows) // 10:])
print(f"RSS after the first tenth: {base[1]} KiB; at the end: {rows[-1][1]} KiB; peak after: {peak} KiB; "
      f"growth {rows[-1][1] - base[1]} KiB")
PY
  return $rc
}
run
