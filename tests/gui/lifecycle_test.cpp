// SPDX-License-Identifier: GPL-3.0-or-later
// Opening, saving and closing projects, the questions before unsaved work is replaced, the
// window's close query and files dropped onto the window.
#include "document/projectlifecycle.h"
#include "faultinjection.h"
#include "mainwindow/appactions.h"
#include "mainwindow/codepage.h"
#include "mainwindow/mainstatusbar.h"
#include "mainwindow/previewcontroller.h"
#include "projectfiles/projectfile.h"
#include "testfiles.h"
#include "widgets/codeeditor.h"
#include "windowfixture.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>

#include <cstdio>
#include <optional>

namespace tessaly {
namespace {

using Answer = DialogService::Answer;
using Kind = ScriptedDialogs::Kind;

// Fixture for the project lifecycle: it reaches the window's lifecycle, actions and status-bar
// panels through small helpers, and scripts every question through the shared dialogs so that each
// test can queue answers before an action and read the asked texts after it.
class LifecycleTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Taken after WindowTest::SetUp and before any project state is set; the Close step later
        // expects panel 0 to show exactly this picture again.
        noStateImage = panelImage(0);
        // Every test starts from no file and no unsaved change.
        document->setProjectState(false, NoFile);
    }

    ProjectLifecycle *lifecycle() const { return window->lifecycle(); }
    AppActions *actions() const { return window->actions(); }
    // Tests read panel 1 for the changed or unchanged state and panel 3 for the project path.
    QString panel(int index) const { return window->mainStatusBar()->panel(index)->text(); }
    // Panel 0 shows the state as a picture, so it is compared by its image.
    QImage panelImage(int index) const
    {
        return window->mainStatusBar()->panel(index)->pixmap().toImage();
    }
    QString path(const QString &name) const { return folder.filePath(name); }

    // A user change of one setting, which refreshes and marks the project.
    // A user's change of the display menu, from another value so that it is a step.
    void changeSetting(int displayMenu = 1)
    {
        // When the display menu already has the wanted value, it is first set to the other one so
        // that the following setInteger is a real change; for example, wanting 1 while it is 1
        // first replaces it with 1 - 1 = 0. This works only for the values 0 and 1.
        if (this->displayMenu() == displayMenu) {
            ProjectSettings settings = document->settings();
            settings.setInteger(SettingId::rgDisplayMenu, 1 - displayMenu);
            document->replaceSettings(settings);
        }
        document->setInteger(SettingId::rgDisplayMenu, displayMenu);
    }
    int displayMenu() const { return document->settings().integer(SettingId::rgDisplayMenu); }

