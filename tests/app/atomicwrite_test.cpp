// Writers killed in the middle of a write must leave the previous file whole.
//
// The writer runs in a child process whose file-size limit is smaller than the new file: the
// kernel then stops it with SIGXFSZ inside the write, as a crash or power loss would.

#include "app/appoptions.h"
#include "app/recentfiles.h"
#include "app/settingsfile.h"
#include "preview/browserlist.h"
#include "projectfiles/inifile.h"
#include "testfiles.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tessaly;

namespace {

constexpr rlim_t FileSizeLimit = 64 * 1024;

// Runs `write` in a child limited to FileSizeLimit bytes per file; the signal that ended it,
// or 0 when it ran to its end.
int signalOfLimitedChild(const std::function<void()> &write)
{
    const pid_t child = fork();
    if (child == 0) {
        const rlimit noCore { 0, 0 };
        setrlimit(RLIMIT_CORE, &noCore);
        const rlimit limit { FileSizeLimit, FileSizeLimit };
        setrlimit(RLIMIT_FSIZE, &limit);
        write();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// A section large enough that any rewrite of the file crosses the limit.
QByteArray bulkSection()
{
    QByteArray text("[Bulk]\r\n");
    for (int i = 0; text.size() < qsizetype(2 * FileSizeLimit); ++i)
        text += "K" + QByteArray::number(i) + "=some text to keep\r\n";
    return text;
}

ButtonList manyButtons()
{
    ButtonList buttons;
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
                WriteExitState(
                    folders, settings, false, AppOptions(), ProjectSettings::defaults(u','), {});
            },
            [&] {
                SettingsFile settings(settingsFile);
                WriteExitState(folders, settings, true, AppOptions(),
                    ProjectSettings::defaults(u','), buttons);
            },
            true },
        { "a remembered folder in the settings file", settingsFile,
            [&] { writeBytes(settingsFile, bulkSection()); },
            [&] {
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
        ASSERT_FALSE(old.isEmpty());

        EXPECT_EQ(signalOfLimitedChild(c.write), SIGXFSZ);
        EXPECT_EQ(fileBytes(c.file) == old, c.oldFileSurvives);
    }
}

} // namespace
