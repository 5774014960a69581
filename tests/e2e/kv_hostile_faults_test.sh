#!/usr/bin/env bash
# Faults around the player's profile list, on the real binary:
#   1. killed (SIGKILL) at 20 moments spread over a short run (start-up, where the profile is
#      saved, the level loading, building a tower, quitting): profiles.xml always parses and
#      holds either the state before or a later saved state (the seeded player is there,
#      nothing half written). Kills in the middle of a save's write are the unit test
#      ProfilesTest.KillingTheProcessDuringSavesNeverLeavesABrokenFile;
#   2. killed in the middle of the saves that matter, 10 times each: the result at a level's
#      end and a purchase in the shop. strace holds the save's fsync and rename of the new
#      file for a moment, and the game is killed at a random point of that hold: profiles.xml
#      is still the old file byte for byte, and the next start reads it without complaint;
#   2b. killed in the middle of a level save's write (the save a level keeps to be continued),
#      5 times: the previous save is kept byte for byte and still resumes headless;
#   3. the user folder read-only, then full (a 64 KiB tmpfs with no space left): the game
#      plays, says in its log that it cannot save, ends normally and profiles.xml is unchanged.
# Part 3 needs mount(8) rights (root); without them it is skipped.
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
command -v strace > /dev/null || fail "strace is missing (tools/install-deps.sh installs it)"

