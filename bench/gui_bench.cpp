// SPDX-License-Identifier: GPL-3.0-or-later
// Edit to preview, for menus of 20 and 200 buttons: from a user's change of a colour, or of a
// caption, an added, deleted or moved button, to the first animation frame after the page took
// the change in place, and the window's own part of a change (generation, both code views, the
// file write); the same for an undo and a redo of a colour change; from a change that loads the
// page (Refresh) to the preview's loadFinished. For a menu of 10,000 buttons, from the last of a
// burst of caption edits to the page painted with it; the open of a project of 200,000 buttons;
// and the memory of the program and of the browser engine over 1,000 edits of the demo project,
// of its style and of its buttons. How to run it: bench/README.md.
#include "app/settingsfile.h"
#include "browserengine/browserengine.h"
#include "dialogs/dialogservice.h"
#include "document/projectdocument.h"
#include "document/projectlifecycle.h"
#include "mainwindow/appactions.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/previewview.h"
#include "projectfiles/projectfile.h"
#include "startup/webenginesetup.h"
#include "webviews.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace tessaly;

namespace {

// Answers nothing: the benchmark never shows a dialog.
class SilentDialogs final : public DialogService
{
public:
    void information(const QString &) override { }
    void warning(const QString &) override { }
    void error(const QString &) override { }
    bool question(const QString &) override { return false; }
    Answer questionWithCancel(const QString &, const QString &) override { return Answer::No; }
    qsizetype choice(const QString &, const QString &, const QStringList &buttons) override
    {
        return buttons.size() - 1;
    }
    ConflictAnswer fileConflict(const QString &) override { return {}; }
    FileDialogResult openFileName(const FileDialogRequest &) override { return {}; }
    FileDialogResult saveFileName(const FileDialogRequest &) override { return {}; }
    std::optional<QFont> font(const QFont &) override { return std::nullopt; }
    std::optional<QColor> colour(const QColor &) override { return std::nullopt; }
    std::optional<NewButtonPreset> newButtonPreset() override { return std::nullopt; }
};

struct Bench
{
    QTemporaryDir folder;
    AppFolders folders = folderLayout(folder.path(), true);
    SettingsFile settings { folders.settingsFile };
    SilentDialogs dialogs;
    ProjectDocument document { QChar(u'.') };
    std::unique_ptr<MainWindow> window;
    ColourValue next = 0x000001;
    int captions = 0;

    Bench()
    {
        window = std::make_unique<MainWindow>(&document, &settings, &dialogs, folders);
        setButtonCount(20);
        window->show();
    }

    void setButtonCount(int count)
    {
        ButtonList rows;
        for (int i = 0; i < count; ++i)
            rows.append({ QStringLiteral("Button %1").arg(i), QStringLiteral("page%1.html").arg(i),
                QStringLiteral("none") });
        document.replaceButtons(rows);
    }

    // Shows the preview tab with a menu of `count` buttons, freshly loaded.
    bool showPreview(int count)
    {
        {
            SuspendUpdates suspended(document);
            setButtonCount(count);
        }
        QSignalSpy loaded(window->preview(), &PreviewView::loadFinished);
        if (window->topTabs()->currentIndex() == MainWindow::PreviewTab)
            window->actions()->refresh->trigger();
        else
            window->topTabs()->setCurrentIndex(MainWindow::PreviewTab);
        return waitForLoad(loaded);
    }

    // A user's new caption for the button `row` (the first by default), which is returned.
    QString renameButton(int row = 0)
    {
        const QString caption = QStringLiteral("Caption %1").arg(++captions);
        ButtonRow renamed = document.buttons().at(row);
        renamed.caption = caption;
        document.replaceButton(row, renamed);
        return caption;
    }

    // The user's edits of the list, each of which the preview takes in place.
    enum class ButtonEdit { Caption, Add, Delete, Move };
    void editButtons(ButtonEdit edit)
    {
        const int count = int(document.buttons().size());
        switch (edit) {
        case ButtonEdit::Caption:
            renameButton(count / 2);
            return;
        case ButtonEdit::Add:
            document.appendButton({ QStringLiteral("Added %1").arg(++captions),
                QStringLiteral("added.html"), QStringLiteral("none") });
            return;
        case ButtonEdit::Delete:
            document.removeButtons({ count / 2 });
            return;
        case ButtonEdit::Move:
            document.moveButton(count / 4, count * 3 / 4);
            return;
        }
    }

