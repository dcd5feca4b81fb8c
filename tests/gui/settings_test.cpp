// SPDX-License-Identifier: GPL-3.0-or-later
// The "Settings ..." dialog, the Help menu, the about box and the user guide beside the program.
#include "app/appoptions.h"
#include "app/shippedfiles.h"
#include "browserengine/browserengine.h"
#include "dialogs/aboutboxform.h"
#include "dialogs/settingform.h"
#include "mainwindow/appactions.h"
#include "mainwindow/helpcommands.h"
#include "mainwindow/mainstatusbar.h"
#include "mainwindow/previewcontroller.h"
#include "projectfiles/projectfile.h"
#include "startup/startup.h"
#include "support/text.h"
#include "urlrecorder.h"
#include "windowfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>

namespace tessaly {
namespace {

using Kind = ScriptedDialogs::Kind;

// Opens "Settings ..." from its action and lets `inside` act on the dialog while it is shown;
// `inside` must close it.
void runSettings(MainWindow &window, const std::function<void(SettingForm *)> &inside)
{
    // Set inside the timer's lambda, which runs from the dialog's own event loop while the dialog
    // is shown; it proves that `inside` was really called.
    bool shown = false;
    QTimer::singleShot(0, &window, [&] {
        auto *form = window.findChild<SettingForm *>(QStringLiteral("Setting_Form"));
        // ASSERT_NE returns from this lambda only; `shown` then stays false, and the check after
        // trigger() reports it.
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isModal());
        shown = true;
        inside(form);
        // A dialog that `inside` left open is rejected here, so trigger() can return and the
        // failure names the cause.
        if (form->isVisible()) {
            ADD_FAILURE() << "the dialog was left open";
            form->reject();
        }
    });
    // trigger() returns only once the modal dialog has closed, so the checks below see what OK,
    // Cancel or Escape left behind.
    window.actions()->settings->trigger();
    EXPECT_TRUE(shown);
    // With no name given, findChild matches any SettingForm; nullptr means the closed dialog is no
    // longer a child of the window.
    EXPECT_EQ(window.findChild<SettingForm *>(), nullptr) << "freed when closed";
}

class SettingsDialogTest : public WindowTest
{
protected:
    // Shortcut for the fixture's window. The free function stays usable for a session the fixture
    // does not own, as in the test across two runs.
    void runSettings(const std::function<void(SettingForm *)> &inside)
    {
        tessaly::runSettings(*window, inside);
    }

    // Types the class name and presses OK.
    void enterClassName(const QString &name)
    {
        // The lambda runs and finishes before runSettings returns, so capturing `name` by
        // reference never outlives it.
        runSettings([&](SettingForm *form) {
            form->findChild<QLineEdit *>(QStringLiteral("edClassName"))->setText(name);
            form->findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
        });
    }

    // The generated style sheet and page as single strings, for contains() and for whole-text
    // comparisons.
    QString cssText() const { return viewLines(QStringLiteral("CSSCode")).join(u'\n'); }
    QString htmlText() const { return viewLines(QStringLiteral("HTMLCode")).join(u'\n'); }
};

TEST_F(SettingsDialogTest, menusOfferSettingsAndTheHelpCommands)
{
    // The menu bar's actions stand for its menus, in order, so the last entry is the last menu.
    const QList<QAction *> menus = window->menuBar()->actions();
    // Titles are compared with their & mnemonics, since QAction::text() keeps them; a title no
    // menu has gives nullptr.
    auto menuNamed = [&](const QString &title) -> QMenu * {
        for (QAction *action : menus) {
            if (action->text() == title)
                return action->menu();
        }
        return nullptr;
    };
    QMenu *options = menuNamed(QStringLiteral("&Options"));
    ASSERT_NE(options, nullptr);
    const QList<QAction *> optionItems = options->actions();
    // Checked before at(2), so a short menu fails here instead of indexing out of range.
    ASSERT_GE(optionItems.size(), 3);
    EXPECT_EQ(optionItems.at(0)->objectName(), QStringLiteral("Act_Settings"));
    EXPECT_EQ(optionItems.at(0)->text(), QStringLiteral("&Settings ..."));
    EXPECT_TRUE(optionItems.at(1)->isSeparator());
    // The very same action object as the window's simple-mode action, not just one with the same
    // caption.
    EXPECT_EQ(optionItems.at(2), window->actions()->simpleMode);

    QMenu *help = menuNamed(QStringLiteral("&Help"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(menus.constLast()->menu(), help) << "the last menu";
    QStringList items;
    // Each item is written as "objectName=text", so one comparison checks names, captions and
    // order together; a separator would show as "=" and fail it.
    for (const QAction *action : help->actions())
        items.append(action->objectName() + u'=' + action->text());
    EXPECT_EQ(items,
        QStringList(
            { "Act_Help=&Help", "ProjectInfo1=Project &Info ...", "Act_About=&About ..." }));
}

TEST_F(SettingsDialogTest, dialogShowsItsControlsFilledFromThePreferences)
{
    // Set before the dialog opens, so the checks below show the dialog fills its controls from the
    // preferences.
    window->setStartWithLastUsed(true);
    document->setMenuClassName(QStringLiteral("nav"));
    runSettings([](SettingForm *form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Settings ..."));
        EXPECT_EQ(form->size(), QSize(577, 331));
        EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("LL_Label9"))->text(),
            QStringLiteral("Tessaly 1.2 Orvandel"));
        auto *check = form->findChild<QCheckBox *>(QStringLiteral("cbLastUsedProj"));
        EXPECT_EQ(check->text(), QStringLiteral("Start with last used Project"));
        EXPECT_TRUE(check->isChecked());
        EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("edClassName"))->text(),
            QStringLiteral("nav"));
        EXPECT_EQ(form->findChild<QPushButton *>(QStringLiteral("BtnChooseBrowser"))->text(),
            QStringLiteral("Associate .tsy to Tessaly"));
        // Cancel closes the dialog, as runSettings requires of `inside`.
        form->findChild<QPushButton *>(QStringLiteral("BtnCancel"))->click();
    });
}

// A box of the dialog's own (the association's message) takes the focus and gives it back: the
// controls show the preferences in force again, not the edits made before.
TEST_F(SettingsDialogTest, activationRefillsTheControlsFromThePreferences)
{
    document->setMenuClassName(QStringLiteral("nav"));
    runSettings([](SettingForm *form) {
        // The form must be the active window first, so that the box below can take the activation
        // away and give it back.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        auto *edit = form->findChild<QLineEdit *>(QStringLiteral("edClassName"));
        edit->setText(QStringLiteral("typed"));
        {
            // A child dialog in its own scope: leaving the scope destroys it, and the activation
            // goes back to the form.
            QDialog box(form);
            box.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
            // While the box is active the typed text stays; the refill comes only when the form is
            // activated again.
            EXPECT_EQ(edit->text(), QStringLiteral("typed"));
        }
        // The activation arrives through the event queue.
        EXPECT_TRUE(QTest::qWaitFor([edit] { return edit->text() == u"nav"; }));
        // reject() closes the dialog without taking anything over.
        form->reject();
    });
}

