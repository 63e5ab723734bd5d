#!/usr/bin/env bash
# Builds Vorbalin and runs all its tests, headless. With --sanitize the build is a second
# one, with AddressSanitizer and UndefinedBehaviorSanitizer, which must stay silent.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --sanitize ]; then
    scripts/setup.sh
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVORBALIN_SANITIZE=ON
    cmake --build build-sanitize -j"$(nproc)"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    cd build-sanitize
else
    scripts/build.sh
    cd build
fi
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
