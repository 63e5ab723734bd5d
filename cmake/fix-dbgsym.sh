#!/usr/bin/env bash
# CPack (3.25) writes the md5sums of a -dbgsym package with the absolute paths of its
# staging folder, which dpkg cannot check and which differ from one build folder to the
# next: they become paths from the root, as in every other package, and the package is put
# together again with no time but SOURCE_DATE_EPOCH.
#     fix-dbgsym.sh PACKAGE.ddeb...
set -euo pipefail
for package in "$@"; do
    work=$(mktemp -d)
    (
        cd "$work"
        ar x "$package"
        mkdir control
        tar -xzf control.tar.gz -C control
        sed -i 's|  /.*-dbgsym/|  |' control/md5sums
        tar --sort=name --mtime="@${SOURCE_DATE_EPOCH:-0}" --owner=0 --group=0 --numeric-owner \
            -C control -cf - ./control ./md5sums | gzip -9n >control.tar.gz
        rm -f "$package"
        ar rcD "$package" debian-binary control.tar.gz data.tar.*
    )
    rm -rf "$work"
done
