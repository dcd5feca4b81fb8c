// SPDX-License-Identifier: GPL-3.0-or-later
// When the code and the preview are regenerated, and what that does to the project state.
#include "document/projectlifecycle.h"
#include "mainwindow/appactions.h"
#include "mainwindow/codepage.h"
#include "mainwindow/mainstatusbar.h"
#include "mainwindow/previewcontroller.h"
#include "mainwindow/previewview.h"
#include "widgets/codeeditor.h"
#include "windowfixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

namespace tessaly {
namespace {

using Kind = ScriptedDialogs::Kind;

// Fixture on WindowTest that adds two helpers; every test here reads the window, document, folders
// and scripted dialogs that WindowTest supplies.
class RefreshTest : public WindowTest
{
protected:
    // Joins the lines of the view named HTMLCode with newlines, so an empty view gives an empty
    // QString, which the suspended test compares against.
    QString html() const { return viewLines(QStringLiteral("HTMLCode")).join(u'\n'); }
    // Goes through document->setColour, the path a user edit takes, so every regeneration and
    // changed-flag rule of a setting change applies; it copies the current ColourBox first so only
    // the colour value differs.
    void changeFontColour(ColourValue value)
    {
        ColourBox colour = document->settings().colour(SettingId::ButtonFontColor);
        colour.SetColorValue(value);
        document->setColour(SettingId::ButtonFontColor, colour);
    }
};

// The checks run after the SuspendUpdates scope has closed, so they also prove that ending the
// suspension does not catch up on the skipped generation, preview file or changed flag.
TEST_F(RefreshTest, userChangeWhileSuspendedNeitherGeneratesNorMarksChanged)
{
    setRows(2);
    {
        SuspendUpdates suspended(*document);
        changeFontColour(0x0000FF);
        // Refresh is triggered inside the suspension as well, so even the explicit command is held
        // back.
        window->actions()->refresh->trigger();
    }
    EXPECT_EQ(html(), QString());
    EXPECT_FALSE(document->projectChanged());
    EXPECT_FALSE(QFile::exists(folders.previewFile));
}

// Mended: an unsaved project without a file said "not changed" while closing asked to save it.
TEST_F(RefreshTest, changeWithoutProjectFileGeneratesAndShowsChanged)
{
    setRows(2);
    document->setProjectState(false, NoFile);
    // The test expects 0x0000FF to come out in the CSS as #FF0000, so ColourValue holds its bytes
    // in the opposite order to the HTML notation.
    changeFontColour(0x0000FF);
    EXPECT_TRUE(html().contains(QStringLiteral("color: #FF0000")));
    EXPECT_TRUE(document->projectChanged());
    EXPECT_EQ(window->mainStatusBar()->panel(1)->text(), QStringLiteral("changed"));
    // The title shows the project name as [none] when there is no file and ends in * while the
    // project has changes.
    EXPECT_EQ(shownTitle(*window), QStringLiteral("Tessaly 1.2  [none]*"));
    // Cancel is queued so that CloseQuery answers false, and exactly one question, the save one,
    // is recorded.
    dialogs.choiceAnswers.enqueue(DialogService::Answer::Cancel);
    EXPECT_FALSE(window->lifecycle()->CloseQuery());
    EXPECT_EQ(dialogs.texts(Kind::Question), QStringList { "Save Data to New Project" });
    // Generating points the preview at the preview file in the folders layout.
    EXPECT_EQ(window->preview()->address(), QUrl::fromLocalFile(folders.previewFile));
    EXPECT_FALSE(window->actions()->saveCssFile->isEnabled())
        << "only the Preview command enables saving";
}

// A project with a file behaves as one without: a change sets the flag and the status panel.
TEST_F(RefreshTest, changeWithProjectFileShowsChanged)
{
    setRows(2);
    document->setProjectState(false, folder.filePath(QStringLiteral("p.tsy")));
    changeFontColour(0x00FF00);
    EXPECT_TRUE(document->projectChanged());
    EXPECT_EQ(window->mainStatusBar()->panel(1)->text(), QStringLiteral("changed"));
}

// Refresh counts as a change: the flag and the status panel are set even though no setting
// changed.
TEST_F(RefreshTest, refreshActionRegeneratesAndMarksChangedLikeAnyChange)
{
    setRows(1);
    document->setProjectState(false, folder.filePath(QStringLiteral("p.tsy")));
    window->actions()->refresh->trigger();
    EXPECT_TRUE(html().contains(QStringLiteral("B0")));
    EXPECT_EQ(window->mainStatusBar()->panel(1)->text(), QStringLiteral("changed"));
}

// The Preview command regenerates the code, since B0 appears in the HTML, and shows the preview,
// yet the changed flag stays false.
TEST_F(RefreshTest, previewCommandLeavesTheChangedFlagAlone)
{
    setRows(1);
    document->setProjectState(false, folder.filePath(QStringLiteral("p.tsy")));
    window->actions()->preview->trigger();
    EXPECT_TRUE(html().contains(QStringLiteral("B0")));
    EXPECT_FALSE(document->projectChanged());
    EXPECT_TRUE(window->previewController()->PreviewShown());
}

// With an empty list the box is shown and the code views keep the page of the earlier preview, but
// the setting change still marks the project changed.
TEST_F(RefreshTest, emptyListSaysNothingToShowAndKeepsTheViewsButStillSetsTheFlag)
{
    setRows(1);
    window->actions()->preview->trigger();
    const QString before = html();
    document->replaceButtons({});
    document->setProjectState(false, NoFile);
    changeFontColour(0x00FF00);
    EXPECT_EQ(dialogs.texts(Kind::Information),
        QStringList { QStringLiteral(
            "Nothing to Show\r\nPlease Open a Project or\r\nCreate some Button Captions") });
    EXPECT_EQ(html(), before);
    EXPECT_TRUE(document->projectChanged());
}

// No rows are set here, so the very first change already meets an empty list.
TEST_F(RefreshTest, emptyListShowsTheBoxOnceThenSaysItInTheStatusBarAndThePreview)
{
    const QString nothingToShow = QStringLiteral(
        "Nothing to Show\r\nPlease Open a Project or\r\nCreate some Button Captions");
    changeFontColour(0x00FF00);
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList { nothingToShow });