TEST_F(SettingsDialogTest, okTakesTheClassNameOverMadeValidAndPreviewsAtOnce)
{
    // Each case holds what is typed, the class name the document ends up with, and whether OK
    // makes exactly one new page.
    struct Case
    {
        const char *typed;
        QString className;
        bool regenerates;
    };
    // Traced: "two words" has its space turned into '_'; "9 lives" starts with a digit, so '_'
    // goes in front; the escaped bytes are read as UTF-8 and the non-ASCII character becomes '_';
    // blanks around a name are trimmed; a name of blanks only becomes "-empty-".
    const Case cases[] = {
        { "two words", QStringLiteral("two_words"), true },
        { "9 lives", QStringLiteral("_9_lives"), true },
        { "\xc3\xbc"
          "ber",
            QStringLiteral("_ber"), true },
        { "  nav  ", QStringLiteral("nav"), true },
        { "   ", QStringLiteral("-empty-"), true },
        // The same name again still regenerates.
        { "-empty-", QStringLiteral("-empty-"), true },
        // An empty field leaves the name as it is and regenerates nothing.
        { "", QStringLiteral("-empty-"), false },
    };
    // The project gets rows, so OK has a page to regenerate and the style sheet has a rule for the
    // class name.
    setRows(3);
    for (const Case &c : cases) {
        // Names the typed text in every failure of this iteration.
        SCOPED_TRACE(c.typed);
        int generated = 0;
        // A fresh connection for each case counts only the pages made by this OK; it is cut before
        // the comparison, so the next case starts at zero.
        const QMetaObject::Connection counting = QObject::connect(window->previewController(),
            &PreviewController::pageGenerated, [&generated] { ++generated; });
        enterClassName(QString::fromUtf8(c.typed));
        EXPECT_EQ(document->menuClassName(), c.className);
        QObject::disconnect(counting);
        // One page for every accepted name, even an unchanged one; an empty field makes none.
        EXPECT_EQ(generated, c.regenerates ? 1 : 0);
        // The rule carries the stored name, e.g. "div.two_words {", so the name reaches the output
        // and not only the document.
        EXPECT_TRUE(cssText().contains(u"div." + c.className + u" {"));
    }

    // 300 characters are typed and 255 kept: the name is cut to at most 255 characters.
    enterClassName(QString(300, u'a'));
    EXPECT_EQ(document->menuClassName(), QString(255, u'a'));
}

// A typed name cannot break out of the selector, the class attribute or the comments around
// them: the page made with it is the page made with a plain name, character for character.
TEST_F(SettingsDialogTest, classNameWithMarkupOrCssCharactersStaysInsideItsPlace)
{
    // The pages made with the name "plain" are the reference; any typed name, once made valid, may
    // change only the name's own text.
    setRows(3);
    document->setMenuClassName(QStringLiteral("plain"));
    window->previewController()->btnLoadHTMLClick();
    const QString plainCss = cssText();
    const QString plainHtml = htmlText();
    // The allowed characters are letters, digits, '_' and '-'; anything else that was typed must
    // have been replaced or dropped.
    const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]+$"));
    for (const char *typed : { "x\"><script>alert(1)</script>", "x{color:red} body",
             "x */ body { display:none } /*", "x --> <b>bold</b> <!--", "x</style><i>",
             "x' onmouseover='alert(1)", "x.y#z:hover,a" }) {
        SCOPED_TRACE(typed);
        enterClassName(QString::fromLatin1(typed));
        const QString name = document->menuClassName();
        EXPECT_TRUE(safe.match(name).hasMatch()) << qPrintable(name);
        // Putting "plain" back wherever the stored name occurs must give the reference text
        // exactly, so no other character of the page moved.
        EXPECT_EQ(QString(cssText()).replace(name, QStringLiteral("plain")), plainCss);
        EXPECT_EQ(QString(htmlText()).replace(name, QStringLiteral("plain")), plainHtml);
    }
}

TEST_F(SettingsDialogTest, cancelAndEscapeKeepThePreferences)
{
    document->setMenuClassName(QStringLiteral("nav"));
    // The same check is run for both ways of leaving without OK.
    for (bool escape : { false, true }) {
        SCOPED_TRACE(escape ? "Esc" : "Cancel");
        int generated = 0;
        const QMetaObject::Connection counting = QObject::connect(window->previewController(),
            &PreviewController::pageGenerated, [&generated] { ++generated; });
        runSettings([escape](SettingForm *form) {
            // Both controls are changed, so either one would show up in the preferences if Cancel
            // or Escape took anything over.
            form->findChild<QCheckBox *>(QStringLiteral("cbLastUsedProj"))->setChecked(true);
            form->findChild<QLineEdit *>(QStringLiteral("edClassName"))
                ->setText(QStringLiteral("other"));
            if (escape)
                QTest::keyClick(form, Qt::Key_Escape);
            else
                form->findChild<QPushButton *>(QStringLiteral("BtnCancel"))->click();
        });
        // The checked box was not taken over.
        EXPECT_FALSE(window->startWithLastUsed());
        EXPECT_EQ(document->menuClassName(), QStringLiteral("nav"));
        QObject::disconnect(counting);
        EXPECT_EQ(generated, 0);
    }

    // OK with the same edit does change the preference, so the checks above can tell a change
    // apart.
    runSettings([](SettingForm *form) {
        form->findChild<QCheckBox *>(QStringLiteral("cbLastUsedProj"))->setChecked(true);
        form->findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
    });
    EXPECT_TRUE(window->startWithLastUsed());
}

