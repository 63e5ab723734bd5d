#!/usr/bin/env bash
# Builds Vorbalin and runs the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
build/bench/bench_buildlist "$@"
