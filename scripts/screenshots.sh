#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes one PNG per view of the window into DIR, shown on a virtual X display at its design
# size of 745 by 550, with the sample project (or PROJECT when given). Then a few views again
# (size-*.png, the whole screen each) at other screen sizes and display scales.
#   scripts/screenshots.sh DIR [PROJECT]
# With --guide, writes the pictures of the user guide into Help/images instead, from the sample
# project, shown at the same plain place on every run (/home/user/web/demo.tsy).
#   scripts/screenshots.sh --guide
set -euo pipefail
cd "$(dirname "$0")/.."

guide=
if [ "${1:-}" = --guide ]; then
    guide=1
    set -- Help/images examples/demo.tsy
fi
if [ $# -lt 1 ]; then
    echo "usage: scripts/screenshots.sh DIR [PROJECT] | scripts/screenshots.sh --guide" >&2
    exit 2
fi
out=$(realpath -m "$1")
project=${2:-examples/demo.tsy}
build=${TESSALY_BUILD_DIR:-build}

./scripts/install-deps.sh >&2
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
cmake --build "$build" -j "$(nproc)" --target tessaly_screenshots >&2

args=("$out")
if [ -f "$project" ]; then
    args+=("$(realpath "$project")")
fi
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -dpi 96" \
    env QT_QPA_PLATFORM=xcb ${guide:+TESSALY_SCREENSHOT_GUIDE=1} \
    "$build/tests/gui/tessaly_screenshots" "${args[@]}"
# The preview as a device that cannot hover shows it: the engine takes its pointer for a finger
# (Blink's hover type 1 none, pointer type 2 coarse) for the whole run, so it is a run of its own.
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -dpi 96" \
    env QT_QPA_PLATFORM=xcb TESSALY_SCREENSHOT_TOUCH=1 \
    QTWEBENGINE_CHROMIUM_FLAGS="--blink-settings=primaryHoverType=1,availableHoverTypes=1,primaryPointerType=2,availablePointerTypes=2" \
    "$build/tests/gui/tessaly_screenshots" "${args[@]}"
if [ -n "$guide" ]; then
    exit 0
fi

# NAME SCREEN [VARIABLE=VALUE ...]: the views of the other sizes on a screen of that size.
size_run() {
    local name=$1 screen=$2
    shift 2
    xvfb-run --auto-servernum --server-args="-screen 0 ${screen}x24 -dpi 96" \
        env QT_QPA_PLATFORM=xcb TESSALY_SCREENSHOT_SIZE="$name" "$@" \
        "$build/tests/gui/tessaly_screenshots" "${args[@]}"
}
size_run design-1024x768 1024x768
size_run maximised-1280x1024 1280x1024 TESSALY_SCREENSHOT_MAXIMISED=1
size_run scale2-1280x1024 1280x1024 QT_SCALE_FACTOR=2
size_run 1024x600 1024x600
