#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour sanitizers; they are
# part of the sanitizer test build, so ./test.sh compiles the libraries once for both)
# and runs them.
#   tools/fuzz.sh --seeds-only         run every target once over its seed corpus
#   tools/fuzz.sh NAME [SECONDS]       fuzz one target (default 300 s); findings go to tests/fuzz/findings/
#   tools/fuzz.sh --all [SECONDS]      fuzz every target, KV_FUZZ_JOBS at a time (default 1), and print
#                                      one line per target: executions, seconds, corpus size, findings
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mkdir -p "$top/build"
if [[ -z "${KV_FUZZ_BUILT:-}" ]]; then
  "$top/tools/configure.sh" asan > "$top/build/asan.build.log" 2>&1 || { tail -40 "$top/build/asan.build.log" >&2; exit 1; }
fi
bin="$top/build/asan/tests/fuzz"
corpus="$top/tests/fuzz/corpus"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

if [[ "${1:-}" == "--seeds-only" ]]; then
  shopt -s nullglob
  for target in "$bin"/fuzz_*; do
    name="$(basename "$target")"
    "$target" -runs=0 "$corpus/${name#fuzz_}" > "$top/build/$name.seeds.log" 2>&1 \
      || { tail -40 "$top/build/$name.seeds.log" >&2; echo "$name failed on its seeds" >&2; exit 1; }
    echo "$name: seeds clean"
  done
  exit 0
fi

if [[ "${1:-}" == "--all" ]]; then
  seconds="${2:-300}"
  jobs="${KV_FUZZ_JOBS:-1}"
  export KV_FUZZ_BUILT=1
  shopt -s nullglob
  fuzz_one() {  # one target, then its line
    local name="$1" log="$top/build/fuzz-$1.log" before after execs time corpus
    before=$(ls "$top/tests/fuzz/findings" 2>/dev/null | grep -c "^$name-" || true)
    "$0" "$name" "$seconds" > "$log" 2>&1 || true
    after=$(ls "$top/tests/fuzz/findings" 2>/dev/null | grep -c "^$name-" || true)
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
    time=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | grep -o 'in [0-9]*' | grep -o '[0-9]*')
    corpus=$(ls "$top/build/fuzz-corpus/$name" | wc -l)
    echo "$name: ${execs:-?} executions in ${time:-?} s, corpus $corpus, findings $((after - before))"
  }
  running=0
  for target in "$bin"/fuzz_*; do
    name="$(basename "$target")"
    fuzz_one "${name#fuzz_}" &
    running=$((running + 1))
    if (( running >= jobs )); then wait -n; running=$((running - 1)); fi
  done
  wait
  exit 0
fi

name="${1:?usage: fuzz.sh --seeds-only | --all [SECONDS] | NAME [SECONDS]}"
seconds="${2:-300}"
work="$top/build/fuzz-corpus/$name"
mkdir -p "$work" "$top/tests/fuzz/findings"
"$bin/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$top/tests/fuzz/findings/$name-" "$work" "$corpus/$name"