    // A project file with the given display-menu value and rows "P0", "P1", …
    QString writeProject(const QString &name, int displayMenuValue, int rows)
    {
        // All other settings keep their default values.
        ProjectSettings settings;
        settings.setInteger(SettingId::rgDisplayMenu, displayMenuValue);
        ButtonList buttons;
        // With rows = 3 this gives captions P0, P1, P2 and links p0.html to p2.html.
        for (int i = 0; i < rows; ++i)
            buttons.append({ QStringLiteral("P%1").arg(i), QStringLiteral("p%1.html").arg(i),
                QStringLiteral("none") });
        const QString file = path(name);
        // EXPECT rather than ASSERT, because the gtest ASSERT macros can be used only in functions
        // that return void.
        EXPECT_TRUE(WriteProjectFile(file, settings, buttons));
        return file;
    }
    void writeText(const QString &name, const QByteArray &text)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // QFile closes and flushes when it goes out of scope, before any caller reads the file.
        file.write(text);
    }

    // A project file open and then changed by the user: display menu 1, two rows "B0", "B1".
    void changedProjectOpen(const QString &name = QStringLiteral("open.tsy"))
    {
        setRows(2);
        // The path is recorded as the open project in the unchanged state; changeSetting then
        // makes it changed, and the ASSERT guards that precondition for the tests that count on
        // the save question.
        document->setProjectState(false, path(name));
        changeSetting();
        ASSERT_TRUE(document->projectChanged());
    }

    void drop(const QStringList &paths)
    {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString &file : paths)
            urls.append(QUrl::fromLocalFile(file));
        // Each path becomes a file URL, the form a desktop drop carries.
        mime.setUrls(urls);
        // Qt hands a drop only to a widget that accepted the drag entering it.
        QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window.get(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        // The drop uses the same point and action as the accepted enter event.
        QDropEvent event(QPointF(300, 300), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window.get(), &event);
    }

    // Opens "site.tsy" of the folder and changes a setting; the file's bytes before the change.
    QByteArray openChangedProject(const QString &projectFolder)
    {
        // The project gets default settings and one Home row; it is written, opened and then
        // changed in memory only. The returned bytes are therefore the file exactly as it was
        // written, the reference for checking that a failed save left it untouched.
        const QString project = projectFolder + QStringLiteral("/site.tsy");
        const ButtonList home { { QStringLiteral("Home"), QStringLiteral("index.html"),
            QStringLiteral("none") } };
        EXPECT_TRUE(WriteProjectFile(project, ProjectSettings(), home));
        EXPECT_TRUE(lifecycle()->OpenProject(project));
        changeSetting();
        return fileBytes(project);
    }
    // Checks the aftermath of a save that failed on the disk: exactly one error naming the path
    // and the reason, the project still marked changed, the file bytes as before, and no other
    // entry containing "site" in the folder.
    void expectFailedSaveKeptFileAndChangedState(const QByteArray &old, const QString &reason)
    {
        const QString project = document->projectPath();
        EXPECT_EQ(dialogs.texts(Kind::Error),
            QStringList {
                QStringLiteral("Cannot write the file \"%1\":\n%2").arg(project, reason) });
        EXPECT_TRUE(document->projectChanged());
        EXPECT_EQ(panel(1), QStringLiteral("changed"));
        EXPECT_EQ(fileBytes(project), old);
        // The filter catches any leftover file whose name contains "site", such as a temporary
        // file written beside the project.
        EXPECT_EQ(QFileInfo(project).dir().entryList(QDir::Files).filter(QStringLiteral("site")),
            QStringList { QStringLiteral("site.tsy") })
            << "no temporary file left";
    }

    QImage noStateImage;
};

TEST_F(LifecycleTest, projectActionsCaptionsHintsAndShortcuts)
{
    struct Case
    {
        QAction *action;
        const char *name;
        const char *text;
        const char *hint;
        const char *shortcuts;
    };
    // One row per project action: object name, menu text with its accelerator, status tip and all
    // shortcuts.
    const Case cases[] = {
        { actions()->openProject, "Act_Open_Project", "&Open ...", "Open Project File", "Ctrl+O" },
        { actions()->saveProject, "Act_Save_Project", "&Save", "Save Project", "Ctrl+S" },
        { actions()->saveProjectAs, "Act_Save_as", "Save &as ...", "Save Project as ",
            "Ctrl+Shift+S" },
        { actions()->closeProject, "Act_Close_Project", "&Close", "Close Project", "Ctrl+W" },
        { actions()->exitProgram, "Act_Exit_program", "E&xit", "Exit Program", "Ctrl+X; Ctrl+Q" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.action->objectName(), QLatin1String(c.name));
        EXPECT_EQ(c.action->text(), QLatin1String(c.text));
        EXPECT_EQ(c.action->statusTip(), QLatin1String(c.hint));
        // listToString joins several shortcuts with "; ", which is why Exit is expected as
        // "Ctrl+X; Ctrl+Q".
        EXPECT_EQ(QKeySequence::listToString(c.action->shortcuts()), QLatin1String(c.shortcuts));
    }
}

