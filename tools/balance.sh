#!/usr/bin/env bash
# The balance runner: plays every shipped level in every mode it has (normal
# levels in easy, normal and hard, hardcore levels in hardcore) with every bot
# strategy, headless and in parallel on both cores, and writes the table into
# docs/balance.md between the runner's markers.
#   tools/balance.sh [--variants N] [--budget SECONDS] [--jobs N] [--out FILE]
# "best" tries a fixed number of variants (default 24), so the table is the same on
# every machine; the budget (CPU seconds per run) only guards against slow ones.
# KV_BIN names the game binary (default: build/release/bin/kv, else build/test/bin/kv).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
budget=60
variants=24
jobs=2
out="$top/docs/balance.md"
while [ $# -gt 0 ]; do
  case "$1" in
    --budget) budget="$2"; shift 2 ;;
    --variants) variants="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    *) echo "usage: tools/balance.sh [--variants N] [--budget SECONDS] [--jobs N] [--out FILE]" >&2; exit 2 ;;
  esac
done
kv="${KV_BIN:-}"
if [ -z "$kv" ]; then
  for candidate in "$top/build/release/bin/kv" "$top/build/test/bin/kv"; do
    [ -x "$candidate" ] && { kv="$candidate"; break; }
  done
fi
[ -n "$kv" ] && [ -x "$kv" ] || { echo "balance: no kv binary (build it or name one in KV_BIN)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
runs="$work/runs"
: > "$runs"
for level in "$top"/data/td/levels_normal/level_*.xml "$top"/data/td/levels_hardcore/level_*.xml; do
  [ -e "$level" ] || continue
  rel="td/${level#"$top"/data/td/}"
  case "$rel" in */levels_hardcore/*) modes="hardcore" ;; *) modes="easy normal hard" ;; esac
  for mode in $modes; do
    for strategy in none greedy best; do
      echo "$rel $mode $strategy" >> "$runs"
    done
  done
done
total=$(wc -l < "$runs")
echo "balance: $total runs on $jobs cores with $kv" >&2
start=$(date +%s.%N)
# One line per run: "LEVEL MODE STRATEGY: RESULT | cpu N".
export kv budget variants top
xargs -P "$jobs" -L 1 bash -c '
  err=$(mktemp)
  line=$("$kv" --data_path "$top/data" --simulate "$0" --mode "$1" --strategy "$2" --budget "$budget" --variants "$variants" 2>"$err" || true)
  cpu=$(sed -n "s/^cpu \([0-9.]*\)s.*/\1/p" "$err" | tail -1)
  rm -f "$err"
  echo "$line | cpu ${cpu:-}"
' < "$runs" > "$work/results"
end=$(date +%s.%N)

/usr/bin/python3 - "$work/results" "$out" "$start" "$end" "$jobs" "$variants" <<'PY'
import re, sys
results, out, start, end, jobs, variants = sys.argv[1:]
rows = {}
cpus = []
for line in open(results):
    m = re.match(r"td/levels_(\w+)/level_(\d+)_(\d+)\.xml (\w+) (\w+): (.*?) \| cpu (.*)", line.strip())
    if not m:
        continue
    folder, ep, lv, mode, strategy, result, cpu = m.groups()
    key = (0 if folder == "normal" else 1, int(ep), int(lv), ["easy", "normal", "hard", "hardcore"].index(mode))
    r = re.match(r"(won|lost|timeout) lives ([\d.]+)/([\d.]+) stars (\d) gold-spent (\d+) gold-left (-?\d+) kills (\d+) waves (\d+)/(\d+) time ([\d.]+)s", result)
    rows.setdefault(key, {})[strategy] = r.groups() if r else None
    if cpu and r and strategy != "best":
        cpus.append((float(cpu), float(r.group(10))))

def cell(g):
    if not g:
        return "—"
    outcome, lives, maxl, stars, spent, left, kills, called, waves, t = g
    if outcome == "won":
        return f"won {stars}★ {lives}/{maxl}"
    return f"{outcome} at wave {called}/{waves}"

modes = ["easy", "normal", "hard", "hardcore"]
lines = ["<!-- balance-runner:begin (written by tools/balance.sh; do not edit by hand) -->", "",
         f"Runner table (`tools/balance.sh`, bots: \"none\" builds nothing, \"greedy\" the cheapest useful tower on "
         f"the free spot nearest the road and upgrades when gold allows, \"best\" the best of {variants} seeded greedy "
         f"variants; no shop upgrades; stars and lives of the run; docs/tools.md):", "",
         "| Level | Mode | none | greedy | best | best: gold spent | best: time |", "|---|---|---|---|---|---|---|"]
unwinnable, easy, lost_greedy = [], [], []
for key in sorted(rows):
    folder, ep, lv, mode = key
    name = f"{'normal' if folder == 0 else 'hardcore'} {ep}-{lv}"
    r = rows[key]
    best = r.get("best")
    lines.append(f"| {name} | {modes[mode]} | {cell(r.get('none'))} | {cell(r.get('greedy'))} | {cell(best)} | "
                 f"{best[4] if best else '—'} | {best[9] + ' s' if best else '—'} |")
    label = f"{name} {modes[mode]}"
    if best and best[0] != "won":
        unwinnable.append(label)
    if r.get("none") and r["none"][0] == "won":
        easy.append(label + " (won with no tower)")
    elif r.get("greedy") and r["greedy"][0] == "won" and r["greedy"][3] == "3" and modes[mode] in ("hard", "hardcore"):
        easy.append(label + " (greedy: three stars)")
    if r.get("greedy") and r["greedy"][0] != "won" and modes[mode] == "easy":
        lost_greedy.append(label)
lines += ["", f"Not won by any strategy: {', '.join(unwinnable) or 'none'}.",
          f"Too easy: {', '.join(easy) or 'none'}.",
          f"Lost by greedy on easy: {', '.join(lost_greedy) or 'none'}."]
if cpus:
    cpu = sum(c for c, _ in cpus)
    played = sum(t for _, t in cpus)
    lines.append(f"Speed: {len(cpus)} single runs (none and greedy) took {cpu:.1f} s of CPU for {played/60:.0f} minutes "
                 f"of play, {cpu / (played / 600):.2f} s of CPU per 10 minutes of play; the whole table took "
                 f"{float(end) - float(start):.0f} s on {jobs} cores.")
lines += ["", "<!-- balance-runner:end -->"]
table = "\n".join(lines) + "\n"
text = open(out).read()
begin = text.find("<!-- balance-runner:begin")
finish = text.find("<!-- balance-runner:end -->")
if begin >= 0 and finish >= 0:
    text = text[:begin] + table + text[finish + len("<!-- balance-runner:end -->\n"):]
else:
    text = text.rstrip("\n") + "\n\n" + table
open(out, "w").write(text)
print("\n".join(l for l in lines if l.startswith(("Not won", "Too easy", "Lost by", "Speed"))))
PY
