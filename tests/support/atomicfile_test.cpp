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

namespace tessaly {
namespace {

constexpr QFileDevice::Permissions ReadOnly
    = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Only the mode bits: QFile::permissions adds the calling user's rights, which differ for root.
QFileDevice::Permissions modeOf(const QString &path)
{
    constexpr QFileDevice::Permissions Mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
        | QFileDevice::ExeOther;
    return QFile::permissions(path) & Mode;
}

class AtomicFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // A read-only file holding "old".
    QString readOnlyFile(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        writeBytes(path, "old");
        EXPECT_TRUE(QFile::setPermissions(path, ReadOnly));
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(AtomicFileTest, ReadOnlyTargetIsReplacedAndLeftWritable)
{
    const QString path = readOnlyFile(QStringLiteral("page.html"));
    QString error;
    ASSERT_TRUE(writeFileAtomically(path, "new", &error)) << error.toStdString();
    EXPECT_EQ(fileBytes(path), "new");
    EXPECT_TRUE(modeOf(path) & QFileDevice::WriteOwner);
}

TEST_F(AtomicFileTest, FailedSaveLeavesReadOnlyTargetAsItWas)
{
    // The longest name a folder entry can have: the temporary name beside it is one too long,
    // so the save fails after the target was made writable.
    const QString path = readOnlyFile(QString(251, u'n') + QStringLiteral(".tsy"));
    QString error;
    EXPECT_FALSE(writeFileAtomically(path, "new", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fileBytes(path), "old");
    EXPECT_EQ(modeOf(path), ReadOnly);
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
        rlim_t limit;
        Write write;
    };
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
        const QStringList entries = QDir(m_dir.path()).entryList(QDir::Files);

        const ChildRun run = runInChild(c.limit, [&] {
            QString error;
            if (c.write(&error))
                return 0;
            std::fputs(qPrintable(error), stderr);
            return 1;
        });
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.report, QStringLiteral("File too large"));
        EXPECT_EQ(fileBytes(target), "old");
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), entries) << "no temporary file left";
    }
}

} // namespace
} // namespace tessaly
