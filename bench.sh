#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them all (or the ones named: ./bench.sh render).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/install-deps.sh
mkdir -p build
tools/configure.sh bench > build/bench.build.log 2>&1 || { tail -40 build/bench.build.log >&2; exit 1; }
shopt -s nullglob
names=("$@")
if [[ ${#names[@]} -eq 0 ]]; then
  for b in build/bench/bench/bench_*; do names+=("$(basename "$b" | sed 's/^bench_//')"); done
fi
for name in "${names[@]}"; do
  echo "== $name"
  # Programs that open a window need a display: give them a virtual one when there is none.
  if [[ -n "${DISPLAY:-}" ]]; then
    "build/bench/bench/bench_$name"
  else
    xvfb-run -a -s "-screen 0 1920x1080x24" "build/bench/bench/bench_$name"
  fi
done
