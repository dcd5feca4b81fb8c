#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, checks formatting, builds Tessaly and runs the whole test suite
# through CTest.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

./scripts/check-format.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALY_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The core tests, tessaly-cli and every fuzz target over its seed corpus, again in one clang
# build with AddressSanitizer and UndefinedBehaviorSanitizer. Fuzzing itself is
# scripts/fuzz.sh SECONDS, in the same build.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
./scripts/configure-sanitize.sh
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
