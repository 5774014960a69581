#!/usr/bin/env bash
# The installed game: tools/install.sh into an empty prefix, the prefix moved elsewhere (the
# install is relocatable), the installed kv started from another folder without --data_path
# finds PREFIX/share/kv and draws the same picture as the build tree's kv on data/; the menu
# entry and the AppStream metadata pass their validators; --version matches the metadata;
# tools/uninstall.sh leaves the prefix empty.
# Usage: kv_install_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src="$1"
build="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }
id=org.brookmoor.KV

mkdir -p "$work/first/prefix" "$work/elsewhere"
"$src/tools/install.sh" --build "$build" "$work/first/prefix" > /dev/null
prefix="$work/moved/prefix"
mkdir -p "$work/moved"
mv "$work/first/prefix" "$prefix"

for file in bin/kv share/kv/data/game.xml share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/man/man6/kv.6; do
  [[ -f $prefix/$file ]] || fail "not installed: $file"
done
[[ -x $prefix/bin/kv ]] || fail "bin/kv is not executable"
for size in 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [[ -f $icon ]] || fail "no ${size}px icon"
  [[ "$(/usr/bin/python3 -c 'import sys; from PIL import Image; print("%d %d" % Image.open(sys.argv[1]).size)' "$icon")" \
     == "$size $size" ]] || fail "the ${size}px icon has another size"
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate failed"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" > "$work/appstream.txt" 2>&1 \
  || { cat "$work/appstream.txt"; fail "appstreamcli validate failed"; }

# --version names the release the metadata announces, and a renderer under this display.
"$prefix/bin/kv" --version > "$work/version.txt" 2>/dev/null || fail "--version failed"
release="$(grep -o '<release version="[^"]*"' "$prefix/share/metainfo/$id.metainfo.xml" | cut -d'"' -f2)"
[[ "$(head -1 "$work/version.txt")" == "kv $release" ]] || fail "--version says '$(head -1 "$work/version.txt")', the metadata $release"
grep -q '^renderer: ' "$work/version.txt" || fail "--version names no renderer"
grep -q '^renderer: unavailable' "$work/version.txt" && fail "--version finds no renderer under the display: $(cat "$work/version.txt")"

# The installed game from another folder, and the build tree's on the source data, alike.
run() { # KV USERDIR PICTURE [ARGS...]
  local kv="$1" user="$2" picture="$3"; shift 3
  local status=0
  (cd "$work/elsewhere" && "$kv" --user-dir "$user" --frames 5 --fixed-dt 0.02 --seed 1 --screenshot "$picture" "$@") \
    2> "$user.stderr" || status=$?
  [[ $status -eq 0 ]] || { cat "$user.stderr"; fail "$kv exited with $status"; }
}
# The game may add to its data (missing string keys): the reference plays on a copy.
cp -r "$src/data" "$work/data"
run "$prefix/bin/kv" "$work/user" "$work/installed.png"
run "$build/bin/kv" "$work/ref" "$work/reference.png" --data_path "$work/data"
log="$work/user/log.html"
grep -q "Data folder '$prefix/share/kv/' (installed beside the program)" "$log" \
  || fail "the installed game did not report $prefix/share/kv/ as its data folder"
if grep -q 'cannot read the frame back' "$log"; then
  echo "the renderer cannot read pixels back: the picture is not checked"
  exit 77
fi
# Nothing fails to load that loads from the source data.
diff <(grep -io '[^>]*cannot[^<]*' "$work/ref/log.html" | sort) <(grep -io '[^>]*cannot[^<]*' "$log" | sort) \
  || fail "the installed game logs load failures the build tree's does not"
[[ "$(/usr/bin/python3 "$here/png_check.py" "$work/installed.png")" == "1920 1080" ]] || fail "the picture is not 1920x1080"
cmp -s "$work/installed.png" "$work/reference.png" || fail "the installed game drew another picture than the build tree's"
ls "$work/elsewhere" | grep -q . && fail "the game wrote into the folder it was started from: $(ls "$work/elsewhere")"

"$src/tools/uninstall.sh" "$prefix" > /dev/null
left="$(find "$prefix" -mindepth 1)"
[[ -z $left ]] || fail "uninstall left: $left"
echo "install, run and uninstall ok"