    QWebEnginePage *page() const { return webView(window->preview())->page(); }

    // A user's pick of another hover font colour.
    void change()
    {
        ColourBox colour = document.settings().colour(SettingId::ButtonFontColorho);
        colour.SetColorValue(next);
        next = next * 3 % 0xFFFFFF;
        document.setColour(SettingId::ButtonFontColorho, colour);
    }

    bool waitForLoad(QSignalSpy &loaded) { return loaded.count() > 0 || loaded.wait(30000); }
};

// Made on first use and deleted at the end of main, while the application object still lives:
// windows and browser pages must go before it.
std::unique_ptr<Bench> benchInstance;

Bench &bench()
{
    if (!benchInstance)
        benchInstance = std::make_unique<Bench>();
    return *benchInstance;
}

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const auto index = std::min(values.size() - 1, std::size_t(fraction * double(values.size())));
    return values[index];
}

void addPercentiles(benchmark::State &state, const std::vector<double> &millis)
{
    state.counters["median_ms"] = percentile(millis, 0.5);
    state.counters["p95_ms"] = percentile(millis, 0.95);
}

// Generation, both code views and the preview file, with the preview not yet shown.
void BM_WindowPartOfRefresh(benchmark::State &state)
{
    Bench &b = bench();
    b.window->topTabs()->setCurrentIndex(MainWindow::ButtonCaptionsTab);
    std::vector<double> millis;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        b.change();
        millis.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    addPercentiles(state, millis);
}
BENCHMARK(BM_WindowPartOfRefresh)->Unit(benchmark::kMillisecond)->Iterations(200);

