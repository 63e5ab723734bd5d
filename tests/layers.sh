#!/usr/bin/env bash
# No source includes a header of a library its own does not link, nor reaches one by a
# relative path, and a library that links no Qt includes none of its headers. What each
# library may include is read from the build's own graph: the target_link_libraries of each
# folder's CMakeLists.txt, followed through.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

folders=(src/translation src/platform src/framework src/textpane res src/document src/wordlist src/wordpane src/frame src/app
    src/list-tool)

declare -A folderOf # target -> folder
declare -A links    # target -> the targets it links, of this project or not
for folder in "${folders[@]}"; do
    while read -r target; do
        folderOf[$target]=$folder
    done < <(sed -n 's/^ *add_\(library\|executable\)(\([A-Za-z-]*\).*/\2/p' "$folder/CMakeLists.txt")
    # Each call, over as many lines as it takes, as "target dep dep ...".
    while read -r target deps; do
        links[$target]="${links[$target]:-} $deps"
    done < <(tr '\n' ' ' <"$folder/CMakeLists.txt" |
        grep -o 'target_link_libraries([^)]*)' |
        sed 's/target_link_libraries(\(.*\))/\1/; s/\b\(PUBLIC\|PRIVATE\|INTERFACE\)\b//g')
done

# The folders a target reaches through its links, its own included.
reach() {
    local -A seen=()
    local queue=("$1") target
    while [ ${#queue[@]} -gt 0 ]; do
        target=${queue[0]}
        queue=("${queue[@]:1}")
        [ -n "${folderOf[$target]:-}" ] && [ -z "${seen[$target]:-}" ] || continue
        seen[$target]=1
        echo "${folderOf[$target]}"
        for dep in ${links[$target]:-}; do queue+=("$dep"); done
    done
}

declare -A allowed # folder -> " folder folder ... "
for target in "${!folderOf[@]}"; do
    folder=${folderOf[$target]}
    allowed[$folder]="${allowed[$folder]:- } $(reach "$target" | tr '\n' ' ')"
done

# Whether a target reaches Qt through its links: below the framework, none may.
reachesQt() {
    local target dep
    local -A seen=()
    local queue=("$1")
    while [ ${#queue[@]} -gt 0 ]; do
        target=${queue[0]}
        queue=("${queue[@]:1}")
        [ -z "${seen[$target]:-}" ] || continue
        seen[$target]=1
        for dep in ${links[$target]:-}; do
            [[ $dep == Qt6::* || $dep == QScintilla::* ]] && return 0
            [ -n "${folderOf[$dep]:-}" ] && queue+=("$dep")
        done
    done
    return 1
}

declare -A withoutQt # folder -> 1 where no target of it reaches Qt
for target in "${!folderOf[@]}"; do
    reachesQt "$target" || withoutQt[${folderOf[$target]}]=1
done

declare -A folderOfHeader
for folder in "${folders[@]}"; do
    for header in "$folder"/*.h; do
        [ -e "$header" ] && folderOfHeader[$(basename "$header")]=$folder
    done
done

failures=0
for folder in "${folders[@]}"; do
    for file in "$folder"/*.{h,cpp}; do
        [ -e "$file" ] || continue
        while IFS= read -r included; do
            owner=${folderOfHeader[$included]:-}
            if [[ $included == */* ]]; then
                echo "$file: includes \"$included\" by a path; name the header alone"
            elif [ -n "$owner" ] && [[ ${allowed[$folder]} != *" $owner "* ]]; then
                echo "$file: includes \"$included\" of $owner, which its library does not link"
            else
                continue
            fi
            failures=$((failures + 1))
        done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
        if [ -n "${withoutQt[$folder]:-}" ] &&
            grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Q|Qt|Qsci/)' "$file"; then
            echo "$file: includes a header of Qt, which its library does not reach"
            failures=$((failures + 1))
        fi
    done
done
[ "$failures" -eq 0 ] || exit 1
echo "layers: passed"
