#!/usr/bin/env bash
# Builds Vorbalin and starts it; arguments go to the program (a file to open, /p FILE...).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/src/app/vorbalin "$@"
