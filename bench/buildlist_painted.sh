#!/usr/bin/env bash
# "Build List" as a user meets it, timed from outside: the click on the button to the last
# paint of the list, by the X server's damage reports (xlat, from ../shared/tools/xlat.c).
# The builds take turns, ROUNDS times. Run it under Xvfb and openbox (DISPLAY set).
#     bench/buildlist_painted.sh XLAT TEXTFILE ROUNDS BUILD...
set -euo pipefail
# shellcheck source=bench/clicks.sh
source "$(dirname "$0")/clicks.sh"
if [ "${1:-}" = --setup ]; then
    # Starts the program on the text and moves its window to the corner, where the button
    # stands at 110,319; xlat then clicks it. The program ends with this script.
    start_in_corner "$2" "$3"
    wait $pid
    exit 0
fi
click_rounds "$1" "$3" "-q 1500 -Q 1000 -c 110,319 -T 60" "$2" -- "${@:4}"
