// SPDX-License-Identifier: GPL-3.0-or-later
// The "Portable" toggle in a temporary program folder: the user folder moves both ways, the
// user's files go along, and the open project follows only when it was copied with them.
#include "app/appoptions.h"
#include "document/projectlifecycle.h"
#include "faultinjection.h"
#include "mainwindow/appactions.h"
#include "mainwindow/externalbrowsers.h"
#include "mainwindow/portablemode.h"
#include "mainwindow/recentprojects.h"
#include "testfiles.h"
#include "urlrecorder.h"
#include "windowfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

namespace tessaly {
namespace {

using Kind = ScriptedDialogs::Kind;

// Lists only plain files, sorted by name, so a folder's contents compare against a fixed
// QStringList in alphabetical order; a folder that does not exist gives an empty list.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The fixture's window runs portable in its temporary folder; the normal user folder lies in the
// test run's own home and starts empty in each test.
class PortableModeTest : public WindowTest
{
protected:
    // The normal user folder is wiped before the base SetUp so nothing from an earlier test is in
    // it. startPortable is set ahead of WindowTest::SetUp so the window made there starts in
    // portable mode.
    void SetUp() override
    {
        normalFolder = normalUserFolder();
        QDir(normalFolder).removeRecursively();
        startPortable = true;
        WindowTest::SetUp();
        programFolder = folders.programFolder;
    }
    // The base teardown runs first, then the normal folder is removed again, so files a toggle
    // moved there do not reach the next test.
    void TearDown() override
    {
        WindowTest::TearDown();
        QDir(normalFolder).removeRecursively();
    }

    PortableMode *portable() const { return window->portableMode(); }
    QAction *portableItem() const { return window->actions()->portable; }
    // Where the Open dialog starts.
    QString openDialogFolder()
    {
        // Triggers Open and reads the folder of the last request the scripted dialogs recorded.
        // With no request it returns an empty string, so the caller's comparison fails instead of
        // last() being called on an empty list.
        window->actions()->openProject->trigger();
        return dialogs.fileRequests.isEmpty() ? QString() : dialogs.fileRequests.last().folder;
    }

