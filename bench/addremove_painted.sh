#!/usr/bin/env bash
# "Add" and "Remove" in a long list as a user meets them, timed from outside: the click on
# the button to the last paint of the list, by the X server's damage reports (xlat, from
# ../shared/tools/xlat.c). The list comes from Merge List of LISTFILE; the word added is
# "aaaaaaa", which goes second in a list of every six-letter word from "aaaaaa" on, and it
# is the entry removed. The builds take turns, ROUNDS times. Run it under Xvfb and openbox
# (DISPLAY set); the pane stands where a 1280x900 screen puts it.
#     bench/addremove_painted.sh XLAT LISTFILE ROUNDS BUILD...
set -euo pipefail
if [ "${1:-}" = --setup ]; then
    # Starts the program, merges the list, types the word, and for Remove adds it and
    # selects it; xlat then clicks the button. The program ends with this script.
    "$2" & pid=$!
    trap 'kill $pid 2>/dev/null' EXIT TERM
    win=$(xdotool search --sync --onlyvisible --pid $pid --name . | head -1)
    xdotool windowmove --sync "$win" 0 0
    sleep 0.3
    xdotool mousemove 110 200 click 3; sleep 0.5 # the list, then its menu
    xdotool mousemove 170 210 click 1; sleep 1   # Merge List...
    xdotool type --delay 10 "$3"; sleep 0.3
    xdotool key Escape; sleep 0.2 # the completer's popup goes, the dialog stays
    xdotool key Return; sleep 3   # the list is merged while the next drawing waits
    xdotool mousemove 110 81 click 1 type aaaaaaa
    if [ "$4" = remove ]; then
        xdotool mousemove 52 282 click 1; sleep 0.3 # Add
        xdotool mousemove 60 129 click 1            # the word's row
    fi
    wait $pid
    exit 0
fi
xlat=$1 list=$2 rounds=$3
shift 3
for ((round = 1; round <= rounds; round++)); do
    for build in "$@"; do
        for button in add:52 remove:167; do
            state=$(mktemp -d) # no recovery question from the run before
            result=$(XDG_STATE_HOME=$state "$xlat" -q 4000 -Q 1000 -c "${button#*:}",282 -T 90 -- \
                "$0" --setup "$build/bin/vorbalin" "$list" "${button%:*}" 2>/dev/null |
                grep '^click' || true)
            rm -rf "$state"
            echo "$build ${button%:*} $result"
        done
    done
done
