#!/usr/bin/env bash
# A bot's play recorded with --record and played again with --simulate --replay ends
# with the same result line, for every shipped level (normal levels in normal mode,
# hardcore levels in hardcore); damaged replays are refused with exit code 1, headless and in
# the window; shop upgrades apply; other data still plays and says so.
# Usage: kv_replay_roundtrip_test.sh KV DATA_FOLDER
set -euo pipefail
kv="$1"
data="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
check() {
  local name="$1" mode="$2"
  local replay="$work/play.kvreplay"
  local played replayed
  played="$("$kv" --data_path "$data" --simulate "$name" --mode "$mode" --strategy greedy --seed 7 \
            --record "$replay" 2>/dev/null)"
  replayed="$("$kv" --data_path "$data" --simulate --replay "$replay" 2>"$work/err")" || {
    echo "$name $mode: the replay failed: $(cat "$work/err")"; failed=1; return; }
  # The lines differ only in what played: the bot's strategy or "replay".
  if [[ "${played#*: }" != "${replayed#*: }" ]]; then
    echo "$name $mode played:   $played"
    echo "$name $mode replayed: $replayed"
    failed=1
  fi
}
for file in "$data"/td/levels_normal/level_*.xml; do
  check "td/levels_normal/$(basename "$file")" normal
done
for file in "$data"/td/levels_hardcore/level_*.xml; do
  check "td/levels_hardcore/$(basename "$file")" hardcore
done

# A command that is not legal at its tick: a second tower on the first tower's spot.
replay="$work/play.kvreplay"
"$kv" --data_path "$data" --simulate td/levels_normal/level_01_01.xml --strategy greedy --seed 7 \
  --record "$replay" >/dev/null 2>&1
first_build="$(grep -m1 -E '^[0-9]+ build ' "$replay")"
awk -v line="$first_build" '{ print } $0 == line { print line }' "$replay" \
  | sed -E 's/^commands ([0-9]+)$/echo "commands $((\1 + 1))"/e' > "$work/taken.kvreplay"
if out="$("$kv" --data_path "$data" --simulate --replay "$work/taken.kvreplay" 2>&1)"; then
  echo "a build on a taken spot was replayed: $out"; failed=1
elif ! grep -q "is not legal at its tick" <<<"$out"; then
  echo "no clear message for a build on a taken spot: $out"; failed=1
fi
# Truncated: the file ends inside the commands.
head -n 12 "$replay" > "$work/short.kvreplay"
if out="$("$kv" --data_path "$data" --simulate --replay "$work/short.kvreplay" 2>&1)" \
   || ! grep -q "the file ends after command" <<<"$out"; then
  echo "a truncated replay was not refused clearly: $out"; failed=1
fi
# Shop upgrades apply headless: the same commands with more lives and a stronger dart tower
# end otherwise than recorded.
sed 's/^gems 0$/gems 0\nupgrade 1 1\nupgrade 15 0/' "$replay" > "$work/upgraded.kvreplay"
out="$("$kv" --data_path "$data" --simulate --replay "$work/upgraded.kvreplay" 2>&1)" || true
if ! grep -q "ended otherwise than recorded" <<<"$out" || ! grep -q "replay: .* lives [0-9]*/2[6-9] " <<<"$out"; then
  echo "the upgrades did not apply: $out"; failed=1
fi
# Watching a damaged file stops before any window opens.
if out="$("$kv" --data_path "$data" --replay "$work/short.kvreplay" 2>&1)" \
   || ! grep -q "the file ends after command" <<<"$out"; then
  echo "watching a truncated replay was not refused clearly: $out"; failed=1
fi
# Other data: the play still runs and says so.
cp -r "$data" "$work/data"
echo "" >> "$work/data/td/towers_sheet.csv"
out="$("$kv" --data_path "$work/data" --simulate --replay "$replay" 2>/dev/null)" || true
if ! grep -q " (data changed)$" <<<"$out"; then
  echo "changed data not named: $out"; failed=1
fi
[[ $failed -eq 0 ]] && echo "every level replays to its recorded result"
exit $failed
