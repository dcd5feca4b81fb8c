#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary folder (DESTDIR) and checks the installed files, the
# desktop entry and the metainfo with the desktop tools where they are installed, and that the
# installed tessaly-cli exports the installed sample project.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$(dirname "$0")/../..")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
cd "$stage/usr"

expected=(
    bin/tessaly-cli
    share/applications/tessaly.desktop
    share/doc/tessaly/changelog.gz
    share/doc/tessaly/copyright
    share/icons/hicolor/scalable/apps/tessaly.svg
    share/man/man1/tessaly-cli.1.gz
    share/man/man1/tessaly.1.gz
    share/metainfo/example.tessaly.Tessaly.metainfo.xml
    share/mime/packages/tessaly.xml
    share/tessaly/examples/demo.tsy
    share/tessaly/examples/submenus.tsy
    share/tessaly/images/gray_button_down.gif
    share/tessaly/images/gray_button_up.gif
)
for theme in "$source"/data/themes/*.tsy; do
    expected+=("share/tessaly/themes/$(basename "$theme")")
done
for size in 16 22 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x$size/apps/tessaly.png")
done
if [ -e "$build/gui/tessaly" ]; then
    expected+=(bin/tessaly lib/tessaly/tessaly_webengine.so)
fi

actual=$(find . -type f -printf '%P\n' | grep -v '^share/tessaly/Help/' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
    echo "installed files differ from the expected list:" >&2
    diff <(echo "$wanted") <(echo "$actual") >&2 || true
    exit 1
fi
# The guide is installed when the build put one beside the program.
if [ -e "$build/gui/Help/tessaly.html" ] && [ ! -e share/tessaly/Help/tessaly.html ]; then
    echo "the guide was not installed" >&2
    exit 1
fi

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate share/applications/tessaly.desktop
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net share/metainfo/example.tessaly.Tessaly.metainfo.xml >/dev/null
fi
if command -v xmllint >/dev/null; then
    xmllint --noout share/mime/packages/tessaly.xml
fi

bin/tessaly-cli export --css "$stage/menu.css" --html "$stage/menu.html" \
    share/tessaly/examples/demo.tsy
grep -q '^div\.menu {' "$stage/menu.css"
grep -q '<div class="menu">' "$stage/menu.html"
# The installed program finds the installed themes, and each passes the check.
themes=$(bin/tessaly-cli themes)
[ "$(echo "$themes" | wc -l)" -eq "$(ls "$source"/data/themes/*.tsy | wc -l)" ]
while IFS=$'\t' read -r name file; do
    case $file in "$stage/usr/share/tessaly/themes/"*) ;; *) echo "$name: $file" >&2; exit 1 ;; esac
    bin/tessaly-cli check "$file" >/dev/null
done <<<"$themes"
echo "installed and exported"
