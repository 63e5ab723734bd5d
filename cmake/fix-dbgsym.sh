#!/usr/bin/env bash
# CPack (3.25) makes a -dbgsym package as Debian's tools would not: its md5sums name the
# absolute paths of the staging folder (which dpkg cannot check, and which differ from one
# build folder to the next), its debug files are executable, and it has no documentation
# folder. Mended as Debian's own (dh_strip) make them: paths from the root, files 0644, and
# usr/share/doc/PACKAGE-dbgsym a link to the program's own; put together again with no time
# but the package's own (SOURCE_DATE_EPOCH where it is set).
#     fix-dbgsym.sh PACKAGE.ddeb...
set -euo pipefail
for package in "$@"; do
    work=$(mktemp -d)
    (
        cd "$work"
        ar x "$package"
        mkdir control data
        tar -xzf control.tar.gz -C control
        tar -xzf data.tar.gz -C data
        stamp=(--sort=name --mtime="@${SOURCE_DATE_EPOCH:-$(stat -c %Y control/control)}"
            --owner=0 --group=0 --numeric-owner)
        sed -i 's|  /.*-dbgsym/|  |' control/md5sums
        name=$(sed -n 's/^Package: //p' control/control)
        find data/usr/lib/debug -type f -exec chmod 0644 {} +
        mkdir -p data/usr/share/doc
        ln -s "${name%-dbgsym}" "data/usr/share/doc/$name"
        tar "${stamp[@]}" -C control -cf - ./control ./md5sums | gzip -9n >control.tar.gz
        tar "${stamp[@]}" -C data -cf - . | gzip -9n >data.tar.gz
        rm -f "$package"
        ar rcD "$package" debian-binary control.tar.gz data.tar.gz
    )
    rm -rf "$work"
done
