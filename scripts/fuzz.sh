#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes each libFuzzer target for SECONDS, one after the other, and reports the executions.
# Usage: scripts/fuzz.sh SECONDS [TARGET...]   (default: every target under fuzz/corpus/)
# New inputs go to <build>/fuzz-work/<target>/corpus, findings to .../artifacts; the seed
# corpus in the repository is only read. TESSALY_FUZZ_BUILD names the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -lt 1 || ! $1 =~ ^[0-9]+$ ]]; then
    echo "usage: scripts/fuzz.sh SECONDS [TARGET...]" >&2
    exit 2
fi
seconds=$1
shift
build=${TESSALY_FUZZ_BUILD:-build-sanitize}

if [[ $# -gt 0 ]]; then
    targets=("$@")
else
    mapfile -t targets < <(ls fuzz/corpus)
fi

./scripts/configure-sanitize.sh "$build" >/dev/null
cmake --build "$build" --target "${targets[@]}"

failed=0
summary=()
for target in "${targets[@]}"; do
    work="$build/fuzz-work/$target"
    mkdir -p "$work/corpus" "$work/artifacts"
    options=(-max_total_time="$seconds" -timeout=30 -print_final_stats=1
             -artifact_prefix="$work/artifacts/")
    if [[ -f fuzz/dict/$target.dict ]]; then
        options+=(-dict="fuzz/dict/$target.dict")
    fi
    echo "== $target: $seconds s (log: $work/log)"
    status=0
    "$build/fuzz/$target" "${options[@]}" "$work/corpus" "fuzz/corpus/$target" >"$work/log" 2>&1 \
        || status=$?
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)
    if [[ $status -ne 0 ]]; then
        failed=1
        summary+=("$target: FAILED after ${executions:-?} executions, see $work/log and $work/artifacts/")
    else
        summary+=("$target: ${executions:-?} executions, clean")
    fi
done

printf '%s\n' "${summary[@]}"
exit $failed
