#!/usr/bin/env bash
# Builds the Debian packages build/vorbalin_VERSION_ARCH.deb (the desktop program) and
# build/vorbalin-list_VERSION_ARCH.deb (the tool, which the first depends on); install them
# with sudo apt install ./build/vorbalin_*.deb ./build/vorbalin-list_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
cd build
cpack -G DEB
