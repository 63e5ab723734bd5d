#!/usr/bin/env bash
# The manual pages render without a warning from either formatter.
set -euo pipefail
for page in "$@"; do
    messages=$( (mandoc -Tlint -Wstyle "$page"; groff -ww -z -man "$page") 2>&1)
    [ -z "$messages" ] || { echo "$messages"; exit 1; }
done
echo "manual pages: passed"
