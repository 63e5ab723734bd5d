#!/usr/bin/env bash
# Two builds of the same sources in two folders give the same packages, byte for byte, as
# scripts/package.sh makes them: the suite's own build, and one made here of the packaged
# programs alone.
set -euo pipefail
sources=$1
build=$2
if grep -q '^VORBALIN_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt"; then
    echo "reproducible: skipped, a sanitized build is never packaged"
    exit 0
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(date -d "$(sed -n 's/^ -- .*  //p' "$sources/doc/changelog.in" | head -1)" +%s)
sides=(suite another/further/down)
for side in "${sides[@]}"; do
    folder=$build
    if [ "$side" != suite ]; then
        folder=$scratch/$side/build
        cmake -S "$sources" -B "$folder" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
        cmake --build "$folder" -j"$(nproc)" >/dev/null
    fi
    (cd "$folder" && cpack -G DEB -B "$scratch/$side/packages" >/dev/null) || {
        tail -20 "$scratch/$side/packages/_CPack_Packages/Linux/DEB/PreinstallOutput.log"
        exit 1
    }
done
count=0
for package in "$scratch/${sides[0]}/packages"/*.deb "$scratch/${sides[0]}/packages"/*.ddeb; do
    other="$scratch/${sides[1]}/packages/$(basename "$package")"
    cmp -s "$package" "$other" || { echo "$(basename "$package") differs between the builds"; exit 1; }
    count=$((count + 1))
done
[ "$count" -eq 4 ] || { echo "$count packages, not four with their -dbgsym ones"; exit 1; }
echo "reproducible: passed"