TEST_F(SettingsDialogTest, positionComesFromTheSettingsFileAndGoesBackThere)
{
    runSettings([](SettingForm *form) {
        // With no position stored yet, the dialog opens at (5, 5).
        EXPECT_EQ(form->pos(), QPoint(5, 5)) << "the default";
        form->reject();
    });
    // Writes the position that the next opening reads from the settings file's "WindowPUS"
    // section.
    settings->update([](IniFile &ini) {
        ini.setValue("WindowPUS", "puLeft", "40");
        ini.setValue("WindowPUS", "puTop", "60");
    });
    runSettings([](SettingForm *form) {
        EXPECT_EQ(form->pos(), QPoint(40, 60));
        // Moved, then rejected: the position is stored even when the dialog is cancelled.
        form->move(70, 90);
        form->reject();
    });
    // Read back from the settings file, so these are the values that were written out, not ones
    // still held in memory.
    const SettingsFile stored = storedSettings();
    EXPECT_EQ(stored.ini().readInteger("WindowPUS", "puLeft", 0), 70);
    EXPECT_EQ(stored.ini().readInteger("WindowPUS", "puTop", 0), 90);
}

TEST_F(SettingsDialogTest, associationButtonsActAtOnceAndLeaveTheDialogOpen)
{
    // XDG_DATA_DIRS points at a folder of this test, so the system data folders the association
    // sees are the test's own; the old value is put back at the end.
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(folder.filePath(QStringLiteral("system"))));
    // The per-user .desktop entry the association button writes; it is removed first, so finding
    // it below means the button wrote it.
    const QString entry = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/applications/tessaly-user.desktop");
    QFile::remove(entry);
    auto press = [](SettingForm *form, const char *button) {
        form->findChild<QPushButton *>(QLatin1String(button))->click();
    };
    runSettings([&](SettingForm *form) {
        press(form, "BtnChooseBrowser");
        // The file exists while the dialog is still open: the button acts at once instead of
        // waiting for OK.
        EXPECT_TRUE(QFile::exists(entry));
        EXPECT_TRUE(form->isVisible());
        press(form, "BtnCancel");
    });
    EXPECT_TRUE(QFile::exists(entry)) << "Cancel takes nothing back";
    // The result goes to the status bar and not to a message box; the check at the end finds no
    // recorded message.
    EXPECT_TRUE(window->mainStatusBar()->currentMessage().startsWith(u".tsy files now open"));

    runSettings([&](SettingForm *form) {
        EXPECT_EQ(form->findChild<QPushButton *>(QStringLiteral("BtnRemoveAssociation"))->text(),
            QStringLiteral("Remove association"));
        press(form, "BtnRemoveAssociation");
        EXPECT_FALSE(QFile::exists(entry));
        EXPECT_TRUE(form->isVisible());
        press(form, "BtnCancel");
    });
    EXPECT_EQ(window->mainStatusBar()->currentMessage(),
        QStringLiteral(".tsy files are no longer associated with Tessaly"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Puts back the earlier value for the tests that follow.
    qputenv("XDG_DATA_DIRS", dataDirs);
}

// What OK took over is what the next start works with.
TEST(SettingsAcrossRuns, chosenPreferencesReachTheNextStart)
{
    // A program folder of this test with the portable marker, so both runs keep their settings
    // file inside it.
    QTemporaryDir program;
    ASSERT_TRUE(WritePortableFlag(folderLayout(program.path(), true).portableMarkerFile, true));
    const QString project = program.filePath(QStringLiteral("shop.tsy"));
    // This project, opened from the first run's command line, becomes the last used project.
    ASSERT_TRUE(WriteProjectFile(project, ProjectSettings(), { { "P0", "p.html", "none" } }));
    // Shared by both runs; nothing is queued, so any question would be answered No.
    ScriptedDialogs dialogs;
    {
        // The first run in its own scope: closing the window writes the settings, and leaving the
        // scope ends the session before the second start.
        const std::unique_ptr<ProgramSession> first
            = startProgram(program.path(), { project }, &dialogs);
        runSettings(*first->window, [](SettingForm *form) {
            form->findChild<QCheckBox *>(QStringLiteral("cbLastUsedProj"))->setChecked(true);
            form->findChild<QLineEdit *>(QStringLiteral("edClassName"))
                ->setText(QStringLiteral("nav bar"));
            form->findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
        });
        first->window->close();
    }
    // No argument: the project can only come from the last used project stored in the settings
    // file.
    const std::unique_ptr<ProgramSession> next = startProgram(program.path(), {}, &dialogs);
    EXPECT_TRUE(next->window->startWithLastUsed());
    EXPECT_EQ(next->document->menuClassName(), QStringLiteral("nav_bar"));
    EXPECT_EQ(next->document->projectPath(), project) << "the last used project is open";
}

class HelpMenuTest : public WindowTest
{
protected:
    // Every file, mailto and https URL that QDesktopServices is asked to open goes to the
    // recorder's open slot, so nothing is launched and each URL is recorded.
    void SetUp() override
    {
        WindowTest::SetUp();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &opener, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &opener, "open");
    }
    void TearDown() override
    {
        // Unset before the base tear-down while `opener` still exists, so no handler is left
        // pointing at a destroyed object.
        for (const char *scheme : { "file", "mailto", "https" })
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        WindowTest::TearDown();
    }

    UrlRecorder opener;
};

TEST_F(HelpMenuTest, helpSaysWhenTheGuideIsMissing)
{
    // The guide's path inside this fixture's program folder, where no guide has been put.
    const QString guide = folders.programFolder + QStringLiteral("Help/tessaly.html");
    window->actions()->help->trigger();
    // With the guide missing nothing is opened; the warning gives the path with native separators.
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_EQ(dialogs.texts(Kind::Warning),
        QStringList { u"Cannot open the help file\n" + QDir::toNativeSeparators(guide) });
    // No help window is made for a missing guide.
    EXPECT_EQ(window->helpCommands()->helpWindow(), nullptr);
}

TEST_F(HelpMenuTest, projectInfoOpensTheImageFolder)
{
    window->actions()->projectInfo->trigger();
    // Project Info opens the image folder as a local-file URL through QDesktopServices.
    EXPECT_EQ(opener.opened, QList<QUrl> { QUrl::fromLocalFile(folders.imageFolder()) });
}

TEST_F(HelpMenuTest, aboutBoxShowsTheProductItsLinksAndTheLibraries)
{
    bool shown = false;
    // The box is modal, so its checks run from a timer that fires inside its event loop, as in
    // runSettings.
    QTimer::singleShot(0, window.get(), [&] {
        auto *box = window->findChild<AboutBoxForm *>(QStringLiteral("AboutBoxForm"));
        ASSERT_NE(box, nullptr);
        shown = true;
        EXPECT_TRUE(box->isModal());
        EXPECT_EQ(box->windowTitle(), QStringLiteral("About Tessaly"));
        QStringList texts;
        for (const char *name : { "ProductName", "ProgramName", "Version", "Comments" })
            texts.append(box->findChild<QLabel *>(QLatin1String(name))->text());
        EXPECT_EQ(texts,
            QStringList({ "Tessaly 1.2", "Programma: Tessaly", "Versie: 1.2",
                "Create with ease buttons with CSS for your websites" }));

        EXPECT_EQ(box->findChild<QLabel *>(QStringLiteral("LicenceLine"))->text(),
            QStringLiteral(
                "Free software under the GNU General Public License, version 3 or later"));
        const QString libraries = box->findChild<QLabel *>(QStringLiteral("LibraryLines"))->text();
        // qVersion() is the Qt version loaded at run time, so the box must name the library
        // actually in use.
        EXPECT_TRUE(libraries.contains(u"Qt " + QLatin1StringView(qVersion())));
        // The engine's module, loaded for its version, is the one of this Qt.
        const BrowserEngine *engine = browserEngineModule();
        ASSERT_NE(engine, nullptr);
        EXPECT_TRUE(libraries.contains(engine->version()));
        // The engine's version must begin with the same Qt version.
        EXPECT_TRUE(engine->version().startsWith(u"Qt WebEngine " + QLatin1StringView(qVersion())));
        for (const char *licensed :
            { "QScintilla: GNU GPL 3", "Qt WebEngine: GNU LGPL 3", "Liberation: GNU GPL 2" })
            EXPECT_TRUE(libraries.contains(QLatin1String(licensed))) << licensed;

        // Clicking the centre of each link label opens its URL through the handlers set in SetUp;
        // the recorder keeps them in click order.
        for (const char *name : { "LL_Mail", "LL_Homepage" }) {
            auto *link = box->findChild<LinkLabel *>(QLatin1String(name));
            QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        }
        // OK closes the box, so trigger() below returns.
        box->findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
    });
    window->actions()->about->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(window->findChild<AboutBoxForm *>(), nullptr) << "freed when closed";
    // The mail link first and the homepage second, in click order.
    EXPECT_EQ(opener.opened, QList<QUrl>({ ContactAddress, HomePage }));
    // The contact is a mailto URL, with no host and the address in its path; the homepage is
    // checked by its host.
    EXPECT_EQ(ContactAddress.host(), QString());
    EXPECT_TRUE(ContactAddress.path().endsWith(u"@tessaly.example"));
    EXPECT_EQ(HomePage.host(), QStringLiteral("tessaly.example"));
}

