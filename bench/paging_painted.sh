#!/usr/bin/env bash
# Paging through a text as a user meets it, timed from outside by the X server's damage
# reports (xlat, from ../shared/tools/xlat.c): Page Down from the start, then Ctrl+End and
# Ctrl+Home by turns, each key to its first paint, and the resident size at the end. The
# builds take turns ROUNDS times, and l3afpad with them where it is installed, on the same
# file at its own window size (600x400; ours is 845x451, its text pane about 600x360). Run it
# under Xvfb and openbox (DISPLAY set).
#     bench/paging_painted.sh XLAT FILE ROUNDS BUILD...
set -euo pipefail
xlat=$1 file=$2 rounds=$3
shift 3
# The median of the keys' first paints, and the resident size, of one run of KEYS.
keys() {
    local keys=$1 state
    shift
    state=$(mktemp -d)
    XDG_STATE_HOME=$state HOME=$state "$xlat" -q 1500 -Q 150 -k 30 -K "$keys" -- "$@" \
        2>/dev/null | awk '/^keys/ {key = $5} /^memory/ {rss = $5} END {print key, rss}'
    rm -rf "$state"
}
run() {
    local name=$1 down ends
    shift
    down=$(keys Next "$@")
    ends=$(keys ctrl+End,ctrl+Home "$@")
    echo "$name page_down_ms ${down% *} ctrl_end_home_ms ${ends% *} rss_KiB ${down#* }"
}
for ((round = 1; round <= rounds; round++)); do
    for build in "$@"; do
        run "$build" "$build/bin/vorbalin" "$file"
    done
    if command -v l3afpad >/dev/null; then
        run l3afpad l3afpad "$file"
    fi
done
