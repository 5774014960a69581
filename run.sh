#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on the bundled data folder.
# Extra arguments are passed to the game (see ./build/release/bin/kv --help).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/install-deps.sh
mkdir -p build
tools/configure.sh release > build/release.build.log 2>&1 || { tail -40 build/release.build.log >&2; exit 1; }
exec build/release/bin/kv --data_path "$PWD/data" "$@"
