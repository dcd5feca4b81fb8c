// SPDX-License-Identifier: GPL-3.0-or-later
// The "Add Browser" dialog, the "View" menu and starting a registered browser on the page.
#include "app/rememberedfolders.h"
#include "dialogs/addbrowserform.h"
#include "dialogs/detectbrowsersdialog.h"
#include "mainwindow/appactions.h"
#include "mainwindow/externalbrowsers.h"
#include "mainwindow/previewcontroller.h"
#include "preview/browserlaunch.h"
#include "preview/browserlist.h"
#include "testfiles.h"
#include "windowfixture.h"

#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

namespace tessaly {
namespace {

// Runs `open`, which shows a modal dialog of type T, and lets `use` work on that dialog inside
// its event loop. A dialog that `use` leaves open is cancelled, so no test waits forever.
template <typename T>
void withModal(const std::function<void()> &open, const std::function<void(T *)> &use)
{
    // Set inside the queued lambda and read only after open() returns. The lambda runs within the
    // dialog's own event loop, so open() has already shown the dialog by the time the lambda runs.
    bool seen = false;
    // A zero-delay timer only runs once control reaches an event loop. Here that is the exec loop
    // open() starts for the modal, so activeModalWidget finds the dialog. Calling use straight
    // away would find no modal yet.
    QTimer::singleShot(0, [&] {
        // qobject_cast yields null when the top modal is not a T, so a dialog of another type
        // counts as not seen.
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        seen = dialog != nullptr;
        if (!dialog)
            return;
        // use may close the dialog itself, for example by clicking OK or calling accept.
        use(dialog);
        // Only a dialog that use left open is rejected, which ends its exec loop and lets open()
        // return.
        if (dialog->isVisible())
            dialog->reject();
    });
    // Blocks until the modal closes, and the queued lambda runs inside this call.
    open();
    // Fails with T's class name when no modal of that type was on top when the timer fired.
    EXPECT_TRUE(seen) << "no modal " << T::staticMetaObject.className();
}

// Gives the item texts as the user sees them: separators become "-" and mnemonic '&' marks are
// removed, so "&File" reads "File".
QStringList menuTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text().remove(u'&'));
    return texts;
}

// A program that writes each of its arguments on a line of `record`.
QString recordingProgram(const QString &path, const QString &record)
{
    // The script loops over "$@", so each argument becomes exactly one line, whatever spaces or
    // quotes it holds. It writes record.part and then renames it, so a test polling for the record
    // file never reads it half written.
    writeBytes(path,
        QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.part'\n"
                       "mv '%1.part' '%1'\n")
            .arg(record)
            .toUtf8());
    // Owner read, write and execute bits, so the browser launcher can start the script as a
    // program.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

class ExternalBrowsersTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The View menu, found by object name; it holds "Add Browser ..." and, after a separator,
        // one item per registered browser.
        viewMenu = window->findChild<QMenu *>(QStringLiteral("View1"));
        ASSERT_NE(viewMenu, nullptr);
    }

    // Writes the browser list file the window reads. The menu only shows the change after
    // MaakBrowserMenu rebuilds it, which the tests call themselves. An empty list still writes a
    // file, with count=0.
    void registerBrowsers(const QStringList &paths)
    {
        BrowserList list;
        for (const QString &path : paths)
            list.Add(path);
        ASSERT_TRUE(list.SaveTo(folders.browsersFile));
    }

    // Column 0 of the form's browser tree, top to bottom.
    QStringList listedNames(AddBrowserForm *form) const
    {
        QStringList names;
        auto *view = form->findChild<QTreeWidget *>(QStringLiteral("LVBrowser"));
        for (int row = 0; row < view->topLevelItemCount(); ++row)
            names.append(view->topLevelItem(row)->text(0));
        return names;
    }

    void openDialog(const std::function<void(AddBrowserForm *)> &use)
    {
        // AddBrowser shows the form modally; withModal hands the form to use and cancels it if use
        // leaves it open.
        withModal<AddBrowserForm>([this] { window->externalBrowsers()->AddBrowser(); }, use);
    }

    QMenu *viewMenu = nullptr;
};

