#!/usr/bin/env bash
# "Build List" as a user meets it, timed from outside: the click on the button to the last
# paint of the list, by the X server's damage reports (xlat, from ../shared/tools/xlat.c).
# The builds take turns, ROUNDS times. Run it under Xvfb and openbox (DISPLAY set).
#     bench/buildlist_painted.sh XLAT TEXTFILE ROUNDS BUILD...
set -euo pipefail
if [ "${1:-}" = --setup ]; then
    # Starts the program on the text and moves its window to the corner, where the button
    # stands at 110,319; xlat then clicks it. The program ends with this script.
    "$2" "$3" & pid=$!
    trap 'kill $pid 2>/dev/null' EXIT TERM
    win=$(xdotool search --sync --onlyvisible --pid $pid --name . | head -1)
    xdotool windowmove --sync "$win" 0 0
    wait $pid
    exit 0
fi
xlat=$1 text=$2 rounds=$3
shift 3
for ((round = 1; round <= rounds; round++)); do
    for build in "$@"; do
        state=$(mktemp -d) # no recovery question from the run before
        result=$(XDG_STATE_HOME=$state "$xlat" -q 1500 -Q 1000 -c 110,319 -T 60 -- \
            "$0" --setup "$build/bin/vorbalin" "$text" 2>/dev/null | grep '^click' || true)
        rm -rf "$state"
        echo "$build $result"
    done
done
