#!/usr/bin/env bash
# Installs what is missing, then builds everything into build/. Arguments go to CMake's
# configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build "$@"
cmake --build build -j"$(nproc)"
