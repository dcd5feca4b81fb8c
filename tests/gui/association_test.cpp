// SPDX-License-Identifier: GPL-3.0-or-later
// The window's file association: what it did in the status bar, or an error box naming the
// folder it could not write.

#include "mainwindow/filetypecommands.h"
#include "mainwindow/mainstatusbar.h"
#include "testfiles.h"
#include "windowfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace tessaly;

namespace {

// Fixture that points the system data folders at a folder of the test's own and keeps the user's
// writable data folder, so each association run sees only what the test writes.
class AssociationTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The system's data folders are the test's own, so an installed Tessaly is what the
        // test says.
        m_dataDirs = qgetenv("XDG_DATA_DIRS");
        // XDG_DATA_DIRS names where an installed desktop entry is looked for; setting it to this
        // still-empty folder means no installed Tessaly until the test writes one.
        system = folder.filePath(QStringLiteral("system"));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(system));
        data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        // Created up front so the test can place a plain file at data/mime before the first
        // association.
        ASSERT_TRUE(QDir().mkpath(data));
    }
    // The environment is restored and the data folder removed before the base teardown, so no
    // association carries into the next test.
    void TearDown() override
    {
        qputenv("XDG_DATA_DIRS", m_dataDirs);
        QDir(data).removeRecursively();
        WindowTest::TearDown();
    }

    QString status() const { return window->mainStatusBar()->currentMessage(); }

    QString system;
    QString data;

private:
    // XDG_DATA_DIRS as it was before SetUp, put back in TearDown.
    QByteArray m_dataDirs;
};

TEST_F(AssociationTest, SaysWhatItDidOrNamesTheFolderItCannotWrite)
{
    FileTypeCommands *commands = window->fileTypeCommands();
    const QString mime = data + QStringLiteral("/mime");
    // A plain file named mime stops the mime/packages folder from being made, so the association
    // fails with an error box and leaves the status bar empty.
    writeBytes(mime, "in the way");
    commands->associate();
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error),
        QStringList { QStringLiteral("Cannot write into the folder ") + mime
            + QStringLiteral("/packages, so .tsy files were not associated with Tessaly.") });
    EXPECT_EQ(status(), QString());

    QFile::remove(mime);
    // Clears the first run's error so the check below sees only this run's dialogs.
    dialogs.clear();
    commands->associate();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(status(),
        QStringLiteral(".tsy files now open with this Tessaly, through tessaly-user.desktop in "
                       "your applications folder"));
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/applications/tessaly-user.desktop")));
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("/applications/tessaly.desktop")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Installed meanwhile: the installed entry takes the type, the own entry goes.
    ASSERT_TRUE(QDir().mkpath(system + QStringLiteral("/applications")));
    // Written into the folder SetUp put on XDG_DATA_DIRS, so the next association finds an
    // installed entry and drops the user entry.
    writeBytes(system + QStringLiteral("/applications/tessaly.desktop"),
        "[Desktop Entry]\nType=Application\nName=Tessaly\nExec=tessaly %f\n");
    commands->associate();
    EXPECT_EQ(status(),
        QStringLiteral(".tsy files now open with the installed Tessaly (tessaly.desktop)"));
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("/applications/tessaly-user.desktop")));

    commands->removeAssociation();
    EXPECT_EQ(status(), QStringLiteral(".tsy files are no longer associated with Tessaly"));
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("/mime/packages/tessaly.xml")));
    // A second removal finds nothing to remove; it is reported in the status bar, and no dialog
    // opens.
    commands->removeAssociation();
    EXPECT_EQ(
        status(), QStringLiteral(".tsy files were not associated with Tessaly: nothing to remove"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

} // namespace