TEST_F(ExternalBrowsersTest, viewMenuListsTheSavedBrowsers)
{
    // With no saved browsers the menu holds only the add action, with no separator.
    EXPECT_EQ(menuTexts(viewMenu), QStringList { "Add Browser ..." });
    registerBrowsers({ "/usr/bin/opera", "/opt/NEW.BROWSER.EXE", "C:\\b\\my.exe.old.exe",
        "/usr/lib/firefox/firefox.exe" });
    window->externalBrowsers()->MaakBrowserMenu();
    // The expected names show how a path becomes an item: the folder is dropped after either
    // delimiter, and so is the last extension only. The first letter is raised, the rest lowered,
    // and the items are sorted. For example "/opt/NEW.BROWSER.EXE" becomes "New.browser" and
    // "C:\b\my.exe.old.exe" becomes "My.exe.old".
    EXPECT_EQ(menuTexts(viewMenu),
        (QStringList { "Add Browser ...", "-", "Firefox", "My.exe.old", "New.browser", "Opera" }));
    // The first item is the shared addBrowser action object itself, so it follows that action's
    // state.
    EXPECT_EQ(viewMenu->actions().first(), window->actions()->addBrowser);

    registerBrowsers({});
    // The file is INI text with CRLF line ends. Rebuilding from count=0 removes the separator
    // along with the browser items.
    EXPECT_EQ(fileBytes(folders.browsersFile), QByteArray("[browsers]\r\ncount=0\r\n"));
    window->externalBrowsers()->MaakBrowserMenu();
    EXPECT_EQ(menuTexts(viewMenu), QStringList { "Add Browser ..." });
}

TEST_F(ExternalBrowsersTest, choosingAddsOneRowPerNameAndRemembersTheFolder)
{
    registerBrowsers({ "/usr/bin/firefox" });
    // Each BtnChooseBrowserClick takes one scripted file-dialog answer from this queue, in order.
    dialogs.fileAnswers.enqueue({ QStringLiteral("/opt/vivaldi/vivaldi"), 1 });
    dialogs.fileAnswers.enqueue({ QStringLiteral("/opt/other/FireFox"), 1 });
    openDialog([&](AddBrowserForm *form) {
        form->BtnChooseBrowserClick();
        form->BtnChooseBrowserClick();
        // "/opt/other/FireFox" adds no row because "firefox" is already listed. Names are compared
        // without regard to case, so each name appears once.
        EXPECT_EQ(listedNames(form), (QStringList { "firefox", "vivaldi" }));
        form->findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
    });
    ASSERT_EQ(dialogs.fileRequests.size(), 2);
    EXPECT_EQ(dialogs.fileRequests[0].title, QStringLiteral("Select Browser"));
    // The first file dialog opens in the folder of the registered browser, with a trailing slash.
    EXPECT_EQ(dialogs.fileRequests[0].folder, QStringLiteral("/usr/bin/"));
    // The second opens in the folder of the file just chosen, /opt/vivaldi/.
    EXPECT_EQ(dialogs.fileRequests[1].folder, QStringLiteral("/opt/vivaldi/"));
    // OK saves the new path after the existing one and rebuilds the menu.
    EXPECT_EQ(ReadBrowserPaths(folders.browsersFile),
        (QStringList { "/usr/bin/firefox", "/opt/vivaldi/vivaldi" }));
    EXPECT_EQ(menuTexts(viewMenu), (QStringList { "Add Browser ...", "-", "Firefox", "Vivaldi" }));

    // Cancel drops the new row but keeps the folder it came from.
    dialogs.fileAnswers.enqueue({ QStringLiteral("/srv/lynx"), 1 });
    openDialog([&](AddBrowserForm *form) {
        form->BtnChooseBrowserClick();
        form->findChild<QPushButton *>(QStringLiteral("BtnCancel"))->click();
    });
    // Cancel leaves both saved paths as they were.
    EXPECT_EQ(ReadBrowserPaths(folders.browsersFile).size(), 2);
    // The folder of the cancelled choice is still remembered, under the key "lopbrw" in the
    // browsers file.
    EXPECT_EQ(ReadRememberedAnsi(QStringLiteral("lopbrw"), folders.browsersFile),
        QStringLiteral("/srv/"));
}

