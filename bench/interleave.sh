#!/usr/bin/env bash
# Commands timed from outside in turns, so that the machine's drift falls on all alike: the
# median wall time of each over RUNS rounds, and its ratio to the first command's.
#     bench/interleave.sh RUNS 'COMMAND A' 'COMMAND B' ...
# For an A/B against main, build main in a worktree and give both tools' commands.
set -euo pipefail
runs=$1
shift
commands=("$@")
declare -a times
for ((round = 0; round < runs; round++)); do
    for ((c = 0; c < $#; c++)); do
        start=$(date +%s%N)
        bash -c "${commands[c]}" >/dev/null
        times[c]+="$((($(date +%s%N) - start) / 1000000)) "
    done
done
first=
for ((c = 0; c < $#; c++)); do
    median=$(tr ' ' '\n' <<<"${times[c]}" | grep . | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    first=${first:-$median}
    ratio=$(awk -v m="$median" -v f="$first" 'BEGIN { printf "%.2f", (f > 0 ? m / f : 0) }')
    printf '%7d ms  %5sx  %s\n' "$median" "$ratio" "${commands[c]}"
done
