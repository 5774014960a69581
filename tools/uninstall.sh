#!/usr/bin/env bash
# Removes what tools/install.sh put into PREFIX (default ~/.local):
#
#   tools/uninstall.sh [PREFIX]
#
# Reads PREFIX/share/kv/install_manifest.txt and deletes exactly the files listed there,
# then the folders the install created, each only if it is empty now (a folder holding
# files of someone else's is kept and named).
set -euo pipefail
[[ $# -le 1 && ${1:-} != -* ]] || { echo "usage: $0 [PREFIX]" >&2; exit 2; }
prefix="$(realpath -m -- "${1:-$HOME/.local}")"
manifest="$prefix/share/kv/install_manifest.txt"
[[ -f $manifest ]] || { echo "uninstall: no KV install in $prefix (no $manifest)" >&2; exit 1; }

# A manifest only names paths inside PREFIX: nothing absolute, no "..".
inside() {
  [[ -n $1 && $1 != /* && ! $1 =~ (^|/)\.\.(/|$) ]]
}

dirs=()
while IFS= read -r line || [[ -n $line ]]; do
  kind="${line%% *}"
  path="${line#* }"
  case "$kind" in
    ''|'#'*) continue ;;
    file)
      inside "$path" || { echo "uninstall: skipping '$path': not inside $prefix" >&2; continue; }
      if [[ -f $prefix/$path || -L $prefix/$path ]]; then
        rm -f -- "$prefix/$path"
      fi ;;
    dir)
      [[ $path == . ]] || inside "$path" || { echo "uninstall: skipping '$path': not inside $prefix" >&2; continue; }
      dirs+=("$path") ;;
    *) echo "uninstall: skipping a line of the manifest: $line" >&2 ;;
  esac
done < "$manifest"
rm -f -- "$manifest"

# Listed deepest first.
for dir in "${dirs[@]}"; do
  target="$prefix/$dir"
  [[ $dir == . ]] && target="$prefix"
  [[ -d $target ]] || continue
  rmdir -- "$target" 2>/dev/null || echo "uninstall: kept $target: it holds other files" >&2
done
echo "uninstall: KV removed from $prefix"
