#!/usr/bin/env bash
# How far "Merge List" raises the program's peak, against the list file's size: the peak
# (VmHWM) is reset just before the click on Open in the list file's dialog and read once the
# program is idle again. The builds take turns, ROUNDS times. Run it under Xvfb and openbox
# (DISPLAY set); the dialog stands where merge_painted.sh has it.
#     bench/merge_memory.sh LISTFILE ROUNDS BUILD...
set -euo pipefail
# shellcheck source=bench/clicks.sh
source "$(dirname "$0")/clicks.sh"
list=$1 rounds=$2
shift 2
kib() { awk -v field="$1:" '$1 == field {print $2}' "/proc/$pid/status"; }
busy() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
measure() {
    local build=$1 state before now last=
    state=$(mktemp -d)
    XDG_STATE_HOME=$state start_in_corner "$build/bin/vorbalin"
    name_list_to_merge "$list"
    echo 5 >"/proc/$pid/clear_refs" # the peak starts from what is resident now
    before=$(kib VmRSS)
    xdotool mousemove 740 469 click 1
    # Idle: a second with no processor time used, after the first.
    for ((tenth = 0; tenth < 600; tenth++)); do
        sleep 0.1
        now=$(busy)
        if [ "$now" = "$last" ] && ((tenth > 10)); then
            break
        fi
        last=$now
    done
    awk -v build="$build" -v before="$before" -v peak="$(kib VmHWM)" \
        -v size="$(stat -c %s "$list")" \
        'BEGIN {printf "%s peak growth %.2f times the file\n", build, (peak - before) * 1024 / size}'
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    rm -rf "$state"
}
for ((round = 1; round <= rounds; round++)); do
    for build in "$@"; do
        measure "$build"
    done
done