// One user's way through the states: no file unchanged, no file changed, file unchanged, file
// changed, and back to no file by Close.
TEST_F(LifecycleTest, stateTableFromNoFileThroughSaveAndCloseBackToNoFile)
{
    setRows(2);
    document->setProjectState(false, NoFile);
    EXPECT_FALSE(actions()->closeProject->isEnabled());

    changeSetting();
    EXPECT_TRUE(document->projectChanged());
    EXPECT_EQ(panel(1), QStringLiteral("changed")) << "closing would ask to save it";

    // Save without a file asks for one.
    const QString saved = path(QStringLiteral("my.project.tsy"));
    // The second value is the chosen filter index; Save stores it under "FI2", which is checked
    // below.
    dialogs.fileAnswers.enqueue({ saved, 2 });
    actions()->saveProject->trigger();
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    const FileDialogRequest &request = dialogs.fileRequests.constFirst();
    EXPECT_EQ(request.title, QStringLiteral("Save project File"));
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("tsy"));
    // Without a file, Save starts in the home folder.
    EXPECT_EQ(request.folder, QDir::homePath() + u'/') << "not the program's hidden folder";
    EXPECT_EQ(request.fileName, QString()) << "nothing to propose without a file";
    EXPECT_EQ(request.filters.constFirst(), QStringLiteral("CSS Button File (*.tsy)"));
    EXPECT_EQ(storedSettings().filterIndex("FI2"), 2);
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(document->projectChanged());
    EXPECT_EQ(document->projectPath(), saved);
    // The title shows the file name without its last suffix: "my.project.tsy" becomes
    // "my.project".
    EXPECT_EQ(shownTitle(*window), QStringLiteral("Tessaly 1.2  my.project"));
    EXPECT_EQ(panel(1), QStringLiteral("not changed "));
    EXPECT_EQ(panel(3), saved);
    EXPECT_TRUE(actions()->closeProject->isEnabled());
    // The picture for a file in the unchanged state, used to see that the changed state looks
    // different.
    const QImage unchangedImage = panelImage(0);

    // The display menu is 1 here, so this is a direct step to 0, which the reread file must show.
    changeSetting(0);
    EXPECT_EQ(panel(1), QStringLiteral("changed"));
    EXPECT_NE(panelImage(0), unchangedImage);

    // Save with a file writes it without a dialog.
    dialogs.clear();
    actions()->saveProject->trigger();
    EXPECT_TRUE(dialogs.fileRequests.isEmpty());
    EXPECT_FALSE(document->projectChanged());
    ProjectSettings reread;
    ButtonList rows;
    // Reading the file back proves that the plain Save wrote the current settings and rows.
    ASSERT_TRUE(ReadProjectFile(saved, reread, rows, folders.imageFolder(), u'.'));
    EXPECT_EQ(reread.integer(SettingId::rgDisplayMenu), 0);
    EXPECT_EQ(rows, document->buttons());

    // Save as proposes the current file.
    actions()->saveProjectAs->trigger();
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_EQ(dialogs.fileRequests.constFirst().fileName, saved);

    // Close keeps settings and buttons but forgets the file and the generated code.
    window->previewController()->btnLoadHTMLClick();
    ASSERT_FALSE(viewLines(QStringLiteral("CSSCode")).join(QString()).isEmpty());
    typeInto(QStringLiteral("EditCaption"), QStringLiteral("typed"));
    actions()->closeProject->trigger();
    EXPECT_EQ(document->projectPath(), NoFile);
    EXPECT_FALSE(document->projectChanged());
    EXPECT_EQ(shownTitle(*window), QStringLiteral("Tessaly 1.2  [none]"));
    EXPECT_FALSE(actions()->closeProject->isEnabled());
    EXPECT_EQ(panelImage(0), noStateImage);
    // Close resets the file, the code views, the CSS file name and the preview, but keeps the
    // display menu value and the B0, B1 rows.
    EXPECT_EQ(displayMenu(), 0);
    EXPECT_EQ(captions(), (QStringList { "B0", "B1" }));
    EXPECT_EQ(textOf(QStringLiteral("EditCaption")), QString());
    EXPECT_EQ(viewLines(QStringLiteral("CSSCode")).join(QString()), QString());
    EXPECT_EQ(viewLines(QStringLiteral("HTMLCode")).join(QString()), QString());
    EXPECT_EQ(window->cssPage()->CSSFileName(), NoFile);
    EXPECT_FALSE(window->previewController()->PreviewShown());

    // Save CSS now asks for a file name.
    dialogs.clear();
    // With the CSS file name reset by Close, saving CSS asks for a name again.
    actions()->saveCssFile->trigger();
    EXPECT_EQ(dialogs.texts(Kind::SaveFile), (QStringList { "Save CSS file" }));
}

