// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settingsfile.h"
#include "projectfiles/inifile.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace tessaly;

namespace {

// Runs `work` in a child process, which ends with status 0 when it returns true.
pid_t startChild(const std::function<bool()> &work)
{
    // If fork fails, -1 comes back without running work, and childSucceeded then reports failure
    // because waitpid fails.
    const pid_t child = fork();
    if (child == 0)
        _exit(work() ? 0 : 1);
    return child;
}

bool childSucceeded(pid_t child)
{
    int status = 0;
    // True only for a normal exit with status 0; a killed or crashed child counts as a failure.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class SettingsFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("tessaly.ini"));
    }

    // What the next run of the program reads.
    QString readBack(const char *key) const { return SettingsFile(m_path).remembered(key); }

    QTemporaryDir m_dir;
    QString m_path;
};

// Besides the free-function results, each store must also update the held copy and reach the file
// at once, as a fresh SettingsFile reading back shows.
TEST_F(SettingsFileTest, storesThePartOfThePathEachKeyRemembersAndWritesItThrough)
{
    struct StoreCase
    {
        const char *name;
        std::function<bool(SettingsFile &settings)> store;
        bool stored;
        const char *key;
        QString expected;
    };
    const StoreCase cases[] = {
        { "a Windows folder keeps its trailing backslash",
            [](SettingsFile &s) { return s.storeFolder("C:\\a\\b\\page.html", "SP31"); }, true,
            "SP31", "C:\\a\\b\\" },
        { "a folder here keeps its trailing slash",
            [](SettingsFile &s) { return s.storeFolder("/home/u/site/page.html", "lophtml"); },
            true, "lophtml", "/home/u/site/" },
        { "an image dialog remembers the file name alone",
            [](SettingsFile &s) { return s.storeFileName("C:\\pics\\up.gif", "lfnim1"); }, true,
            "lfnim1", "up.gif" },
        { "a file name after a slash",
            [](SettingsFile &s) { return s.storeFileName("/pics/d\u00f6wn.png", "lfnim2"); }, true,
            "lfnim2", QStringLiteral("d\u00f6wn.png") },
        { "an empty path stores nothing",
            [](SettingsFile &s) { return s.storeFolder(QString(), "lopcss"); }, false, "lopcss",
            QString() },
        { "an empty file name path stores nothing",
            [](SettingsFile &s) { return s.storeFileName(QString(), "lfnim3"); }, false, "lfnim3",
            QString() },
        { "a filter index", [](SettingsFile &s) { return s.storeFilterIndex(2, "FI1"); }, true,
            "FI1", "2" },
        { "filter index -1 stores nothing",
            [](SettingsFile &s) { return s.storeFilterIndex(-1, "FI2"); }, false, "FI2",
            QString() },
    };
    for (const StoreCase &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_path);
        SettingsFile settings(m_path);
        EXPECT_EQ(c.store(settings), c.stored);
        EXPECT_EQ(settings.remembered(c.key), c.expected);
        EXPECT_EQ(QFile::exists(m_path), c.stored) << "written at once";
        EXPECT_EQ(readBack(c.key), c.expected);
    }
}

TEST_F(SettingsFileTest, filterIndexIsSharedAndReadAsAnInteger)
{
    // "FI1" serves both the project-open and the link-import dialogs.
    SettingsFile settings(m_path);
    EXPECT_EQ(settings.filterIndex("FI1"), 0);
    settings.storeFilterIndex(2, "FI1");
    EXPECT_EQ(settings.filterIndex("fi1"), 2);

    struct ReadCase
    {
        const char *name;
        QByteArray text;
        int index;
    };
    const ReadCase cases[] = {
        { "no Files section", "[Options]\r\nFI1=3\r\n", 0 },
        { "not an integer", "[Files]\r\nFI1=two\r\n", 0 },
        { "blanks around the value", "[files]\r\n fi1 = 3 \r\n", 3 },
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(m_path, c.text);
        // A new object for each case, because reads use the copy taken when the object was made.
        EXPECT_EQ(SettingsFile(m_path).filterIndex("FI1"), c.index);
    }
}

