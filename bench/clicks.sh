# shellcheck shell=bash
# What the scripts that time a click from outside share, sourced by each.

# The rounds of the click: each round
# starts the program of each build through the sourcing script's --setup, in turns, and
# prints the build, the last setup argument (what was clicked on) and xlat's line for the
# click. Each start has an empty state folder of
# its own, so that no recovery question from the run before stands in the way.
#     click_rounds XLAT ROUNDS 'XLAT OPTIONS' SETUP_ARGUMENTS -- BUILD...
# SETUP_ARGUMENTS follow the program's path on the --setup line.
click_rounds() {
    local xlat=$1 rounds=$2 options=$3
    shift 3
    local -a setup=()
    while [ "$1" != -- ]; do
        setup+=("$1")
        shift
    done
    shift
    local round build state result
    for ((round = 1; round <= rounds; round++)); do
        for build in "$@"; do
            state=$(mktemp -d)
            # shellcheck disable=SC2086 # the options are words
            result=$(XDG_STATE_HOME=$state "$xlat" $options -- \
                "$0" --setup "$build/bin/vorbalin" "${setup[@]}" 2>/dev/null | grep '^click' || true)
            rm -rf "$state"
            echo "$build ${setup[*]: -1} $result"
        done
    done
}

# For a --setup: starts the program with its arguments, its process id in pid for the
# script's wait, puts its window in the corner of the screen, where the scripts' places
# hold, and lets the script go on while it runs.
start_in_corner() {
    "$@" &
    pid=$!
    trap 'kill $pid 2>/dev/null' EXIT TERM
    local win
    win=$(xdotool search --sync --onlyvisible --pid $pid --name . | head -1)
    xdotool windowmove --sync "$win" 0 0
    sleep 0.3
}

# For a --setup: Merge List from the list's menu, the file's name typed into the dialog,
# which stays open.
name_list_to_merge() {
    xdotool mousemove 110 200 click 3; sleep 0.5 # the list, then its menu
    xdotool mousemove 170 210 click 1; sleep 1   # Merge List...
    xdotool type --delay 10 "$1"; sleep 0.3
    xdotool key Escape; sleep 0.2 # the completer's popup goes, the dialog stays
}