# A profile list with the player in it, parsed as the next start would.
check_profiles_of() {  # check_profiles_of FILE NAME
  /usr/bin/python3 - "$1" "$2" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == "Profiles", root.tag
assert [e for e in root.findall("Profile") if e.get("name") == sys.argv[2]], "the seeded profile is gone"
PY
}
# The seeded player, with the tutorial setting it was given.
check_profiles() {  # check_profiles FILE
  check_profiles_of "$1" Tester || return 1
  /usr/bin/python3 - "$1" <<'PY'
import sys, xml.etree.ElementTree as ET
p = [e for e in ET.parse(sys.argv[1]).getroot().findall("Profile") if e.get("name") == "Tester"]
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

# 2. Kills while the level result or a purchase is being saved.
# A level with a single wolf (ends within seconds at triple speed) in place of level 1-1.
cp -al "$work/data" "$work/quick"
cp --remove-destination "$here/fixtures/level_quick.xml" "$work/quick/td/levels_normal/level_01_01.xml"
cp --remove-destination "$here/fixtures/level_01_01.cache" "$work/quick/td/levels_normal/level_01_01.cache"
printf '0.3 key f\n+0.1 key f\n+20 quit\n' > "$work/result.txt"
# From the logos to the shop; the first plate's first step costs 4 of the buyer's 30 gems.
printf '0.3 click 500 400\n+0.3 click 500 400\n+0.5 click 512 384\n+0.5 click 674 227\n+3 quit\n' > "$work/buy.txt"
killed_mid_save() {  # killed_mid_save WHAT ROUND SEED_PROFILE MARKER KV_ARGS...
  local what="$1" round="$2" seed_profile="$3" marker="$4"
  shift 4
  local user="$work/mid/$what.$round" old="$work/mid/$what.$round.old"
  mkdir -p "$user"
  cp "$seed_profile" "$user/profiles.xml"
  strace -f --seccomp-bpf -qq -e signal=none -o /dev/null -P "$user/profiles.xml.tmp" -e trace=fsync,rename \
    -e inject=fsync,rename:delay_enter=500000 "$kv" --user-dir "$user" --windowed --seed 1 "$@" \
    > "$user/out" 2>&1 &
  local tracer=$! game="" waited=0
  # The new state is in the temporary file: the save is under way.
  until grep -qs "$marker" "$user/profiles.xml.tmp"; do
    sleep 0.02; waited=$((waited + 1))
    (( waited < 3000 )) && kill -0 "$tracer" 2>/dev/null || fail "$what round $round: the save never came: $(tail -3 "$user/out")"
  done
  game=$(pgrep -P "$tracer")
  # The state before this save (the game waits in the save, so the file stays as it is).
  cp "$user/profiles.xml" "$old"
  RANDOM=$round
  sleep "0.$(printf %03d $((RANDOM % 500)))"
  kill -9 "$game"
  wait "$tracer" 2>/dev/null
  [[ -f "$user/profiles.xml.tmp" ]] || fail "$what round $round: the kill came after the save had ended"
  cmp -s "$old" "$user/profiles.xml" || fail "$what round $round: profiles.xml is not the old file"
  # The next start reads the old file (the stale temporary one beside it is no matter); the
  # later rounds kept the same kind of file, checked byte for byte above.
  if (( round == 1 )); then
    "$kv" --user-dir "$user" --data_path "$work/data" --windowed --frames 10 > "$user/next.out" 2>&1 \
      || fail "$what round $round: the next start ended with $?: $(tail -3 "$user/next.out")"
    ls "$user"/profiles.xml.broken-* > /dev/null 2>&1 && fail "$what round $round: the next start found profiles.xml damaged"
  fi
  check_profiles_of "$user/profiles.xml" "$(sed -n 's/.*currentProfile="\([^"]*\)".*/\1/p' "$seed_profile")" \
    || fail "$what round $round: profiles.xml lost the player"
  rm -rf "$user" "$old"
}
# The result and the purchase rounds run side by side: most of a round is waiting.
for round in $(seq 1 10); do
  killed_mid_save result "$round" "$seed" 'high="' --data_path "$work/quick" --level 1 1 --fixed-dt 0.1 \
    --script "$work/result.txt" > "$work/mid.result" 2>&1 &
  result=$!
  killed_mid_save purchase "$round" "$here/fixtures/profiles_shop.xml" 'amount="26"' --data_path "$work/data" \
    --fixed-dt 0.01 --script "$work/buy.txt" > "$work/mid.purchase" 2>&1 &
  purchase=$!
  wait "$result" || { cat "$work/mid.result"; exit 1; }
  wait "$purchase" || { cat "$work/mid.purchase"; exit 1; }
done
echo "kill -9 while saving: 10 level results and 10 purchases, the old profiles.xml kept every time"

# 2b. Kills while a level save is written. A first play leaves a save of level 1-1 (its waves
# start while it runs); each round plays again, is held in the write of the next save and killed.
printf '0.5 click 451 438\n+0.1 click 531 438\n+0.3 key f\n+0.1 key f\n+15 quit\n' > "$work/save.txt"
prepared="$work/saved"
mkdir -p "$prepared"
cp "$seed" "$prepared/profiles.xml"
"$kv" --user-dir "$prepared" --data_path "$work/data" --windowed --level 1 1 --fixed-dt 0.05 --seed 1 \
  --script "$work/save.txt" > "$work/saved.out" 2>&1 || fail "the saving play ended with $?: $(tail -3 "$work/saved.out")"
save_rel="$(cd "$prepared" && ls saves/p-*/1-1-normal.kvsave 2>/dev/null)"
[[ -n "$save_rel" ]] || fail "the play left no level save: $(ls -R "$prepared/saves" 2>&1 | head -5)"
for round in $(seq 1 5); do
  user="$work/midsave.$round"
  cp -r "$prepared" "$user"
  save="$user/$save_rel"
  cp "$save" "$work/midsave.old"
  strace -f --seccomp-bpf -qq -e signal=none -o /dev/null -P "$save.tmp" -e trace=fsync,rename \
    -e inject=fsync,rename:delay_enter=500000 "$kv" --user-dir "$user" --data_path "$work/data" --windowed \
    --level 1 1 --fixed-dt 0.05 --seed 1 --script "$work/save.txt" > "$user/out" 2>&1 &
  tracer=$! waited=0
  until grep -qs '^hash ' "$save.tmp"; do
    sleep 0.02; waited=$((waited + 1))
    (( waited < 3000 )) && kill -0 "$tracer" 2>/dev/null || fail "level save round $round: the save never came: $(tail -3 "$user/out")"
  done
  game=$(pgrep -P "$tracer")
  RANDOM=$round
  sleep "0.$(printf %03d $((RANDOM % 500)))"
  kill -9 "$game"
  wait "$tracer" 2>/dev/null
  [[ -f "$save.tmp" ]] || fail "level save round $round: the kill came after the save had ended"
  cmp -s "$work/midsave.old" "$save" || fail "level save round $round: the save is not the previous one"
  "$kv" --data_path "$work/data" --simulate --resume "$save" --strategy none > "$user/resume.out" 2>&1 \
    || fail "level save round $round: the kept save does not resume: $(tail -2 "$user/resume.out")"
  rm -rf "$user"
done
echo "kill -9 while a level save is written: 5 rounds, the previous save kept and resumable every time"

# 3. A read-only and a full user folder.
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
