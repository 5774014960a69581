#!/usr/bin/env bash
# Configures and builds one build folder: tools/configure.sh <release|test|asan|bench>.
# "asan" is the test build with AddressSanitizer and UndefinedBehaviorSanitizer
# (any report stops the program); tools/sanitizers.supp lists the leaks of system
# libraries (D-Bus, the GL driver) that LeakSanitizer must not report.
# The test lists are read from the test programs while building: no leak check there.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kind="${1:?usage: configure.sh release|test|asan|bench}"
jobs="${KV_JOBS:-$(nproc)}"
case "$kind" in
  release) args=(-DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF) ;;
  # The benchmarks are compiled here too (not run), so that a change that breaks one fails the tests.
  test)    args=(-DCMAKE_BUILD_TYPE=Debug -DKV_WERROR=ON -DKV_TESTS=ON -DKV_BENCH=ON) ;;
  # clang with the tests and the libFuzzer targets (tools/fuzz.sh runs those from this tree).
  asan)    args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_TESTS=ON -DKV_FUZZ=ON
                 -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14) ;;
  bench)   args=(-DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF -DKV_BENCH=ON) ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac
cmake -S "$top" -B "$top/build/$kind" -G Ninja "${args[@]}" > "$top/build/$kind.configure.log" 2>&1 \
  || { cat "$top/build/$kind.configure.log" >&2; exit 1; }
ASAN_OPTIONS=detect_leaks=0 cmake --build "$top/build/$kind" -j "$jobs"