    QString programFolder;
    QString normalFolder;
};

TEST_F(PortableModeTest, togglingMovesTheUserFolderAndAProjectCopiedAlongBothWays)
{
    // Only these three files are expected to move with the toggle. The four written next keep
    // their names in the program folder and are absent from the list checked after the first
    // toggle.
    for (const char *name : { "a.png", "site.tsy", "t.btt" })
        writeBytes(programFolder + QLatin1String(name), name);
    for (const char *name : { "tessaly.ini", "mru.ini", "_pini.dat", "notes.txt" })
        writeBytes(programFolder + QLatin1String(name), "stays");
    // The project is marked changed and lies in the program folder, so it is copied along and its
    // path is expected to follow each toggle.
    document->setProjectState(true, programFolder + QStringLiteral("site.tsy"));
    EXPECT_TRUE(portableItem()->isChecked());
    // "[P]" marks portable mode and the trailing "*" the unsaved changes. In normal mode the title
    // keeps a double space where "[P]" stood.
    EXPECT_EQ(shownTitle(*window), QStringLiteral("Tessaly 1.2 [P] site*"));

    // The first toggle goes from portable to normal. The checks that follow cover the mode, the
    // menu check, the copied files, the project path and changed flag, the title, the settings and
    // recent-list files, and where the Open and template dialogs start.
    portableItem()->trigger();
    EXPECT_FALSE(portable()->isPortable());
    EXPECT_FALSE(portableItem()->isChecked());
    EXPECT_EQ(filesIn(normalFolder), QStringList({ "a.png", "site.tsy", "t.btt" }));
    EXPECT_EQ(document->projectPath(), normalFolder + QStringLiteral("site.tsy"));
    EXPECT_TRUE(document->projectChanged()) << "moving the path keeps the changed flag";
    EXPECT_EQ(shownTitle(*window), QStringLiteral("Tessaly 1.2  site*"));
    EXPECT_EQ(settings->path(), normalFolder + QStringLiteral("tessaly.ini"));
    EXPECT_EQ(
        window->recentProjects()->list()->iniPath(), normalFolder + QStringLiteral("mru.ini"));
    EXPECT_EQ(openDialogFolder(), normalFolder);
    // Mended: the template dialog stayed in the folder of the start.
    window->actions()->loadTemplate->trigger();
    // ASSERT stops the test here if no file request was made, so last() below never runs on an
    // empty list.
    ASSERT_FALSE(dialogs.fileRequests.isEmpty());
    EXPECT_EQ(dialogs.fileRequests.last().folder, normalFolder);

    // A picture made in the normal folder travels back with the next toggle.
    writeBytes(normalFolder + QStringLiteral("new.gif"), "gif");
    // The second toggle goes back to portable. new.gif, written in the normal folder after the
    // first toggle, is expected to arrive in the program folder.
    portableItem()->trigger();
    EXPECT_TRUE(portable()->isPortable());
    EXPECT_TRUE(portableItem()->isChecked());
    EXPECT_TRUE(QFile::exists(programFolder + QStringLiteral("new.gif")));
    EXPECT_EQ(document->projectPath(), programFolder + QStringLiteral("site.tsy"));
    EXPECT_EQ(shownTitle(*window), QStringLiteral("Tessaly 1.2 [P] site*"));
    EXPECT_EQ(settings->path(), programFolder + QStringLiteral("tessaly.ini"));
    EXPECT_EQ(openDialogFolder(), programFolder);
    // Neither toggle is expected to show an error.
    EXPECT_TRUE(dialogs.texts(Kind::Error).isEmpty());
}

TEST_F(PortableModeTest, theModeIsStoredBesideTheProgramAtOnceAndAFailedStoreIsShown)
{
    // The marker beside the program holds the stored mode and is read with ReadPortableFlag.
    const QString marker = programFolder + QStringLiteral("_pini.dat");
    const QStatusBar *statusBar = window->statusBar();
    // Leaving portable mode writes no marker. Entering it writes one that reads true, and leaving
    // again keeps the file but makes it read false.
    portableItem()->trigger();
    EXPECT_FALSE(QFile::exists(marker)) << "normal mode needs no marker";
    portableItem()->trigger();
    EXPECT_TRUE(ReadPortableFlag(marker));
    portableItem()->trigger();
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_FALSE(ReadPortableFlag(marker)) << "a marker there is told of normal mode";
    EXPECT_EQ(statusBar->currentMessage(), QString());

    // Removing the marker first leaves no earlier true flag, so the check after the failed store
    // cannot pass on an old file.
    QFile::remove(marker);
    {
        // The limit holds only inside this block, so only this toggle's store meets it. The
        // expected message names "File too large".
        const FileSizeLimit limit(16);
        portableItem()->trigger();
    }
    // A failed store affects only the next start. This run still switches to portable.
    EXPECT_TRUE(portable()->isPortable()) << "the mode of this run changes all the same";
    EXPECT_FALSE(ReadPortableFlag(marker));
    const QString message = statusBar->currentMessage();
    // The message is checked in three parts: the marker path in native separators, the system's
    // error text, and the closing sentence about the next start.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Portable mode cannot be stored in \"%1\": ")
                                       .arg(QDir::toNativeSeparators(marker))))
        << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("File too large"))) << qPrintable(message);
    EXPECT_TRUE(message.endsWith(QStringLiteral(". The next start is in normal mode.")))
        << qPrintable(message);
}