// The build copies the guide beside the program; every page, picture and anchor it points to
// is there.
TEST(HelpGuide, liesBesideTheBuiltProgramAndEveryLocalLinkResolves)
{
    // TESSALY_PROGRAM_DIR comes from the build; guideFile gives the guide's path inside it.
    const QString guide = guideFile(QStringLiteral(TESSALY_PROGRAM_DIR));
    QFile file(guide);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(guide);
    const QString page = QString::fromUtf8(file.readAll());
    const QDir folder = QFileInfo(guide).dir();

    QSet<QString> ids;
    // Every id="..." value on the page is collected as a valid anchor target.
    const QRegularExpression idPattern(QStringLiteral("\\bid=\"([^\"]+)\""));
    for (const QRegularExpressionMatch &match : idPattern.globalMatch(page))
        ids.insert(match.captured(1));

    // Every href and src value, empty ones included.
    const QRegularExpression linkPattern(QStringLiteral("\\b(?:href|src)=\"([^\"]*)\""));
    int localFiles = 0;
    int anchors = 0;
    for (const QRegularExpressionMatch &match : linkPattern.globalMatch(page)) {
        const QString target = match.captured(1);
        SCOPED_TRACE(qPrintable(target));
        const QUrl url(target);
        // A link with a scheme must be https or mailto and is not checked further.
        if (!url.scheme().isEmpty()) {
            EXPECT_TRUE(url.scheme() == u"https" || url.scheme() == u"mailto");
            continue;
        }
        // A fragment link must match one of the collected ids.
        if (target.startsWith(u'#')) {
            EXPECT_TRUE(ids.contains(target.mid(1)));
            ++anchors;
            continue;
        }
        // Anything else is a path relative to the guide's folder and must be an existing file.
        EXPECT_TRUE(QFileInfo(folder.filePath(url.path())).isFile());
        ++localFiles;
    }
    // The minimum counts keep a page that matches no links at all from passing.
    EXPECT_GE(localFiles, 3) << "the pictures";
    EXPECT_GE(anchors, 5) << "the contents";
}

} // namespace
} // namespace tessaly
