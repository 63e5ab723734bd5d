#!/usr/bin/env bash
# Fails when a source file is not as clang-format (and .clang-format) would have it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "format: passed"
