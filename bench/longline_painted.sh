#!/usr/bin/env bash
# A text of one long line as a user meets it, timed from outside by the X server's damage
# reports (xlat, from ../shared/tools/xlat.c): the start to the painted window, then keys at
# the line's end, typed and erased by turns, each to its paint. The builds take turns
# ROUNDS times, and SciTE with them where it is installed, on the same Windows-1251 file.
# Run it under Xvfb and openbox (DISPLAY set).
#     bench/longline_painted.sh XLAT FILE ROUNDS BUILD...
set -euo pipefail
xlat=$1 file=$2 rounds=$3
shift 3
run() {
    local name=$1 state
    shift
    state=$(mktemp -d)
    XDG_STATE_HOME=$state HOME=$state "$xlat" -T 60 -p ctrl+End -k 10 -- "$@" 2>/dev/null |
        awk -v name="$name" '/^startup/ {painted = $7} /^keys/ {key = $5}
            END {print name, "painted_ms", painted, "key_median_ms", key}'
    rm -rf "$state"
}
for ((round = 1; round <= rounds; round++)); do
    for build in "$@"; do
        run "$build" "$build/bin/vorbalin" "$file"
    done
    if command -v scite >/dev/null; then
        run scite scite -character.set=204 "$file"
    fi
done
