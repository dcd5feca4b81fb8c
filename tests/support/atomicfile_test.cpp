#include "support/atomicfile.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

} // namespace
} // namespace tessaly
