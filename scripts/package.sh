#!/usr/bin/env bash
# Builds the Debian package build/vorbalin_VERSION_ARCH.deb; install it with
# sudo apt install ./build/vorbalin_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
cd build
cpack -G DEB