TEST_F(SettingsFileTest, storesKeepTheRestOfTheFile)
{
    IniFile ini;
    ini.setValue(u"Options", u"Width", u"745");
    ini.setValue(u"Files", u"lopcss", u"/old/");
    ini.setValue(u"Data", u"Count", u"0");
    ASSERT_TRUE(ini.save(m_path));

    SettingsFile settings(m_path);
    settings.storeFolder(QStringLiteral("/new/style.css"), "LOPCSS");
    settings.storeFilterIndex(1, "ficss");
    const QByteArray bytes = fileBytes(m_path);
    EXPECT_TRUE(bytes.startsWith("\xff\xfe"));
    EXPECT_EQ(IniFile::fromBytes(bytes).lines(),
        (QStringList {
            "[Options]", "Width=745", "[Files]", "lopcss=/new/", "ficss=1", "[Data]", "Count=0" }));
}

// The constructor reads the file once and reads of keys use that copy. A store rereads the file as
// it is now, adds its key, writes the result and keeps it as the new copy, so the outside change
// to lopcss and the new ficss both become visible.
TEST_F(SettingsFileTest, keysAreReadFromTheHeldCopyAndAStoreWritesIntoTheFileAsItIsNow)
{
    writeBytes(m_path, "[Files]\r\nlopcss=/css/\r\n");
    SettingsFile settings(m_path);
    writeBytes(m_path, "[Files]\r\nlopcss=/other/\r\nficss=2\r\n");
    EXPECT_EQ(settings.remembered("lopcss"), QStringLiteral("/css/"))
        << "reading a key does not go back to the file";

    settings.storeFolder(QStringLiteral("/html/page.html"), "lophtml");
    EXPECT_EQ(readBack("lopcss"), QStringLiteral("/other/"));
    EXPECT_EQ(readBack("lophtml"), QStringLiteral("/html/"));
    EXPECT_EQ(settings.remembered("lopcss"), QStringLiteral("/other/"))
        << "after a store the held copy is the file";
    EXPECT_EQ(settings.filterIndex("ficss"), 2);
}

// Each store merges into the current file, so neither object loses the other's keys, even though
// both held stale copies; for FI1 the last store, 3, wins. update also merges onto the current
// file and does not write back second's stale copy.
TEST_F(SettingsFileTest, twoCopiesStoringIntoOneFileKeepEachOthersKeys)
{
    // Both copies read the file at their start, before either stored anything.
    SettingsFile first(m_path);
    SettingsFile second(m_path);
    first.storeFolder(QStringLiteral("/css/style.css"), "lopcss");
    second.storeFolder(QStringLiteral("/html/page.html"), "lophtml");
    second.storeFilterIndex(2, "FI1");
    first.storeFilterIndex(3, "FI1");
    // The exit of one copy writes its options; the other's remembered folders stay.
    ASSERT_TRUE(second.update([](IniFile &ini) { ini.setValue(u"Options", u"Width", u"745"); }));

    const SettingsFile next(m_path);
    EXPECT_EQ(next.remembered("lopcss"), QStringLiteral("/css/"));
    EXPECT_EQ(next.remembered("lophtml"), QStringLiteral("/html/"));
    EXPECT_EQ(next.filterIndex("FI1"), 3) << "the later store of one key wins";
    EXPECT_EQ(next.ini().readInteger(u"Options", u"Width", 0), 745);
}

// After setPath, the first store replaces the target with the held settings, dropping "stale" and
// carrying "lopcss"; later stores merge, so the ficss written by another object survives.
TEST_F(SettingsFileTest, movedToAnotherFileTheHeldSettingsReplaceItOnceThenStoresMerge)
{
    const QString moved = m_dir.filePath(QStringLiteral("portable.ini"));
    writeBytes(moved, "[Files]\r\nstale=/earlier run/\r\n");
    writeBytes(m_path, "[Files]\r\nlopcss=/css/\r\n");
    SettingsFile settings(m_path);
    settings.setPath(moved);
    settings.storeFolder(QStringLiteral("/html/page.html"), "lophtml");
    SettingsFile(moved).storeFilterIndex(2, "ficss");
    settings.storeFilterIndex(1, "fihtml");

    const SettingsFile next(moved);
    EXPECT_EQ(next.remembered("stale"), QString());
    EXPECT_EQ(next.remembered("lopcss"), QStringLiteral("/css/"));
    EXPECT_EQ(next.remembered("lophtml"), QStringLiteral("/html/"));
    EXPECT_EQ(next.filterIndex("ficss"), 2);
    EXPECT_EQ(next.filterIndex("fihtml"), 1);
}

