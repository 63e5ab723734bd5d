#!/usr/bin/env bash
# Paging through a text as a user meets it, timed from outside by the X server's damage
# reports (xlat, from ../shared/tools/xlat.c): Page Down from the start, then Ctrl+End and
# Ctrl+Home by turns, each key to its first paint, and the resident size at the end. The
# builds take turns ROUNDS times, and l3afpad and FeatherPad with them where they are
# installed. The peers get the Windows-1251 FILE in UTF-8, which is all they read, in the
# program's font, unwrapped, in a window whose text area is about the size of the program's
# text pane on a 1280x900 screen (703x605 in a window of 960x675). Run it under Xvfb and
# openbox (DISPLAY set).
#     bench/paging_painted.sh XLAT FILE ROUNDS BUILD...
set -euo pipefail
xlat=$1 file=$2 rounds=$3
shift 3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The peers' settings. l3afpad's: its version, the window's width and height, the font, and
# four more.
peer_settings() {
    mkdir -p "$1/.config/l3afpad" "$1/.config/featherpad"
    printf '%s\n' 0.8.18.1.11 705 630 'Sans 9' 0 0 0 8 >"$1/.config/l3afpad/l3afpadrc"
    printf '%s\n' '[text]' 'font="Sans,9,-1,5,50,0,0,0,0,0"' noWrap=true '[window]' \
        'size=@Size(720 770)' 'startSize=@Size(720 770)' >"$1/.config/featherpad/fp.conf"
}
# The median of the keys' first paints, and the resident size, of one run of KEYS.
keys() {
    local keys=$1 state
    shift
    state=$(mktemp -d)
    peer_settings "$state"
    XDG_STATE_HOME=$state HOME=$state XDG_CONFIG_HOME=$state/.config \
        "$xlat" -q 1500 -Q 150 -k 30 -K "$keys" -- "$@" 2>/dev/null |
        awk '/^keys/ {key = $5} /^memory/ {rss = $5} END {print key, rss}'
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
    [ -e "$scratch/utf8.txt" ] || iconv -f cp1251 -t utf-8 "$file" >"$scratch/utf8.txt"
    for peer in l3afpad featherpad; do
        if command -v "$peer" >/dev/null; then
            run "$peer" "$peer" "$scratch/utf8.txt"
        fi
    done
done
