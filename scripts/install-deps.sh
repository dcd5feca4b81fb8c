#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Tessaly needs to build, test and run. Installs only what is missing and runs
# apt-get update at most once, so it is cheap to call before every build.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config lld
    clang clang-format libclang-rt-14-dev
    qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools
    libqscintilla2-qt6-dev
    libqt6sql6-sqlite
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb xauth x11-utils imagemagick
    fonts-liberation
    locales
    lintian desktop-file-utils appstream xdg-utils libglib2.0-bin
)

# npm installs the tests' npm packages (scripts/install-test-tools.sh); a Node.js installed
# with its own npm serves as well.
if ! command -v npm >/dev/null 2>&1; then
    packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$package")
    fi
done

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi

if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests switch the numeric locale to a comma locale and to one whose decimal point is two
# bytes long; without these installed they build them anew in each run.
for locale in de_DE ps_AF; do
    if ! locale -a | grep -qx "$locale.utf8"; then
        "${sudo[@]}" localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
    fi
done
