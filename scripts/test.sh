#!/usr/bin/env bash
# Builds Vorbalin and runs all its tests, headless. With --sanitize the build is a second
# one, with AddressSanitizer and UndefinedBehaviorSanitizer, which must stay silent. With
# --werror every warning is an error; the setting is made anew each time, so a build folder
# made before keeps no other.
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=false
werror=OFF
for option in "$@"; do
    case $option in
    --sanitize) sanitize=true ;;
    --werror) werror=ON ;;
    *) echo "usage: scripts/test.sh [--sanitize] [--werror]" >&2; exit 2 ;;
    esac
done
if $sanitize; then
    scripts/setup.sh
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVORBALIN_SANITIZE=ON \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=$werror
    cmake --build build-sanitize -j"$(nproc)"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    cd build-sanitize
else
    scripts/build.sh -DCMAKE_COMPILE_WARNING_AS_ERROR=$werror
    cd build
fi
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
