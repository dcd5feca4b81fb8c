// SPDX-License-Identifier: GPL-3.0-or-later
// Writers killed in the middle of a write, or whose write fails, must leave the previous file
// whole.
//
// The writer runs in a child process whose file-size limit is smaller than the new file: by
// default the kernel then stops it with SIGXFSZ inside the write, as a crash or power loss would;
// with SIGXFSZ ignored the write fails with EFBIG, as it does with ENOSPC on a full disk.

#include "app/appoptions.h"
#include "app/filetypeassociation.h"
#include "app/recentfiles.h"
#include "app/settingsfile.h"
#include "codegen/codeoutput.h"
#include "faultinjection.h"
#include "preview/browserlist.h"
#include "projectfiles/inifile.h"
#include "projectfiles/projectfile.h"
#include "testfiles.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tessaly;

namespace {

// bulkSection makes files twice this size (131072 bytes), so rewriting them must cross the limit.
constexpr rlim_t FileSizeLimit = 64 * 1024;

// Runs `write` in a child limited to FileSizeLimit bytes per file; the signal that ended it,
// or 0 when it ran to its end.
int signalOfLimitedChild(const std::function<void()> &write)
{
    // Only the child gets the limits and runs the write; the parent waits and reads how it ended.
    const pid_t child = fork();
    if (child == 0) {
        // A zero core size keeps the killed child from leaving a core dump.
        const rlimit noCore { 0, 0 };
        setrlimit(RLIMIT_CORE, &noCore);
        const rlimit limit { FileSizeLimit, FileSizeLimit };
        setrlimit(RLIMIT_FSIZE, &limit);
        write();
        // _exit ends the child without running exit handlers or static destructors of the copied
        // test process.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that exits normally, whatever its exit code, gives 0.
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// A section large enough that any rewrite of the file crosses the limit.
QByteArray bulkSection()
{
    QByteArray text("[Bulk]\r\n");
    // Appends numbered keys until the text reaches 2 * FileSizeLimit bytes.
    for (int i = 0; text.size() < qsizetype(2 * FileSizeLimit); ++i)
        text += "K" + QByteArray::number(i) + "=some text to keep\r\n";
    return text;
}

ButtonList manyButtons()
{
    ButtonList buttons;
    // 3000 buttons make the settings file at exit larger than the limit.
    for (int i = 0; i < 3000; ++i)
        buttons.append(
            { QStringLiteral("Button %1").arg(i), QStringLiteral("page%1.html").arg(i), "none" });
    return buttons;
}

TEST(AtomicWrites, aWriterKilledMidWriteLeavesTheOldFileWhole)
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const AppFolders folders = folderLayout(dir.path(), true);
    const QString settingsFile = folders.settingsFile;

    struct Case
    {
        const char *name;
        QString file;
        std::function<void()> prepare; // writes the old file, without a limit
        std::function<void()> write; // rewrites it in the limited child
        bool oldFileSurvives;
    };
    const ButtonList buttons = manyButtons();
    const Case cases[] = {
        { "the settings file at exit", settingsFile,
            [&] {
                SettingsFile settings(settingsFile);
                const RunState state { AppOptions(), ProjectSettings::defaults(u','), {} };
                // A first exit state without the limit, so there is an old file to lose.
                WriteExitState(folders, settings, false, state, state);
            },
            [&] {
                SettingsFile settings(settingsFile);
                WriteExitState(folders, settings, true, RunState(),
                    { AppOptions(), ProjectSettings::defaults(u','), buttons });
            },
            true },
        { "a remembered folder in the settings file", settingsFile,
            [&] { writeBytes(settingsFile, bulkSection()); },
            [&] {
                // Remembering a folder rewrites the whole file, bulk section included, so the
                // write crosses the limit.
                SettingsFile(settingsFile)
                    .storeFolder(QStringLiteral("/web/page.html"), QStringLiteral("lopcss"));
            },
            true },
        { "the portable marker", folders.portableMarkerFile,
            [&] { writeBytes(folders.portableMarkerFile, bulkSection()); },
            [&] { WritePortableFlag(folders.portableMarkerFile, true); }, true },
        { "the browsers file", folders.browsersFile,
            [&] { writeBytes(folders.browsersFile, bulkSection()); },
            [&] {
                BrowserList list;
                list.Add(QStringLiteral("/usr/bin/firefox"));
                list.SaveTo(folders.browsersFile);
            },
            true },
        { "the recent-files file", folders.recentFilesFile,
            [&] { writeBytes(folders.recentFilesFile, bulkSection()); },
            [&] {
                RecentFiles mru;
                mru.setIniPath(folders.recentFilesFile);
                mru.AddFile(QStringLiteral("/web/site.tsy"));
            },
            true },
        // Shows that the fixture does catch a write that is not atomic.
        { "control: a plain write in place is torn", settingsFile,
            [&] { writeBytes(settingsFile, bulkSection()); },
            [&] {
                // Truncating empties the old file before the write starts, so the killed child
                // leaves a torn file and the old bytes cannot survive; this case shows the check
                // can fail.
                QFile file(settingsFile);
                if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    file.write(bulkSection() + bulkSection());
            },
            false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        const QByteArray old = fileBytes(c.file);
        // An empty old file would make a file emptied by the kill look unchanged.
        ASSERT_FALSE(old.isEmpty());

        // Every case, the control one too, must be stopped by SIGXFSZ, or its write never crossed
        // the limit and the check below proves nothing.
        EXPECT_EQ(signalOfLimitedChild(c.write), SIGXFSZ);
        EXPECT_EQ(fileBytes(c.file) == old, c.oldFileSurvives);
    }
}

// A folder to write into, and the reason a write there fails.
struct FaultyFolder
{
    QString path;
    rlim_t fileSizeLimit; // for the writing child
    QString reason;
    // Empty by default; the full-disk test sets it to use up the free space.
    std::function<void()> fill = [] {}; // takes the free space once the old file is written
};

// Each writer the program saves through, as a child process: 0 when it wrote the file, else 1
// with its report on standard error.
struct Writer
{
    const char *name;
    QString fileName;
    std::function<void(const QString &folder)> prepare; // the old file, written without a fault
    std::function<int(const QString &folder)> write;
};

int reportOf(bool written, const QString &error)
{
    // Exit code 0 for a written file; else the error text goes to standard error, where the parent
    // reads it as the report.
    if (written)
        return 0;
    std::fputs(qPrintable(error), stderr);
    return 1;
}

QList<Writer> writers()
{
    static const ButtonList buttons = {
        { QStringLiteral("Home"), QStringLiteral("index.html"), QStringLiteral("none") },
        { QStringLiteral("News"), QStringLiteral("news.html"), QStringLiteral("_blank") },
    };
    const auto project
        = [](const QString &folder) -> QString { return folder + QStringLiteral("/site.tsy"); };
    // The new project uses the other decimal separator and twice the buttons, so its bytes differ
    // from the old file's.
    const auto writeProject = [=](const QString &folder) {
        ASSERT_TRUE(WriteProjectFile(project(folder), ProjectSettings::defaults(u'.'), buttons));
    };
    const auto folders = [](const QString &folder) { return folderLayout(folder, true); };
    return {
        { "a project, written by the core", QStringLiteral("site.tsy"), writeProject,
            [=](const QString &folder) {
                QString error;
                const bool written = WriteProjectFile(
                    project(folder), ProjectSettings::defaults(u','), buttons + buttons, &error);
                return reportOf(written, error);
            } },
        { "a project, converted onto itself by tessaly-cli", QStringLiteral("site.tsy"),
            writeProject,
            [=](const QString &folder) {
                const QByteArray path = QFile::encodeName(project(folder));
                // Input and output are the same path; the child is replaced by the command-line
                // program, and 127 is returned only if execl fails.
                execl(TESSALY_CLI, TESSALY_CLI, "convert", path.constData(), path.constData(),
                    nullptr);
                return 127;
            } },
        { "a colour template", QStringLiteral("blue.btt"),
            [](const QString &folder) {
                ASSERT_TRUE(WriteProjectSettings(
                    folder + QStringLiteral("/blue.btt"), ProjectSettings::defaults(u'.')));
            },
            [](const QString &folder) {
                QString error;
                const bool written = WriteProjectSettings(
                    folder + QStringLiteral("/blue.btt"), ProjectSettings::defaults(u','), &error);
                return reportOf(written, error);
            } },
        { "a CSS file", QStringLiteral("menu.css"),
            [](const QString &folder) {
                writeBytes(folder + QStringLiteral("/menu.css"), "div.menu { }");
            },
            [](const QString &folder) {
                QString error;
                // 50 lines, well beyond the 128-byte limit.
                const QStringList lines(50, QStringLiteral("div.menu a { display: block; }"));
                return reportOf(
                    writeTextLines(folder + QStringLiteral("/menu.css"), lines, &error), error);
            } },
        { "the settings file at exit", QStringLiteral("tessaly.ini"),
            [=](const QString &folder) {
                SettingsFile settings(folders(folder).settingsFile);
                const RunState state { AppOptions(), ProjectSettings::defaults(u'.'), {} };
                WriteExitState(folders(folder), settings, true, state, state);
            },
            [=](const QString &folder) {
                SettingsFile settings(folders(folder).settingsFile);
                QString error;
                WriteExitState(folders(folder), settings, true, RunState(),
                    { AppOptions(), ProjectSettings::defaults(u','), buttons }, &error);
                // The error text, not the returned flag, decides whether this counts as written.
                return reportOf(error.isEmpty(), error);
            } },
        { "an association file", QStringLiteral("mime/packages/tessaly.xml"),
            [](const QString &folder) {
                ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("mime/packages")));
                writeBytes(folder + QStringLiteral("/mime/packages/tessaly.xml"), "<old/>");
            },
            [](const QString &folder) {
                // The folder serves as the data folder and its config subfolder as the config
                // folder.
                const FileTypeRegistration result
                    = registerFileType(QStringLiteral("/usr/bin/tessaly"),
                        AssociationFolders { folder, folder + QStringLiteral("/config"), {} });
                return reportOf(result.succeeded(), result.error);
            } },
    };
}

// Every file in the folder and below, with its bytes.
QMap<QString, QByteArray> folderContent(const QString &folder)
{
    QMap<QString, QByteArray> content;
    // Hidden files and subfolders count too, so a temporary file left behind changes the result.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        content.insert(path, fileBytes(path));
    }
    return content;
}

