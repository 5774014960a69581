#!/usr/bin/env bash
# Configures and builds one build folder: tools/configure.sh <release|test|asan|bench|fuzz>.
# "asan" is the test build with AddressSanitizer and UndefinedBehaviorSanitizer
# (any report stops the program); tools/sanitizers.supp lists the leaks of system
# libraries (D-Bus, the GL driver) that LeakSanitizer must not report.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kind="${1:?usage: configure.sh release|test|asan|bench|fuzz}"
jobs="${KV_JOBS:-$(nproc)}"
case "$kind" in
  release) args=(-DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF) ;;
  test)    args=(-DCMAKE_BUILD_TYPE=Debug -DKV_WERROR=ON -DKV_TESTS=ON) ;;
  asan)    san="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
           args=(-DCMAKE_BUILD_TYPE=Debug -DKV_WERROR=ON -DKV_TESTS=ON
                 "-DCMAKE_C_FLAGS=-O1 $san" "-DCMAKE_CXX_FLAGS=-O1 $san"
                 "-DCMAKE_EXE_LINKER_FLAGS=$san" "-DCMAKE_SHARED_LINKER_FLAGS=$san") ;;
  bench)   args=(-DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF -DKV_BENCH=ON) ;;
  fuzz)    args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_TESTS=OFF -DKV_FUZZ=ON
                 -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14) ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac
cmake -S "$top" -B "$top/build/$kind" -G Ninja "${args[@]}" > "$top/build/$kind.configure.log" 2>&1 \
  || { cat "$top/build/$kind.configure.log" >&2; exit 1; }
cmake --build "$top/build/$kind" -j "$jobs"
