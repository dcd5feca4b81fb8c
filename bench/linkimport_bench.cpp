// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkimport/htmlparser.h"
#include "linkimport/linkextractor.h"

#include <QHash>

#include <benchmark/benchmark.h>

namespace tessaly {
namespace {

// A page of `megabytes` MB built from a block of ordinary markup: three web links (one of them
// secure) and a relative one, text, a list and an inline style, every line ended by CR LF.
const QString &generatedPage(qsizetype megabytes)
{
    static QHash<qsizetype, QString> pages;
    QString &page = pages[megabytes];
    if (!page.isEmpty())
        return page;
    QByteArray html;
    const qsizetype size = megabytes * 1'000'000;
    html.reserve(size + 1000);
    for (int n = 0; html.size() < size; ++n) {
        const QByteArray number = QByteArray::number(n);
        html += "<div class=\"item\" id=\"item" + number + "\">\n<h2>Title " + number
            + "</h2>\n<p>Some text with <a href=\"http://example.com/page/" + number
            + ".html\" target=\"_blank\">link " + number
            + "</a> and a picture <img src=\"http://img.example.com/" + number
            + ".png\" alt=\"Picture\" width=\"120\" height=\"80\"> and a\n<a "
              "href=\"https://secure.example.com/"
            + number
            + "\">secure link</a>.</p>\n"
              "<ul><li><a href=\"/local/"
            + number
            + ".html\">Local</a></li>"
              "<li><span style=\"color: red\">Note</span></li></ul>\n</div>\n";
    }
    page = HtmlDocumentText(html);
    return page;
}

void reportRate(benchmark::State &state, qsizetype units)
{
    state.SetBytesProcessed(state.iterations() * units);
    state.counters["MB/s"] = benchmark::Counter(
        double(units) * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

// The second argument is 1 when relative links are taken too.
void ExtractLinksFromAGeneratedPage(benchmark::State &state)
{
    const QString &page = generatedPage(state.range(0));
    const RelativeLinks relative = state.range(1) ? RelativeLinks::Include : RelativeLinks::Skip;
    qsizetype lines = 0;
    for (auto _ : state) {
        const QStringList links = ExtractLinks(page, {}, relative);
        lines = links.size();
        benchmark::DoNotOptimize(links);
    }
    state.counters["links"] = double(lines);
    reportRate(state, page.size());
}
BENCHMARK(ExtractLinksFromAGeneratedPage)
    ->Args({ 50, 0 })
    ->Args({ 50, 1 })
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3)
    ->UseRealTime();

// Every "<" starts a tag that ends at the one ">" at the end, each holding the same qualifying
// parameter: time per MB stays the same as the page grows when the scan is linear.
void ExtractLinksWhenAllTagsShareOneClose(benchmark::State &state)
{
    const qsizetype repeats = state.range(0) * 1'000'000 / 3;
    const QString page
        = HtmlDocumentText(QByteArray("<a ").repeated(repeats) + "href=\"http://x.org/\">T");
    for (auto _ : state)
        benchmark::DoNotOptimize(ExtractLinks(page));
    reportRate(state, page.size());
}
BENCHMARK(ExtractLinksWhenAllTagsShareOneClose)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// Reading a page: decoding and ending every line with CR LF.
void ReadAGeneratedPage(benchmark::State &state)
{
    const QString &page = generatedPage(state.range(0));
    const QByteArray bytes = page.toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(HtmlDocumentText(bytes));
    reportRate(state, bytes.size());
}
BENCHMARK(ReadAGeneratedPage)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessaly
