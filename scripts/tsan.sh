#!/usr/bin/env bash
# vorbalin-list under ThreadSanitizer, which must stay silent: the work it shares out over
# threads (a text's parts, plain, counted and in UTF-8, and a list file out of order), on a
# text it makes itself. Only the tool: the program's Qt is not built for the sanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread
cmake --build build-tsan -j"$(nproc)" --target vorbalin-list
tool=build-tsan/bin/vorbalin-list
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 600,000 words of two to nine letters, the same each time: 4 MB, read in parts; and their
# list, shuffled.
awk 'BEGIN {
    srand(1)
    for (i = 0; i < 600000; i++) {
        word = ""
        for (n = 2 + int(rand() * 8); n > 0; n--)
            word = word substr("abcdefghijklmnopqrstuvwxyz", 1 + int(rand() * 26), 1)
        printf "%s%s", word, (i % 12 == 11 ? "\n" : " ")
    }
}' >"$work/text"
"$tool" --lf "$work/text" | awk 'BEGIN { srand(2) } { print rand() "\t" $0 }' | sort |
    cut -f2 >"$work/list"

export TSAN_OPTIONS=halt_on_error=1
run() {
    if ! "$tool" "$@" >/dev/null 2>"$work/report"; then
        # Some kernels spread mappings where the sanitizer cannot run; not a finding.
        if grep -q "unexpected memory mapping" "$work/report"; then
            setarch "$(uname -m)" -R "$tool" "$@" >/dev/null
            return
        fi
        cat "$work/report" >&2
        return 1
    fi
}
run -j 8 "$work/text"
run -j 8 -c "$work/text"
run -j 8 -e utf-8 "$work/text"
run -j 8 -l "$work/list" "$work/text"
echo "ThreadSanitizer: passed"
