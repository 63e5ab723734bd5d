#!/usr/bin/env bash
# Builds Vorbalin and starts it; arguments go to the program (a file to open, /p FILE...).
# Only the program is built: the tests and benchmarks wait for scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build
cmake --build build -j"$(nproc)" --target vorbalin
exec build/bin/vorbalin "$@"
