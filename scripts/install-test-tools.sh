#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the npm packages the tests use (tests/tools/package.json, pinned by its lock file)
# into BUILD/test-tools/node_modules, only when that folder does not hold them already. Where npm
# or the registry cannot be reached it says so: the tests that need a package then skip, and say
# why.
#   scripts/install-test-tools.sh [BUILD]
set -uo pipefail
cd "$(dirname "$0")/.."

target="${1:-build}/test-tools"
if cmp -s tests/tools/package-lock.json "$target/node_modules/.package-lock.json.installed" 2>/dev/null; then
    exit 0
fi
if ! command -v npm >/dev/null 2>&1; then
    echo "install-test-tools: npm is not installed; the tests that need npm packages are skipped" >&2
    exit 0
fi
mkdir -p "$target"
cp tests/tools/package.json tests/tools/package-lock.json "$target/"
if ! npm ci --prefix "$target" --no-audit --no-fund >"$target/npm.log" 2>&1; then
    echo "install-test-tools: npm ci failed (is the npm registry reachable?); the tests that" \
        "need npm packages are skipped. See $target/npm.log" >&2
    exit 0
fi
cp tests/tools/package-lock.json "$target/node_modules/.package-lock.json.installed"
