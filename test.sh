#!/usr/bin/env bash
# Installs what is missing, builds Tessaly and runs the whole test suite through CTest.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALY_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The core test suite again under AddressSanitizer and UndefinedBehaviorSanitizer (the main
# build above already holds the code to warnings as errors).
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALY_SANITIZE=ON \
    -DTESSALY_BUILD_GUI=OFF
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# Every fuzz target once over its seed corpus: a regression check of seconds. Fuzzing itself is
# scripts/fuzz.sh SECONDS.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESSALY_FUZZ=ON -DTESSALY_BUILD_TESTS=OFF -DTESSALY_BUILD_GUI=OFF -DTESSALY_BUILD_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target fuzz_targets
ctest --test-dir build-fuzz/fuzz --output-on-failure -j "$jobs"
