#!/usr/bin/env bash
# A first start speaks the desktop's language and stores it in the new
# profiles file; a stored language wins over the desktop's afterwards.
# Usage: kv_first_language_test.sh KV DATA_FOLDER
set -euo pipefail
kv="$1"
data="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"

start() { # USERDIR LANG
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$2" \
    "$kv" --user-dir "$1" --data_path "$work/data" --windowed --fixed-dt 0.01 --frames 5 2> "$work/stderr" \
    || { echo "LANG=$2: exit code $?"; cat "$work/stderr"; exit 1; }
}
stored() { # USERDIR -> the lang attribute of the profiles file
  grep -o '<Profiles[^>]* lang="[a-z]*"' "$1/profiles.xml" | grep -o 'lang="[a-z]*"' || echo none
}

for row in "de_DE.UTF-8 de" "ru_RU.UTF-8 ru" "fr_FR.UTF-8 en" "C.UTF-8 en"; do
  read -r lang code <<<"$row"
  dir="$work/user-${lang%%.*}"
  start "$dir" "$lang"
  [[ "$(stored "$dir")" == "lang=\"$code\"" ]] || { echo "LANG=$lang stored $(stored "$dir"), expected $code"; exit 1; }
done

grep -q 'First start: language de' "$work/user-de_DE/log.html" || { echo "the first start's choice is not logged"; exit 1; }

# The player's choice (here the first start's) is kept when the desktop changes.
start "$work/user-de_DE" ru_RU.UTF-8
[[ "$(stored "$work/user-de_DE")" == 'lang="de"' ]] || { echo "a stored language was replaced: $(stored "$work/user-de_DE")"; exit 1; }
echo "first language ok"
