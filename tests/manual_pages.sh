#!/usr/bin/env bash
# The manual pages render without a warning from either formatter.
set -euo pipefail
for page in "$@"; do
    messages=$( (mandoc -Tlint -Wstyle "$page"; groff -ww -z -man "$page") 2>&1)
    [ -z "$messages" ] || { echo "$messages"; exit 1; }
done
# Each names the folders it writes in, where it says what it reads and writes.
for page in "$@"; do
    text=$(man -l "$page" 2>/dev/null | col -b)
    for section in FILES ENVIRONMENT; do
        grep -q "^$section" <<<"$text" || { echo "$page has no $section section"; exit 1; }
    done
    for name in vorbalin/backup XDG_STATE_HOME TMPDIR; do
        grep -q "$name" <<<"$text" || { echo "$page does not name $name"; exit 1; }
    done
    case $page in
    */vorbalin.1*) grep -q "vorbalin/recovery" <<<"$text" || { echo "$page does not name the recovery folder"; exit 1; } ;;
    esac
done
echo "manual pages: passed"
