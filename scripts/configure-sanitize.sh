#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures build-sanitize (or the folder given): clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, the core and tessaly-cli with their tests, and the libFuzzer
# targets. test.sh and scripts/fuzz.sh share it.
set -euo pipefail
cd "$(dirname "$0")/.."

# -O1 with line tables is what the sanitizers are meant to run with, and compiles in about two
# thirds of the time of -O2 -g.
CC=clang CXX=clang++ cmake -S . -B "${1:-build-sanitize}" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DTESSALY_WERROR=ON -DTESSALY_SANITIZE=ON \
    -DTESSALY_FUZZ=ON -DTESSALY_BUILD_GUI=OFF
