#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times tessaly-cli as whole processes: "links" on 10 MB pages and "export" of a 10,000-button
# project, each run 5 times after a warm-up run (so the files sit in the page cache). Prints
# the medians of wall time, CPU time, minor page faults and peak memory of each, and MB/s (by
# wall time) for links.
#
# Usage: bench/cli_throughput.sh [BUILD_DIR]   (default: $TESSALY_BUILD_DIR or build)
# With TESSALY_BENCH_KEEP=DIR the inputs and the outputs of the warm-up runs (links.out,
# export.out) are left in DIR, so the outputs of two builds can be compared.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${TESSALY_BUILD_DIR:-build}}
[[ $build = /* ]] || build=$root/$build
cli=$build/cli/tessaly-cli
if [[ ! -x $cli ]]; then
    echo "cli_throughput.sh: no tessaly-cli in $build/cli (build the target tessaly-cli first)" >&2
    exit 1
fi
[[ -x /usr/bin/time ]] || { echo "cli_throughput.sh: /usr/bin/time is missing" >&2; exit 1; }

if [[ -n ${TESSALY_BENCH_KEEP:-} ]]; then
    work=$TESSALY_BENCH_KEEP
    mkdir -p "$work"
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
runs=5

# A page of ordinary markup: three web links (one of them secure) and a relative one per block.
make_page() {
    awk -v size=10000000 'BEGIN {
        ORS = "\n"
        for (n = 0; written < size; ++n) {
            block = "<div class=\"item\" id=\"item" n "\">\n<h2>Title " n "</h2>\n" \
                "<p>Some text with <a href=\"http://example.com/page/" n ".html\" " \
                "target=\"_blank\">link " n "</a> and a picture <img src=\"http://img.example.com/" \
                n ".png\" alt=\"Picture\" width=\"120\" height=\"80\"> and a\n<a " \
                "href=\"https://secure.example.com/" n "\">secure link</a>.</p>\n" \
                "<ul><li><a href=\"/local/" n ".html\">Local</a></li>" \
                "<li><span style=\"color: red\">Note</span></li></ul>\n</div>"
            print block
            written += length(block) + 1
        }
    }' >"$work/page.html"
}

# The example project's settings with 10,000 buttons, saved as projects are (UTF-16 LE, BOM,
# CR LF).
# Ordinary markup: a real 4.4 MB page from the tests (a large language reference, 1,671
# links) repeated to 10 MB. Its data file is compressed as qCompress writes: a 4-byte size, then
# zlib.
make_real_page() {
    python3 - "$root/tests/linkimport/data/rust-reference-print.html.qz" "$work/real.html" <<'PY'
import sys, zlib
with open(sys.argv[1], 'rb') as source:
    page = zlib.decompress(source.read()[4:])
with open(sys.argv[2], 'wb') as target:
    target.write((page * (10_000_000 // len(page) + 1))[:10_000_000])
PY
}

make_project() {
    {
        iconv -f UTF-16 -t UTF-8 "$root/examples/demo.tsy" | tr -d '\r' | sed '/^\[Data\]/,$d'
        echo "[Data]"
        echo "Count=10000"
        awk 'BEGIN { for (i = 0; i < 10000; ++i) printf "F%d=Page %d,pages/page%d.html,none\n", i, i, i }'
    } | sed 's/$/\r/' | iconv -f UTF-8 -t UTF-16LE >"$work/body"
    printf '\xff\xfe' | cat - "$work/body" >"$work/project.tsy"
    rm "$work/body"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Runs "$@" once as a warm-up (its output kept in $work/NAME.out), then $runs times; leaves
# "wall-seconds cpu-seconds faults kilobytes" per run in $work/runs. The times come from bash's
# time (milliseconds), the page faults and peak memory from /usr/bin/time.
measure() {
    local name=$1
    shift
    "$@" >"$work/$name.out"
    : >"$work/runs"
    local TIMEFORMAT='%3R %3U %3S'
    for ((i = 0; i < runs; ++i)); do
        { time /usr/bin/time -f '%R %M' -o "$work/usage" "$@" >/dev/null 2>&1; } 2>"$work/times"
        read -r wall user sys <"$work/times"
        echo "$wall $(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }') $(cat "$work/usage")" \
            >>"$work/runs"
    done
}

column_median() { cut -d' ' -f"$1" "$work/runs" | median; }

# The CPU time (user + system) shows what the program costs when other processes compete for
# the processors and stretch its wall time.
report() {
    local name=$1 bytes=$2
    local wall cpu
    wall=$(column_median 1)
    cpu=$(column_median 2)
    printf '%-7s wall %7.1f ms  cpu %7.1f ms  %6d minor faults  %7d KB peak' "$name" \
        "$(awk -v s="$wall" 'BEGIN { print s * 1000 }')" "$(awk -v s="$cpu" 'BEGIN { print s * 1000 }')" \
        "$(column_median 3)" "$(column_median 4)"
    if [[ -n $bytes ]]; then
        printf '  %6.1f MB/s' "$(awk -v b="$bytes" -v s="$wall" 'BEGIN { print b / 1e6 / s }')"
    fi
    printf '\n'
}

make_page
make_real_page
make_project
page_bytes=$(stat -c %s "$work/page.html")
real_bytes=$(stat -c %s "$work/real.html")
echo "tessaly-cli: $cli"
echo "dense page (a link every 140 bytes): $page_bytes bytes; ordinary page: $real_bytes bytes;"
echo "project: 10000 buttons, $(stat -c %s "$work/project.tsy") bytes; medians of $runs"

measure links "$cli" links "$work/real.html"
report links "$real_bytes"
measure dense "$cli" links "$work/page.html"
report dense "$page_bytes"
measure export "$cli" export --decimal-separator . "$work/project.tsy"
report export ""