TEST_F(ExternalBrowsersTest, deleteKeyThenCancelOrOk)
{
    registerBrowsers({ "/usr/bin/firefox", "/usr/bin/opera" });
    // Each case starts again from these bytes, so one case's save cannot leak into the next.
    const QByteArray saved = fileBytes(folders.browsersFile);
    auto deleteFirstRow = [](AddBrowserForm *form) {
        auto *view = form->findChild<QTreeWidget *>(QStringLiteral("LVBrowser"));
        view->setCurrentItem(view->topLevelItem(0));
        QTest::keyClick(view, Qt::Key_Delete);
    };
    // answer is the scripted reply to the delete question. closeWith names the button that closes
    // the form. paths and menu are what the file and the View menu must hold afterwards.
    struct DeleteCase
    {
        const char *name;
        bool answer;
        const char *closeWith;
        QStringList paths;
        QStringList menu;
    };
    const DeleteCase cases[] = {
        { "No keeps the row", false, "BtnOk", { "/usr/bin/firefox", "/usr/bin/opera" },
            { "Add Browser ...", "-", "Firefox", "Opera" } },
        { "deleted, then Cancel: file unchanged", true, "BtnCancel",
            { "/usr/bin/firefox", "/usr/bin/opera" },
            { "Add Browser ...", "-", "Firefox", "Opera" } },
        { "deleted, then OK: gone from file and menu", true, "BtnOk", { "/usr/bin/opera" },
            { "Add Browser ...", "-", "Opera" } },
    };
    for (const DeleteCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Restore the file, rebuild the menu and drop earlier dialog records before queueing this
        // case's answer.
        writeBytes(folders.browsersFile, saved);
        window->externalBrowsers()->MaakBrowserMenu();
        dialogs.clear();
        dialogs.questionAnswers.enqueue(c.answer);
        openDialog([&](AddBrowserForm *form) {
            deleteFirstRow(form);
            // The row leaves the tree only when the answer is yes; No keeps both rows.
            EXPECT_EQ(listedNames(form).size(), c.answer ? 1 : 2);
            form->findChild<QPushButton *>(QLatin1String(c.closeWith))->click();
        });
        // The question is asked once per Delete key press.
        EXPECT_EQ(
            dialogs.texts(ScriptedDialogs::Kind::Question), QStringList { "Delete selected Item" });
        EXPECT_EQ(ReadBrowserPaths(folders.browsersFile), c.paths);
        EXPECT_EQ(menuTexts(viewMenu), c.menu);
    }
}

TEST_F(ExternalBrowsersTest, dialogKeepsItsPlace)
{
    // Moving and then rejecting still stores the position.
    openDialog([](AddBrowserForm *form) {
        form->move(40, 60);
        form->reject();
    });
    // The position is kept under [WindowPU] as puLeft and puTop.
    EXPECT_EQ(storedSettings().ini().readInteger(u"WindowPU", u"puLeft", 0), 40);
    EXPECT_EQ(storedSettings().ini().readInteger(u"WindowPU", u"puTop", 0), 60);
    // The next opening places the form where it was left.
    openDialog([](AddBrowserForm *form) { EXPECT_EQ(form->pos(), QPoint(40, 60)); });
}

