// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/linediff.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace tessaly {
namespace {

constexpr int PageLines = 50'000;
constexpr int ChangedLines = 400;

// A page of PageLines lines of ordinary markup, and the same page with ChangedLines of them,
// spread evenly over it, rewritten.
std::pair<QByteArray, QByteArray> largePageAndEdit()
{
    QByteArray before;
    QByteArray after;
    for (int i = 0; i < PageLines; ++i) {
        const QByteArray line = "<p>Paragraph " + QByteArray::number(i)
            + " with <a href=\"page.html\">a link</a></p>\n";
        before += line;
        after += i % (PageLines / ChangedLines) == 0 ? "<p>Changed " + line.sliced(3) : line;
    }
    return { before, after };
}

// The process's peak resident set in MB: this executable holds only this benchmark, so the
// figure is the diff's peak plus the two pages and the program itself.
double peakResidentMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void UnifiedDiffOfALargePage(benchmark::State &state)
{
    const auto [before, after] = largePageAndEdit();
    const double baseline = peakResidentMegabytes();
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray diff = unifiedDiff(QStringLiteral("page.html"), before, after);
        size = diff.size();
        benchmark::DoNotOptimize(diff);
    }
    state.counters["diff_bytes"] = double(size);
    state.counters["peak_MB"] = peakResidentMegabytes();
    state.counters["growth_MB"] = peakResidentMegabytes() - baseline;
}
BENCHMARK(UnifiedDiffOfALargePage)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessaly
