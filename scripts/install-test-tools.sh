#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the npm packages the tests run (tests/tools/package.json, exact versions from its
# package-lock.json) into BUILD/test-tools/node_modules. Installs only when the lock file
# changed, so it is cheap to run before every test run. Where npm is missing or the registry
# cannot be reached, it says so, leaves the reason in BUILD/test-tools/unavailable.txt for the
# tests that need the packages to report as they skip, and succeeds.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
source_dir="$(cd "$(dirname "$0")/../tests/tools" && pwd)"
tools="$1/test-tools"
reason_file="$tools/unavailable.txt"
mkdir -p "$tools"

unavailable() {
    echo "$1" >"$reason_file"
    echo "test tools not installed: $1; the tests that need them are skipped"
}

if cmp -s "$source_dir/package-lock.json" "$tools/package-lock.json" \
    && [ -f "$tools/node_modules/.package-lock.json" ] && [ ! -e "$reason_file" ]; then
    exit 0
fi
if ! command -v npm >/dev/null; then
    unavailable "npm is not installed"
    exit 0
fi
cp "$source_dir/package.json" "$source_dir/package-lock.json" "$tools/"
if ! log=$(npm ci --prefix "$tools" --no-audit --no-fund --ignore-scripts --fetch-retries=1 2>&1); then
    unavailable "npm ci failed; is the npm registry reachable? $(printf '%s' "$log" | grep -m1 -i 'err' || true)"
    rm -f "$tools/package-lock.json"
    exit 0
fi
rm -f "$reason_file"
echo "test tools installed in $tools/node_modules"
