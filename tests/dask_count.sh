#!/usr/bin/env bash
# The count past one machine: scripts/dask_count.py on a local cluster of three worker
# processes over real text cut into eight shards at line ends gives, byte for byte, what one
# run over the shards gives, counted, and plain with the shards in order.
set -euo pipefail
source=$1
tool=$2
corpus=(/usr/share/games/fortunes/ru/*.u8)
[ -e "${corpus[0]}" ] || { echo "dask_count: needs the Russian fortune cookies (fortunes-ru)"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cat "${corpus[@]}" >"$scratch/corpus.txt"
lines=$(wc -l <"$scratch/corpus.txt")
split -d -l $(((lines + 7) / 8)) "$scratch/corpus.txt" "$scratch/shard"
shards=("$scratch"/shard*)
[ ${#shards[@]} -eq 8 ] || { echo "dask_count: ${#shards[@]} shards, not 8"; exit 1; }
run() { /usr/bin/python3 "$source/scripts/dask_count.py" --local 3 --tool "$tool" "$@"; }
run --tool-options "-e utf-8" "${shards[@]}" >"$scratch/counted.lst"
"$tool" -c -e utf-8 "${shards[@]}" | cmp - "$scratch/counted.lst"
run --plain --tool-options "-e utf-8" "${shards[@]}" >"$scratch/plain.lst"
"$tool" -e utf-8 "${shards[@]}" | cmp - "$scratch/plain.lst"
[ "$(wc -l <"$scratch/counted.lst")" -gt 10000 ] || { echo "dask_count: too few words"; exit 1; }
echo "dask_count: passed"
