#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times "tessaly-cli apply" on a generated site: 5,000 pages of about 40 KB (about 200 MB) in
# 50 folders, each with style and menu markers, and a project of 20 buttons. Each timed apply
# changes every page (the menu's class name alternates between two names); each timed --check
# finds the site up to date. The pages stay in the page cache between runs. Prints the median
# wall time, CPU time and MB/s (by wall time) of each.
#
# Usage: bench/site_apply.sh [BUILD_DIR]   (default: $TESSALY_BUILD_DIR or build)
# The site is made under $TESSALY_BENCH_TMP (default: the system's temporary folder); with
# /dev/shm it lives in memory, which shows the program's own speed apart from the disk's: on a
# disk file system apply waits for the pages to reach the disk before it renames them, and each
# rename waits for the disk to free the blocks of the page it replaces.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${TESSALY_BUILD_DIR:-build}}
[[ $build = /* ]] || build=$root/$build
cli=$build/cli/tessaly-cli
if [[ ! -x $cli ]]; then
    echo "site_apply.sh: no tessaly-cli in $build/cli (build the target tessaly-cli first)" >&2
    exit 1
fi

work=$(mktemp -d -p "${TESSALY_BENCH_TMP:-${TMPDIR:-/tmp}}")
trap 'rm -rf "$work"' EXIT
runs=5

python3 - "$work/site" <<'PY'
import os, sys
site = sys.argv[1]
paragraph = ("<p>Lorem ipsum dolor sit amet, consectetuer adipiscing elit. Maecenas nisi. "
             "<a href=\"../other.html\">Praesent</a> pharetra augue quis magna. Nulla eros. "
             "Donec quis urna in lorem nonummy iaculis.</p>\n")
body = paragraph * (40000 // len(paragraph))
for folder in range(50):
    path = os.path.join(site, f"part{folder:02d}")
    os.makedirs(path, exist_ok=True)
    for page in range(100):
        with open(os.path.join(path, f"page{page:02d}.html"), "w") as out:
            out.write("<!DOCTYPE html>\n<html>\n<head>\n<title>Page</title>\n"
                      "<!-- tessaly:style -->\n<!-- /tessaly:style -->\n"
                      "<script>var x = 1;</script>\n</head>\n<body>\n"
                      "<!-- tessaly:menu -->\n<!-- /tessaly:menu -->\n"
                      f"<!-- page {folder} {page} -->\n{body}</body>\n</html>\n")
PY

{
    iconv -f UTF-16 -t UTF-8 "$root/examples/demo.tsy" | tr -d '\r' | sed '/^\[Data\]/,$d'
    echo "[Data]"
    echo "Count=20"
    awk 'BEGIN { for (i = 0; i < 18; ++i) printf "F%d=Part %d,part%02d/page00.html,none\n", i, i, i
                 print "F18=Search,https://example.org/search,_blank"
                 print "F19=Top,#top,none" }'
} | sed 's/$/\r/' | iconv -f UTF-8 -t UTF-16LE >"$work/body"
printf '\xff\xfe' | cat - "$work/body" >"$work/project.tsy"

bytes=$(du -sb "$work/site" | cut -f1)
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Runs "$@" $runs times, the class name alternating when asked; prints the median line.
measure() {
    local label=$1 alternate=$2
    shift 2
    : >"$work/runs"
    local TIMEFORMAT='%3R %3U %3S'
    for ((i = 0; i < runs; ++i)); do
        local class=menu
        [[ $alternate = yes ]] && ((i % 2 == 0)) && class=nav
        { time "$cli" apply --class "$class" "$@" "$work/project.tsy" "$work/site" >/dev/null 2>&1 || true; } 2>"$work/times"
        read -r wall user sys <"$work/times"
        echo "$wall $(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" >>"$work/runs"
    done
    local wall cpu
    wall=$(cut -d' ' -f1 "$work/runs" | median)
    cpu=$(cut -d' ' -f2 "$work/runs" | median)
    printf '%-8s wall %7.1f ms  cpu %7.1f ms  %6.1f MB/s\n' "$label" \
        "$(awk -v s="$wall" 'BEGIN { print s * 1000 }')" "$(awk -v s="$cpu" 'BEGIN { print s * 1000 }')" \
        "$(awk -v b="$bytes" -v s="$wall" 'BEGIN { print b / 1e6 / s }')"
}

echo "tessaly-cli: $cli"
echo "site: 5000 pages, $bytes bytes; project: 20 buttons; medians of $runs"
"$cli" apply "$work/project.tsy" "$work/site" >/dev/null # warm the page cache
measure apply yes
"$cli" apply --class menu "$work/project.tsy" "$work/site" >/dev/null
measure check no --check
