#!/usr/bin/env bash
# A second start with the same user folder asks the running game to show its
# window and exits 0 without touching the first one's log; the first one then
# closes cleanly on SIGTERM.
# Usage: kv_second_instance_test.sh KV DATA_FOLDER
set -euo pipefail
kv="$1"
data="$2"
work="$(mktemp -d)"
first=""
cleanup() {
  [[ -n "$first" ]] && kill "$first" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$data" "$work/data"
log="$work/user/log.html"

"$kv" --user-dir "$work/user" --data_path "$work/data" --windowed --frames 100000000 2> "$work/first.err" &
first=$!
for _ in $(seq 300); do
  grep -q 'RenderGL::InitDeviceState' "$log" 2>/dev/null && break
  kill -0 "$first" 2>/dev/null || { echo "first instance ended early"; cat "$work/first.err"; exit 1; }
  sleep 0.1
done
grep -q 'RenderGL::InitDeviceState' "$log" || { echo "first instance did not start"; exit 1; }

status=0
timeout 60 "$kv" --user-dir "$work/user" --data_path "$work/data" --windowed --frames 1000 2> "$work/second.err" || status=$?
[[ $status -eq 0 ]] || { echo "second instance exit code $status"; cat "$work/second.err"; exit 1; }
grep -q 'Another instance runs with this user folder' "$work/second.err" || { echo "second instance said nothing"; exit 1; }

for _ in $(seq 100); do
  grep -q 'Another instance asked to show the window' "$log" && break
  sleep 0.1
done
grep -q 'Another instance asked to show the window' "$log" || { echo "first instance got no show request"; exit 1; }
# The second start did not reopen (and empty) the first one's log.
grep -q 'RenderGL::InitDeviceState' "$log" || { echo "the first log was overwritten"; exit 1; }

kill -TERM "$first"
status=0
wait "$first" || status=$?
first=""
[[ $status -eq 0 ]] || { echo "first instance exit code $status after SIGTERM"; exit 1; }
grep -q '</body></html>' "$log" || { echo "log.html was not closed"; exit 1; }
echo "second instance ok"
