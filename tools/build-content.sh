#!/usr/bin/env bash
# Builds the default data folder data/ from the sources in content/ (see docs/content.md).
#
#   tools/build-content.sh            regenerate data/ (replaces its whole contents)
#   tools/build-content.sh --check    regenerate into a temporary folder and fail when anything
#                                     differs from the committed data/, then check the built
#                                     files (font loader rules, layouts, logos, strings)
#   tools/build-content.sh --preview DIR
#                                     write pictures of the UI kit and the fonts to DIR
#
# Uses Debian's /usr/bin/python3 with Pillow and rsvg-convert (tools/packages.txt).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

PY=/usr/bin/python3
mode=build
case "${1:-}" in
  "") ;;
  --check) mode=check ;;
  --preview)
    [[ $# -eq 2 ]] || { echo "usage: $0 --preview DIR" >&2; exit 2; }
    exec "$PY" content/build.py --preview "$2" ;;
  *) echo "usage: $0 [--check | --preview DIR]" >&2; exit 2 ;;
esac

for tool in "$PY" rsvg-convert sox soxi oggenc fluidsynth; do
  command -v "$tool" >/dev/null || { echo "build-content: $tool is missing (tools/install-deps.sh)" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$PY" content/build.py "$tmp/data"

if [[ $mode == check ]]; then
  if ! diff -r -q data "$tmp/data"; then
    echo "build-content: data/ differs from what content/ generates; run tools/build-content.sh and commit" >&2
    exit 1
  fi
  "$PY" content/build.py --verify data
  echo "build-content: data/ is up to date and passes the content checks"
else
  "$PY" content/build.py --verify "$tmp/data"
  rm -rf data
  cp -r "$tmp/data" data
  echo "build-content: data/ regenerated"
fi