// Both processes store 40 keys each at once, and all 80 must be in the file, so each store has to
// lock, reread and write in turn.
TEST_F(SettingsFileTest, twoProcessesStoringAtTheSameTimeLoseNoKey)
{
    constexpr int Stores = 40;
    const auto storeAll = [this](const QString &prefix) {
        SettingsFile settings(m_path);
        bool stored = true;
        for (int i = 0; i < Stores; ++i)
            stored = settings.storeFilterIndex(i, prefix + QString::number(i)) && stored;
        return stored;
    };
    const pid_t child = startChild([&] { return storeAll(QStringLiteral("child")); });
    EXPECT_TRUE(storeAll(QStringLiteral("parent")));
    ASSERT_TRUE(childSucceeded(child));

    const SettingsFile next(m_path);
    for (int i = 0; i < Stores; ++i) {
        EXPECT_EQ(next.filterIndex(QStringLiteral("child%1").arg(i)), i);
        EXPECT_EQ(next.filterIndex(QStringLiteral("parent%1").arg(i)), i);
    }
}

TEST_F(SettingsFileTest, aLockLeftByAKilledCopyIsTakenOverAndALiveOneIsWaitedFor)
{
    const QString lockPath = m_path + QStringLiteral(".lock");
    const pid_t killed = fork();
    // The child takes the lock and kills itself, leaving a lock file whose owner no longer runs;
    // _exit(1) is reached only if locking failed, which the signal check then catches.
    if (killed == 0) {
        QLockFile lock(lockPath);
        if (lock.lock())
            raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(QFile::exists(lockPath)) << "the killed copy left its lock behind";
    SettingsFile settings(m_path);
    // The store must take over the stale lock and succeed.
    EXPECT_TRUE(settings.storeFolder(QStringLiteral("/css/style.css"), "lopcss"));

    // A copy that holds the lock, then rewrites the whole file: a store that did not wait for it
    // would be overwritten.
    int ready[2];
    // The pipe tells the parent when the holder has the lock, so the parent's store starts only
    // while the lock is held.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = startChild([&] {
        QLockFile lock(lockPath);
        if (!lock.lock())
            return false;
        const bool told = write(ready[1], "!", 1) == 1;
        usleep(1'500'000);
        IniFile ini;
        ini.load(m_path);
        ini.setValue(u"Files", u"holder", u"/held/");
        return told && ini.save(m_path);
    });
    char signal = 0;
    // Blocks until the holder has written its byte, that is, until it holds the lock.
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    EXPECT_TRUE(settings.storeFolder(QStringLiteral("/html/page.html"), "lophtml"));
    ASSERT_TRUE(childSucceeded(holder));
    // Both ends were open in the child as well; the parent closes its own once the child has
    // ended.
    close(ready[0]);
    close(ready[1]);

    EXPECT_EQ(readBack("lopcss"), QStringLiteral("/css/"));
    EXPECT_EQ(readBack("holder"), QStringLiteral("/held/"));
    EXPECT_EQ(readBack("lophtml"), QStringLiteral("/html/"));
    // No store may leave its lock file behind.
    EXPECT_FALSE(QFile::exists(lockPath));
}

// With a folder in the file's place, update fails and reports an error text, the store changes
// nothing in memory either, and the folder is left in place.
TEST_F(SettingsFileTest, anExistingFileThatCannotBeReadIsNeverReplaced)
{
    // A folder in the file's place cannot be read.
    ASSERT_TRUE(QDir().mkpath(m_path));
    SettingsFile settings(m_path);
    QString error;
    EXPECT_FALSE(
        settings.update([](IniFile &ini) { ini.setValue(u"Options", u"Width", u"745"); }, &error));
    EXPECT_FALSE(error.isEmpty());
    settings.storeFolder(QStringLiteral("/web/page.html"), "lopcss");
    EXPECT_EQ(settings.remembered("lopcss"), QString()) << "nothing changes in memory either";
    EXPECT_TRUE(QFileInfo(m_path).isDir());
}

} // namespace
