#!/usr/bin/env bash
# The memory paging leaves behind: each build opens FILE, and its resident size is read
# once the window is up and again after KEYS Page Downs, sent as fast as the program takes
# them. The builds take turns ROUNDS times. Run it under Xvfb and openbox (DISPLAY set).
#     bench/paging_memory.sh FILE KEYS ROUNDS BUILD...
set -euo pipefail
file=$1 keys=$2 rounds=$3
shift 3
resident() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
run() {
    local build=$1 state pid win opened paged
    state=$(mktemp -d)
    XDG_STATE_HOME=$state HOME=$state XDG_CONFIG_HOME=$state/.config \
        "$build/bin/vorbalin" "$file" >/dev/null 2>&1 &
    pid=$!
    win=$(xdotool search --sync --pid "$pid" --onlyvisible | tail -1)
    xdotool windowactivate --sync "$win"
    sleep 1
    # A click in the text pane, right of the word list, gives it the keys.
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove --window "$win" $((WIDTH * 3 / 4)) $((HEIGHT / 2)) click 1
    sleep 0.3
    opened=$(resident "$pid")
    xdotool key --window "$win" --delay 2 --repeat "$keys" Next
    sleep 1
    paged=$(resident "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    rm -rf "$state"
    echo "$build opened_KiB $opened paged_KiB $paged grown_KiB $((paged - opened))"
}
for ((round = 1; round <= rounds; round++)); do
    for build in "$@"; do
        run "$build"
    done
done