TEST_F(ExternalBrowsersTest, detectAddsTheCheckedInstalledBrowsers)
{
    const QDir dir(folder.path());
    // The only folder searched for desktop entries in this test.
    dir.mkpath(QStringLiteral("apps"));
    const QString alpha = recordingProgram(
        dir.filePath(QStringLiteral("alpha")), dir.filePath(QStringLiteral("a.txt")));
    const QString beta = recordingProgram(
        dir.filePath(QStringLiteral("beta")), dir.filePath(QStringLiteral("b.txt")));
    // Each entry is a web browser whose Name is the program's file name in upper case and whose
    // Exec is the program followed by %u.
    for (const QString &program : { alpha, beta }) {
        writeBytes(dir.filePath(QStringLiteral("apps/") + QFileInfo(program).fileName()
                       + QStringLiteral(".desktop")),
            QStringLiteral(
                "[Desktop "
                "Entry]\nType=Application\nName=%1\nCategories=Network;WebBrowser;\nExec=%2 %u\n")
                .arg(QFileInfo(program).fileName().toUpper(), program)
                .toUtf8());
    }
    openDialog([&](AddBrowserForm *form) {
        // Points detection at the test folder only, so installed browsers on the machine do not
        // show up.
        form->setApplicationFolders({ dir.filePath(QStringLiteral("apps")) });
        // Detect opens its chooser as a second modal inside the form's loop; the nested withModal
        // handles it.
        withModal<DetectBrowsersDialog>([form] { form->BtnDetectClick(); },
            [](DetectBrowsersDialog *chooser) {
                auto *list = chooser->findChild<QListWidget *>(QStringLiteral("LVDetected"));
                // Row text starts with the entry's Name followed by a newline, and ALPHA comes
                // before BETA.
                ASSERT_EQ(list->count(), 2);
                EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("ALPHA\n")));
                // Only the second row is checked, so only beta is added.
                list->item(1)->setCheckState(Qt::Checked);
                chooser->accept();
            });
        // The form lists the entry's file name, not the program it runs.
        EXPECT_EQ(listedNames(form), QStringList { "beta.desktop" });
        form->BtnOkClick();
    });
    // The entry is registered, so the browser starts with its whole command.
    EXPECT_EQ(ReadBrowserPaths(folders.browsersFile),
        QStringList { dir.filePath(QStringLiteral("apps/beta.desktop")) });
    // The menu item takes the entry's Name, "BETA", not a name made from the path.
    EXPECT_EQ(menuTexts(viewMenu), (QStringList { "Add Browser ...", "-", "BETA" }));

    // Nothing installed: the user is told, the list stays.
    openDialog([&](AddBrowserForm *form) {
        // A folder that does not exist: Detect finds nothing, shows no chooser, and leaves the
        // rows as they were.
        form->setApplicationFolders({ dir.filePath(QStringLiteral("none")) });
        form->BtnDetectClick();
        EXPECT_EQ(listedNames(form), QStringList { "beta.desktop" });
    });
    // Exactly one information message tells the user nothing was found.
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Information).size(), 1);
}

TEST_F(ExternalBrowsersTest, browserGetsThePagePathAsOneArgument)
{
    setRows(2);
    const QDir dir(folder.path());
    dir.mkpath(QStringLiteral("my browsers"));
    const QString record = dir.filePath(QStringLiteral("args.txt"));
    const QString program
        = recordingProgram(dir.filePath(QStringLiteral("my browsers/run $HOME; it")), record);
    // The page name holds quotes, a semicolon and a $(...) command. A record of exactly this path
    // on one line, and no "pwned" file, show the path was passed as one argument without shell
    // substitution.
    const QString page = dir.filePath(QStringLiteral("page 'one' \"two\" $(touch pwned); x.html"));
    window->previewController()->setPreviewFile(page);
    registerBrowsers({ program });
    window->externalBrowsers()->MaakBrowserMenu();

    // The last View item is the only registered browser.
    viewMenu->actions().last()->trigger();
    // The browser runs apart from the window, so the test polls for the record file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 10000));
    EXPECT_EQ(fileBytes(record), page.toUtf8() + '\n');
    // The page did not exist before; the launch writes it before starting the browser.
    EXPECT_TRUE(QFile::exists(page)) << "the missing page is written first";
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pwned"))));
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Error).isEmpty());
}

