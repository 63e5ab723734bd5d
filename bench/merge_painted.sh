#!/usr/bin/env bash
# "Merge List" as a user meets it, timed from outside: the click on Open in the list file's
# dialog to the last paint of the merged list, by the X server's damage reports (xlat, from
# ../shared/tools/xlat.c). The builds take turns, ROUNDS times. Run it under Xvfb and
# openbox (DISPLAY set); the list pane stands where a 1280x900 screen puts it.
#     bench/merge_painted.sh XLAT LISTFILE ROUNDS BUILD...
# A shuffled list, as bench_wordpane's MergeListPainted/2 uses: every five-letter word once.
set -euo pipefail
# shellcheck source=bench/clicks.sh
source "$(dirname "$0")/clicks.sh"
if [ "${1:-}" = --setup ]; then
    # Starts the program, opens Merge List from the list's menu and types the list's name;
    # xlat then clicks Open. The program ends with this script.
    start_in_corner "$2"
    name_list_to_merge "$3"
    wait $pid
    exit 0
fi
click_rounds "$1" "$3" "-q 3000 -Q 5000 -c 740,469 -T 60" "$2" -- "${@:4}"
