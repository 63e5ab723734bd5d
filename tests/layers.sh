#!/usr/bin/env bash
# No source includes a header of a layer above its own, nor reaches one by a relative path.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The layers, bottom up, and their folders; the command-line tool sits on the word list alone.
layers=(platform framework res document wordlist wordpane frame app)
declare -A folder=([platform]=src/platform [framework]=src/framework [res]=res
    [document]=src/document [wordlist]=src/wordlist [wordpane]=src/wordpane
    [frame]=src/frame [app]=src/app)
declare -A below=([list-tool]="platform wordlist")

declare -A layerOf
for ((i = 0; i < ${#layers[@]}; i++)); do
    layer=${layers[i]}
    below[$layer]="${layers[*]:0:i}"
    for header in "${folder[$layer]}"/*.h; do
        layerOf[$(basename "$header")]=$layer
    done
done
folder[list-tool]=src/list-tool

failures=0
for layer in "${!below[@]}"; do
    allowed=" $layer ${below[$layer]} "
    for file in "${folder[$layer]}"/*.{h,cpp}; do
        [ -e "$file" ] || continue
        while IFS= read -r included; do
            owner=${layerOf[$included]:-}
            if [[ $included == */* ]]; then
                echo "$file: includes \"$included\" by a path; name the header alone"
            elif [ -n "$owner" ] && [[ $allowed != *" $owner "* ]]; then
                echo "$file ($layer): includes \"$included\" of $owner, a layer above it"
            else
                continue
            fi
            failures=$((failures + 1))
        done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
    done
done
[ "$failures" -eq 0 ] || exit 1
echo "layers: passed"
