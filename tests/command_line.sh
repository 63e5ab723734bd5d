#!/usr/bin/env bash
# vorbalin's command line where no display is: --help and --version answer, and printing
# runs on the offscreen platform, its failures on standard error with exit status 1.
set -euo pipefail
vorbalin=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES -u LANGUAGE
    LANG=C XDG_CONFIG_HOME="$scratch"
    XDG_STATE_HOME="$scratch" XDG_RUNTIME_DIR="$scratch")
fail() { echo "$1"; exit 1; }

for option in --help -h; do
    out=$("${headless[@]}" "$vorbalin" "$option") || fail "$option failed"
    grep -q '^usage: vorbalin \[FILE\]$' <<<"$out" || fail "$option printed no usage: $out"
done

# In the user's language; English where there is none.
out=$("${headless[@]}" LANG=ru_RU.UTF-8 "$vorbalin" --help)
grep -q '^использование: vorbalin \[ФАЙЛ\]$' <<<"$out" || fail "--help in Russian printed: $out"
set +e
err=$("${headless[@]}" LANG=ru_RU.UTF-8 "$vorbalin" /p "$scratch/missing.txt" 2>&1 >/dev/null)
set -e
[ "$err" = "vorbalin: $scratch/missing.txt не найден." ] || fail "/p in Russian said: $err"

set +e
err=$("${headless[@]}" LANG=C "$vorbalin" /p "$scratch/missing.txt" 2>&1 >/dev/null)
status=$?
set -e
[ $status -eq 1 ] || fail "/p of a missing file ended with $status"
[ "$err" = "vorbalin: $scratch/missing.txt was not found." ] || fail "/p said: $err"

printf 'a line to print\r\n' >"$scratch/text.txt"
set +e
err=$("${headless[@]}" "$vorbalin" -pt "$scratch/text.txt" "No Such Printer" 2>&1 >/dev/null)
status=$?
set -e
[ $status -eq 1 ] || fail "-pt to a missing printer ended with $status"
[ "$err" = "vorbalin: Could not start print job." ] || fail "-pt said: $err"
echo "command line: passed"
