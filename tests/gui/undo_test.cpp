// SPDX-License-Identifier: GPL-3.0-or-later
// The history of edits: every kind of step through the window, undone and redone, merging, the
// changed flag, a long random walk, the edit fields after each step and the place of the dock.
#include "codegen/pagegenerator.h"
#include "document/buttonpresets.h"
#include "document/projectlifecycle.h"
#include "mainwindow/appactions.h"
#include "mainwindow/buttonlisteditor.h"
#include "mainwindow/historydock.h"
#include "mainwindow/linkimportpage.h"
#include "mainwindow/previewview.h"
#include "mainwindow/styletabs/colourmenus.h"
#include "mainwindow/styletabs/styletabs.h"
#include "projectfiles/projectfile.h"
#include "support/textcodec.h"
#include "widgets/codeeditor.h"
#include "widgets/colourcombobox.h"
#include "widgets/radiogroupbox.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMenu>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QUndoStack>
#include <QUndoView>

namespace tessaly {
namespace {

// The using-declarations make the fixture's protected helpers public, so the lambdas of the step
// tables and `makeSecondRowASubButton`, which take an `UndoTest &`, can call them.
class UndoTest : public WindowTest
{
public:
    // The table of steps reaches the window through these.
    using WindowTest::clickRow;
    using WindowTest::dialogs;
    using WindowTest::document;
    using WindowTest::find;
    using WindowTest::folders;
    using WindowTest::typeInto;
    using WindowTest::window;

    QUndoStack *history() const { return document->history(); }
    // The undo and redo actions are looked up by object name, which is how their menu text and
    // enabled state are checked.
    QAction *undoAction() const { return find<QAction>(QStringLiteral("Act_Undo")); }
    QAction *redoAction() const { return find<QAction>(QStringLiteral("Act_Redo")); }

    // The page and its stylesheet as the code views and the saved files hold them.
    QByteArray pageBytes() const { return textFileBytes(generated().lines); }
    QByteArray cssBytes() const { return textFileBytes(generated().cssLines()); }
    GeneratedPage generated() const
    {
        // The page is regenerated from the document on each call, so its bytes always match the
        // current state and the code views can be compared with it.
        return GeneratePage(document->settings(), document->buttons(), document->menuClassName(),
            document->userMode(), document->decimalSeparator());
    }

