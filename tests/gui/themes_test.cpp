// SPDX-License-Identifier: GPL-3.0-or-later
// The theme dialog of "New from Theme…" and "Apply Theme…", driven by keys and clicks.
#include "dialogs/themedialog.h"
#include "document/themecommands.h"
#include "mainwindow/appactions.h"
#include "projectfiles/projectfile.h"
#include "projectfiles/themes.h"
#include "testfiles.h"
#include "windowfixture.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QUndoStack>

namespace tessaly {
namespace {

using enum SettingId;

// The folder comes from a build-time macro with a slash appended, so a theme's file name can be
// added straight onto it.
const QString ShippedThemes = QStringLiteral(TESSALY_THEMES_DIR "/");

// The tests index `themes` and the dialog's grid in step, so they rely on the grid listing the
// themes in the order `themesIn` returns them; the check on the grid's count below is the only one
// made.
class ThemesTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The folder is set before any dialog opens, so every dialog in these tests offers the
        // shipped themes and not the user's own.
        window->themeCommands()->setThemesFolder(ShippedThemes);
        themes = themesIn(ShippedThemes);
        // Only an empty list stops setup; the tests that read `themes.at(1)` or `themes.last()`
        // need one or two themes themselves.
        ASSERT_FALSE(themes.isEmpty());
    }

    // Opens the dialog through its menu item and waits until it has the keyboard.
    ThemeDialog *open(QAction *action)
    {
        // `dialog()` gives the open dialog and null once it has closed, which the tests wait for.
        // EXPECT rather than ASSERT is used because ASSERT can't return from a function that
        // returns a value.
        action->trigger();
        ThemeDialog *dialog = window->themeCommands()->dialog();
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        }
        return dialog;
    }

    // Clicks the centre of an entry of one of the dialog's lists.
    static void clickEntry(QListWidget *list, int row)
    {
        // The item's rectangle is in viewport coordinates, so the click goes to the viewport and
        // not to the list itself.
        const QRect place = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    }

    // The theme's look as applying it gives it over the current settings.
    ProjectSettings themed(const Theme &theme) const
    {
        // A copy is themed, so the document stays as it was and the copy is what the dialog's
        // apply is expected to produce.
        ProjectSettings settings = document->settings();
        EXPECT_TRUE(applyTheme(theme.path, settings, folders.imageFolder(), u'.'));
        return settings;
    }

    QByteArray savedBytes(const char *name)
    {
        const QString file = folder.filePath(QString::fromLatin1(name));
        // The current settings and buttons go to a file in the test folder and come back as bytes,
        // so two states can be compared byte for byte whatever the file's name.
        EXPECT_TRUE(WriteProjectFile(file, document->settings(), document->buttons()));
        return fileBytes(file);
    }

    QList<Theme> themes;
};

// Each of the two actions has to sit in a top-level menu, and its mnemonic letter, compared
// case-insensitively, must differ from that of every other marked item in the same menu.
TEST_F(ThemesTest, MenuItemsCarryTheirOwnMnemonics)
{
    const QList<QAction *> menus = window->menuBar()->actions();
    for (QAction *action : { window->actions()->newFromTheme, window->actions()->applyTheme }) {
        SCOPED_TRACE(action->text().toStdString());
        const auto holder = std::find_if(menus.cbegin(), menus.cend(), [&](QAction *menu) {
            return menu->menu() && menu->menu()->actions().contains(action);
        });
        ASSERT_NE(holder, menus.cend());
        // An action with no `&` gives -1 here and ends the test before `at(mark + 1)` is read.
        const qsizetype mark = action->text().indexOf(u'&');
        ASSERT_GE(mark, 0);
        const QChar letter = action->text().at(mark + 1).toLower();
        for (QAction *other : (*holder)->menu()->actions()) {
            const qsizetype otherMark = other->text().indexOf(u'&');
            if (other != action && otherMark >= 0) {
                EXPECT_NE(other->text().at(otherMark + 1).toLower(), letter)
                    << other->text().toStdString();
            }
        }
    }
    // The expected texts end in the single ellipsis character U+2026, not three dots.
    EXPECT_EQ(QString(window->actions()->newFromTheme->text()).remove(u'&'),
        QStringLiteral("New from Theme\u2026"));
    EXPECT_EQ(QString(window->actions()->applyTheme->text()).remove(u'&'),
        QStringLiteral("Apply Theme\u2026"));
}

