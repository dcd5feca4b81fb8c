// SPDX-License-Identifier: GPL-3.0-or-later
#include "faultinjection.h"
#include "support/atomicfile.h"
#include "support/paths.h"
#include "testfiles.h"

#include <QDir>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace tessaly {
namespace {

class AtomicFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // A read-only file holding "old".
    QString readOnlyFile(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        writeBytes(path, "old");
        EXPECT_TRUE(QFile::setPermissions(path, ReadOnlyMode));
        return path;
    }

    QTemporaryDir m_dir;
};

// A target keeps its mode, a read-only one too; one that cannot be written at all (a read-only
// file system, a folder its user may not write) is reported and left as it was.
TEST_F(AtomicFileTest, TargetKeepsItsModeAndIsReplacedWhereItsFolderCanBeWritten)
{
    // Modes other than ReadOnlyMode, so the mode check after the save can tell each kind apart.
    constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner;
    constexpr QFileDevice::Permissions Writable
        = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    enum class Folder { Writable, ReadOnlyFileSystem, NotWritableByItsUser };
    struct Case
    {
        const char *name;
        QFileDevice::Permissions mode;
        Folder folder;
    };
    const Case cases[] = {
        { "read-only for all", ReadOnlyMode, Folder::Writable },
        { "read-only, for its owner alone", OwnerOnly, Folder::Writable },
        { "writable, not for others", Writable, Folder::Writable },
        { "read-only file system", ReadOnlyMode, Folder::ReadOnlyFileSystem },
        { "folder its user may not write", ReadOnlyMode, Folder::NotWritableByItsUser },
    };
    // The ordinary user must reach the folders.
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(),
        QFile::permissions(m_dir.path()) | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, named after it, so the listing checked at the end sees
        // only that case's files.
        const QString folder = m_dir.filePath(QString::fromUtf8(c.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/project.tsy");
        writeBytes(path, "old");
        ASSERT_TRUE(QFile::setPermissions(path, c.mode));
        std::optional<ReadOnlyBindMount> mount;
        // The mount object lives until the end of this pass of the loop; when it cannot mount, the
        // case is skipped with a note instead of failing.
        if (c.folder == Folder::ReadOnlyFileSystem && !mount.emplace(folder).isMounted()) {
            std::puts("skipped: a read-only mount needs root");
            continue;
        }
        if (c.folder == Folder::NotWritableByItsUser) {
            // The ordinary user then owns both, but may only read and enter the folder, so no new
            // file can be made beside the target.
            ASSERT_TRUE(giveToOrdinaryUser(folder) && giveToOrdinaryUser(path));
            ASSERT_TRUE(QFile::setPermissions(folder, ReadOnlyMode | QFileDevice::ExeOwner));
        }

        // The child runs with no size limit. It returns 0 on success, 1 after printing the error,
        // or 2 when it cannot become the ordinary user, which fails the exit-code check.
        const ChildRun run = runInChild(RLIM_INFINITY, [&] {
            if (c.folder == Folder::NotWritableByItsUser && !becomeOrdinaryUser())
                return 2;
            QString error;
            if (writeFileAtomically(path, "new", &error))
                return 0;
            std::fputs(qPrintable(error), stderr);
            return 1;
        });
        // Only a writable folder lets the save through; every other case must fail with 1 and keep
        // "old", and the mode must match in all of them.
        const bool written = c.folder == Folder::Writable;
        EXPECT_EQ(run.exitCode, written ? 0 : 1) << run.report.toStdString();
        EXPECT_EQ(fileBytes(path), written ? "new" : "old");
        EXPECT_EQ(modeOf(path), c.mode);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList { "project.tsy" })
            << "no temporary file left";
        // The folder is made writable again so its contents can be removed with the temporary
        // folder.
        QFile::setPermissions(folder, Writable | QFileDevice::ExeOwner);
    }
}

TEST_F(AtomicFileTest, FailedSaveLeavesReadOnlyTargetAsItWas)
{
    // The longest name a folder entry can have: the temporary name beside it is one too long,
    // so the save fails after the target was made writable.
    const QString path = readOnlyFile(QString(251, u'n') + QStringLiteral(".tsy"));
    QString error;
    // 251 letters plus ".tsy" make 255 characters. The failure must come with a message, and the
    // target's content and read-only mode must be as before.
    EXPECT_FALSE(writeFileAtomically(path, "new", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fileBytes(path), "old");
    EXPECT_EQ(modeOf(path), ReadOnlyMode);
}

TEST_F(AtomicFileTest, FailedWriteIsReportedAndLeavesTheOldFileAlone)
{
    // Smaller than a buffered writer's buffer, where a failure used to be lost at commit.
    const QByteArray content(8000, 'n');
    const QString source = m_dir.filePath(QStringLiteral("source.css"));
    writeBytes(source, content);
    const QString target = m_dir.filePath(QStringLiteral("target.css"));
    using Write = std::function<bool(QString *)>;
    struct Case
    {
        const char *name;
        // The limit passed to runInChild bounds how many bytes the child may write: with 0 nothing
        // fits, with 1000 only part of the 8000 bytes does.
        rlim_t limit;
        Write write;
    };
    // The atomic save and the plain copy run under the same limits and must fail the same way.
    const Write save = [&](QString *error) { return writeFileAtomically(target, content, error); };
    const Write copy = [&](QString *error) { return CopyFileOverwrite(source, target, error); };
    const Case cases[] = {
        { "no byte fits: the first write fails", 0, save },
        { "a part fits: the write stops short, the next one fails", 1000, save },
        { "a copy that stops short", 1000, copy },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(target, "old");
        // The listing is taken before each run, so the check after it catches any temporary file
        // the failed write leaves behind.
        const QStringList entries = QDir(m_dir.path()).entryList(QDir::Files);

        const ChildRun run = runInChild(c.limit, [&] {
            QString error;
            if (c.write(&error))
                return 0;
            std::fputs(qPrintable(error), stderr);
            return 1;
        });
        EXPECT_EQ(run.exitCode, 1);
        // The report must be exactly the system's message for a write past the size limit, passed
        // through unchanged.
        EXPECT_EQ(run.report, QStringLiteral("File too large"));
        EXPECT_EQ(fileBytes(target), "old");
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), entries) << "no temporary file left";
    }
}

} // namespace
} // namespace tessaly