    changeFontColour(0x0000FF);
    window->actions()->refresh->trigger();
    // While the list stays empty, later changes and Refresh report through the status bar and the
    // preview's notice instead of another box.
    EXPECT_EQ(dialogs.texts(Kind::Information).size(), 1) << "no second box while still empty";
    EXPECT_TRUE(
        window->statusBar()->currentMessage().startsWith(QStringLiteral("Nothing to Show")));
    EXPECT_TRUE(window->preview()->notice().startsWith(QStringLiteral("Nothing to Show")));

    // Buttons again: the preview shows the page; emptied once more, the box may show again.
    setRows(1);
    window->actions()->refresh->trigger();
    EXPECT_EQ(window->preview()->notice(), QString());
    // After the list had buttons again, emptying it re-arms the box, so a second identical text is
    // recorded.
    document->replaceButtons({});
    changeFontColour(0x00FF00);
    EXPECT_EQ(dialogs.texts(Kind::Information), (QStringList { nothingToShow, nothingToShow }));
}

TEST_F(RefreshTest, unreadableWidthIsReportedInTheStatusBarWithoutABox)
{
    setRows(1);
    window->actions()->preview->trigger();
    const QString before = html();
    // The text 1x cannot be read as a width; the test expects no box, a status message, unchanged
    // code views and the flag set.
    document->setEmText(SettingId::iButtonWidth, QStringLiteral("1x"), 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(window->statusBar()->currentMessage().isEmpty());
    EXPECT_EQ(html(), before);
    EXPECT_TRUE(document->projectChanged());
}

TEST_F(RefreshTest, eachRefreshReplacesThePreviewPageAndLeavesNoOtherFile)
{
    setRows(1);
    window->actions()->preview->trigger();
    changeFontColour(0x0000FF);
    QFile preview(folders.previewFile);
    ASSERT_TRUE(preview.open(QIODevice::ReadOnly));
    EXPECT_TRUE(preview.readAll().contains("color: #FF0000"));
    const QFileInfo page(folders.previewFile);
    // Lists entries named like the page plus any suffix; an empty list means the write left no
    // side file beside the page.
    EXPECT_EQ(page.dir().entryList({ page.fileName() + u".*" }, QDir::AllEntries), QStringList());
    // A successful write leaves the status bar message empty.
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
}

TEST_F(RefreshTest, failedPreviewWriteIsReportedInTheStatusBarWithTheReason)
{
    setRows(1);
    // A folder where the page should go: the page cannot replace it.
    ASSERT_TRUE(QDir().mkpath(folders.previewFile));
    window->actions()->preview->trigger();
    const QString message = window->statusBar()->currentMessage();
    EXPECT_TRUE(message.contains(folders.previewFile)) << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("directory"), Qt::CaseInsensitive))
        << "the reason: " << qPrintable(message);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The code views are still filled although the file could not be written.
    EXPECT_TRUE(html().contains(QStringLiteral("B0"))) << "the code views still show the page";
    const QFileInfo page(folders.previewFile);
    EXPECT_EQ(page.dir().entryList({ page.fileName() + u".*" }, QDir::AllEntries), QStringList())
        << "no temporary page is left behind";
}

// The HTML view is edited by hand and the flag cleared; clearing history then going back and
// forward must keep the edit, the written file's bytes and the cleared flag, with no message.
TEST_F(RefreshTest, clearHistoryReloadsTheLastFileWithoutGenerating)
{
    setRows(1);
    window->actions()->preview->trigger();
    QFile preview(folders.previewFile);
    ASSERT_TRUE(preview.open(QIODevice::ReadOnly));
    const QByteArray written = preview.readAll();
    preview.close();
    window->htmlPage()->view()->setText(QStringLiteral("edited"));
    document->setProjectState(false, NoFile);

    window->actions()->clearHistory->trigger();
    window->actions()->goBack->trigger();
    window->actions()->forward->trigger();
    EXPECT_EQ(html(), QStringLiteral("edited"));
    ASSERT_TRUE(preview.open(QIODevice::ReadOnly));
    EXPECT_EQ(preview.readAll(), written);
    EXPECT_FALSE(document->projectChanged());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(RefreshTest, previewFolderIsCreatedWhenMissing)
{
    // The second window gets folders under a path that does not exist yet, so the preview click
    // has to create the folder before it writes the page.
    AppFolders elsewhere = folderLayout(folder.filePath(QStringLiteral("not/there")), true);
    SettingsFile otherSettings(elsewhere.settingsFile);
    ProjectDocument other(QChar(u'.'));
    MainWindow second(&other, &otherSettings, &dialogs, elsewhere);
    // One button row is enough for a page to be generated.
    other.replaceButtons({ { QStringLiteral("A"), QString(), QStringLiteral("none") } });
    second.previewController()->btnLoadHTMLClick();
    EXPECT_TRUE(QFile::exists(elsewhere.previewFile));
}

} // namespace
} // namespace tessaly
