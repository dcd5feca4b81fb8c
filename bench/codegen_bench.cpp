// SPDX-License-Identifier: GPL-3.0-or-later
#include "codegen/pagegenerator.h"

#include <benchmark/benchmark.h>

namespace tessaly {
namespace {

ButtonList buttons(int count)
{
    ButtonList list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString number = QString::number(i);
        list.append({ QStringLiteral("Button ") + number,
            QStringLiteral("page") + number + QStringLiteral(".html"),
            i % 2 ? QStringLiteral("_blank") : QStringLiteral("none") });
    }
    return list;
}

// Each page is built from nothing and freed again, as in one run of the command-line tool.
void GeneratePageAlone(benchmark::State &state)
{
    const ProjectSettings settings = ProjectSettings::defaults(u',');
    const ButtonList list = buttons(int(state.range(0)));
    const QString className = QStringLiteral("menu");
    for (auto _ : state) {
        GeneratedPage page = GeneratePage(settings, list, className, 1, u',');
        benchmark::DoNotOptimize(page);
    }
}

// Each page replaces the previous one, as the window's refresh does.
void GeneratePageReplacingPrevious(benchmark::State &state)
{
    const ProjectSettings settings = ProjectSettings::defaults(u',');
    const ButtonList list = buttons(int(state.range(0)));
    const QString className = QStringLiteral("menu");
    GeneratedPage page;
    for (auto _ : state) {
        page = GeneratePage(settings, list, className, 1, u',');
        benchmark::DoNotOptimize(page);
    }
}

BENCHMARK(GeneratePageAlone)->Arg(3)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(GeneratePageReplacingPrevious)
    ->Arg(3)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessaly
