#!/usr/bin/env bash
# Installs the game into PREFIX the way Linux desktops expect it (see README, "Install"):
#
#   tools/install.sh [--build DIR] [PREFIX]
#
# PREFIX defaults to ~/.local (the program in ~/.local/bin, the menu entry in
# ~/.local/share/applications); root may give /usr/local. Without --build the Release
# folder build/release is configured and built first; --build DIR installs from a folder
# that is already built. What the install writes, and the folders it had to create, are
# listed in PREFIX/share/kv/install_manifest.txt, which tools/uninstall.sh PREFIX reads.
# Installing over an earlier install removes that one first.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
usage() { echo "usage: $0 [--build DIR] [PREFIX]" >&2; exit 2; }

build=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) [[ $# -ge 2 ]] || usage; build="$2"; shift 2 ;;
    -h|--help) usage ;;
    -*) usage ;;
    *) break ;;
  esac
done
[[ $# -le 1 ]] || usage
# Absolute: the menu entry starts the program by its full path.
prefix="$(realpath -m -- "${1:-$HOME/.local}")"

if [[ -z $build ]]; then
  "$top/tools/install-deps.sh"
  mkdir -p "$top/build"
  "$top/tools/configure.sh" release > "$top/build/release.build.log" 2>&1 \
    || { tail -40 "$top/build/release.build.log" >&2; exit 1; }
  build="$top/build/release"
fi
[[ -f $build/cmake_install.cmake ]] || { echo "install: $build is not a configured build folder" >&2; exit 1; }

manifest="$prefix/share/kv/install_manifest.txt"
if [[ -f $manifest ]]; then
  echo "install: replacing the earlier install in $prefix"
  "$top/tools/uninstall.sh" "$prefix"
fi

# A trial install into an empty folder shows which folders the real one will create,
# so that uninstalling removes those and leaves folders that were there before.
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" > /dev/null
created=()
while IFS= read -r -d '' dir; do
  rel="${dir#"$stage$prefix"}"
  rel="${rel#/}"
  [[ -d $prefix/$rel ]] || created+=("${rel:-.}")
done < <(find "$stage$prefix" -depth -type d -print0)

cmake --install "$build" --prefix "$prefix" > /dev/null
{
  echo "# Written by tools/install.sh; tools/uninstall.sh PREFIX removes what is listed."
  echo "# Paths are relative to PREFIX; folders are removed only when empty."
  # cmake writes no newline after the last line.
  while IFS= read -r file || [[ -n $file ]]; do
    echo "file ${file#"$prefix"/}"
  done < "$build/install_manifest.txt"
  for dir in "${created[@]}"; do
    echo "dir $dir"
  done
} > "$manifest.tmp"
mv "$manifest.tmp" "$manifest"
echo "install: KV is in $prefix (the program is $prefix/bin/kv)"