TEST_F(PortableModeTest, aProjectKeptElsewhereOrNotCopiedKeepsItsPath)
{
    QTemporaryDir elsewhere;
    writeBytes(programFolder + QStringLiteral("a.png"), "png");
    const QString outside = elsewhere.filePath(QStringLiteral("site.tsy"));
    writeBytes(outside, "project");
    struct Case
    {
        const char *name;
        QString project;
    };
    // Each case is a path the toggle must leave as it is: a file outside the user folder, a name
    // in the program folder with no file behind it (only a.png gets copied), and no project.
    const Case cases[] = {
        { "kept elsewhere", outside },
        { "named in the user folder but never written", programFolder + "unsaved.tsy" },
        { "no project", NoFile },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The project is unchanged here. Each case toggles twice, so the window is back in
        // portable mode before the next case.
        document->setProjectState(false, c.project);
        portableItem()->trigger();
        EXPECT_EQ(document->projectPath(), c.project);
        portableItem()->trigger();
        EXPECT_EQ(document->projectPath(), c.project);
    }
}

TEST_F(PortableModeTest, aFailedCopyIsReportedAndTheProjectStays)
{
    // A folder in the way cannot be replaced by a file, so the copy of b.gif fails and c.tsy,
    // the open project, is never copied.
    for (const char *name : { "a.png", "b.gif", "c.tsy" })
        writeBytes(programFolder + QLatin1String(name), name);
    // A directory named b.gif in the normal folder makes the copy of the file b.gif fail.
    ASSERT_TRUE(QDir().mkpath(normalFolder + QStringLiteral("b.gif")));
    document->setProjectState(false, programFolder + QStringLiteral("c.tsy"));

    portableItem()->trigger();
    // Exactly one error is expected, naming the target folder. It speaks of rights even though the
    // cause here is a folder in the way.
    EXPECT_EQ(dialogs.texts(Kind::Error),
        QStringList(
            { QStringLiteral("You don't have rights to copy files to:\n") + normalFolder }));
    // After the failed copy the mode stays portable and the project keeps its path. a.png, copied
    // before b.gif, stays in the normal folder, and nothing after the failure is copied.
    EXPECT_FALSE(portable()->isPortable());
    EXPECT_EQ(document->projectPath(), programFolder + QStringLiteral("c.tsy"));
    EXPECT_EQ(filesIn(normalFolder), QStringList({ "a.png" }));
}

TEST_F(PortableModeTest, aDifferentFileOfTheSameNameIsAskedAboutAndMissingOnesAreCopied)
{
    // The normal folder gets four cases: a.png with the same bytes as the program folder's, b.gif
    // and site.tsy with other bytes, and t.btt missing.
    QDir().mkpath(normalFolder);
    for (const char *name : { "a.png", "b.gif", "site.tsy", "t.btt" })
        writeBytes(programFolder + QLatin1String(name), QByteArray("new ") + name);
    writeBytes(normalFolder + QStringLiteral("a.png"), "new a.png");
    writeBytes(normalFolder + QStringLiteral("b.gif"), "old picture");
    writeBytes(normalFolder + QStringLiteral("site.tsy"), "old project");
    document->setProjectState(false, programFolder + QStringLiteral("site.tsy"));
    // One answer is queued: Keep both with "for all" ticked. The answer given for b.gif then also
    // settles site.tsy without a second question.
    dialogs.conflictAnswers.enqueue({ ConflictChoice::KeepBoth, true });

    portableItem()->trigger();
    // The last argument is the name a kept-both copy gets: the stem, " (2)", then the suffix, so
    // "b.gif" becomes "b (2).gif".
    EXPECT_EQ(dialogs.texts(Kind::FileConflict),
        QStringList { conflictQuestion(
            { "b.gif", programFolder, normalFolder, QStringLiteral("b (2).gif") }) })
        << "identical and missing files are not asked about; for all answers the rest";
    // Keep both leaves the old files in place and writes the new ones under the " (2)" names.
    // a.png is not doubled because its bytes match.
    EXPECT_EQ(filesIn(normalFolder),
        (QStringList { "a.png", "b (2).gif", "b.gif", "site (2).tsy", "site.tsy", "t.btt" }));
    EXPECT_EQ(fileBytes(normalFolder + QStringLiteral("b.gif")), QByteArray("old picture"));
    EXPECT_EQ(fileBytes(normalFolder + QStringLiteral("site (2).tsy")), QByteArray("new site.tsy"));
    // The project was copied under the new name, so the open project follows to that copy.
    EXPECT_EQ(document->projectPath(), normalFolder + QStringLiteral("site (2).tsy"));
}

