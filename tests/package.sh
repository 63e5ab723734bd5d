#!/usr/bin/env bash
# The Debian package: it builds, holds what it should, and both programs run from it.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >/dev/null
package=$(ls "$scratch"/vorbalin_*.deb)
listing=$(dpkg-deb -c "$package" | awk '{print $6}')
for file in ./usr/bin/vorbalin ./usr/bin/vorbalin-list ./usr/share/applications/vorbalin.desktop \
    ./usr/share/icons/hicolor/{16x16,32x32,48x48,256x256}/apps/vorbalin.png \
    ./usr/share/man/man1/vorbalin.1.gz ./usr/share/man/man1/vorbalin-list.1.gz \
    ./usr/share/doc/vorbalin/copyright ./usr/share/doc/vorbalin/changelog.gz \
    ./usr/share/vorbalin/translations/vorbalin_ru.qm ./usr/share/metainfo/vorbalin.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/vorbalin.svg; do
    grep -qxF "$file" <<<"$listing" || { echo "the package lacks $file"; exit 1; }
done
dpkg-deb -f "$package" Depends | grep -q libqt6widgets6 || { echo "no run-time dependencies"; exit 1; }
lintian --fail-on error "$package" 2>&1 | grep -v "root privileges" || true
lintian --fail-on error "$package" >/dev/null 2>&1 || { echo "lintian finds errors"; exit 1; }
dpkg-deb -x "$package" "$scratch/root"
# The checks of Debian's own flags; control-flow marks need a C library built with them, and
# only an optimised build fortifies: the sanitizers' Debug build, whose package is never
# shipped, does not.
checks=(--nocfprotection)
grep -q '^VORBALIN_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt" && checks+=(--nofortify)
hardening-check "${checks[@]}" "$scratch/root/usr/bin/vorbalin" \
    "$scratch/root/usr/bin/vorbalin-list" >/dev/null || {
    hardening-check "$scratch/root/usr/bin/vorbalin" "$scratch/root/usr/bin/vorbalin-list"
    exit 1
}
[ "$("$scratch/root/usr/bin/vorbalin-list" --version)" = "vorbalin-list $2" ]
[ "$(env -u DISPLAY QT_QPA_PLATFORM=offscreen "$scratch/root/usr/bin/vorbalin" --version)" = "vorbalin $2" ]
echo "package: passed"
