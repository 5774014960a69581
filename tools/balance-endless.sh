#!/usr/bin/env bash
# The endless runner: plays every shipped endless map headless with the greedy bot on
# three seeds and with "best" (the best of N seeded greedy variants) on seed 1, and
# writes the table of waves reached into docs/balance.md between its markers.
#   tools/balance-endless.sh [--variants N] [--out FILE]
# KV_BIN names the game binary (default: build/release/bin/kv, else build/test/bin/kv).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
variants=8
out="$top/docs/balance.md"
while [ $# -gt 0 ]; do
  case "$1" in
    --variants) variants="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    *) echo "usage: tools/balance-endless.sh [--variants N] [--out FILE]" >&2; exit 2 ;;
  esac
done
kv="${KV_BIN:-}"
if [ -z "$kv" ]; then
  for candidate in "$top/build/release/bin/kv" "$top/build/test/bin/kv"; do
    [ -x "$candidate" ] && { kv="$candidate"; break; }
  done
fi
[ -n "$kv" ] && [ -x "$kv" ] || { echo "balance-endless: no kv binary (build it or name one in KV_BIN)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
: > "$work/runs"
for level in "$top"/data/td/levels_endless/level_*_01.xml; do
  [ -e "$level" ] || continue
  e="$(basename "$level" | sed 's/level_0*\([0-9]*\)_01.xml/\1/')"
  for seed in 1 2 3; do echo "$e greedy $seed" >> "$work/runs"; done
  echo "$e best 1" >> "$work/runs"
done
export kv top variants
# One line per run: "E STRATEGY SEED: RESULT".
xargs -P 2 -L 1 bash -c '
  line=$("$kv" --data_path "$top/data" --simulate "endless-$0" --strategy "$1" --seed "$2" --variants "$variants" --budget 3600 2>/dev/null || true)
  echo "$0 $1 $2: ${line#*: }"
' < "$work/runs" > "$work/results"

/usr/bin/python3 - "$work/results" "$out" "$variants" <<'PY'
import re, sys
results, out, variants = sys.argv[1:]
rows = {}
for line in open(results):
    m = re.match(r"(\d+) (\w+) (\d+): \w+ lives \S+ gold-spent \d+ gold-left -?\d+ kills (\d+) waves (\d+) time ([\d.]+)s", line.strip())
    if m:
        e, strategy, seed, kills, waves, t = m.groups()
        rows.setdefault(int(e), {}).setdefault(strategy, []).append((int(seed), int(waves), float(t)))
lines = ["<!-- endless-runner:begin (written by tools/balance-endless.sh; do not edit by hand) -->", "",
         f"Waves survived on the endless maps (`tools/balance-endless.sh`: \"greedy\" on seeds 1, 2 and 3, \"best\" the "
         f"best of {variants} seeded greedy variants on seed 1; every tower of the episode's last level, no shop upgrades):", "",
         "| Map | greedy (seeds 1, 2, 3) | best | best: time |", "|---|---|---|---|"]
for e in sorted(rows):
    g = sorted(rows[e].get("greedy", []))
    b = rows[e].get("best", [])
    lines.append("| endless %d | %s | %s | %s |" % (e, ", ".join(str(w) for _s, w, _t in g) or "—",
                                                   b[0][1] if b else "—", "%.0f min" % (b[0][2] / 60) if b else "—"))
lines += ["", "<!-- endless-runner:end -->"]
table = "\n".join(lines) + "\n"
text = open(out).read()
begin = text.find("<!-- endless-runner:begin")
finish = text.find("<!-- endless-runner:end -->")
if begin >= 0 and finish >= 0:
    text = text[:begin] + table + text[finish + len("<!-- endless-runner:end -->\n"):]
else:
    text = text.rstrip("\n") + "\n\n" + table
open(out, "w").write(text)
print(table)
PY
