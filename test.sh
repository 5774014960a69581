#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
# unit tests, GL and end-to-end tests under Xvfb (the fault suite among them), the unit,
# GL and screen tests again built with AddressSanitizer and UndefinedBehaviorSanitizer with
# the hostile-data suite, the fuzz targets on their seed corpora and the content check.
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

echo "== sanitizer build (address, undefined behaviour)"
tools/configure.sh asan
# Any report fails the test that caused it; LeakSanitizer ignores the system libraries'
# own leaks (D-Bus, the GL driver) listed in tools/sanitizers.supp.
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizers.supp:print_suppressions=0"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
echo "== unit tests (sanitizers)"
ctest --test-dir build/asan -L unit --output-on-failure -j "$(nproc)"
# The GL driver and D-Bus are loaded and unloaded by SDL at run time; their leaks then come
# without a library name that a suppression could match: programs with a window are checked
# for memory errors and undefined behaviour, not leaks. The screens' end-to-end tests run
# again here; the long plays and the fault suite ran in the plain build above.
echo "== gl tests, screens and hostile data (sanitizers, Xvfb)"
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --test-dir build/asan -L 'gl|sanitized|hostile' --output-on-failure
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

echo "== fuzz targets on their seed corpora"
tools/fuzz.sh --seeds-only

echo "== data check"
build/test/bin/kv --check-data data

if [[ -x tools/build-content.sh ]]; then
  echo "== content check"
  tools/build-content.sh --check
fi
echo "All tests passed."
