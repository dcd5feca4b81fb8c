#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test in the real browser engine on an X display: the one there is, or a virtual one
# started for the test (CI runs without a display). Without Xvfb it falls back to offscreen.
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec env QT_QPA_PLATFORM=xcb "$@"
fi
if command -v xvfb-run >/dev/null 2>&1; then
    exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$@"
fi
exec env QT_QPA_PLATFORM=offscreen "$@"
