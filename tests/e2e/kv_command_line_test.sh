#!/usr/bin/env bash
# The command line as a user types it: relative paths (script, the script's
# screenshots, --screenshot, data and user folder) are taken from the folder
# the game was started in, although the game works inside its data folder;
# the headless tools take the general options in any order around them.
# Usage: kv_command_line_test.sh KV DATA_FOLDER
set -euo pipefail
kv="$1"
data="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The game appends missing string keys to its strings file: play on a copy.
cp -r "$data" "$work/data"
mkdir -p "$work/run"
printf '0.05 move 100 100\n+0.1 screenshot shots/mid.png\n+0.05 quit\n' > "$work/run/play.txt"
mkdir -p "$work/run/shots"

# Started in run/ with every path relative to it.
status=0
(cd "$work/run" && "$kv" --script play.txt --windowed --data_path ../data --user-dir user --fixed-dt 0.01 \
     --screenshot last.png 2> "$work/stderr") || status=$?
[[ $status -eq 0 ]] || { echo "relative --script: exit code $status"; cat "$work/stderr"; exit 1; }
[[ -f "$work/run/user/log.html" ]] || { echo "the user folder is not run/user"; exit 1; }
[[ ! -e "$work/data/user" ]] || { echo "the user folder went into the data folder"; exit 1; }
if ! grep -q 'cannot read the frame back' "$work/run/user/log.html"; then
  [[ -s "$work/run/shots/mid.png" ]] || { echo "the script's screenshot is not in run/shots/"; exit 1; }
  [[ -s "$work/run/last.png" ]] || { echo "--screenshot is not in run/"; exit 1; }
fi

# A headless tool with general options before and after it, in both orders.
for line in "--user-dir $work/tool-user --data_path $work/data --check-data" \
            "--check-data --data_path $work/data --user-dir $work/tool-user --windowed"; do
  status=0
  # shellcheck disable=SC2086
  out="$("$kv" $line 2>/dev/null)" || status=$?
  [[ $status -eq 0 ]] || { echo "kv $line: exit code $status"; echo "$out" | tail -5; exit 1; }
  grep -q '^check-data: 0 errors' <<<"$out" || { echo "kv $line: no summary: $(tail -2 <<<"$out")"; exit 1; }
done
# Relative --data_path for a tool, from another folder.
(cd "$work/run" && "$kv" --data_path ../data --check-data > /dev/null 2>&1) || { echo "relative --data_path for --check-data"; exit 1; }

# A tool's option is explained, not called unknown.
status=0
out="$("$kv" --strategy best 2>&1)" || status=$?
[[ $status -eq 2 ]] && grep -q "option '--strategy' belongs to '--simulate'" <<<"$out" \
  || { echo "--strategy without --simulate: exit $status, $(head -1 <<<"$out")"; exit 1; }
echo "command line ok"
