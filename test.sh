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
./scripts/check-includes.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALY_WERROR=ON
./scripts/install-test-tools.sh build
cmake --build build -j "$jobs"

# The core tests, tessaly-cli and every fuzz target over its seed corpus, again in one clang
# build with AddressSanitizer and UndefinedBehaviorSanitizer. Fuzzing itself is
# scripts/fuzz.sh SECONDS, in the same build. The tests of the first build spend much of their
# time waiting (timers, the browser engine, child programs, one at a time where they need the
# display), so the sanitizer build runs meanwhile on the processor time they leave unused.
./scripts/configure-sanitize.sh
sanitize_log=build-sanitize/build.log
setsid nice -n 19 cmake --build build-sanitize -j "$jobs" >"$sanitize_log" 2>&1 &
sanitize_build=$!
trap 'kill -- -$sanitize_build 2>/dev/null || true' EXIT

ctest --test-dir build --output-on-failure -j "$jobs"

echo "Waiting for the sanitizer build (log: $sanitize_log)"
if ! wait "$sanitize_build"; then
    cat "$sanitize_log"
    exit 1
fi
trap - EXIT
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