void expectFailedWritesLeaveTheOldFiles(const FaultyFolder &folder)
{
    const QString filler = folder.path + QStringLiteral("/filler");
    for (const Writer &writer : writers()) {
        SCOPED_TRACE(writer.name);
        // The previous writer's filler is removed first, so prepare writes its old file with the
        // space free.
        QFile::remove(filler);
        writer.prepare(folder.path);
        // Space is filled only after the old file is written, so only the new write meets the
        // fault.
        folder.fill();
        const QMap<QString, QByteArray> before = folderContent(folder.path);
        // The writer's old file must be there, or the comparison below would say nothing about
        // keeping it.
        ASSERT_TRUE(before.contains(folder.path + u'/' + writer.fileName));

        const ChildRun run
            = runInChild(folder.fileSizeLimit, [&] { return writer.write(folder.path); });
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.report.contains(folder.reason)) << run.report.toStdString();
        // The whole folder must match: the old file unchanged and no temporary file left.
        EXPECT_EQ(folderContent(folder.path), before) << "old files kept, nothing left behind";
    }
}

TEST(AtomicWrites, aWriteBeyondTheFileSizeLimitIsReportedAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Every file the writers write is larger.
    const FaultyFolder folder { dir.path(), 128, QStringLiteral("File too large") };
    expectFailedWritesLeaveTheOldFiles(folder);
}

TEST(AtomicWrites, aWriteOnAFullDiskIsReportedAndKeepsTheOldFile)
{
    const SmallTmpfs disk;
    // The small disk could not be mounted, so the test is skipped.
    if (!disk.isMounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    // No size limit here: the filled disk makes the write fail, and the report must hold the text
    // for ENOSPC.
    const FaultyFolder folder { disk.path(), RLIM_INFINITY,
        QStringLiteral("No space left on device"), [&] { disk.fill(); } };
    expectFailedWritesLeaveTheOldFiles(folder);
}

} // namespace
