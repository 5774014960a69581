#!/usr/bin/env bash
# Start time and memory of the real game: wall and processor seconds from exec to
# the exit after the first frame (the first logo), then the peak resident set size
# (RSS) by stage: the first frame, the main menu (the logos played out at a fixed
# step) and the largest level of each episode played for two seconds. Each stage
# runs REPEAT times (default 5) with a fresh user folder; the medians are printed.
#   bench/start.sh [KV] [REPEAT]
set -uo pipefail
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kv="${1:-$top/build/bench/bin/kv}"
repeat="${2:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

# stage NAME ARGS...: runs kv REPEAT times, prints the medians of wall s, CPU s and peak RSS MB.
stage() {
  local name="$1"; shift
  local walls=() cpus=() rss=()
  for ((i = 0; i < repeat; i++)); do
    rm -rf "$work/user"; mkdir -p "$work/user"
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$kv" --user-dir "$work/user" --windowed "$@" \
      > "$work/out" 2>&1 || { echo "$name: kv failed"; tail -5 "$work/out"; return; }
    read -r wall user sys maxkb < "$work/time"
    walls+=("$wall"); cpus+=("$(echo "$user + $sys" | bc)"); rss+=("$((maxkb / 1024))")
  done
  printf "%-28s wall %5.2f s  cpu %5.2f s  peak RSS %4d MB\n" "$name" \
    "$(printf '%s\n' "${walls[@]}" | median)" "$(printf '%s\n' "${cpus[@]}" | median)" \
    "$(printf '%s\n' "${rss[@]}" | median)"
}

stage "first frame (logo)" --frames 1
stage "main menu" --fixed-dt 0.1 --frames 150
# The largest level of an episode: the one with the most enemy kinds in its waves.
for episode in 1 2 3; do
  best=1 most=0
  for f in "$top"/data/td/levels_normal/level_0${episode}_*.xml; do
    kinds=$(grep -o '<unit id="[0-9]*"' "$f" | sort -u | wc -l)
    if ((kinds > most)); then most=$kinds; best=$(basename "$f" .xml | sed 's/.*_0*//'); fi
  done
  stage "level $episode-$best ($most kinds)" --level "$episode" "$best" --fixed-dt 0.05 --frames 40
done