TEST_F(PortableModeTest, theConflictBoxOffersReplaceKeepBothAndSkipForAllFiles)
{
    struct Case
    {
        const char *name;
        const char *button; // clicked; none: the box is closed with Escape
        bool forAll;
        ConflictChoice choice;
    };
    const Case cases[] = {
        { "Replace", "&Replace", false, ConflictChoice::Replace },
        { "Keep both for all", "&Keep both", true, ConflictChoice::KeepBoth },
        { "Escape skips", nullptr, true, ConflictChoice::Skip },
    };
    // A widget dialog service instead of the scripted one, so a real QMessageBox is shown and
    // driven.
    WidgetDialogService service(window.get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList buttons;
        // The zero-time timer fires once fileConflict's box runs its modal loop. The lambda
        // therefore finds the box as the active modal widget, records its buttons and answers it.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton *button : box->buttons())
                buttons.append(button->text());
            // The check box is set in every case, even before Escape, and answer.forAll is
            // expected to match it. The tick counts even when the box is closed with Escape.
            box->checkBox()->setChecked(c.forAll);
            if (!c.button) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == QLatin1String(c.button))
                    button->click();
            }
        });
        // This call returns only after the timer's lambda has clicked a button or pressed Escape.
        const ConflictAnswer answer = service.fileConflict(QStringLiteral("question"));
        EXPECT_EQ(answer.choice, c.choice);
        EXPECT_EQ(answer.forAll, c.forAll);
        // Sorting makes the check independent of the order in which buttons() returns the buttons.
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList { "&Keep both", "&Replace", "&Skip" }));
    }
}

TEST_F(PortableModeTest, browseProgramFolderOpensTheImageFolder)
{
    QAction *browse = window->actions()->browseFolder;
    EXPECT_EQ(browse->objectName(), QStringLiteral("Act_BrowseFolder"));
    EXPECT_EQ(browse->text(), QStringLiteral("&Browse Program Folder ..."));
    EXPECT_EQ(browse->toolTip(), QStringLiteral("Browse program folder"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("MainToolbar"))->actions().contains(browse));

    UrlRecorder opener;
    // File URLs go to the recorder's "open" slot instead of the desktop, so each trigger records
    // the folder it would open. The handler is removed before the check.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
    // The first browse is in portable mode. After the toggle the second browse is in normal mode,
    // so the opened folder follows the mode.
    browse->trigger();
    portableItem()->trigger();
    browse->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(opener.opened,
        QList<QUrl>({ QUrl::fromLocalFile(programFolder), QUrl::fromLocalFile(normalFolder) }));
}

TEST_F(PortableModeTest, viewMenuFollowsTheBrowsersFileOfTheNewFolder)
{
    QDir().mkpath(normalFolder);
    // A browsers file listing one program, written only in the normal folder.
    writeBytes(normalFolder + QStringLiteral("tessaly.sss"),
        "[browsers]\r\ncount=1\r\nF0=/usr/bin/lynx\r\n");
    auto *view = find<QMenu>(QStringLiteral("View1"));
    // Before the toggle the View menu holds one action. After the switch, the new folder's
    // browsers file is read and the menu grows to three, the last captioned from the listed
    // program's name.
    EXPECT_EQ(view->actions().size(), 1);
    portableItem()->trigger();
    EXPECT_EQ(
        window->externalBrowsers()->browsersFile(), normalFolder + QStringLiteral("tessaly.sss"));
    ASSERT_EQ(view->actions().size(), 3);
    EXPECT_EQ(view->actions().last()->text(), QStringLiteral("&Lynx"));
}

} // namespace
} // namespace tessaly
