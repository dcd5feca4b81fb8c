#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the application icon (data/tessaly.svg) into the PNG sizes of the icon theme,
# data/icons/SIZE/tessaly.png. Run it after changing the SVG; the PNGs are kept in the tree so
# a build needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/../data"
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "icons/$size"
    rsvg-convert --width "$size" --height "$size" tessaly.svg --output "icons/$size/tessaly.png"
done