TEST_F(LifecycleTest, openReadsTheProjectAndLeavesItUnchanged)
{
    // A name with two dots checks that the title drops only the last suffix.
    const QString file = writeProject(QStringLiteral("site.menu.tsy"), 1, 3);
    QSignalSpy opened(lifecycle(), &ProjectLifecycle::projectOpened);
    // Open must clear this field, as checked below.
    typeInto(QStringLiteral("EditLink"), QStringLiteral("typed"));
    // Open stores its filter index under "FI1", unlike Save's "FI2".
    dialogs.fileAnswers.enqueue({ file, 3 });
    actions()->openProject->trigger();

    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_EQ(dialogs.fileRequests.constFirst().title, QStringLiteral("Open project File"));
    // Open starts in the user folder, while Save without a file starts in the home folder.
    EXPECT_EQ(dialogs.fileRequests.constFirst().folder, folders.userFolder);
    EXPECT_EQ(storedSettings().filterIndex("FI1"), 3);
    EXPECT_EQ(displayMenu(), 1);
    EXPECT_EQ(captions(), (QStringList { "P0", "P1", "P2" }));
    EXPECT_FALSE(document->projectChanged());
    EXPECT_EQ(shownTitle(*window), QStringLiteral("Tessaly 1.2  site.menu"));
    EXPECT_EQ(panel(3), file);
    EXPECT_EQ(textOf(QStringLiteral("EditLink")), QString());
    EXPECT_TRUE(window->previewController()->PreviewShown());
    EXPECT_EQ(opened.count(), 1);

    // Cancelling the dialog changes nothing.
    dialogs.clear();
    // The project is unchanged after the open, so no save question comes first, and the empty
    // queue cancels the file dialog.
    actions()->openProject->trigger();
    EXPECT_EQ(document->projectPath(), file);
    EXPECT_EQ(opened.count(), 1);
}

TEST_F(LifecycleTest, projectLackingEntriesReadsWithDefaults)
{
    // Only a [Data] section with one row and CRLF line ends, and no display-menu entry.
    writeText(QStringLiteral("rows.tsy"), "[Data]\r\nCount=1\r\nF0=Home,index.html,none\r\n");
    // Setting the value to 1 first shows that the 0 read back is the default and not what was
    // there before.
    changeSetting();
    ASSERT_TRUE(lifecycle()->OpenProject(path(QStringLiteral("rows.tsy"))));
    EXPECT_EQ(displayMenu(), 0);
    EXPECT_EQ(captions(), (QStringList { "Home" }));
    EXPECT_TRUE(dialogs.texts(Kind::Error).isEmpty());
}

TEST_F(LifecycleTest, fileThatIsNoReadableProjectIsReportedAndChangesNothing)
{
    writeText(QStringLiteral("garbage.tsy"), "just some words\r\n[Other]\r\nx=1\r\n");
    // A folder whose name ends in .tsy must fail like a missing file.
    QDir(folder.path()).mkdir(QStringLiteral("folder.tsy"));
    struct Case
    {
        const char *name;
        QString file;
        const char *says;
    };
    const Case cases[] = {
        { "missing", path(QStringLiteral("gone.tsy")), "Cannot open the file" },
        { "a folder", path(QStringLiteral("folder.tsy")), "Cannot open the file" },
        { "neither [Button] nor [Data]", path(QStringLiteral("garbage.tsy")), "is not a project" },
    };
    // A changed project with rows B0, B1 and display menu 1, which every case below must leave
    // exactly as it is.
    changedProjectOpen();
    const QString before = document->projectPath();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // No lets Open go on past the save question to the file dialog, so each failure comes from
        // reading the chosen file.
        dialogs.choiceAnswers.enqueue(Answer::No);
        dialogs.fileAnswers.enqueue({ c.file, 1 });
        actions()->openProject->trigger();
        const QStringList errors = dialogs.texts(Kind::Error);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.constFirst().contains(c.file));
        EXPECT_TRUE(errors.constFirst().contains(QLatin1String(c.says)));
        EXPECT_EQ(displayMenu(), 1);
        EXPECT_EQ(captions(), (QStringList { "B0", "B1" }));
        EXPECT_EQ(document->projectPath(), before);
        EXPECT_TRUE(document->projectChanged());
    }
}

