#!/usr/bin/env bash
# Builds the Debian packages build/vorbalin_VERSION_ARCH.deb (the desktop program) and
# build/vorbalin-list_VERSION_ARCH.deb (the tool, which the first depends on), each with its
# -dbgsym package; install them with
#     sudo apt install ./build/vorbalin_*.deb ./build/vorbalin-list_*.deb
# Whatever stamps a time takes SOURCE_DATE_EPOCH: the last commit's, else the date of the
# changelog, so that the same sources give the same packages.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null ||
        date -d "$(sed -n 's/^ -- .*  //p' doc/changelog.in | head -1)" +%s)
fi
export SOURCE_DATE_EPOCH
scripts/build.sh
cd build
cpack -G DEB
