// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/recoverycopies.h"
#include "projectfiles/projectfile.h"
#include "support/atomicfile.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace tessaly {
namespace {

ButtonList buttons(int count)
{
    ButtonList list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString number = QString::number(i);
        list.append({ QStringLiteral("Button, \"") + number + u'"',
            QStringLiteral("https://example.org/page") + number + QStringLiteral(".html"),
            i % 2 ? QStringLiteral("_blank") : QStringLiteral("none") });
    }
    return list;
}

// A complete save of a project followed by opening it again, as the window does.
void SaveAndReadProject(benchmark::State &state)
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.tsy"));
    const ProjectSettings settings = ProjectSettings::defaults(u',');
    const ButtonList list = buttons(int(state.range(0)));
    const ImageExists noImages = [](const QString &) { return false; };
    for (auto _ : state) {
        if (!WriteProjectFile(path, settings, list)) {
            state.SkipWithError("saving failed");
            return;
        }
        ProjectSettings read = settings;
        ButtonList readButtons;
        ReadProjectFile(path, read, readButtons, dir.path() + u'/', u',', nullptr, noImages);
        benchmark::DoNotOptimize(readButtons);
    }
}
BENCHMARK(SaveAndReadProject)->Arg(10)->Arg(10'000)->Unit(benchmark::kMillisecond);

// What the window does on its thread when it keeps a recovery copy of unsaved work: the copy's
// bytes from the settings and buttons, then the atomic write.
void WriteRecoveryCopy(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.tsy"));
    const ProjectSettings settings = ProjectSettings::defaults(u',');
    const ButtonList list = buttons(int(state.range(0)));
    for (auto _ : state) {
        const QByteArray bytes
            = recoveryCopyBytes(settings, list, QStringLiteral("/home/user/sites/bench.tsy"));
        if (!writeFileAtomically(path, bytes)) {
            state.SkipWithError("writing failed");
            return;
        }
    }
}
BENCHMARK(WriteRecoveryCopy)->Arg(10)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessaly
