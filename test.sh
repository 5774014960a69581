#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
# unit tests, GL and end-to-end tests under Xvfb, the fuzz targets on their
# seed corpora and the content check.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/install-deps.sh
mkdir -p build
export SDL_AUDIODRIVER=dummy

echo "== build"
tools/configure.sh test

echo "== unit tests"
ctest --test-dir build/test -L unit --output-on-failure -j "$(nproc)"

if ctest --test-dir build/test -N -L 'gl|e2e' | grep -q 'Total Tests: [1-9]'; then
  echo "== gl and e2e tests (Xvfb)"
  xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --test-dir build/test -L 'gl|e2e' --output-on-failure
fi

echo "== fuzz targets on their seed corpora"
tools/fuzz.sh --seeds-only

echo "== data check"
build/test/bin/kv --check-data data

if [[ -x tools/build-content.sh ]]; then
  echo "== content check"
  tools/build-content.sh --check
fi
echo "All tests passed."
