#!/usr/bin/env bash
# Builds Vorbalin and runs the benchmarks; arguments go to each benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
build/bench/bench_buildlist "$@"
build/bench/bench_textpane "$@"
build/bench/bench_wordpane "$@"
