#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and fuzzes each for SECONDS
# (default 60), starting from its seed corpus in fuzz/corpus/. With --seeds each target
# only runs once over its seeds: the regression run CI makes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
seconds=60
seeds_only=false
case "${1:-}" in
    --seeds) seeds_only=true ;;
    "") ;;
    *) seconds=$1 ;;
esac

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORBALIN_FUZZ=ON
cmake --build build-fuzz -j"$(nproc)" --target fuzzers
export LSAN_OPTIONS=suppressions="$PWD/fuzz/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

for seeds in fuzz/corpus/*/; do
    target=$(basename "$seeds")
    fuzzer=build-fuzz/fuzz/$target
    if $seeds_only; then
        echo "== $target: $(ls "$seeds" | wc -l) seeds"
        "$fuzzer" -runs=0 "$seeds"
        continue
    fi
    # New inputs go to a corpus of the build's own; the seeds in the repository stay as they are.
    corpus=build-fuzz/corpus/$target
    mkdir -p "$corpus"
    echo "== $target: $seconds s"
    "$fuzzer" -max_total_time="$seconds" -max_len=8192 -artifact_prefix=build-fuzz/ \
        -print_final_stats=1 "$corpus" "$seeds"
done
