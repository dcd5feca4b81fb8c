// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/recoverycopies.h"
#include "projectfiles/projectfile.h"
#include "support/paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace tessaly;

namespace {

// Each test gets a temporary user folder, with its recovery folder created in SetUp.
class RecoveryCopiesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_user.isValid());
        ASSERT_TRUE(QDir().mkpath(folder()));
    }

    QString userFolder() const { return m_user.path() + u'/'; }
    QString folder() const { return recoveryFolder(userFolder()); }

    // The data is flushed before the time is set so no pending write changes the time afterwards;
    // backdating by ageSeconds lets the tests fix the order of copies.
    void write(const QString &name, const QByteArray &bytes, int ageSeconds)
    {
        QFile file(folder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(
            QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    }

    QTemporaryDir m_user;
};

// Only files written by recoveryCopyBytes, which carry their project's path, count: the plain
// project file, the empty file and the lock file are skipped. Ages of 60 and 600 seconds put
// "[none].tsy" first.
TEST_F(RecoveryCopiesTest, copiesAreFoundNewestFirstWithTheirProjectAndReadAsProjects)
{
    ProjectSettings settings;
    settings.setInteger(SettingId::rgDisplayMenu, 1);
    const ButtonList buttons
        = { { QStringLiteral("Home"), QStringLiteral("index.html"), QStringLiteral("_top") } };
    ASSERT_NO_FATAL_FAILURE(write(QStringLiteral("old.tsy"),
        recoveryCopyBytes(settings, buttons, QStringLiteral("/sites/old.tsy")), 600));
    ASSERT_NO_FATAL_FAILURE(
        write(QStringLiteral("[none].tsy"), recoveryCopyBytes(settings, buttons, NoFile), 60));
    // A project file without the path it belongs to, a broken file and a lock are no copies.
    IniFile plain;
    WriteButtonList(plain, buttons, DataSection);
    ASSERT_NO_FATAL_FAILURE(write(QStringLiteral("plain.tsy"), plain.toBytes(), 0));
    ASSERT_NO_FATAL_FAILURE(write(QStringLiteral("empty.tsy"), QByteArray(), 0));
    ASSERT_NO_FATAL_FAILURE(write(QStringLiteral("old.tsy.lock"), "1\nTessaly\n", 0));

    const QList<RecoveryCopy> copies = findRecoveryCopies(userFolder());
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(copies[0].file, folder() + QStringLiteral("[none].tsy"));
    EXPECT_EQ(copies[0].projectPath, NoFile);
    EXPECT_EQ(copies[1].projectPath, QStringLiteral("/sites/old.tsy"));
    EXPECT_LT(copies[1].written, copies[0].written);

    ProjectSettings read;
    ButtonList readButtons;
    // A recovery copy opens as an ordinary project file, with settings and buttons intact.
    ASSERT_TRUE(ReadProjectFile(copies[1].file, read, readButtons, userFolder(), u'.'));
    EXPECT_EQ(read.integer(SettingId::rgDisplayMenu), 1);
    EXPECT_EQ(readButtons, buttons);
}

// The name comes from the project's file name after either kind of separator, with its extension
// replaced by ".tsy"; since site.tsy and "site (2).tsy" exist, the next free number is 3.
TEST_F(RecoveryCopiesTest, aNewCopyNeverTakesTheNameOfAnother)
{
    struct Case
    {
        const char *name;
        QString project;
        QString expected;
    };
    ASSERT_NO_FATAL_FAILURE(write(QStringLiteral("site.tsy"), "x", 0));
    ASSERT_NO_FATAL_FAILURE(write(QStringLiteral("site (2).tsy"), "x", 0));
    const Case cases[] = {
        { "free", QStringLiteral("/a/menu.tsy"), QStringLiteral("menu.tsy") },
        { "other extension", QStringLiteral("/a/menu.txt"), QStringLiteral("menu.tsy") },
        { "written on Windows", QStringLiteral("C:\\web\\menu.tsy"), QStringLiteral("menu.tsy") },
        { "taken twice", QStringLiteral("/b/site.tsy"), QStringLiteral("site (3).tsy") },
        { "never saved", NoFile, QStringLiteral("[none].tsy") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unusedRecoveryFile(folder(), c.project), folder() + c.expected);
    }
}

// While one lock is held, a second lock on the same copy fails even in the same process; once the
// unique_ptr goes out of scope the copy can be locked again.
TEST_F(RecoveryCopiesTest, aCopyLockedByARunningProgramCannotBeTaken)
{
    const QString copy = folder() + QStringLiteral("menu.tsy");
    {
        const std::unique_ptr<QLockFile> writer = lockRecoveryCopy(copy);
        ASSERT_NE(writer, nullptr);
        EXPECT_EQ(lockRecoveryCopy(copy), nullptr);
    }
    EXPECT_NE(lockRecoveryCopy(copy), nullptr) << "released when the writer lets go";
}

} // namespace
