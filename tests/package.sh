#!/usr/bin/env bash
# The Debian packages: they build, each holds what it should, and both programs run from them.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >/dev/null
desktop=$(ls "$scratch"/vorbalin_*.deb)
tool=$(ls "$scratch"/vorbalin-list_*.deb)
# Each program's debug information in a package of its own, found by the program's build id.
for program in vorbalin vorbalin-list; do
    symbols=$(ls "$scratch"/$program-dbgsym_*.d*deb 2>/dev/null) || { echo "no $program-dbgsym package"; exit 1; }
    # Whole outputs into variables: a reader that stops early would break the pipe.
    dpkg-deb --fsys-tarfile "$([ $program = vorbalin ] && echo "$desktop" || echo "$tool")" |
        tar -xO ./usr/bin/$program >"$scratch/$program"
    id=$(file "$scratch/$program" | sed -n 's/.*BuildID\[sha1\]=\([0-9a-f]*\).*/\1/p')
    [ -n "$id" ] || { echo "$program has no build id"; exit 1; }
    listing=$(dpkg-deb -c "$symbols")
    grep -qF "/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" <<<"$listing" ||
        { echo "$program-dbgsym lacks the debug file of build id $id"; exit 1; }
done
# Each package holds these, and nothing of the other's.
holds() {
    local listing
    listing=$(dpkg-deb -c "$1" | awk '{print $6}')
    shift
    for file in "$@"; do
        grep -qxF "$file" <<<"$listing" || { echo "the package lacks $file"; exit 1; }
    done
}
holds "$desktop" ./usr/bin/vorbalin ./usr/share/applications/vorbalin.desktop \
    ./usr/share/icons/hicolor/{16x16,32x32,48x48,256x256}/apps/vorbalin.png \
    ./usr/share/man/man1/vorbalin.1.gz ./usr/share/doc/vorbalin/copyright \
    ./usr/share/doc/vorbalin/changelog.gz ./usr/share/metainfo/org.example.vorbalin.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/vorbalin.svg \
    ./usr/share/vorbalin/translations/vorbalin_ru.qm
holds "$tool" ./usr/bin/vorbalin-list ./usr/share/man/man1/vorbalin-list.1.gz \
    ./usr/share/doc/vorbalin-list/copyright ./usr/share/doc/vorbalin-list/changelog.gz
if grep -q vorbalin-list <<<"$(dpkg-deb -c "$desktop")"; then echo "the desktop package holds the tool's files"; exit 1; fi
grep -q libqt6widgets6 <<<"$(dpkg-deb -f "$desktop" Depends)" || { echo "no run-time dependencies"; exit 1; }
grep -q "vorbalin-list (= $2)" <<<"$(dpkg-deb -f "$desktop" Depends)" || { echo "the desktop package does not depend on the tool's"; exit 1; }
grep -q "qt6-translations-l10n" <<<"$(dpkg-deb -f "$desktop" Recommends)" || { echo "the desktop package does not recommend Qt's translations"; exit 1; }
# The tool needs the C and C++ run-time libraries alone; a sanitized build, whose package is
# never shipped, their run time too.
sanitized=false
grep -q '^VORBALIN_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt" && sanitized=true
runtime="libc6|libgcc-s1|libstdc\+\+6"
$sanitized && runtime+="|libasan[0-9]+|libubsan[0-9]+"
others=$(dpkg-deb -f "$tool" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' |
    grep -vxE "$runtime" || true)
[ -z "$others" ] || { echo "the tool's package depends on more than the C/C++ run time:" $others; exit 1; }
for package in "$scratch"/*-dbgsym_*.ddeb; do
    lintian --pedantic --fail-on error,warning,info,pedantic "$package" >/dev/null 2>&1 ||
        { lintian --pedantic "$package"; echo "lintian finds errors"; exit 1; }
done
for package in "$desktop" "$tool"; do
    lintian --pedantic --fail-on error,warning,info,pedantic "$package" 2>&1 | grep -v "root privileges" || true
    lintian --pedantic --fail-on error,warning,info,pedantic "$package" >/dev/null 2>&1 ||
        { echo "lintian finds errors"; exit 1; }
    dpkg-deb -x "$package" "$scratch/root"
done
# The copyright file in the machine-readable format: every licence that a Files paragraph
# names has its text in a paragraph of its own, and each compiled-in part is named.
python3 - "$scratch/root/usr/share/doc/vorbalin/copyright" <<'PY' || exit 1
import sys
paragraphs = [p for p in open(sys.argv[1], encoding='utf-8').read().split('\n\n') if p.strip()]
fields = []
for paragraph in paragraphs:
    found, name = {}, None
    for line in paragraph.split('\n'):
        if line[:1] in (' ', '\t'):
            found[name] += '\n' + line
        else:
            name, _, value = line.partition(':')
            found[name] = value.strip()
    fields.append(found)
assert fields[0].get('Format', '').startswith('https://www.debian.org/doc/packaging-manuals/copyright-format/1.0'), 'no Format'
texts = {f['License'].split('\n')[0] for f in fields[1:] if 'Files' not in f and 'License' in f}
named = {f['License'].split('\n')[0] for f in fields[1:] if 'Files' in f}
missing = named - texts
assert not missing, f'licences without their text: {missing}'
assert any('xxhash' in f['Files'] for f in fields if 'Files' in f), 'xxHash is not named'
PY
# Nothing of the machine it was built on: neither folder is named in either program. The
# sanitizers keep each generated file's path for their reports; their build is never shipped.
sources=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
$sanitized || for program in vorbalin vorbalin-list; do
    for folder in "$(cd "$build" && pwd)" "$sources"; do
        if grep -qF "$folder" <<<"$(strings -a "$scratch/root/usr/bin/$program")"; then
            echo "$program names $folder"; exit 1
        fi
    done
done
# The checks of Debian's own flags; control-flow marks need a C library built with them, and
# only an optimised build fortifies: the sanitizers' Debug build, whose package is never
# shipped, does not.
checks=(--nocfprotection)
$sanitized && checks+=(--nofortify)
hardening-check "${checks[@]}" "$scratch/root/usr/bin/vorbalin" \
    "$scratch/root/usr/bin/vorbalin-list" >/dev/null || {
    hardening-check "$scratch/root/usr/bin/vorbalin" "$scratch/root/usr/bin/vorbalin-list"
    exit 1
}
[ "$("$scratch/root/usr/bin/vorbalin-list" --version)" = "vorbalin-list $2" ]
[ "$(env -u DISPLAY QT_QPA_PLATFORM=offscreen "$scratch/root/usr/bin/vorbalin" --version)" = "vorbalin $2" ]
echo "package: passed"
