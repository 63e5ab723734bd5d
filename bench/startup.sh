#!/usr/bin/env bash
# The start-up of vorbalin-list as a shell user meets it: whole runs of the program, with
# perf stat's mean over many, beside a minimal reader of the same file. The runs of each
# file take turns, so that the machine's drift falls on all alike.
#     bench/startup.sh [BUILD] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-200}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
: >"$scratch/empty.txt"
russian=/tmp/vorbalin-bench-russian-1MiB.txt # bench_buildlist makes it
[ -e "$russian" ] || { echo "no $russian: run bench_buildlist first"; exit 1; }
cp "$russian" "$scratch/russian-1MiB.txt"

# Mean seconds of one run, from perf stat.
seconds() {
    perf stat -r "$runs" "$@" 2>&1 >/dev/null | awk '/seconds time elapsed/ {print $1}'
}

for round in 1 2 3; do
    for file in empty.txt russian-1MiB.txt; do
        reader=$(seconds "$build/bench/minimal_reader" "$scratch/$file")
        tool=$(seconds "$build/bin/vorbalin-list" "$scratch/$file")
        echo "round $round $file: minimal reader ${reader}s, vorbalin-list ${tool}s"
    done
done
