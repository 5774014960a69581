#!/usr/bin/env bash
# Pack mode of the real binary (it opens its window, so it needs a display):
# the data folder is the program's own folder, and every --mount prefix is
# packed into its pack file; --frames ends the run.
set -euo pipefail
kv="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$kv" "$work/kv"
mkdir -p "$work/td/sub" "$work/out"
printf 'hello' > "$work/td/a.txt"
printf 'xy' > "$work/td/sub/B.txt"
(cd "$work/out" && "$work/kv" --user-dir "$work/user" --frames 2 --mount td=td.pack --pack unused)

pack="$work/out/td.pack"
# 4 + 6 + 4 + (4 + 2*9 + 13) + (4 + 2*5 + 13) + 2 + 5
[[ $(stat -c %s "$pack") -eq 83 ]] || { echo "unexpected pack size $(stat -c %s "$pack")"; exit 1; }
# "a.txt" sorts before "sub/B.txt"; the data follows the index in that order.
[[ "$(tail -c 7 "$pack")" == "helloxy" ]] || { echo "unexpected pack data"; exit 1; }
head -c 10 "$pack" | od -An -c | grep -q 'q   r   p   a   c   k' || { echo "missing tag"; exit 1; }
grep -q "Packs built" "$work/user/log.html" || { echo "log.html lacks the pack line"; exit 1; }
# A tool run reads no profile.
[[ ! -e "$work/user/profiles.xml" ]] || { echo "pack mode loaded the profiles"; exit 1; }

# A missing source folder fails the run.
if (cd "$work/out" && "$work/kv" --user-dir "$work/user" --frames 2 --mount nothing=n.pack --pack unused 2>/dev/null); then
  echo "packing a missing folder succeeded"; exit 1
fi
echo "pack mode ok"
