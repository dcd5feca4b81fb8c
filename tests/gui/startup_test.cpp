// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up of the window from the settings file of a previous run, the project of the
// command line or the last used one, and the exit that writes the settings file.
#include "app/appoptions.h"
#include "app/recoverycopies.h"
#include "app/settingsfile.h"
#include "document/projectdocument.h"
#include "document/projectlifecycle.h"
#include "document/recoverywriter.h"
#include "faultinjection.h"
#include "mainwindow/appactions.h"
#include "mainwindow/buttonlistview.h"
#include "mainwindow/mainstatusbar.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/portablemode.h"
#include "mainwindow/previewcontroller.h"
#include "mainwindow/styletabs/backgroundimagestab.h"
#include "mainwindow/styletabs/styletabs.h"
#include "projectfiles/projectfile.h"
#include "scripteddialogs.h"
#include "startup/startup.h"
#include "startup/windowlayout.h"
#include "testfiles.h"
#include "windowfixture.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

using Kind = ScriptedDialogs::Kind;

// Rows named prefix plus index, each linking to "l<index>.html"; e.g. rows("P", 2) gives P0 with
// l0.html and P1 with l1.html.
ButtonList rows(const QString &prefix, int count)
{
    ButtonList list;
    for (int i = 0; i < count; ++i)
        list.append({ prefix + QString::number(i), QStringLiteral("l%1.html").arg(i),
            QStringLiteral("none") });
    return list;
}

// Every run in a program folder of its own, portable unless a test says otherwise, so the
// settings file lies in that folder.
class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets a new temporary folder, so no test's settings reach the next one.
        ASSERT_TRUE(program.isValid());
        ASSERT_TRUE(WritePortableFlag(folders().portableMarkerFile, true));
    }

    AppFolders folders() const { return folderLayout(program.path(), true); }
    QString path(const QString &name) const { return program.filePath(name); }

    // reset() first ends any earlier session without the exit, as crash() does, before the next
    // start.
    void start(const QStringList &arguments = {})
    {
        session.reset();
        session = startProgram(program.path(), arguments, &dialogs);
    }
    // The start, then the first turn of the message loop, where the recovery copies are offered.
    void startAndLoop(const QStringList &arguments = {})
    {
        start(arguments);
        // The 100 ms let the first queued events run, the recovery offer among them.
        QTest::qWait(100);
    }
    // The run ends as a crash ends it: without the exit.
    void crash() { session.reset(); }
    MainWindow &window() const { return *session->window; }
    RecoveryWriter &recovery() const { return *session->recovery; }
    QStringList recoveryCopies() const
    {
        // Only the .tsy files in the recovery folder count as copies.
        return QDir(recoveryFolder(folders().userFolder)).entryList({ "*.tsy" }, QDir::Files);
    }
    ProjectDocument &document() const { return *session->document; }

    // The settings file as a previous run left it: these options, one changed setting and
    // the rows "S0", "S1".
    void writePreviousRun(const AppOptions &options)
    {
        // rgDisplayMenu set to 1 is the one changed setting; a test reads it back after a start.
        ProjectSettings settings;
        settings.setInteger(SettingId::rgDisplayMenu, 1);
        SettingsFile file(folders().settingsFile);
        // One update writes the options, the project settings and the rows S0 and S1 into the Data
        // section.
        ASSERT_TRUE(file.update([&](IniFile &ini) {
            WriteAppOptions(ini, options);
            WriteProjectSettings(ini, settings);
            WriteButtonList(ini, rows(QStringLiteral("S"), 2), DataSection);
        }));
    }
    QString writeProject(const QString &name, int rowCount)
    {
        const QString file = path(name);
        EXPECT_TRUE(WriteProjectFile(file, ProjectSettings(), rows(QStringLiteral("P"), rowCount)));
        return file;
    }

    QStringList captions() const
    {
        QStringList names;
        for (const ButtonRow &row : document().buttons())
            names.append(row.caption);
        return names;
    }
    ButtonListView *list() const
    {
        return window().findChild<ButtonListView *>(QStringLiteral("ButtonText"));
    }
    QToolBar *toolbar(const QString &name) const { return window().findChild<QToolBar *>(name); }
    // Messages other than those a test scripted: start-up asks and tells nothing.
    qsizetype messageCount() const
    {
        return dialogs.texts(Kind::Information).size() + dialogs.texts(Kind::Warning).size()
            + dialogs.texts(Kind::Error).size();
    }

    QTemporaryDir program;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramSession> session;
};

