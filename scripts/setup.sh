#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running Vorbalin need.
# Does nothing when all of them are there.
set -euo pipefail

packages=(
    g++ cmake make            # compiler and build
    qt6-base-dev libgl-dev    # Qt 6 (its GUI part wants the OpenGL headers)
    qt6-svg-dev               # the scalable icon, drawn at build time
    libqscintilla2-qt6-dev    # the text pane
    qt6-l10n-tools            # lupdate and lrelease, for the translations
    qt6-translations-l10n     # Qt's own translations, for its dialogs and buttons
    python3                   # the translations' check reads the .ts files
    libx11-dev                # the lock keys' states, from the X server
    libxxhash-dev             # the keyed hash of "Build List"
    libbenchmark-dev          # benchmarks
    fonts-dejavu-core         # a font for the offscreen platform in tests
    util-linux                # setpriv and mount for the permission and full-disk tests
    poppler-utils             # pdftotext, to read what the print tests printed
    clang libclang-rt-14-dev  # the fuzz targets: clang's libFuzzer and sanitizers
    clang-format              # the sources' format, checked by CI
    clang-tidy                # the checks of .clang-tidy, run by CI
    desktop-file-utils file   # to check the installed desktop entry and icons
    appstream                 # appstreamcli, to check the AppStream metadata
    mandoc groff-base         # to check the manual pages
    lintian devscripts        # to check the Debian package and its hardening
    fortunes-ru fortunes      # real Russian and English text for the benchmarks
    python3-distributed       # Dask's scheduler, for the word count past one machine
    locales                   # locale sources, for the tests of other character sets
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
# Another install may hold the package lock: wait for it rather than fail.
wait_lock=(-o DPkg::Lock::Timeout=300)
"${sudo[@]}" apt-get "${wait_lock[@]}" update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get "${wait_lock[@]}" install -y --no-install-recommends "${missing[@]}"
