#!/usr/bin/env bash
# clang-tidy with the checks of .clang-tidy over the program's sources, on the compile
# commands of build/ (scripts/build.sh makes it); any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
[ -f build/compile_commands.json ] || scripts/build.sh
if ! run-clang-tidy -quiet -p build "$PWD/src/" "$PWD/res/" >build/clang-tidy.log 2>&1; then
    grep -E -A3 '(warning|error):' build/clang-tidy.log || tail -20 build/clang-tidy.log
    exit 1
fi
echo "clang-tidy: passed"
