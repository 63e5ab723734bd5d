#!/usr/bin/env bash
# Builds Vorbalin and starts it. Until the desktop program is there, this makes the word
# list of the sample text with vorbalin-list.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
build/src/list-tool/vorbalin-list tests/data/sample.txt "$@" | iconv -f WINDOWS-1251 -t UTF-8