// The window's part of an undo and of a redo of a colour change, the preview not yet shown; the
// iteration time is the undo's.
void BM_WindowPartOfUndoRedo(benchmark::State &state)
{
    Bench &b = bench();
    b.window->topTabs()->setCurrentIndex(MainWindow::ButtonCaptionsTab);
    QUndoStack *history = b.document.history();
    std::vector<double> undos;
    std::vector<double> redos;
    for (auto _ : state) {
        b.change();
        QElapsedTimer timer;
        timer.start();
        history->undo();
        undos.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.SetIterationTime(undos.back() / 1e3);
        timer.start();
        history->redo();
        redos.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    addPercentiles(state, undos);
    state.counters["redo_median_ms"] = percentile(redos, 0.5);
    state.counters["redo_p95_ms"] = percentile(redos, 0.95);
}
BENCHMARK(BM_WindowPartOfUndoRedo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

void recordIteration(
    benchmark::State &state, const QElapsedTimer &timer, std::vector<double> &millis)
{
    const auto nanoseconds = double(timer.nsecsElapsed());
    millis.push_back(nanoseconds / 1e6);
    state.SetIterationTime(nanoseconds / 1e9);
}

// The bench with the preview of state.range(0) buttons in view, or null when it did not load.
Bench *benchWithPreview(benchmark::State &state)
{
    Bench &b = bench();
    if (b.showPreview(int(state.range(0))))
        return &b;
    state.SkipWithError("the preview did not load");
    return nullptr;
}

// The page reports through its title when an element changed and at the first animation frame
// after that; the frame's callback runs before the frame is painted.
QString reportChangesOf(QStringView element)
{
    return u"window.changes = 0;"
           "new MutationObserver(() => {"
           "  const change = ++window.changes;"
           "  document.title = 'applied ' + change;"
           "  requestAnimationFrame(() => { document.title = 'painted ' + change; });"
           "}).observe("
        + element
        + u", { childList: true, characterData: true,"
          "  subtree: true });";
}
const QString ReportStyleChanges = reportChangesOf(u"document.querySelector('style')");
// The menu is the page's first list.
const QString ReportMenuChanges = reportChangesOf(u"document.body.querySelector('ul')");

// Lets the events of a random part of a frame pass, so that edits come at any moment of the
// page's frame clock, as the user's do, and not always just after a frame.
void waitRandomPartOfAFrame(QRandomGenerator &random)
{
    QEventLoop loop;
    QTimer::singleShot(random.bounded(17), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// From `edit` to the first animation frame with the change, the preview in view; applied_ms to
// the change of the element `report` observes.
void measureEditToPainted(benchmark::State &state, Bench &b, const std::function<void()> &edit,
    const QString &report = ReportStyleChanges)
{
    b.page()->runJavaScript(report);
    QRandomGenerator random(1);
    std::vector<double> applied;
    std::vector<double> painted;
    // Until the edit returns: the window's part, the script sent.
    std::vector<double> window;
    QElapsedTimer timer;
    // A loop of its own rather than a polling wait, which sleeps between polls and so holds up
    // the engine's work on this thread.
    QEventLoop frame;
    QObject::connect(b.page(), &QWebEnginePage::titleChanged, &frame, [&](const QString &title) {
        const double millis = double(timer.nsecsElapsed()) / 1e6;
        if (title.startsWith(u"applied")) {
            applied.push_back(millis);
            return;
        }
        painted.push_back(millis);
        frame.quit();
    });
    for (auto _ : state) {
        waitRandomPartOfAFrame(random);
        const std::size_t before = painted.size();
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &frame, &QEventLoop::quit);
        timeout.start(10000);
        timer.start();
        edit();
        window.push_back(double(timer.nsecsElapsed()) / 1e6);
        frame.exec();
        if (painted.size() == before) {
            state.SkipWithError("the preview did not paint the change");
            break;
        }
        state.SetIterationTime(painted.back() / 1e3);
    }
    if (painted.empty() || applied.empty())
        return;
    addPercentiles(state, painted);
    state.counters["applied_median_ms"] = percentile(applied, 0.5);
    state.counters["applied_p95_ms"] = percentile(applied, 0.95);
    state.counters["window_median_ms"] = percentile(window, 0.5);
}

// From the change of a colour to the first frame that shows it.
void BM_EditToPainted(benchmark::State &state)
{
    if (Bench *shown = benchWithPreview(state))
        measureEditToPainted(state, *shown, [shown] { shown->change(); });
}
BENCHMARK(BM_EditToPainted)
    ->Arg(20)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(200);

// From an undo or a redo of a colour change, in turn, to the first frame that shows it.
void BM_UndoRedoToPainted(benchmark::State &state)
{
    Bench *shown = benchWithPreview(state);
    if (!shown)
        return;
    shown->change();
    QUndoStack *history = shown->document.history();
    measureEditToPainted(state, *shown, [history] {
        if (history->canRedo())
            history->redo();
        else
            history->undo();
    });
}
BENCHMARK(BM_UndoRedoToPainted)
    ->Arg(20)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(200);

// From an edit of the list to the first frame that shows it: state.range(1) is the kind of edit
// (Bench::ButtonEdit: 0 caption, 1 add, 2 delete, 3 move). Adding and deleting change the list's
// length by one button per iteration.
void BM_ButtonEditToPainted(benchmark::State &state)
{
    if (Bench *shown = benchWithPreview(state)) {
        const auto edit = Bench::ButtonEdit(state.range(1));
        measureEditToPainted(
            state, *shown, [shown, edit] { shown->editButtons(edit); }, ReportMenuChanges);
    }
}
BENCHMARK(BM_ButtonEditToPainted)
    ->ArgNames({ "buttons", "edit" })
    ->Args({ 20, 0 })
    ->Args({ 200, 0 })
    ->Args({ 200, 1 })
    ->Args({ 200, 2 })
    ->Args({ 200, 3 })
    ->Args({ 10000, 0 })
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(100);

// From the Refresh command, which loads the page, to the preview's loadFinished, the preview in
// view.
void BM_EditToLoadFinished(benchmark::State &state)
{
    Bench *shown = benchWithPreview(state);
    if (!shown)
        return;
    Bench &b = *shown;
    std::vector<double> millis;
    for (auto _ : state) {
        QSignalSpy loaded(b.window->preview(), &PreviewView::loadFinished);
        QElapsedTimer timer;
        timer.start();
        b.window->actions()->refresh->trigger();
        if (!b.waitForLoad(loaded)) {
            state.SkipWithError("the preview did not load");
            break;
        }
        recordIteration(state, timer, millis);
    }
    if (!millis.empty())
        addPercentiles(state, millis);
}
BENCHMARK(BM_EditToLoadFinished)
    ->Arg(20)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(100);

// A field of /proc/PID/status, in its unit (kB for the sizes).
qint64 statusField(qint64 pid, QStringView name)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QString status = QString::fromLatin1(file.readAll());
    for (QStringView line : QStringView(status).split(u'\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(u' ').first().toLongLong();
    return 0;
}

double programMegabytes()
{
    return double(statusField(QCoreApplication::applicationPid(), u"VmRSS:")) / 1024.0;
}

// The resident memory of the browser engine's processes under this one, in MB.
double webProcessMegabytes()
{
    const qint64 self = QCoreApplication::applicationPid();
    qint64 kilobytes = 0;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const qint64 pid = entry.toLongLong();
        if (pid <= 0 || pid == self)
            continue;
        qint64 ancestor = pid;
        while (ancestor > 1 && ancestor != self)
            ancestor = statusField(ancestor, u"PPid:");
        if (ancestor == self)
            kilobytes += statusField(pid, u"VmRSS:");
    }
    return double(kilobytes) / 1024.0;
}

// The page reports through its title, at the first animation frame after each load and after
// each change of its menu, the caption of its first button; the callback of a task queued from
// that frame runs once the frame is laid out and painted.
const QString ReportFirstCaptionPainted = QStringLiteral(
    "(() => {"
    "  const report = () => requestAnimationFrame(() => setTimeout(() => {"
    "    document.title = 'painted ' + (document.querySelector('.menu a') || {}).textContent;"
    "  }));"
    "  report();"
    "  new MutationObserver(report).observe(document.body.querySelector('ul'),"
    "    { childList: true, characterData: true, subtree: true });"
    "})();");

// For the pages loaded from now on and for the one in view.
void reportPaintedCaptions(QWebEnginePage *page)
{
    QWebEngineScript script;
    script.setName(QStringLiteral("reportPaintedCaptions"));
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setSourceCode(ReportFirstCaptionPainted);
    if (!page->scripts().find(script.name()).isEmpty())
        return;
    page->scripts().insert(script);
    page->runJavaScript(ReportFirstCaptionPainted, QWebEngineScript::ApplicationWorld);
}

// Caption edits of the first button state.range(1) at a time, 100 ms apart, on a menu of
// state.range(0) buttons. From the last edit to the page painted with its caption; the memory of
// the program and of the browser engine after.
void BM_LastOfSupersedingEdits(benchmark::State &state)
{
    Bench *shown = benchWithPreview(state);
    if (!shown)
        return;
    Bench &b = *shown;
    reportPaintedCaptions(b.page());
    std::vector<double> millis;
    double webMegabytes = 0;
    QElapsedTimer timer;
    QString expected;
    QEventLoop painted;
    QObject::connect(b.page(), &QWebEnginePage::titleChanged, &painted, [&](const QString &title) {
        if (title == expected)
            painted.quit();
    });
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &painted, &QEventLoop::quit);
    for (auto _ : state) {
        for (int edit = 0; edit < state.range(1); ++edit) {
            if (edit > 0)
                QTest::qWait(100);
            timer.start();
            expected = u"painted " + b.renameButton();
        }
        timeout.start(30000);
        painted.exec();
        if (b.page()->title() != expected) {
            state.SkipWithError("the last caption was not painted");
            break;
        }
        recordIteration(state, timer, millis);
        webMegabytes = std::max(webMegabytes, webProcessMegabytes());
    }
    if (millis.empty())
        return;
    addPercentiles(state, millis);
    state.counters["web_process_mb"] = webMegabytes;
    state.counters["program_mb"] = programMegabytes();
}
BENCHMARK(BM_LastOfSupersedingEdits)
    ->Args({ 10000, 1 })
    ->Args({ 10000, 5 })
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

// A project of state.range(0) buttons opened as from the recent-files list while the preview shows
// a menu of 20: from the open to the page painted with the project's first caption, the time the
// open held the window, and the highest memory of the browser engine on the way (looked at every
// 250 ms).
void BM_OpenLargeProject(benchmark::State &state)
{
    Bench &b = bench();
    if (!b.showPreview(20)) {
        state.SkipWithError("the preview did not load");
        return;
    }
    reportPaintedCaptions(b.page());
    ButtonList rows;
    for (int i = 0; i < state.range(0); ++i)
        rows.append({ QStringLiteral("Large %1").arg(i), QStringLiteral("page%1.html").arg(i),
            QStringLiteral("none") });
    const QString path = b.folder.filePath(QStringLiteral("large.tsy"));
    if (!WriteProjectFile(path, b.document.settings(), rows)) {
        state.SkipWithError("the project was not written");
        return;
    }
    double webMegabytes = 0;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, &sample,
        [&] { webMegabytes = std::max(webMegabytes, webProcessMegabytes()); });
    QEventLoop painted;
    QObject::connect(b.page(), &QWebEnginePage::titleChanged, &painted, [&](const QString &title) {
        if (title == u"painted Large 0")
            painted.quit();
    });
    QTimer::singleShot(300000, &painted, &QEventLoop::quit);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!b.window->lifecycle()->OpenProject(path)) {
            state.SkipWithError("the project was not opened");
            return;
        }
        state.counters["open_ms"] = double(timer.elapsed());
        sample.start(250);
        painted.exec();
        sample.stop();
        if (b.page()->title() != u"painted Large 0") {
            state.SkipWithError("the project's menu was not painted within 5 minutes");
            return;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    state.counters["web_process_peak_mb"] = webMegabytes;
    state.counters["web_process_mb"] = webProcessMegabytes();
    state.counters["program_mb"] = programMegabytes();
}
BENCHMARK(BM_OpenLargeProject)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// A full collection of the page's garbage (main sets --expose-gc), and a moment for the process to
// return what it freed.
void collectGarbage(QWebEnginePage *page)
{
    QEventLoop collected;
    page->runJavaScript(QStringLiteral("gc()"), [&](const QVariant &) { collected.quit(); });
    collected.exec();
    QTest::qWait(500);
}

// The demo project in the preview, 1,000 edits, each until the page painted it: of a colour
// (state.range(0) 0) or of the buttons (1: a caption, an added button, a deleted one, a move, in
// turn). The resident memory of the program and of the browser engine after a full collection of
// the page's garbage, and its growth after 100 and after 1,000 edits: as it stands, and after
// another full collection (web_growth_1000_collected_mb), which tells garbage the engine has not
// yet collected from memory it holds.
void BM_MemoryOverEdits(benchmark::State &state)
{
    const bool buttonEdits = state.range(0) == 1;
    Bench &b = bench();
    if (!b.showPreview(20)) {
        state.SkipWithError("the preview did not load");
        return;
    }
    // Opening a project previews it.
    QSignalSpy loaded(b.window->preview(), &PreviewView::loadFinished);
    if (!b.window->lifecycle()->LoadProject(QStringLiteral(TESSALY_DEMO_PROJECT))) {
        state.SkipWithError("the demo project was not read");
        return;
    }
    if (!b.waitForLoad(loaded)) {
        state.SkipWithError("the preview did not load");
        return;
    }
    b.page()->runJavaScript(buttonEdits ? ReportMenuChanges : ReportStyleChanges);
    QEventLoop frame;
    QObject::connect(b.page(), &QWebEnginePage::titleChanged, &frame, [&](const QString &title) {
        if (title.startsWith(u"painted"))
            frame.quit();
    });
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &frame, &QEventLoop::quit);
    int edits = 0;
    const auto edit = [&] {
        timeout.start(10000);
        if (buttonEdits)
            b.editButtons(Bench::ButtonEdit(edits++ % 4));
        else
            b.change();
        frame.exec();
    };
    for (auto _ : state) {
        // Warm: the caches of the engine and the window fill with the first edits.
        for (int i = 0; i < 10; ++i)
            edit();
        collectGarbage(b.page());
        const double program = programMegabytes();
        const double web = webProcessMegabytes();
        for (int i = 0; i < 100; ++i)
            edit();
        state.counters["program_mb"] = program;
        state.counters["web_process_mb"] = web;
        state.counters["program_growth_100_mb"] = programMegabytes() - program;
        state.counters["web_growth_100_mb"] = webProcessMegabytes() - web;
        for (int i = 100; i < 1000; ++i)
            edit();
        state.counters["program_growth_1000_mb"] = programMegabytes() - program;
        state.counters["web_growth_1000_mb"] = webProcessMegabytes() - web;
        collectGarbage(b.page());
        state.counters["web_growth_1000_collected_mb"] = webProcessMegabytes() - web;
    }
}
BENCHMARK(BM_MemoryOverEdits)
    ->ArgName("buttons")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // For the memory cases: a full collection of a page's garbage before a measure.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
        qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --js-flags=--expose-gc");
    prepareWebEngine();
    addBrowserEngineFolder(QStringLiteral(TESSALY_ENGINE_DIR));
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchInstance.reset();
    return 0;
}