    using WindowTest::click;
    using WindowTest::clickRadio;
    using WindowTest::pick;
    using WindowTest::shown;
    using WindowTest::type;
    void trigger(const char *name) { find<QAction>(QString::fromLatin1(name))->trigger(); }
    // A colour template whose font colour differs from the project's.
    QString writeTemplate()
    {
        // Starting from the project's own settings leaves only the font colour and weight
        // different, so loading the template is a visible change.
        ProjectSettings look = document->settings();
        look.colour(SettingId::ButtonFontColor).SetColorValue(0x123456);
        look.setInteger(SettingId::ButtonFontWeightvi, 1);
        const QString path = folder.filePath(QStringLiteral("look.btt"));
        EXPECT_TRUE(WriteProjectSettings(path, look));
        return path;
    }
    void startSavedProject()
    {
        // Three rows, then marked as saved to `p.tsy`, so `projectChanged` tracks only the edits
        // that follow.
        setRows(3);
        document->setProjectState(false, folder.filePath(QStringLiteral("p.tsy")));
    }
};

// One kind of step: its name as the Undo item shows it, an optional setup that is not part of the
// history, and the action under test.
struct StepCase
{
    const char *step; // the menu text after "Undo "
    std::function<void(UndoTest &)> prepare; // before the project is taken as saved
    std::function<void(UndoTest &)> act;
};

void makeSecondRowASubButton(UndoTest &t)
{
    // The second row becomes a sub-button of the first, which the menu-button, move and delete
    // cases then act on.
    t.document->setButtonLevel({ 1 }, ButtonRow::SubLevel);
}

} // namespace

// Each case starts from three rows and an empty history marked as saved, takes exactly one step,
// and checks that undo restores the page and CSS bytes and clears the changed flag, while redo
// restores the changed bytes.
TEST_F(UndoTest, EachKindOfStepUndoesAndRedoesToTheSameBytes)
{
    const std::vector<StepCase> cases = {
        { "Button Width", {}, [](UndoTest &t) { t.type("iButtonWidth", QStringLiteral("12.5")); } },
        { "Button Height", {},
            [](UndoTest &t) {
                auto *box = t.shown<QAbstractSpinBox>("iButtonHeight");
                box->setFocus();
                // Two Up presses on one focused box are expected to merge into a single step.
                QTest::keyClick(box, Qt::Key_Up);
                QTest::keyClick(box, Qt::Key_Up);
            } },
        { "Button Bottom Margin", {},
            [](UndoTest &t) { t.type("MenuMargin", QStringLiteral("4")); } },
        { "Background Colour", {}, [](UndoTest &t) { t.pick("BGColor", 18); } },
        { "Display Menu", {}, [](UndoTest &t) { t.clickRadio("rgDisplayMenu", 1); } },
        { "Font", {},
            [](UndoTest &t) {
                auto *font = t.shown<QComboBox>("ButtonFont");
                font->setEditText(QStringLiteral("Verdana"));
                // `editingFinished` is emitted directly so the typed font name is committed as one
                // edit.
                Q_EMIT font->lineEdit()->editingFinished();
            } },
        { "Link Font Weight", {}, [](UndoTest &t) { t.pick("ButtonFontWeight", 1); } },
        { "Hover Text Shift", {}, [](UndoTest &t) { t.click("rbShiftTextDownHo"); } },
        { "Hover Font Colour", {},
            [](UndoTest &t) {
                // The colour is queued before the pick, ready for the colour question that picking
                // entry 37 leads to.
                t.dialogs.colourAnswers.enqueue(QColor(0x12, 0x34, 0x56));
                t.pick("ButtonFontColorho", 37);
            } },
        { "Visited Border Colour", {},
            [](UndoTest &t) {
                auto *box = t.shown<ColourComboBox>("BorderColorCollvi");
                ColourMenus *menus = t.window->styleTabs()->colourMenus();
                // The right press opens the colour menu, which is closed again; the paste action
                // is then triggered with `#00ff00` on the clipboard.
                QTest::mousePress(box, Qt::RightButton);
                menus->menu(true)->close();
                QApplication::clipboard()->setText(QStringLiteral("#00ff00"));
                menus->menu(true)
                    ->findChild<QAction *>(QStringLiteral("Act_PastefromClipboardcss"))
                    ->trigger();
            } },
        { "Link Background Image",
            [](UndoTest &t) {
                // An image in the image folder, in use: choosing it refreshes.
                ASSERT_TRUE(QDir().mkpath(t.folders.imageFolder()));
                // The file is only created and left empty; it closes when the lambda ends, and its
                // existence is all the choice needs.
                QFile image(t.folders.imageFolder() + QStringLiteral("btn.png"));
                ASSERT_TRUE(image.open(QIODevice::WriteOnly));
                // Turning the image on happens in setup, before the history is cleared, so only
                // the choice of image is the step.
                t.click("cbUseImageLink");
            },
            [](UndoTest &t) {
                t.dialogs.fileAnswers.enqueue(
                    { t.folders.imageFolder() + QStringLiteral("btn.png"), 2 });
                t.shown<QPushButton>("BtnGetImageLink")->click();
            } },
        { "Copy Styles",
            [](UndoTest &t) {
                // Setup gives the hover border its own state, so copying styles to the link state
                // changes the page.
                t.clickRadio("rbDrawBorderho", 1);
                t.pick("TopBorderStyle", 4);
            },
            [](UndoTest &t) {
                // The link tab is made current so the copy button is on a visible page.
                t.window->styleTabs()->setCurrentIndex(StyleTabs::LinkTab);
                t.click("BtnCopyStylesWidths");
            } },
        { "Alignment to All", {},
            [](UndoTest &t) {
                t.find<QMenu>(QStringLiteral("pmAlignment"))->actions().at(2)->trigger();
            } },
        { "Padding to All", [](UndoTest &t) { t.type("ButtonTextMargin", QStringLiteral("0.4")); },
            [](UndoTest &t) {
                t.find<QMenu>(QStringLiteral("pmPadding"))->actions().at(0)->trigger();
            } },
        { "Add Button", {},
            [](UndoTest &t) {
                t.typeInto(QStringLiteral("EditCaption"), QStringLiteral("New"));
                t.click("BtnAdd");
            } },
        { "Replace Button", {},
            [](UndoTest &t) {
                t.clickRow(1);
                t.typeInto(QStringLiteral("EditCaption"), QStringLiteral("Other"));
                t.click("BtnReplace");
            } },
        { "Delete Buttons", {},
            [](UndoTest &t) {
                t.clickRow(0);
                // Control adds row 2 to the selection, so two rows go in one step, hence the
                // plural name.
                t.clickRow(2, Qt::ControlModifier);
                // The queued true confirms the delete question.
                t.dialogs.questionAnswers.enqueue(true);
                t.click("BtnDelete");
            } },
        { "Move Button", {},
            [](UndoTest &t) {
                t.clickRow(0);
                t.trigger("Act_MoveDown");
            } },
        { "Stack on Narrow Screens", {}, [](UndoTest &t) { t.click("cbWebStack"); } },
        { "Landmark Name", [](UndoTest &t) { t.document->setChecked(SettingId::cbWebNav, true); },
            [](UndoTest &t) {
                t.typeInto(QStringLiteral("edWebNavLabel"), QStringLiteral("Site"));
                // Return commits the typed landmark name as the step.
                QTest::keyClick(t.find<QLineEdit>(QStringLiteral("edWebNavLabel")), Qt::Key_Return);
            } },
        { "Collapse into a Menu Button",
            [](UndoTest &t) { t.document->setChecked(SettingId::cbWebStack, true); },
            [](UndoTest &t) { t.click("cbWebCollapse"); } },
        { "Menu Button Caption",
            [](UndoTest &t) {
                // The caption field takes part only once both stacking and collapsing are on, so
                // setup turns on both.
                t.document->setChecked(SettingId::cbWebStack, true);
                t.document->setChecked(SettingId::cbWebCollapse, true);
            },
            [](UndoTest &t) {
                t.typeInto(QStringLiteral("edWebCollapseLabel"), QStringLiteral("Pages"));
                QTest::keyClick(
                    t.find<QLineEdit>(QStringLiteral("edWebCollapseLabel")), Qt::Key_Return);
            } },
        { "Make Sub-button", {},
            [](UndoTest &t) {
                t.clickRow(1);
                t.trigger("Act_MakeSubButton");
            } },
        { "Make Menu Button", makeSecondRowASubButton,
            [](UndoTest &t) {
                t.clickRow(1);
                t.trigger("Act_MakeMenuButton");
            } },
        // The menu button moves with its sub-button.
        { "Move Button", makeSecondRowASubButton,
            [](UndoTest &t) {
                t.clickRow(0);
                t.trigger("Act_MoveDown");
            } },
        // The sub-button left first becomes a menu button, and a sub-button again by the undo.
        { "Delete Button", makeSecondRowASubButton,
            [](UndoTest &t) {
                t.clickRow(0);
                t.dialogs.questionAnswers.enqueue(true);
                t.click("BtnDelete");
            } },
        { "Add to Buttons", {},
            [](UndoTest &t) {
                // The memo holds one quoted link and caption pair; the add handler is called
                // directly.
                t.window->linkImport()->memo()->setText(QStringLiteral("\"http://a\";\"A\""));
                t.window->linkImport()->BtnAdd2ButtonsClick();
            } },
        { "Load Template", {},
            [](UndoTest &t) {
                // The answer to the file question is the template just written.
                t.dialogs.fileAnswers.enqueue({ t.writeTemplate(), 1 });
                t.trigger("Act_LoadTemplate");
            } },
    };
    for (const StepCase &c : cases) {
        SCOPED_TRACE(c.step);
        // The last box edited ends its editing before the project is taken as saved.
        find<QWidget>(QStringLiteral("ButtonText"))->setFocus();
        // Each case resets to three rows, so cases don't see each other's edits.
        setRows(3);
        // Setup runs before the history is cleared and the project marked saved, so its own
        // changes are part of the baseline.
        if (c.prepare)
            c.prepare(*this);
        history()->clear();
        document->setProjectState(false, folder.filePath(QStringLiteral("p.tsy")));
        const QByteArray page = pageBytes();
        const QByteArray css = cssBytes();
        c.act(*this);
        const QByteArray changedPage = pageBytes();
        // A step that leaves the page unchanged ends the whole test here, since the following
        // checks would prove nothing.
        ASSERT_NE(changedPage, page);
        EXPECT_EQ(history()->count(), 1) << "one step";
        // The action text carries the `&` mnemonic before Undo.
        EXPECT_EQ(undoAction()->text(), QStringLiteral("&Undo ") + QLatin1StringView(c.step));
        EXPECT_FALSE(redoAction()->isEnabled());
        EXPECT_TRUE(document->projectChanged());

        undoAction()->trigger();
        EXPECT_EQ(pageBytes(), page);
        EXPECT_EQ(cssBytes(), css);
        EXPECT_EQ(viewLines(QStringLiteral("HTMLCode")), generated().lines) << "the views follow";
        // Undoing back to the point marked saved clears the changed flag again.
        EXPECT_FALSE(document->projectChanged());
        // With only one step in the history, nothing is left to undo.
        EXPECT_FALSE(undoAction()->isEnabled());
        EXPECT_EQ(redoAction()->text(), QStringLiteral("&Redo ") + QLatin1StringView(c.step));

        redoAction()->trigger();
        EXPECT_EQ(pageBytes(), changedPage);
        EXPECT_EQ(viewLines(QStringLiteral("HTMLCode")), generated().lines);
        EXPECT_TRUE(document->projectChanged());
    }
}

TEST_F(UndoTest, AfterUndoTheControlsAndTheListShowTheRestoredState)
{
    startSavedProject();
    type("iButtonWidth", QStringLiteral("12.5"));
    clickRow(2);
    trigger("Act_MoveUp");
    // Moving row 2 up swaps B1 and B2.
    ASSERT_EQ(captions(), (QStringList { "B0", "B2", "B1" }));

    undoAction()->trigger();
    EXPECT_EQ(captions(), (QStringList { "B0", "B1", "B2" }));
    // The undone move puts B2 back at index 2, and it stays selected there.
    EXPECT_EQ(window->buttonEditor()->SelectedIndex(), 2) << "the moved row stays selected";
    undoAction()->trigger();
    // Undoing the width edit brings both the spin box and the setting back to 10.
    EXPECT_EQ(find<QDoubleSpinBox>(QStringLiteral("iButtonWidth"))->value(), 10);
    EXPECT_EQ(document->settings().em(SettingId::iButtonWidth).value, 10);
}

TEST_F(UndoTest, AfterEveryUndoAndRedoTheEditFieldsShowTheSelectedRow)
{
    struct Case
    {
        const char *name;
        std::function<void(UndoTest &)> act;
        int rowAfterUndo; // the selected row; -1: none, and the fields are empty
        // Same meaning as `rowAfterUndo`, after the redo.
        int rowAfterRedo;
    };
    const QString caption = QStringLiteral("EditCaption");
    // The first case checks that undo selects the edited row even after another row was clicked; a
    // delete selects the restored row on undo and nothing on redo; an undone add selects nothing
    // while its redo selects the new fourth row (3); the move's selection follows the moved row.
    const Case cases[] = {
        { "a replace, then another row clicked",
            [&](UndoTest &t) {
                t.clickRow(1);
                t.typeInto(caption, QStringLiteral("Contact us"));
                t.click("BtnReplace");
                t.clickRow(0);
            },
            1, 1 },
        { "a delete",
            [](UndoTest &t) {
                t.clickRow(1);
                t.dialogs.questionAnswers.enqueue(true);
                t.click("BtnDelete");
            },
            1, -1 },
        { "an add, then a row clicked",
            [&](UndoTest &t) {
                t.typeInto(caption, QStringLiteral("News"));
                t.click("BtnAdd");
                t.clickRow(0);
            },
            -1, 3 },
        { "a move, which empties the fields",
            [](UndoTest &t) {
                t.clickRow(0);
                t.trigger("Act_MoveDown");
            },
            0, 1 },
        { "a setting, with other text typed into the fields",
            [&](UndoTest &t) {
                t.clickRow(2);
                t.typeInto(caption, QStringLiteral("typed"));
                t.type("iButtonWidth", QStringLiteral("12"));
            },
            2, 2 },
    };
    window->activateWindow();
    // Keyboard shortcuts reach the window only while it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto *list = find<QWidget>(QStringLiteral("ButtonText"));
    // Control+Z undoes and Control+Y redoes; the list gets focus first so the key goes to the
    // window and not to a text field.
    auto press = [&](Qt::Key key) {
        list->setFocus();
        QTest::keyClick(list, key, Qt::ControlModifier);
    };
    auto expectFieldsShow = [&](int row) {
        EXPECT_EQ(window->buttonEditor()->SelectedIndex(), row);
        const ButtonRow shown
            = row < 0 ? ButtonRow { {}, {}, QStringLiteral("none") } : document->buttons().at(row);
        EXPECT_EQ(textOf(caption), shown.caption);
        EXPECT_EQ(textOf(QStringLiteral("EditLink")), shown.link);
        EXPECT_EQ(textOf(QStringLiteral("cbTarget")), shown.target);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Three rows with different targets, so a wrong row shows up in every field.
        document->replaceButtons({ { QStringLiteral("Home"), QStringLiteral("index.html"),
                                       QStringLiteral("none") },
            { QStringLiteral("Contact"), QStringLiteral("contact.html"), QStringLiteral("_blank") },
            { QStringLiteral("Shop"), QStringLiteral("shop.html"), QStringLiteral("_top") } });
        c.act(*this);
        // Clicks and typing into the fields add no steps; only the edit does.
        ASSERT_EQ(history()->count(), 1);
        press(Qt::Key_Z);
        ASSERT_EQ(history()->index(), 0);
        expectFieldsShow(c.rowAfterUndo);
        press(Qt::Key_Y);
        ASSERT_EQ(history()->index(), 1);
        expectFieldsShow(c.rowAfterRedo);
    }
}

TEST_F(UndoTest, TypingIntoOneBoxIsOneStepAndAnotherControlStartsTheNext)
{
    startSavedProject();
    // Typing into one box and then another gives two steps; going back to the first box after the
    // second gives a third, not a merge.
    type("iButtonWidth", QStringLiteral("12"));
    EXPECT_EQ(history()->count(), 1);
    type("iButtonHeight", QStringLiteral("2"));
    EXPECT_EQ(history()->count(), 2);
    type("iButtonWidth", QStringLiteral("9"));
    EXPECT_EQ(history()->count(), 3) << "back to the first box after another is a new step";

    // After an undo the next change is a step of its own.
    undoAction()->trigger();
    // The undo moved back to index 2; the new edit drops the undone step and adds its own, so the
    // count stays at 3.
    type("iButtonHeight", QStringLiteral("3"));
    EXPECT_EQ(history()->count(), 3);
    EXPECT_EQ(undoAction()->text(), QStringLiteral("&Undo Button Height"));
    undoAction()->trigger();
    // Undoing that new step restores the 2 typed earlier, not the 3.
    EXPECT_EQ(document->settings().em(SettingId::iButtonHeight).value, 2);
}

TEST_F(UndoTest, UndoBackToTheSavedStateClosesWithoutAQuestion)
{
    setRows(2);
    const QString path = folder.filePath(QStringLiteral("saved.tsy"));
    // The queued path answers the Save As file question.
    dialogs.fileAnswers.enqueue({ path, 1 });
    ASSERT_TRUE(window->lifecycle()->SaveProjectAs());
    pick("ButtonFontColor", 12);
    pick("ButtonFaceColor", 20);
    EXPECT_TRUE(document->projectChanged());
    undoAction()->trigger();
    undoAction()->trigger();
    EXPECT_FALSE(document->projectChanged());
    // The title shows the saved state again.
    EXPECT_EQ(shownTitle(*window), QStringLiteral("Tessaly 1.2  saved"));
    dialogs.clear();
    // Closing asks nothing once the undone edits bring the project back to its saved state.
    EXPECT_TRUE(window->lifecycle()->CloseQuery());
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // A step after the save undone by a redo is a change again; closing clears the history.
    redoAction()->trigger();
    EXPECT_TRUE(document->projectChanged());
    // The queued No answers the save question on close, since the redo made the project changed.
    dialogs.choiceAnswers.enqueue(DialogService::Answer::No);
    ASSERT_TRUE(window->lifecycle()->CloseCommand());
    // Closing empties the history, so Undo is disabled.
    EXPECT_EQ(history()->count(), 0);
    EXPECT_FALSE(undoAction()->isEnabled());
}

TEST_F(UndoTest, WithoutAFileAnyStepLeftInTheHistoryIsAChange)
{
    setRows(2);
    pick("ButtonFontColor", 12);
    undoAction()->trigger();
    // With no file, no point in the history counts as saved, so even undoing the only step leaves
    // the project changed.
    EXPECT_TRUE(document->projectChanged());
}

TEST_F(UndoTest, ARandomWalkUndoesAndRedoesToTheSameBytesAndSavesWhatIsShown)
{
    setRows(4);
    document->setProjectState(false, folder.filePath(QStringLiteral("walk.tsy")));
    // A fixed seed makes the 300 steps the same on every run.
    QRandomGenerator random(20);
    const QList<SettingId> colours
        = { SettingId::ButtonFontColor, SettingId::ButtonFaceColorho, SettingId::BGColor };
    const QList<SettingId> ems = { SettingId::iButtonWidth, SettingId::ButtonTextMarginHo };
    const QByteArray start = pageBytes();
    for (int i = 0; i < 300; ++i) {
        const int rows = int(document->buttons().size());
        // `bounded(8)` gives 0 to 7; 7 falls to the default case.
        switch (random.bounded(8)) {
        case 0: {
            const SettingId id = colours.at(random.bounded(colours.size()));
            ColourBox colour = document->settings().colour(id);
            // Any 24-bit colour, 0 to 0xFFFFFF.
            colour.SetColorValue(random.bounded(0x1000000));
            document->setColour(id, colour);
            break;
        }
        case 1: {
            // `bounded(100)` gives 0 to 99, so the value runs from 1.0 to 10.9 in tenths; e.g. 57
            // gives 6.7.
            const double value = 1 + random.bounded(100) / 10.0;
            document->setEmText(ems.at(random.bounded(ems.size())), QString::number(value), value);
            break;
        }
        case 2:
            document->setInteger(SettingId::ButtonFontWeightho, random.bounded(2));
            break;
        case 3:
            document->appendButton(
                { QStringLiteral("N%1").arg(i), QStringLiteral("n.html"), QStringLiteral("none") });
            break;
        case 4:
            // Both indices are drawn separately and may name the same row.
            if (rows > 1)
                document->removeButtons({ int(random.bounded(rows)), int(random.bounded(rows)) });
            break;
        case 5:
            // From and to are drawn separately and may be the same row.
            if (rows > 0)
                document->moveButton(int(random.bounded(rows)), int(random.bounded(rows)));
            break;
        case 6:
            if (rows > 0)
                document->replaceButton(int(random.bounded(rows)),
                    { QStringLiteral("R%1").arg(i), QStringLiteral("r.html"),
                        QStringLiteral("_top") });
            break;
        default:
            // Both alignment settings change together in one named step, value 0, 1 or 2.
            document->editSettings(QStringLiteral("Alignment to All"),
                { SettingId::ButtonFontAlignment, SettingId::ButtonFontAlignmentvi },
                [value = random.bounded(3)](ProjectSettings &settings) {
                    settings.setInteger(SettingId::ButtonFontAlignment, value);
                    settings.setInteger(SettingId::ButtonFontAlignmentvi, value);
                });
            break;
        }
    }
    const QByteArray end = pageBytes();
    const int steps = history()->count();
    // Some of the 300 turns add no step, so the test asks only for more than 100.
    ASSERT_GT(steps, 100);

    history()->setIndex(0);
    EXPECT_EQ(pageBytes(), start);
    // The walk began at the saved state, so jumping back to index 0 clears the changed flag.
    EXPECT_FALSE(document->projectChanged());
    history()->setIndex(steps);
    EXPECT_EQ(pageBytes(), end);

    // Halfway through the history is saved, then the list is emptied so the reopened page can only
    // come from the file.
    history()->setIndex(steps / 2);
    const QByteArray half = pageBytes();
    ASSERT_TRUE(window->lifecycle()->SaveProject());
    EXPECT_FALSE(document->projectChanged());
    setRows(0);
    ASSERT_TRUE(window->lifecycle()->OpenProject(document->projectPath()));
    EXPECT_EQ(pageBytes(), half);
}

TEST_F(UndoTest, EditMenuAndToolbarCarryUndoRedoAndTheHistory)
{
    QMenu *edit = find<QMenu>(QStringLiteral("Edit1"));
    ASSERT_GE(edit->actions().size(), 3);
    EXPECT_EQ(edit->actions().at(0), undoAction());
    EXPECT_EQ(edit->actions().at(1), redoAction());
    // The third Edit item opens the history.
    EXPECT_EQ(edit->actions().at(2)->text(), QStringLiteral("&History ..."));
    EXPECT_EQ(undoAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    // Redo has two shortcuts, in this order.
    EXPECT_EQ(redoAction()->shortcuts(),
        (QList<QKeySequence> { QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
            QKeySequence(QStringLiteral("Ctrl+Y")) }));
    EXPECT_FALSE(undoAction()->isEnabled());
    EXPECT_TRUE(find<QToolBar>(QStringLiteral("MainToolbar"))->actions().contains(undoAction()));

    setRows(2);
    pick("ButtonFontColor", 12);
    pick("ButtonFaceColor", 20);
    // A text field with its own undo takes Ctrl+Z first; elsewhere it undoes a step.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto *caption = find<QLineEdit>(QStringLiteral("EditCaption"));
    caption->setFocus();
    QTest::keyClicks(caption, QStringLiteral("abc"));
    // The line edit undoes its own typing: the text is empty and the history is still at step 2.
    QTest::keyClick(caption, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(caption->text(), QString());
    EXPECT_EQ(history()->index(), 2);
    find<QWidget>(QStringLiteral("ButtonText"))->setFocus();
    QTest::keyClick(find<QWidget>(QStringLiteral("ButtonText")), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(history()->index(), 1);
    QTest::keyClick(find<QWidget>(QStringLiteral("ButtonText")), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(history()->index(), 2);

    find<QAction>(QStringLiteral("Act_History"))->trigger();
    EXPECT_TRUE(window->historyDock()->isVisible());
    // Clicking the first entry, the opened project, goes back before both steps.
    QUndoView *view = window->historyDock()->view();
    // The first row of the view is the state before both steps, index 0.
    view->setCurrentIndex(view->model()->index(0, 0));
    EXPECT_EQ(history()->index(), 0);
}

TEST(HistoryPlacement, DocksInAWideWindowElseWidensItWithinTheScreenElseFloats)
{
    using Kind = HistoryPlacement::Kind;
    const QRect screen(0, 0, 1280, 1024);
    struct Case
    {
        const char *name;
        QRect frame;
        int missing;
        QRect available;
        HistoryPlacement expected;
    };
    const Case cases[] = {
        { "room enough", QRect(0, 0, 1000, 550), 0, screen, { Kind::Docked, {} } },
        { "widened to the right", QRect(100, 50, 745, 550), 180, screen,
            { Kind::Widened, QRect(100, 50, 925, 550) } },
        { "widened to the left at the screen's right edge", QRect(500, 50, 745, 550), 180, screen,
            { Kind::Widened, QRect(355, 50, 925, 550) } },
        { "widened on a second screen", QRect(1400, 100, 745, 550), 180, QRect(1280, 0, 1024, 768),
            { Kind::Widened, QRect(1379, 100, 925, 550) } },
        { "floating beside a window the screen cannot widen", QRect(0, 0, 745, 550), 180,
            QRect(0, 0, 920, 600), { Kind::Floating, QRect(745, 0, 170, 550) } },
        { "floating over the right edge of a window that fills the screen", QRect(0, 0, 800, 600),
            180, QRect(0, 0, 800, 600), { Kind::Floating, QRect(630, 0, 170, 600) } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A docked result has an empty geometry, which the first case expects.
        const HistoryPlacement placed = placeHistory(c.frame, c.missing, c.available);
        EXPECT_EQ(placed.kind, c.expected.kind);
        EXPECT_EQ(placed.geometry, c.expected.geometry);
    }
}

TEST_F(UndoTest, TheHistoryDockLeavesTheStyleTabsTheirWidth)
{
    HistoryDock *dock = window->historyDock();
    // The style tabs fit when the central widget is at least the design width and the style area
    // shows no horizontal scroll bar.
    auto styleTabsFit = [this] {
        return QTest::qWaitFor([this] {
            return window->centralWidget()->width() >= MainWindow::WindowWidth
                && !window->styleArea()->horizontalScrollBar()->isVisible();
        });
    };
    // The window at its design size on a screen too narrow to widen it: the dock floats.
    const QRect available = window->screen()->availableGeometry();
    // The first half depends on the test screen being narrower than the window plus the dock's
    // preferred width.
    ASSERT_LT(available.width(), MainWindow::WindowWidth + HistoryDock::PreferredWidth);
    trigger("Act_History");
    EXPECT_TRUE(dock->isVisible());
    EXPECT_TRUE(dock->isFloating());
    // The floating dock lies wholly inside the screen's available area.
    EXPECT_TRUE(available.contains(dock->geometry()));
    EXPECT_TRUE(styleTabsFit());

    // A window wider than the areas want: docked beside them.
    dock->close();
    // The dock is closed and docked again before the resize, so the next trigger places it anew.
    dock->setFloating(false);
    // 300 pixels wider than the design width, which leaves room for the dock.
    window->resize(MainWindow::WindowWidth + 300, MainWindow::WindowHeight);
    trigger("Act_History");
    EXPECT_TRUE(dock->isVisible());
    EXPECT_FALSE(dock->isFloating());
    EXPECT_TRUE(styleTabsFit());
}

// An undo, a redo or a jump through the history that empties the list says so in the preview and
// the status bar: a box would stop the walk there until it was answered.
TEST_F(UndoTest, HistoryThatEmptiesTheListAsksNothing)
{
    // The notice text uses CRLF line breaks.
    const QString nothingToShow = QStringLiteral(
        "Nothing to Show\r\nPlease Open a Project or\r\nCreate some Button Captions");
    document->appendButton({ QStringLiteral("Home"), QStringLiteral("index.html"), "none" });
    document->appendButton({ QStringLiteral("Contact"), QStringLiteral("contact.html"), "none" });
    find<QAction>(QStringLiteral("Act_History"))->trigger();
    QUndoView *view = window->historyDock()->view();
    // The first entry is the list before both steps.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
        view->visualRect(view->model()->index(0, 0)).center());
    ASSERT_EQ(history()->index(), 0);
    EXPECT_TRUE(document->buttons().isEmpty());
    // Jumping to the empty list shows the notice in the preview only; no information box.
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Information), QStringList());
    EXPECT_TRUE(window->preview()->notice().startsWith(QStringLiteral("Nothing to Show")));

    // The user's own removal of every button is told once in a box; its undo and redo are not.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QWidget *list = find<QWidget>(QStringLiteral("ButtonText"));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
    // Two redos bring back both appended buttons.
    QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(document->buttons().size(), 2);
    // This removal is the user's own, so it gets the one box.
    document->removeButtons({ 0, 1 });
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Information), QStringList { nothingToShow });
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(document->buttons().isEmpty());
    // Still the one text: neither the undo nor the redo added another.
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Information), QStringList { nothingToShow });
}

} // namespace tessaly