// Arrow keys choose in the grid, Enter applies; one step of the history, which an undo takes
// back to the bytes the project saved before.
TEST_F(ThemesTest, ApplyByKeysKeepsTheButtonsAndUndoesToTheBytesBefore)
{
    setRows(4);
    // A page option is turned on first so the test can show that applying a theme leaves it on.
    document->setChecked(cbWebFocus, true);
    const ButtonList buttons = document->buttons();
    const QByteArray before = savedBytes("before.tsy");
    const int steps = document->history()->count();
    // The expectation is built before the dialog opens, from the same settings the document holds
    // at that point.
    const ProjectSettings expected = themed(themes.at(1));

    ThemeDialog *dialog = open(window->actions()->applyTheme);
    ASSERT_NE(dialog, nullptr);
    QListWidget *grid = dialog->themeGrid();
    ASSERT_EQ(grid->count(), themes.size());
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->item(1)->text(), themes.at(1).name) << "each picture is named";
    // Right moves from the first entry (0) to the second (1), the theme `expected` was built from.
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(dialog->currentEntry(), 1);
    QTest::keyClick(grid, Qt::Key_Return);
    // The dialog may close after the key event has returned, so the test waits for `dialog()` to
    // become null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->themeCommands()->dialog(); }));

    EXPECT_EQ(document->settings(), expected);
    EXPECT_EQ(document->buttons(), buttons);
    EXPECT_TRUE(document->settings().isChecked(cbWebFocus)) << "the user's page options stay";
    ASSERT_EQ(document->history()->count(), steps + 1);
    EXPECT_EQ(document->history()->undoText(), QStringLiteral("Apply Theme ") + themes.at(1).name);
    document->history()->undo();
    // The undo has to bring the saved bytes back to exactly those of `before.tsy`, not merely
    // equal settings.
    EXPECT_EQ(savedBytes("after-undo.tsy"), before);
}

// The user's templates are offered under their own label; a click chooses one, the Apply button
// applies it as "Open Template ..." does (the button size stays), and its file stays as it was.
TEST_F(ThemesTest, TemplateChosenByClickAppliesItsColoursAndLeavesItsFile)
{
    setRows(2);
    ProjectSettings look = ProjectSettings::defaults(u'.');
    look.colour(ButtonFaceColor).SetColorValue(0x123456);
    look.setEmNumber(iButtonWidth, 3, u'.');
    const QString templateFile = folder.filePath(QStringLiteral("Mine.btt"));
    // A colour template holding a face colour of 0x123456 and a button width of 3 em; only the
    // colour is expected to be applied.
    ASSERT_TRUE(WriteProjectSettings(templateFile, look, nullptr, SettingsSection::ColourTemplate));
    const QByteArray templateBytes = fileBytes(templateFile);
    // The width before the apply, to show that the template's 3 em is not taken.
    const double width = document->settings().em(iButtonWidth).value;

    ThemeDialog *dialog = open(window->actions()->applyTheme);
    ASSERT_NE(dialog, nullptr);
    QListWidget *mine = dialog->templateList();
    ASSERT_TRUE(mine->isVisible());
    ASSERT_EQ(mine->count(), 1);
    EXPECT_EQ(mine->item(0)->text(), QStringLiteral("Mine"));
    clickEntry(mine, 0);
    // One entry index runs over both lists, grid first: with N themes the first template is entry
    // N.
    EXPECT_EQ(dialog->currentEntry(), themes.size());
    EXPECT_TRUE(dialog->themeGrid()->selectedItems().isEmpty()) << "one choice over both lists";
    QTest::mouseClick(
        dialog->findChild<QPushButton *>(QStringLiteral("BtnApplyTheme")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->themeCommands()->dialog(); }));

    EXPECT_EQ(document->settings().colour(ButtonFaceColor).ColorValue(), 0x123456u);
    EXPECT_EQ(document->settings().em(iButtonWidth).value, width);
    // The two rows set up before stay, so applying a template touches only the settings.
    EXPECT_EQ(document->buttons().size(), 2);
    EXPECT_EQ(fileBytes(templateFile), templateBytes);
}

