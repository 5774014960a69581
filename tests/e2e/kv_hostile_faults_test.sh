#!/usr/bin/env bash
# Faults around the player's profile list, on the real binary:
#   1. killed (SIGKILL) at 20 moments spread over a short run (start-up, where the profile is
#      saved, the level loading, building a tower, quitting): profiles.xml always parses and
#      holds either the state before or a later saved state (the seeded player is there,
#      nothing half written). Kills in the middle of a save's write are the unit test
#      ProfilesTest.KillingTheProcessDuringSavesNeverLeavesABrokenFile;
#   2. the user folder read-only, then full (a 64 KiB tmpfs with no space left): the game
#      plays, says in its log that it cannot save, ends normally and profiles.xml is unchanged.
# Part 2 needs mount(8) rights (root); without them it is skipped.
# Usage: kv_hostile_faults_test.sh KV DATA_FOLDER
set -uo pipefail
kv="$1"
data="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="${KV_WORK:-$(mktemp -d)}"
mkdir -p "$work"
mounts=()
cleanup() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done
  [[ -n "${KV_WORK:-}" ]] || rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/../../tools/sanitizers.supp}"
cp -r "$data" "$work/data"
seed="$here/fixtures/profiles_no_tutorial.xml"
fail() { echo "FAIL: $*"; exit 1; }

# A profile list with the seeded player in it, parsed as the next start would.
check_profiles() {  # check_profiles FILE
  /usr/bin/python3 - "$1" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == "Profiles", root.tag
p = [e for e in root.findall("Profile") if e.get("name") == "Tester"]
assert p, "the seeded profile is gone"
t = p[0].find("tutorial")
assert t is not None and t.get("avail") == "false", "the seeded tutorial setting changed"
PY
}

# A few seconds of the first level: a tower built, then quit.
cat > "$work/play.txt" <<SCRIPT
0.5 click 451 438
+0.1 click 531 438
+2.0 quit
SCRIPT

# 1. Kill -9 at moments spread over the whole run, the end of the level included.
user="$work/kill"
mkdir -p "$user"
cp "$seed" "$user/profiles.xml"
# One full run first: how long it takes.
start=$(date +%s.%N)
"$kv" --user-dir "$user" --data_path "$work/data" --windowed --level 1 1 --fixed-dt 0.05 --seed 1 \
  --frames 200 --script "$work/play.txt" > "$work/full.out" 2>&1 || fail "the full run ended with $?: $(tail -3 "$work/full.out")"
full=$(/usr/bin/python3 -c "import time; print(time.time() - $start)")
check_profiles "$user/profiles.xml" || fail "the full run left a bad profiles.xml"
cp "$seed" "$user/profiles.xml"
old_states=("$(cat "$user/profiles.xml")")
changed=0
for round in $(seq 1 20); do
  delay=$(/usr/bin/python3 -c "import random; random.seed($round); print(round(random.uniform(0.2, $full * 1.05), 2))")
  "$kv" --user-dir "$user" --data_path "$work/data" --windowed --level 1 1 --fixed-dt 0.05 --seed 1 \
    --frames 200 --script "$work/play.txt" > "$work/round.out" 2>&1 &
  pid=$!
  sleep "$delay"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  check_profiles "$user/profiles.xml" || fail "round $round (killed after $delay s): profiles.xml is damaged"
  ls "$user"/profiles.xml.broken-* > /dev/null 2>&1 && fail "round $round: the next start would find profiles.xml damaged"
  cmp -s <(echo "${old_states[0]}") "$user/profiles.xml" || changed=$((changed + 1))
  cp "$seed" "$user/profiles.xml"
done
echo "kill -9: 20 rounds over ${full%.*} s runs, profiles.xml intact every time ($changed rounds had saved new state)"

# 2. A read-only and a full user folder.
probe="$work/probe"
mkdir -p "$probe"
if ! mount -t tmpfs -o size=64k tmpfs "$probe" 2>/dev/null; then
  echo "cannot mount (not root): read-only and full folders not checked"
  exit 0
fi
umount "$probe"
for kind in readonly full; do
  user="$work/$kind"
  mkdir -p "$user"
  if [[ $kind == full ]]; then
    mount -t tmpfs -o size=64k tmpfs "$user" && mounts+=("$user")
    cp "$seed" "$user/profiles.xml"
    # The log and the profiles' temporary file have no room left.
    dd if=/dev/zero of="$user/filler" bs=1k count=64 2>/dev/null
  else
    cp "$seed" "$user/profiles.xml"
    echo "<html>" > "$user/log.html"
    mount --bind "$user" "$user" && mount -o remount,ro,bind "$user" && mounts+=("$user")
  fi
  before="$(cat "$user/profiles.xml")"
  rc=0
  # The start of a level saves the profile (and fails to).
  timeout -k 5 600 "$kv" --user-dir "$user" --data_path "$work/data" --windowed --level 1 1 --fixed-dt 0.05 --seed 1 \
    --frames 200 --script "$work/play.txt" > "$work/$kind.out" 2>&1 || rc=$?
  grep -qE 'Sanitizer|runtime error:' "$work/$kind.out" && fail "$kind: $(grep -m3 -E 'Sanitizer|runtime error:|#[0-4] ' "$work/$kind.out")"
  [[ $rc -eq 0 ]] || fail "$kind: exit code $rc: $(tail -3 "$work/$kind.out")"
  [[ "$(cat "$user/profiles.xml")" == "$before" ]] || fail "$kind: profiles.xml changed"
  grep -q 'cannot save profiles.xml' "$work/$kind.out" || fail "$kind: no message about the failed save"
  echo "$kind user folder: played, exit 0, profiles.xml kept, reported: $(grep -m1 -o 'cannot save profiles.xml[^;]*' "$work/$kind.out")"
done
echo "faults ok"