// The values differ from the first-start defaults checked elsewhere (user mode 1, increment 0), so
// a start that ignored the file would fail.
AppOptions previousOptions(const QString &projectName, bool lastUsed)
{
    AppOptions options;
    options.userMode = 0;
    options.left = 30;
    options.top = 40;
    options.width = 2000;
    options.height = 1000;
    options.listFont = QStringLiteral("0|-16|Serif|0|96|12|1|ynnn");
    options.columnWidths = { 150, 120, 90 };
    options.increment = 3;
    options.lastUsed = lastUsed;
    options.projectName = projectName;
    options.menuClassName = QStringLiteral("nav");
    // The main toolbar on a second line, the copy toolbar after the show-buttons one.
    options.toolbars = { { { 1, 10 }, { 0, 10 }, { 0, 300 } } };
    return options;
}

TEST_F(StartupTest, previousRunComesBackWithTheLastProjectWhenAskedAndPresent)
{
    struct Case
    {
        const char *name;
        bool lastUsed;
        bool projectKept;
        QString path;
        QStringList captions;
    };
    const QString project = writeProject(QStringLiteral("last.tsy"), 1);
    // The last used project opens only when it is asked for and its file is still there; otherwise
    // the rows stored in the settings file come back.
    const Case cases[] = {
        { "last used, present", true, true, project, { "P0" } },
        { "last used, deleted", true, false, NoFile, { "S0", "S1" } },
        { "not asked for", false, true, NoFile, { "S0", "S1" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Hides the project for this start only; it is renamed back right after.
        if (!c.projectKept)
            QFile::rename(project, project + QStringLiteral(".gone"));
        writePreviousRun(previousOptions(project, c.lastUsed));
        start();
        // When nothing was renamed, no ".gone" file exists and the rename fails without effect.
        QFile::rename(project + QStringLiteral(".gone"), project);

        EXPECT_EQ(document().projectPath(), c.path);
        // Loading at start does not count as a change.
        EXPECT_FALSE(document().projectChanged());
        EXPECT_EQ(captions(), c.captions);
        EXPECT_EQ(document().userMode(), 0);
        EXPECT_TRUE(window().actions()->simpleMode->isChecked());
        // 2000 by 1000, limited to the screen with room for the frame, before it was known.
        const QRect available = window().screen()->availableGeometry();
        EXPECT_TRUE(available.contains(window().frameGeometry()));
        // The size is the available area minus UnknownFrameAllowance, because the frame was not
        // yet known when the size was limited.
        EXPECT_EQ(window().size(), available.size() - UnknownFrameAllowance);
        EXPECT_EQ(list()->font().family(), QStringLiteral("Serif"));
        EXPECT_EQ(list()->font().pointSize(), 12);
        EXPECT_TRUE(list()->font().bold());
        EXPECT_EQ(list()->horizontalHeader()->sectionSize(0), 150);
        EXPECT_EQ(list()->horizontalHeader()->sectionSize(2), 90);
        EXPECT_EQ(window().styleTabs()->incrementIndex(), 3);
        EXPECT_EQ(document().menuClassName(), QStringLiteral("nav"));
        EXPECT_GT(toolbar(QStringLiteral("MainToolbar"))->y(),
            toolbar(QStringLiteral("ShowButtonsToolbar"))->y());
        EXPECT_GT(toolbar(QStringLiteral("CopyToolbar"))->x(),
            toolbar(QStringLiteral("ShowButtonsToolbar"))->x());
        EXPECT_EQ(messageCount(), 0);
    }
    // The last case took its settings from the file, so the changed setting reads 1.
    EXPECT_EQ(document().settings().integer(SettingId::rgDisplayMenu), 1);
}

TEST_F(StartupTest, commandLineProjectOpensWithoutAPreview)
{
    struct Case
    {
        const char *name;
        QString argument;
        QString path;
        qsizetype errors;
    };
    // A project file with no rows.
    const QString empty = writeProject(QStringLiteral("empty.tsy"), 0);
    QFile garbage(path(QStringLiteral("garbage.txt")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a project at all\r\n");
    garbage.close();
    const QString previous = QDir::currentPath();
    // The program folder is made the current folder, so the relative argument "empty.tsy" names
    // the same file.
    QDir::setCurrent(program.path());
    const Case cases[] = {
        // A project without buttons must not greet the user with "Nothing to Show".
        { "no buttons", empty, empty, 0 },
        { "relative path", QStringLiteral("empty.tsy"), empty, 0 },
        { "no project", garbage.fileName(), NoFile, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the counts are this start's only.
        dialogs.clear();
        start({ c.argument });
        EXPECT_EQ(document().projectPath(), c.path);
        EXPECT_FALSE(document().projectChanged());
        // A file that is not a project gives exactly one error, and the window starts with no
        // project.
        EXPECT_EQ(dialogs.texts(Kind::Error).size(), c.errors);
        EXPECT_EQ(messageCount(), c.errors);
        // No preview at start, even for a project without buttons.
        EXPECT_FALSE(window().previewController()->PreviewShown());
    }
    QDir::setCurrent(previous);
}

TEST_F(StartupTest, firstStartInAnEmptyFolderUsesTheDefaultsAndWritesTheSettingsAtExit)
{
    // Without the portable marker the settings go to the normal user folder outside the temporary
    // folder, which is why the test removes that folder at its end.
    QFile::remove(folders().portableMarkerFile);
    start();
    const QString userFolder = normalUserFolder();
    EXPECT_EQ(session->folders.userFolder, userFolder);
    EXPECT_TRUE(QDir(userFolder).exists());
    EXPECT_EQ(document().projectPath(), NoFile);
    // With no project, the title shows [none].
    EXPECT_EQ(shownTitle(window()), QStringLiteral("Tessaly 1.2  [none]"));
    EXPECT_EQ(document().userMode(), 1);
    EXPECT_EQ(window().styleTabs()->incrementIndex(), 0);
    EXPECT_EQ(list()->horizontalHeader()->sectionSize(1), 200);
    EXPECT_TRUE(document().buttons().isEmpty());
    EXPECT_EQ(messageCount(), 0);

    // Closing the window is the exit, and it writes the settings file with all four sections.
    window().close();
    const SettingsFile written(userFolder + QStringLiteral("tessaly.ini"));
    for (const char *section : { "Options", "toolbar", "Button", "Data" })
        EXPECT_TRUE(written.ini().hasSection(QLatin1String(section))) << section;
    // The session is ended before its folder is removed.
    session.reset();
    QDir(userFolder).removeRecursively();
}

TEST_F(StartupTest, aModeSwitchedDuringTheRunIsTheModeOfTheNextStart)
{
    start();
    ASSERT_TRUE(window().portableMode()->isPortable());
    // Portable mode is switched off during the run; the settings location must follow it.
    window().portableMode()->Portable1Click();
    ASSERT_FALSE(window().portableMode()->isPortable());
    window().close();
    const QString userFolder = normalUserFolder();
    // The marker now says not portable, and the exit wrote the settings to the user folder.
    EXPECT_FALSE(ReadPortableFlag(folders().portableMarkerFile));
    EXPECT_TRUE(QFile::exists(userFolder + QStringLiteral("tessaly.ini")));

    start();
    EXPECT_EQ(session->folders.userFolder, userFolder);
    EXPECT_FALSE(window().portableMode()->isPortable());
    session.reset();
    QDir(userFolder).removeRecursively();
}

TEST_F(StartupTest, exitWritesTheRunForTheNextStartAndDeletesThePreviewFile)
{
    start();
    // Each change below is one the exit must write: rows, mode, list font, increment, column width
    // and a remembered picture.
    document().replaceButtons(rows(QStringLiteral("R"), 3));
    window().SimpleMode1Click();
    QFont chosen(QStringLiteral("Serif"), 14);
    chosen.setItalic(true);
    // The queued font answers the font dialog that the action opens.
    dialogs.fontAnswers.enqueue(chosen);
    window().actions()->font->trigger();
    window().styleTabs()->setIncrementIndex(2);
    list()->horizontalHeader()->resizeSection(1, 170);
    // A path and a filter index for picture 1; the next start must bring back both.
    dialogs.fileAnswers.enqueue({ QStringLiteral("/elsewhere/pic.png"), 2 });
    window().styleTabs()->imagesTab()->BtnGetImageClick(1);
    EXPECT_EQ(SettingsFile(folders().settingsFile).remembered("lfnim2"), QStringLiteral("pic.png"))
        << "stored when chosen, not only at exit";
    dialogs.clear(); // the declined offer to copy the picture into the image folder
    ASSERT_TRUE(QFile::exists(session->folders.previewFile)) << "written by the mode switch";

    window().close();
    EXPECT_FALSE(window().isVisible());
    // The exit deletes the preview file written by the mode switch.
    EXPECT_FALSE(QFile::exists(session->folders.previewFile));
    EXPECT_EQ(messageCount(), 0);
    const AppOptions written = ReadAppOptions(SettingsFile(folders().settingsFile).ini());
    // No project was opened, so none is stored.
    EXPECT_EQ(written.projectName, NoFile);
    EXPECT_EQ(written.userMode, 0);
    EXPECT_EQ(written.increment, 2);
    EXPECT_EQ(written.columnWidths[1], 170);
    EXPECT_EQ(written.width, MainWindow::WindowWidth);
    EXPECT_EQ(written.toolbars[0].row, 0);

    start();
    EXPECT_EQ(captions(), (QStringList { "R0", "R1", "R2" }));
    EXPECT_EQ(document().userMode(), 0);
    EXPECT_EQ(list()->font().family(), QStringLiteral("Serif"));
    EXPECT_EQ(list()->font().pointSize(), 14);
    EXPECT_TRUE(list()->font().italic());
    // The caption editor uses the same font as the list.
    EXPECT_EQ(window().findChild<QWidget *>(QStringLiteral("EditCaption"))->font(), list()->font());
    EXPECT_EQ(window().styleTabs()->incrementIndex(), 2);
    EXPECT_EQ(list()->horizontalHeader()->sectionSize(1), 170);
    const RememberedImage image = window().styleTabs()->imagesTab()->rememberedImage(1);
    EXPECT_EQ(image.fileName, QStringLiteral("pic.png"));
    EXPECT_EQ(image.filterIndex, 2);
}

TEST_F(StartupTest, toolbarLinesSurviveARestart)
{
    writePreviousRun(previousOptions(NoFile, false));
    start();
    window().close();
    const AppOptions written = ReadAppOptions(SettingsFile(folders().settingsFile).ini());
    // After a start and an exit the lines and the order are written back unchanged.
    EXPECT_EQ(written.toolbars[0].row, 1);
    EXPECT_EQ(written.toolbars[1].row, 0);
    EXPECT_EQ(written.toolbars[2].row, 0);
    EXPECT_LT(written.toolbars[1].position, written.toolbars[2].position);
}

TEST_F(StartupTest, failedWriteAtExitIsReportedAndTheProgramStillEnds)
{
    // A folder where the settings file should be: it can be neither read nor replaced.
    ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("tessaly.ini")));
    start();
    // An unsaved row, so the exit has work to keep.
    document().appendButton({ QStringLiteral("Unsaved"), QStringLiteral("u.html"), "none" });
    // Stderr is captured around the close, which also prints the failure there.
    testing::internal::CaptureStderr();
    window().close();
    EXPECT_EQ(recoveryCopies().size(), 1) << "the copy keeps what the settings file could not";
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(window().isVisible());
    const QStringList errors = dialogs.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.constFirst().contains(QStringLiteral("could not be saved")));
    EXPECT_TRUE(errors.constFirst().contains(QStringLiteral("tessaly.ini")));
    EXPECT_NE(stderrText.find("could not be saved"), std::string::npos);

    // main's own call after the message loop writes nothing more and asks nothing more.
    exitProgram(*session, &dialogs);
    // The earlier failed exit is not repeated: the later call adds no second error.
    EXPECT_EQ(dialogs.texts(Kind::Error).size(), 1);
}

TEST_F(StartupTest, unsavedWorkIsCopiedAfterAPauseAndTheCopyGoesWithTheWork)
{
    // Each case ends the work in one of three ways, and each must remove the recovery copy.
    struct Case
    {
        const char *name;
        std::function<void()> end;
    };
    const QString saved = path(QStringLiteral("saved.tsy"));
    const Case cases[] = {
        { "saved",
            [&] {
                // Saving asks for a path, and the queued answer gives saved.tsy.
                dialogs.fileAnswers.enqueue({ saved, 1 });
                EXPECT_TRUE(window().lifecycle()->SaveProject());
            } },
        { "closed without saving",
            [&] {
                // Closing asks whether to save; No discards the changes.
                dialogs.choiceAnswers.enqueue(DialogService::Answer::No);
                EXPECT_TRUE(window().lifecycle()->CloseCommand());
            } },
        { "program ended", [&] { window().close(); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        document().appendButton({ QStringLiteral("Unsaved"), QStringLiteral("u.html"), "none" });
        // The copy is written after a pause, not on every change.
        EXPECT_TRUE(recoveryCopies().isEmpty()) << "not written on each change";
        ASSERT_TRUE(recovery().writePending());
        // Waits up to 10 s for the pending write.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !recovery().writePending(); }, 10000));
        // The copy of a project never saved is named "[none].tsy".
        ASSERT_EQ(recoveryCopies(), QStringList { "[none].tsy" });
        ProjectSettings settings;
        ButtonList buttons;
        // The copy is a project file holding the same rows as the document.
        ASSERT_TRUE(
            ReadProjectFile(recovery().copyFile(), settings, buttons, folders().userFolder, u'.'));
        EXPECT_EQ(buttons, document().buttons());

        c.end();
        EXPECT_TRUE(recoveryCopies().isEmpty());
        EXPECT_FALSE(recovery().writePending());
    }
}

TEST_F(StartupTest, recoveryCopyIsOfferedAtTheNextStart)
{
    struct Case
    {
        const char *name;
        QString project;
        QString answer;
        QString shownName;
        bool recovered;
        bool kept;
        // The copy's age in days; 0 means today.
        int daysOld = 0;
    };
    const QString project = writeProject(QStringLiteral("site.tsy"), 1);
    // "Recover" restores the rows and keeps the copy as this run's copy; "Discard" deletes it;
    // "Later" keeps it for the next start without recovering.
    const Case cases[] = {
        { "recover", project, QStringLiteral("Recover"), QStringLiteral("site.tsy"), true, true },
        { "recover, never saved", NoFile, QStringLiteral("Recover"), NoFile, true, true },
        { "discard", project, QStringLiteral("Discard"), QStringLiteral("site.tsy"), false, false },
        { "later", project, QStringLiteral("Later"), QStringLiteral("site.tsy"), false, true },
        { "recover from yesterday", project, QStringLiteral("Recover"), QStringLiteral("site.tsy"),
            true, true, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        if (c.project != NoFile) {
            ASSERT_TRUE(window().lifecycle()->OpenProject(c.project));
        }
        document().appendButton({ QStringLiteral("Unsaved"), QStringLiteral("u.html"), "none" });
        const ButtonList edited = document().buttons();
        // Written at once instead of after the pause.
        ASSERT_TRUE(recovery().writeCopy());
        const QString copy = recovery().copyFile();
        crash();
        // A time of 00:07:59: the question must show hours and minutes (":07") without the seconds
        // ("59"), and a date only when the copy is from an earlier day.
        const QDateTime written(QDate::currentDate().addDays(-c.daysOld), QTime(0, 7, 59));
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
        file.close();

        dialogs.clear();
        // The button label pressed in the recovery question.
        dialogs.buttonAnswers.enqueue(c.answer);
        startAndLoop();
        const QStringList asked = dialogs.texts(Kind::Question);
        ASSERT_EQ(asked.size(), 1);
        const QString question = asked.constFirst();
        EXPECT_TRUE(question.startsWith(
            QStringLiteral("Recover the unsaved changes of %1 from ").arg(c.shownName)))
            << qPrintable(question);
        EXPECT_TRUE(question.contains(QStringLiteral(":07")) && question.endsWith(u'?')
            && !question.contains(QStringLiteral("59")))
            << "hours and minutes: " << qPrintable(question);
        EXPECT_EQ(
            question.contains(QLocale::system().toString(written.date(), QLocale::ShortFormat)),
            c.daysOld > 0)
            << qPrintable(question);
        EXPECT_EQ(document().buttons() == edited, c.recovered);
        // A recovered copy counts as changed work; without recovery the start is clean.
        EXPECT_EQ(document().projectChanged(), c.recovered);
        if (c.recovered) {
            EXPECT_EQ(document().projectPath(), c.project);
            // Panel 3 of the status bar shows the project's path.
            EXPECT_EQ(window().mainStatusBar()->panel(3)->text(), c.project);
        }
        EXPECT_EQ(QFile::exists(copy), c.kept);
        EXPECT_EQ(recovery().copyFile(), c.recovered ? copy : QString())
            << "a recovered copy is this run's copy";
        // Ends without the exit so a kept copy is not removed; the recovery folder is then cleared
        // for the next case.
        crash();
        QDir(recoveryFolder(folders().userFolder)).removeRecursively();
    }
}

TEST_F(StartupTest, copyKeptForLaterIsAskedAgainAndACopyStillWrittenIsNot)
{
    start();
    document().appendButton({ QStringLiteral("Unsaved"), QStringLiteral("u.html"), "none" });
    ASSERT_TRUE(recovery().writeCopy());
    const QString copy = recovery().copyFile();
    crash();

    // No answer is queued, so the question is closed, which keeps the copy.
    startAndLoop();
    EXPECT_EQ(dialogs.texts(Kind::Question).size(), 1) << "closing the question keeps the copy";
    // The new work of this run goes to a copy of its own.
    document().appendButton({ QStringLiteral("New"), QStringLiteral("n.html"), "none" });
    ASSERT_TRUE(recovery().writeCopy());
    // This run writes a copy of its own beside the kept one.
    EXPECT_NE(recovery().copyFile(), copy);
    EXPECT_EQ(recoveryCopies().size(), 2);

    // A second program started meanwhile offers the copy kept for later, not the one this run
    // writes.
    ScriptedDialogs otherDialogs;
    // A second session in the same program folder while the first still runs.
    const std::unique_ptr<ProgramSession> other = startProgram(program.path(), {}, &otherDialogs);
    QTest::qWait(100);
    // It asks about the kept copy only, not about the one the running session writes.
    EXPECT_EQ(otherDialogs.texts(Kind::Question).size(), 1);

    // After the crash both copies are left, so the next start asks twice.
    crash();
    dialogs.clear();
    startAndLoop();
    EXPECT_EQ(dialogs.texts(Kind::Question).size(), 2);
}

TEST_F(StartupTest, copyThatCannotBeWrittenIsSaidInTheStatusBar)
{
    // A file where the recovery folder should be.
    QFile blocker(recoveryFolder(folders().userFolder).chopped(1));
    // A plain file under the folder's name, made by dropping the trailing separator, stops the
    // folder from being created.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    start();
    document().appendButton({ QStringLiteral("Unsaved"), QStringLiteral("u.html"), "none" });
    // The failed write returns false, and the reason goes to the status bar, not to a message box.
    EXPECT_FALSE(recovery().writeCopy());
    const QString shown = window().statusBar()->currentMessage();
    EXPECT_TRUE(
        shown.startsWith(QStringLiteral("Cannot keep a recovery copy of the unsaved changes")))
        << qPrintable(shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("recovery"))) << qPrintable(shown);
}

TEST_F(StartupTest, projectIsRememberedWhenOpenedOrSavedSoACrashStartsWithIt)
{
    // Stored with lastUsed set, so a start opens the stored project.
    writePreviousRun(previousOptions(NoFile, true));
    const QString opened = writeProject(QStringLiteral("opened.tsy"), 1);
    const QString savedAs = path(QStringLiteral("saved-as.tsy"));
    const auto stored
        = [this] { return ReadAppOptions(SettingsFile(folders().settingsFile).ini()).projectName; };
    start();
    ASSERT_TRUE(window().lifecycle()->OpenProject(opened));
    // Opening stores the project at once, not only at exit.
    EXPECT_EQ(stored(), opened);
    dialogs.fileAnswers.enqueue({ savedAs, 1 });
    ASSERT_TRUE(window().lifecycle()->SaveProjectAs());
    EXPECT_EQ(stored(), savedAs);
    // After a crash no exit writes the settings, so the next start relies on what saving stored.
    crash();

    start();
    EXPECT_EQ(document().projectPath(), savedAs);
}

TEST_F(StartupTest, settingsFileThatCannotBeWrittenAtExitIsReportedAndKept)
{
    writePreviousRun(previousOptions(NoFile, false));
    start();
    const QString settingsFile = folders().settingsFile;
    // The file's bytes before the exit, to show that the failed write left them as they were.
    const QByteArray old = fileBytes(settingsFile);
    {
        // With the limit in force during the close, writing the settings file fails with a
        // file-too-large error.
        const FileSizeLimit limit(128);
        window().close();
    }
    const QStringList errors = dialogs.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.constFirst().contains(QDir::toNativeSeparators(settingsFile)));
    EXPECT_TRUE(errors.constFirst().contains(QStringLiteral("File too large")));
    // The old settings file is kept, byte for byte.
    EXPECT_EQ(fileBytes(settingsFile), old);
}

} // namespace
} // namespace tessaly