TEST_F(ExternalBrowsersTest, snapEntryStartsItsWholeCommand)
{
    setRows(1);
    const QDir dir(folder.path());
    const QString record = dir.filePath(QStringLiteral("args.txt"));
    const QString program = recordingProgram(dir.filePath(QStringLiteral("firefox")), record);
    const QString entry = dir.filePath(QStringLiteral("firefox_firefox.desktop"));
    // A desktop entry whose Exec starts with env and a variable setting; the menu takes its Name.
    writeBytes(entry,
        QStringLiteral("[Desktop Entry]\nType=Application\nName=Firefox Web Browser\n"
                       "Exec=env BAMF_DESKTOP_FILE_HINT=/x/firefox_firefox.desktop %1 %u\n")
            .arg(program)
            .toUtf8());
    registerBrowsers({ entry });
    window->externalBrowsers()->MaakBrowserMenu();
    EXPECT_EQ(menuTexts(viewMenu), (QStringList { "Add Browser ...", "-", "Firefox Web Browser" }));

    viewMenu->actions().last()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 10000));
    // The whole Exec command runs, with %u replaced by the preview file, so the script gets that
    // path as its only argument.
    EXPECT_EQ(fileBytes(record), window->previewController()->previewFile().toUtf8() + '\n');
    // Waits past the launcher's watch period, so an error raised within it would already be
    // recorded here.
    QTest::qWait(BrowserLaunch::WatchMs + 500);
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Error).isEmpty());
}

TEST_F(ExternalBrowsersTest, browserThatFailsIsReportedWithoutHoldingTheWindow)
{
    // With no buttons there is no page: the user hears that once, and no browser is tried.
    writeBytes(folders.browsersFile, "[browsers]\r\ncount=1\r\nF0=/nowhere/firefox\r\n");
    // With no page to show, one information message appears and no error, since no browser is
    // started.
    window->externalBrowsers()->RunBrowser(0);
    QTest::qWait(500);
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Error).isEmpty());
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Information).size(), 1);

    setRows(1);
    const QString failing = folder.filePath(QStringLiteral("chromium"));
    writeBytes(failing,
        "#!/bin/sh\necho 'Running as root without --no-sandbox is not supported.' >&2\nexit 1\n");
    QFile::setPermissions(failing, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString notProgram = folder.filePath(QStringLiteral("notes.txt"));
    writeBytes(notProgram, "just text");
    // Each program is paired with the start of its expected error. A non-zero exit reports the
    // code and the program's stderr. A missing file or a file that is not a program reports
    // "cannot be started: " and a reason. A missing desktop entry reports its path.
    const std::pair<QString, QString> cases[] = {
        { failing,
            failing
                + " exited with code 1:\nRunning as root without --no-sandbox is not supported." },
        { QStringLiteral("/nowhere/firefox"), "/nowhere/firefox cannot be started: " },
        { notProgram, notProgram + " cannot be started: " },
        { folder.filePath(QStringLiteral("gone.desktop")), folder.filePath("gone.desktop") },
    };
    for (const auto &[program, reason] : cases) {
        SCOPED_TRACE(program.toStdString());
        dialogs.clear();
        writeBytes(
            folders.browsersFile, "[browsers]\r\ncount=1\r\nF0=" + program.toUtf8() + "\r\n");
        window->externalBrowsers()->RunBrowser(0);
        // For the script that exits 1, RunBrowser returns before any message, so the window is not
        // held while the browser runs.
        if (program == failing) {
            EXPECT_TRUE(dialogs.messages.isEmpty()) << "returned before the browser ended";
        }
        // The error arrives later, from the event loop.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !dialogs.texts(ScriptedDialogs::Kind::Error).isEmpty(); }, 10000));
        const QString shown = dialogs.texts(ScriptedDialogs::Kind::Error).constFirst();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Cannot open html file\n") + reason))
            << shown.toStdString();
        // No wait cursor is left behind after the error.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

} // namespace
} // namespace tessaly
