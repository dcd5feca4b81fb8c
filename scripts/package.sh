#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of Tessaly in a clean build folder (build-package/, or
# TESSALY_PACKAGE_BUILD_DIR), checks it with lintian and prints the package's path as its last
# line. Install it with: apt-get install ./tessaly_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh >&2
build=${TESSALY_PACKAGE_BUILD_DIR:-build-package}
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Debian's own optimisation (-O2 -g); CPack strips the symbols. The flags of test.sh, so ccache
# serves what a test build compiled already.
rm -rf "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALY_BUILD_TESTS=OFF \
    -DTESSALY_BUILD_BENCH=OFF -DTESSALY_WERROR=ON "${launcher[@]}" >&2
cmake --build "$build" -j "$(nproc)" >&2
(cd "$build" && cpack -G DEB >&2)

package=$(realpath "$build"/tessaly_*.deb)
lintian --fail-on error "$package" >&2
echo "$package"
