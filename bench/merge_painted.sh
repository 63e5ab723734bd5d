#!/usr/bin/env bash
# "Merge List" as a user meets it, timed from outside: the click on Open in the list file's
# dialog to the last paint of the merged list, by the X server's damage reports (xlat, from
# ../shared/tools/xlat.c). The builds take turns, ROUNDS times. Run it under Xvfb and
# openbox (DISPLAY set); the list pane stands where a 1280x900 screen puts it.
#     bench/merge_painted.sh XLAT LISTFILE ROUNDS BUILD...
# A shuffled list, as bench_wordpane's MergeListPainted/2 uses: every five-letter word once.
set -euo pipefail
if [ "${1:-}" = --setup ]; then
    # Starts the program, opens Merge List from the list's menu and types the list's name;
    # xlat then clicks Open. The program ends with this script.
    "$2" & pid=$!
    trap 'kill $pid 2>/dev/null' EXIT TERM
    sleep 2
    win=$(xdotool search --sync --onlyvisible --pid $pid --name . | head -1)
    xdotool windowmove --sync "$win" 0 0
    sleep 0.3
    xdotool mousemove 110 200 click 3; sleep 0.5 # the list, then its menu
    xdotool mousemove 170 210 click 1; sleep 1   # Merge List...
    xdotool type --delay 20 "$3"; sleep 0.3
    xdotool key Escape # the completer's popup goes, the dialog stays
    wait $pid
    exit 0
fi
xlat=$1 list=$2 rounds=$3
shift 3
for ((round = 1; round <= rounds; round++)); do
    for build in "$@"; do
        state=$(mktemp -d) # no recovery question from the run before
        result=$(XDG_STATE_HOME=$state "$xlat" -q 3000 -Q 5000 -c 740,469 -T 60 -- \
            "$0" --setup "$build/bin/vorbalin" "$list" 2>/dev/null | grep '^click' || true)
        rm -rf "$state"
        echo "$build $result"
    done
done
