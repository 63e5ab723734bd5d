#!/usr/bin/env bash
# What "cmake --install" puts on the desktop: a valid .desktop file whose icon is installed
# in every size of the hicolor theme and as a scalable drawing, and valid AppStream metadata.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
entry=$prefix/share/applications/vorbalin.desktop
desktop-file-validate "$entry"
# What the program is, as a menu lists it beside others of its kind.
grep -qx 'GenericName=Word List Editor' "$entry" || { echo "GenericName does not say what it is"; exit 1; }
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -n "$icon" ] || { echo "no Icon= line in $entry"; exit 1; }
for size in 16 32 48 256; do
    picture=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
    [ -f "$picture" ] || { echo "missing $picture"; exit 1; }
    file "$picture" | grep -q "PNG image data, $size x $size" || { echo "not $size px: $picture"; exit 1; }
done
scalable=$prefix/share/icons/hicolor/scalable/apps/$icon.svg
file "$scalable" | grep -q "SVG" || { echo "no scalable icon: $scalable"; exit 1; }
appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/org.example.vorbalin.metainfo.xml"
appstreamcli validate-tree --pedantic --no-net "$prefix"
echo "desktop entry, icons and metadata: passed"
