#!/usr/bin/env bash
# Writes one PNG per view of the window into DIR, shown on a virtual X display at its fixed
# size of 745 by 550, with the sample project (or PROJECT when given).
#   scripts/screenshots.sh DIR [PROJECT]
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ]; then
    echo "usage: scripts/screenshots.sh DIR [PROJECT]" >&2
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
    env QT_QPA_PLATFORM=xcb "$build/tests/gui/tessaly_screenshots" "${args[@]}"
