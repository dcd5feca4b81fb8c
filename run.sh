#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Tessaly in build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh >&2

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
cmake --build build -j "$(nproc)" >&2

if [ -x build/gui/tessaly ]; then
    exec build/gui/tessaly "$@"
fi
exec build/cli/tessaly-cli export examples/demo.tsy "$@"
