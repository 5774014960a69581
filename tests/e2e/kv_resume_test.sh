#!/usr/bin/env bash
# A bot's play saved with --save-at and continued with --simulate --resume ends with the
# same result line as the play that ran in one go, on two levels (a normal one at an odd
# time, a hardcore one); a truncated or foreign save is refused with exit code 1 and a
# message naming the line.
# Usage: kv_resume_test.sh KV DATA_FOLDER
set -euo pipefail
kv="$1"
data="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
check() {
  local name="$1" mode="$2" seconds="$3" tick="$4"
  local save="$work/play.kvsave" whole saved resumed
  whole="$("$kv" --data_path "$data" --simulate "$name" --mode "$mode" --strategy greedy --seed 7 2>/dev/null)"
  saved="$("$kv" --data_path "$data" --simulate "$name" --mode "$mode" --strategy greedy --seed 7 \
           --save-at "$seconds" "$save" 2>"$work/err")" || {
    echo "$name $mode: saving failed: $(cat "$work/err")"; failed=1; return; }
  resumed="$("$kv" --data_path "$data" --simulate --resume "$save" --strategy greedy 2>"$work/err")" || {
    echo "$name $mode: resuming failed: $(cat "$work/err")"; failed=1; return; }
  if [[ "$whole" != "$saved" || "$whole" != "$resumed" ]]; then
    echo "$name $mode in one go: $whole"
    echo "$name $mode saved:     $saved"
    echo "$name $mode resumed:   $resumed"
    failed=1
  fi
  if ! grep -qx "at $tick" "$save"; then
    echo "$name $mode: the save is not at tick $tick: $(grep '^at ' "$save")"; failed=1
  fi
}
check td/levels_normal/level_02_03.xml normal 47.35 2841
check td/levels_hardcore/level_01_02.xml hardcore 30 1800

save="$work/play.kvsave"
"$kv" --data_path "$data" --simulate td/levels_normal/level_01_01.xml --strategy greedy --seed 7 \
  --save-at 60 "$save" >/dev/null 2>&1
refused() {
  local what="$1" file="$2" message="$3" out code=0
  out="$("$kv" --data_path "$data" --simulate --resume "$file" 2>&1)" || code=$?
  if [[ $code -ne 1 ]] || ! grep -q "$message" <<<"$out"; then
    echo "$what: exit code $code: $out"; failed=1
  fi
}
head -n 12 "$save" > "$work/short.kvsave"
refused "a truncated save" "$work/short.kvsave" "short.kvsave: line 12: the file ends after command"
head -n -1 "$save" > "$work/nospeed.kvsave"
refused "a save without its last line" "$work/nospeed.kvsave" "the file ends before the 'speed' line"
sed 's/^kvsave 1$/kvreplay 1/' "$save" > "$work/foreign.kvsave"
refused "a replay given as a save" "$work/foreign.kvsave" "line 1: not a save file"
sed 's/^hash .*/hash 0123456789abcdef/' "$save" > "$work/other.kvsave"
refused "a save of another world" "$work/other.kvsave" "is not the saved one"
[[ $failed -eq 0 ]] && echo "saved plays go on to the result of one run"
exit $failed
