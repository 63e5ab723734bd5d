#!/usr/bin/env bash
# The Debian packages: they build, each holds what it should, and both programs run from them.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >/dev/null
desktop=$(ls "$scratch"/vorbalin_*.deb)
tool=$(ls "$scratch"/vorbalin-list_*.deb)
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
    ./usr/share/doc/vorbalin/changelog.gz ./usr/share/metainfo/vorbalin.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/vorbalin.svg \
    ./usr/share/vorbalin/translations/vorbalin_ru.qm
holds "$tool" ./usr/bin/vorbalin-list ./usr/share/man/man1/vorbalin-list.1.gz \
    ./usr/share/doc/vorbalin-list/copyright ./usr/share/doc/vorbalin-list/changelog.gz
if dpkg-deb -c "$desktop" | grep -q vorbalin-list; then echo "the desktop package holds the tool's files"; exit 1; fi
dpkg-deb -f "$desktop" Depends | grep -q libqt6widgets6 || { echo "no run-time dependencies"; exit 1; }
dpkg-deb -f "$desktop" Depends | grep -q "vorbalin-list (= $2)" || { echo "the desktop package does not depend on the tool's"; exit 1; }
# The tool needs the C and C++ run-time libraries alone; a sanitized build, whose package is
# never shipped, their run time too.
sanitized=false
grep -q '^VORBALIN_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt" && sanitized=true
runtime="libc6|libgcc-s1|libstdc\+\+6"
$sanitized && runtime+="|libasan[0-9]+|libubsan[0-9]+"
others=$(dpkg-deb -f "$tool" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' |
    grep -vxE "$runtime" || true)
[ -z "$others" ] || { echo "the tool's package depends on more than the C/C++ run time:" $others; exit 1; }
for package in "$desktop" "$tool"; do
    lintian --fail-on error,warning "$package" 2>&1 | grep -v "root privileges" || true
    lintian --fail-on error,warning "$package" >/dev/null 2>&1 || { echo "lintian finds errors"; exit 1; }
    dpkg-deb -x "$package" "$scratch/root"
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
