#!/usr/bin/env bash
# "Add" and "Remove" in a long list as a user meets them, timed from outside: the click on
# the button to the last paint of the list, by the X server's damage reports (xlat, from
# ../shared/tools/xlat.c). The list comes from Merge List of LISTFILE; the word added is
# "aaaaaaa", which goes second in a list of every six-letter word from "aaaaaa" on, and it
# is the entry removed. The builds take turns, ROUNDS times. Run it under Xvfb and openbox
# (DISPLAY set); the pane stands where a 1280x900 screen puts it.
#     bench/addremove_painted.sh XLAT LISTFILE ROUNDS BUILD...
set -euo pipefail
# shellcheck source=bench/clicks.sh
source "$(dirname "$0")/clicks.sh"
if [ "${1:-}" = --setup ]; then
    # Starts the program, merges the list, types the word, and for Remove adds it and
    # selects it; xlat then clicks the button. The program ends with this script.
    start_in_corner "$2"
    name_list_to_merge "$3"
    xdotool key Return; sleep 3   # the list is merged while the next drawing waits
    xdotool mousemove 110 81 click 1 type aaaaaaa
    if [ "$4" = remove ]; then
        xdotool mousemove 52 282 click 1; sleep 0.3 # Add
        xdotool mousemove 60 129 click 1            # the word's row
    fi
    wait $pid
    exit 0
fi
for ((round = 1; round <= $3; round++)); do
    click_rounds "$1" 1 "-q 4000 -Q 1000 -c 52,282 -T 90" "$2" add -- "${@:4}"
    click_rounds "$1" 1 "-q 4000 -Q 1000 -c 167,282 -T 90" "$2" remove -- "${@:4}"
done