// Escape changes nothing; Tab reaches Create, which starts a new project in the theme with the
// theme's sample buttons after the question about the unsaved one.
TEST_F(ThemesTest, NewFromThemeByKeysStartsWithTheThemesButtons)
{
    setRows(3);
    const ProjectSettings settings = document->settings();
    ThemeDialog *dialog = open(window->actions()->newFromTheme);
    ASSERT_NE(dialog, nullptr);
    // No template files are in the folder here, so the template list is hidden.
    EXPECT_FALSE(dialog->templateList()->isVisible()) << "no templates, no empty list";
    QTest::keyClick(dialog->themeGrid(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->themeCommands()->dialog(); }));
    EXPECT_EQ(document->settings(), settings);
    EXPECT_EQ(document->buttons().size(), 3);

    dialog = open(window->actions()->newFromTheme);
    ASSERT_NE(dialog, nullptr);
    // End selects the last grid entry, which is why the expectation below reads `themes.last()`.
    QTest::keyClick(dialog->themeGrid(), Qt::Key_End);
    QWidget *focused = dialog->focusWidget();
    // The test doesn't fix the focus order, so it tabs at most five times until the Create button,
    // named BtnApplyTheme, has focus.
    for (int press = 0; press < 5 && focused->objectName() != u"BtnApplyTheme"; ++press) {
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = dialog->focusWidget();
    }
    ASSERT_EQ(focused->objectName(), QStringLiteral("BtnApplyTheme"));
    // The queued No answers the question about the unsaved project that comes before the new one
    // starts.
    dialogs.choiceAnswers.enqueue(DialogService::Answer::No);
    QTest::keyClick(focused, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->themeCommands()->dialog(); }));

    // The theme is read over defaults, as a fresh project would be, along with its sample buttons.
    ProjectSettings expected = ProjectSettings::defaults(u'.');
    ButtonList sample;
    ASSERT_TRUE(ReadProjectFile(themes.last().path, expected, sample, folders.imageFolder(), u'.'));
    EXPECT_EQ(document->buttons(), sample);
    EXPECT_EQ(
        document->settings().colour(BGColor).HTMLcolor(), expected.colour(BGColor).HTMLcolor());
    EXPECT_EQ(document->projectPath(), NoFile);
}

// A theme file that went missing or holds no look is said in a message and changes nothing.
TEST_F(ThemesTest, ThemeThatCannotBeReadIsSaidAndChangesNothing)
{
    setRows(2);
    const ProjectSettings settings = document->settings();
    const int steps = document->history()->count();
    const QString noLook = folder.filePath(QStringLiteral("broken.tsy"));
    // A theme header and a data section with a count of zero, in CRLF lines, but no look at all.
    writeBytes(noLook, "[Theme]\r\nName=Broken\r\n[Data]\r\nCount=0\r\n");
    ThemeCommands *commands = window->themeCommands();
    // Both an unreadable theme and a file that doesn't exist are tried, each through both
    // commands.
    for (const QString &path : { noLook, folder.filePath(QStringLiteral("gone.tsy")) }) {
        SCOPED_TRACE(path.toStdString());
        // Recorded dialogs are cleared per path, so exactly the two errors of this pass are
        // counted.
        dialogs.clear();
        EXPECT_FALSE(commands->applyChoice({ QStringLiteral("Broken"), path, false }));
        EXPECT_FALSE(commands->newFromChoice({ QStringLiteral("Broken"), path, false }));
        const QStringList errors = dialogs.texts(ScriptedDialogs::Kind::Error);
        // One error per failed command; the first is checked to name the file.
        ASSERT_EQ(errors.size(), 2);
        EXPECT_TRUE(errors.first().contains(path)) << errors.first().toStdString();
        EXPECT_EQ(document->settings(), settings);
        EXPECT_EQ(document->buttons().size(), 2);
        EXPECT_EQ(document->history()->count(), steps);
    }
}

} // namespace
} // namespace tessaly