TEST_F(LifecycleTest, failedSaveIsReportedAndKeepsTheProjectChanged)
{
    // The folders on this path do not exist, so any write to it fails.
    const QString unwritable = path(QStringLiteral("no/such/folder/p.tsy"));
    changedProjectOpen(QStringLiteral("no/such/folder/p.tsy"));
    // The file is already known, so Save writes without a dialog and fails.
    EXPECT_FALSE(lifecycle()->SaveProject());
    // And through Save as, to a name that is a folder.
    QDir(folder.path()).mkdir(QStringLiteral("taken.tsy"));
    dialogs.fileAnswers.enqueue({ path(QStringLiteral("taken.tsy")), 1 });
    EXPECT_FALSE(lifecycle()->SaveProjectAs());

    const QStringList errors = dialogs.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(
        errors.at(0).startsWith(QStringLiteral("Cannot write the file \"%1\"").arg(unwritable)));
    EXPECT_TRUE(errors.at(1).contains(path(QStringLiteral("taken.tsy"))));
    EXPECT_TRUE(document->projectChanged());
    // A failed Save as does not adopt the new name; the first path stays.
    EXPECT_EQ(document->projectPath(), unwritable);
    EXPECT_EQ(panel(1), QStringLiteral("changed"));
}

TEST_F(LifecycleTest, saveBeyondTheFileSizeLimitShowsTheReasonAndKeepsFileAndChangedState)
{
    const QByteArray old = openChangedProject(folder.path());
    {
        // The limit is scoped to the save alone; the checks run after it is gone.
        const FileSizeLimit limit(128);
        actions()->saveProject->trigger();
    }
    expectFailedSaveKeptFileAndChangedState(old, QStringLiteral("File too large"));
}

TEST_F(LifecycleTest, saveOnAFullDiskShowsTheReasonAndKeepsFileAndChangedState)
{
    const SmallTmpfs disk;
    // The test is skipped rather than failed where it cannot be mounted.
    if (!disk.isMounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    const QByteArray old = openChangedProject(disk.path());
    // The disk is filled only after the project file has been written and opened, so that only the
    // save meets the full disk.
    disk.fill();
    actions()->saveProject->trigger();
    expectFailedSaveKeptFileAndChangedState(old, QStringLiteral("No space left on device"));
}

// A read-only project is saved over, by Save or Save as, only when the user agrees, and keeps
// its mode; where it cannot be written at all that is reported as for any file.
TEST_F(LifecycleTest, readOnlyProjectIsSavedOverOnlyWhenTheUserAgreesAndKeepsItsMode)
{
    struct Case
    {
        const char *name;
        bool saveAs;
        bool answer;
        bool readOnlyFileSystem;
    };
    // The answer to the read-only question, and whether the file system itself refuses the write,
    // decide each case.
    const Case cases[] = {
        { "Yes", false, true, false },
        { "No", false, false, false },
        { "Save as, No", true, false, false },
        { "Yes on a read-only file system", false, true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, named after the case, so earlier cases leave nothing
        // behind.
        const QString projectFolder = path(QString::fromUtf8(c.name));
        ASSERT_TRUE(QDir().mkpath(projectFolder));
        const QByteArray old = openChangedProject(projectFolder);
        const QString project = document->projectPath();
        ASSERT_TRUE(QFile::setPermissions(project, ReadOnlyMode));
        std::optional<ReadOnlyBindMount> mount;
        // Only the last case mounts, and if that fails it prints a note and goes on; a GTEST_SKIP
        // here would mark the whole test as skipped after the other cases had been checked.
        if (c.readOnlyFileSystem && !mount.emplace(projectFolder).isMounted()) {
            std::puts("skipped: a read-only mount needs root");
            continue;
        }
        dialogs.clear();
        dialogs.questionAnswers.enqueue(c.answer);
        if (c.saveAs)
            dialogs.fileAnswers.enqueue({ project, 1 });

        (c.saveAs ? actions()->saveProjectAs : actions()->saveProject)->trigger();
        EXPECT_EQ(dialogs.texts(Kind::Question),
            QStringList { QStringLiteral("site.tsy is read-only. Save over it anyway?") });
        // Yes writes the file unless the mount refuses it: Yes gives written, No and Save as No
        // give not written, and Yes on the read-only mount gives not written plus one error.
        const bool written = c.answer && !c.readOnlyFileSystem;
        EXPECT_EQ(fileBytes(project) != old, written);
        // In every case the file keeps its read-only mode, whether or not it was written over.
        EXPECT_EQ(modeOf(project), ReadOnlyMode);
        EXPECT_EQ(document->projectChanged(), !written);
        EXPECT_EQ(dialogs.texts(Kind::Error).size(), c.readOnlyFileSystem ? 1 : 0);
    }
}

// The question before a project is replaced, asked by Open, Close and a drop alike.
TEST_F(LifecycleTest, askSaveChangesAnswersDecideWhetherTheOperationGoesOn)
{
    QDir(folder.path()).mkdir(QStringLiteral("taken.tsy"));
    struct Case
    {
        const char *name;
        Answer answer;
        QString saveTo; // the answer of the save dialog (no file is open); empty cancels
        bool goesOn;
    };
    const Case cases[] = {
        { "No", Answer::No, {}, true },
        { "Cancel", Answer::Cancel, {}, false },
        { "Yes, save dialog cancelled", Answer::Yes, {}, false },
        { "Yes, save failed", Answer::Yes, path(QStringLiteral("taken.tsy")), false },
        { "Yes, saved", Answer::Yes, path(QStringLiteral("kept.tsy")), true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from no file with a change, so Open asks first and Yes then needs the
        // save dialog.
        setRows(2);
        document->setProjectState(false, NoFile);
        changeSetting();
        dialogs.clear();
        dialogs.choiceAnswers.enqueue(c.answer);
        if (!c.saveTo.isEmpty())
            dialogs.fileAnswers.enqueue({ c.saveTo, 1 });
        actions()->openProject->trigger();
        ASSERT_EQ(dialogs.texts(Kind::Question),
            (QStringList { "Save Changes to Project or New Project" }));
        // The open file dialog appears only when the question lets Open go on.
        EXPECT_EQ(dialogs.texts(Kind::OpenFile).size(), c.goesOn ? 1 : 0);
        // The change stays unless it was saved and the operation went on. For example, "Yes,
        // saved" gives false, while "No" keeps true because nothing was saved and the following
        // open dialog was cancelled.
        EXPECT_EQ(document->projectChanged(), c.saveTo.isEmpty() || !c.goesOn);
        // Any file answer left unused is dropped so it cannot answer a later case's dialog.
        dialogs.fileAnswers.clear();
    }
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("kept.tsy"))));

    // Close abandoned by Cancel keeps the file.
    changedProjectOpen();
    dialogs.choiceAnswers.enqueue(Answer::Cancel);
    actions()->closeProject->trigger();
    EXPECT_EQ(document->projectPath(), path(QStringLiteral("open.tsy")));
    EXPECT_TRUE(document->projectChanged());

    // Nothing changed: nothing is asked.
    document->setProjectState(false, path(QStringLiteral("open.tsy")));
    dialogs.clear();
    actions()->closeProject->trigger();
    EXPECT_TRUE(dialogs.texts(Kind::Question).isEmpty());
    EXPECT_EQ(document->projectPath(), NoFile);
}

TEST_F(LifecycleTest, closingTheWindowAsksWithThreeButtonsAndStaysOpenUnlessDone)
{
    QDir(folder.path()).mkdir(QStringLiteral("taken.tsy"));
    struct Case
    {
        const char *name;
        bool withFile;
        Answer answer;
        QString saveTo;
        bool closes;
    };
    const Case cases[] = {
        { "No", false, Answer::No, {}, true },
        { "Cancel", false, Answer::Cancel, {}, false },
        { "Yes, save dialog cancelled", false, Answer::Yes, {}, false },
        { "Yes, save failed", false, Answer::Yes, path(QStringLiteral("taken.tsy")), false },
        { "Yes, saved through the dialog", false, Answer::Yes, path(QStringLiteral("new.tsy")),
            true },
        { "Yes with a file", true, Answer::Yes, {}, true },
        { "Cancel with a file", true, Answer::Cancel, {}, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Shown again on each pass because a case that closes hides the window.
        window->show();
        setRows(2);
        document->setProjectState(false, c.withFile ? path(QStringLiteral("open.tsy")) : NoFile);
        changeSetting();
        dialogs.clear();
        dialogs.choiceAnswers.enqueue(c.answer);
        if (!c.saveTo.isEmpty())
            dialogs.fileAnswers.enqueue({ c.saveTo, 1 });
        // close() returns whether the window really closed, which the close query decides.
        EXPECT_EQ(window->close(), c.closes);
        EXPECT_EQ(window->isVisible(), !c.closes);
        // At least the first message is the three-button question; its text depends on whether a
        // file is open.
        ASSERT_EQ(dialogs.messages.size() >= 1, true);
        EXPECT_EQ(dialogs.messages.constFirst().caption, QStringLiteral("Tessaly"));
        EXPECT_EQ(dialogs.messages.constFirst().text,
            c.withFile ? QStringLiteral("Save Changes to Current Project")
                       : QStringLiteral("Save Data to New Project"));
        dialogs.fileAnswers.clear();
    }
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("new.tsy"))));
    // The "Yes with a file" case saved the open project straight to its path, which therefore
    // exists afterwards.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("open.tsy"))));

    // Exit goes through the same question. (Setting the display menu back would merge into the
    // step before and leave the project as saved.)
    window->show();
    // A different setting is changed here, one step from its current value, so the project is
    // changed again for Exit.
    document->setInteger(
        SettingId::MenuMargin, document->settings().integer(SettingId::MenuMargin) + 1);
    dialogs.clear();
    dialogs.choiceAnswers.enqueue(Answer::Cancel);
    actions()->exitProgram->trigger();
    EXPECT_TRUE(window->isVisible());
    // Exit asks exactly once and, answered with Cancel, keeps the window.
    EXPECT_EQ(dialogs.texts(Kind::Question).size(), 1);

    // Unchanged: closes without a question.
    document->setProjectState(false, NoFile);
    dialogs.clear();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(LifecycleTest, droppedProjectOpensInAnyLetterCase)
{
    QSignalSpy opened(lifecycle(), &ProjectLifecycle::projectOpened);
    // The project suffix is recognised in any letter case.
    for (const QString &name : { QStringLiteral("lower.tsy"), QStringLiteral("UPPER.TSY") }) {
        SCOPED_TRACE(qPrintable(name));
        const QString file = writeProject(name, 1, 2);
        changedProjectOpen();
        typeInto(QStringLiteral("EditCaption"), QStringLiteral("typed"));
        dialogs.clear();
        // No drops the unsaved change and lets the dropped project replace it.
        dialogs.choiceAnswers.enqueue(Answer::No);
        drop({ file });
        EXPECT_EQ(dialogs.texts(Kind::Question),
            (QStringList { "Save Changes to Project or New Project" }));
        EXPECT_EQ(document->projectPath(), file);
        EXPECT_FALSE(document->projectChanged());
        EXPECT_EQ(panel(1), QStringLiteral("not changed "));
        EXPECT_EQ(captions(), (QStringList { "P0", "P1" }));
        EXPECT_EQ(displayMenu(), 1);
        EXPECT_EQ(textOf(QStringLiteral("EditCaption")), QStringLiteral("typed"))
            << "a drop keeps the edit fields";
    }
    // Opening by a drop does not emit projectOpened, which Open does.
    EXPECT_EQ(opened.count(), 0) << "a dropped project is not a recent file";
}

TEST_F(LifecycleTest, droppingAnotherFileOrSeveralFilesOpensNothing)
{
    const QString first = writeProject(QStringLiteral("first.tsy"), 1, 2);
    const QString second = writeProject(QStringLiteral("second.tsy"), 1, 2);
    writeText(QStringLiteral("page.html"), "<html></html>");
    struct Case
    {
        const char *name;
        QStringList files;
        const char *warning;
    };
    const Case cases[] = {
        { "another file", { path(QStringLiteral("page.html")) }, "Cannot run this file" },
        { "two projects", { first, second }, "Drop only one file at a time" },
    };
    // The changed project opened once serves every case, since a rejected drop must leave it as it
    // is.
    changedProjectOpen();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        drop(c.files);
        EXPECT_EQ(dialogs.texts(Kind::Warning), (QStringList { QLatin1String(c.warning) }));
        // The warning is the only message: the drop is rejected before any save question is asked.
        EXPECT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(document->projectPath(), path(QStringLiteral("open.tsy")));
        EXPECT_TRUE(document->projectChanged());
        EXPECT_EQ(captions(), (QStringList { "B0", "B1" }));
    }
}

} // namespace
} // namespace tessaly
