#!/usr/bin/env bash
# The headless runner prints the same result line at speeds 1, 2 and 3 for every
# shipped level: the speed changes how many world ticks a frame runs, never what
# happens in them.
# Usage: kv_simulate_speeds_test.sh KV DATA_FOLDER
set -euo pipefail
kv="$1"
data="$2"
failed=0
for file in "$data"/td/levels_normal/level_*.xml; do
  name="td/levels_normal/$(basename "$file")"
  first=""
  for speed in 1 2 3; do
    # The CPU time at the end of the output differs from run to run.
    line="$("$kv" --data_path "$data" --simulate "$name" --strategy greedy --seed 5 --speed "$speed" 2>/dev/null | head -1)"
    if [[ -z "$first" ]]; then
      first="$line"
    elif [[ "$line" != "$first" ]]; then
      echo "$name at speed $speed: $line"
      echo "$name at speed 1: $first"
      failed=1
    fi
  done
done
[[ $failed -eq 0 ]] && echo "every level ends alike at speeds 1, 2 and 3"
exit $failed
