#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build folder into a temporary folder and checks its
# dependencies, its copyright file and what lintian says of it, warnings included.
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# gzip rather than xz: the package is only looked at.
cpack --config "$build/CPackConfig.cmake" -B "$out" -G DEB \
    -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >/dev/null
package=$(echo "$out"/tessaly_*.deb)

depends=$(dpkg-deb --field "$package" Depends)
# The Firefox bookmark reader loads the SQLite driver as a plugin, which dpkg-shlibdeps cannot see.
for needed in libqt6sql6-sqlite libqt6core6 libqt6webenginewidgets6; do
    if ! tr ',' '\n' <<<"$depends" | grep -q "^ *$needed\b"; then
        echo "the package does not depend on $needed: $depends" >&2
        exit 1
    fi
done

dpkg-deb --fsys-tarfile "$package" | tar -xO ./usr/share/doc/tessaly/copyright >"$out/copyright"
grep -q '^License: GPL-3+$' "$out/copyright"
grep -q '/usr/share/common-licenses/GPL-3' "$out/copyright"
# Also catches maintainer scripts the package does not need (ldconfig for the private module).
lintian --fail-on warning "$package" 2>/dev/null
echo "package depends on: $depends"
