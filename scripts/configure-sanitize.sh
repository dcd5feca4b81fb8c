#!/usr/bin/env bash
# Configures build-sanitize (or the folder given): clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, the core and tessaly-cli with their tests, and the libFuzzer
# targets. test.sh and scripts/fuzz.sh share it.
set -euo pipefail
cd "$(dirname "$0")/.."

CC=clang CXX=clang++ cmake -S . -B "${1:-build-sanitize}" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALY_WERROR=ON -DTESSALY_SANITIZE=ON \
    -DTESSALY_FUZZ=ON -DTESSALY_BUILD_GUI=OFF
