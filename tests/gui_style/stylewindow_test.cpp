// SPDX-License-Identifier: GPL-3.0-or-later
#include "stylefixture.h"
#include "windowfixture.h"

#include "codegen/pagegenerator.h"
#include "mainwindow/appactions.h"
#include "mainwindow/mainstatusbar.h"
#include "mainwindow/styletabs/colourmenus.h"
#include "mainwindow/styletabs/styletabs.h"
#include "widgets/colourcombobox.h"
#include "widgets/colourscheme.h"
#include "widgets/numberbox.h"
#include "widgets/radiogroupbox.h"
#include "widgets/roundedgroupbox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

namespace tessaly {

namespace {

// The names of the settings two records disagree on, for a readable failure.
QStringList differences(const ProjectSettings &actual, const ProjectSettings &expected)
{
    // Walks every entry of settingTable() in table order, so the returned names follow that order,
    // and an empty list means the two records agree on every listed setting.
    QStringList names;
    for (const SettingDef &def : settingTable()) {
        bool same = true;
        // Each kind is compared through the getter that stores it: em numbers by em(), colours by
        // colour(), and font names, text and images by text().
        switch (def.kind) {
        case SettingKind::EmNumber:
            same = actual.em(def.id) == expected.em(def.id);
            break;
        case SettingKind::Colour:
            same = actual.colour(def.id) == expected.colour(def.id);
            break;
        case SettingKind::FontName:
        case SettingKind::Text:
        case SettingKind::Image:
            same = actual.text(def.id) == expected.text(def.id);
            break;
        // Every other kind, including the check boxes and radio groups used below, is compared
        // through integer().
        default:
            same = actual.integer(def.id) == expected.integer(def.id);
            break;
        }
        // The setting's table name is collected instead of the values, so a failed EXPECT_EQ
        // against an empty list prints which settings differ.
        if (!same)
            names << QString::fromLatin1(def.name);
    }
    return names;
}

// Fixture for the style tabs; every test reaches the window, document, dialog answers and folders
// through WindowTest.
class StyleWindowTest : public WindowTest
{
protected:
    StyleTabs *tabs() const { return window->styleTabs(); }

    // Builds the page the core generator produces for the given settings and mode, with the
    // document's current buttons and menu class name; tests compare the HTMLCode view's lines
    // against this result.
    QStringList expectedPage(const ProjectSettings &settings, int mode) const
    {
        return GeneratePage(settings, document->buttons(), document->menuClassName(), mode, u'.')
            .lines;
    }
};

} // namespace

TEST_F(StyleWindowTest, ModeItemsSwitchTheModeAndShowIt)
{
    // The window starts in Advanced mode here, so both Options items and the third status panel
    // are checked in that state first.
    setRows(2);
    QAction *simple = find<QAction>(QStringLiteral("SimpleMode1"));
    QAction *advanced = find<QAction>(QStringLiteral("AdvancedMode1"));
    EXPECT_EQ(simple->text(), QStringLiteral("S&imple Mode"));
    EXPECT_EQ(advanced->text(), QStringLiteral("&Advanced Mode"));
    QMenu *options = find<QMenu>(QStringLiteral("Options1"));
    EXPECT_TRUE(options->actions().contains(simple) && options->actions().contains(advanced));
    EXPECT_TRUE(advanced->isChecked());
    EXPECT_FALSE(simple->isChecked());
    EXPECT_EQ(window->mainStatusBar()->panel(2)->text(), QStringLiteral("Advanced"));

    // Triggering the menu item is the path under test: it must set the document's mode, move the
    // check mark and rewrite the mode panel.
    simple->trigger();
    EXPECT_EQ(document->userMode(), 0);
    EXPECT_TRUE(simple->isChecked());
    EXPECT_FALSE(advanced->isChecked());
    EXPECT_EQ(window->mainStatusBar()->panel(2)->text(), QStringLiteral("Simple"));
    // Simple mode hides the Images tab, and the page is regenerated with mode 0.
    EXPECT_FALSE(tabs()->isTabVisible(StyleTabs::ImagesTab));
    EXPECT_EQ(viewLines(QStringLiteral("HTMLCode")), expectedPage(document->settings(), 0))
        << "refreshed";

    // Switching back restores mode 1, shows the Images tab again and regenerates the page for mode
    // 1.
    advanced->trigger();
    EXPECT_EQ(document->userMode(), 1);
    EXPECT_EQ(window->mainStatusBar()->panel(2)->text(), QStringLiteral("Advanced"));
    EXPECT_TRUE(tabs()->isTabVisible(StyleTabs::ImagesTab));
    EXPECT_EQ(viewLines(QStringLiteral("HTMLCode")), expectedPage(document->settings(), 1));

    // Reading a project applies its mode without refreshing.
    const QStringList before = viewLines(QStringLiteral("HTMLCode"));
    // Only UserMode is changed on a copy of the current settings, so replaceSettings stands in for
    // loading a project that differs in its mode alone.
    ProjectSettings loaded = document->settings();
    loaded.setInteger(SettingId::UserMode, 0);
    document->replaceSettings(loaded);
    EXPECT_TRUE(simple->isChecked());
    EXPECT_EQ(window->mainStatusBar()->panel(2)->text(), QStringLiteral("Simple"));
    // The check marks and panel follow the loaded mode while the view keeps the lines captured
    // before, so loading does not regenerate the page.
    EXPECT_EQ(viewLines(QStringLiteral("HTMLCode")), before);
}

// Each control is driven through the window, and the same change is applied by hand to expected;
// at the end the document must equal expected and the view must equal the core generator's page.
TEST_F(StyleWindowTest, AWholeStyleWalkedThroughTheWindowGeneratesWhatTheCoreGenerates)
{
    setRows(3);
    ProjectSettings expected = document->settings();
    // Records both the text and its parsed value, as the em fields keep both; "12.5" gives text
    // "12.5" and value 12.5.
    auto em = [&](SettingId id, const char *text) {
        expected.setEmText(id, QString::fromLatin1(text), QString::fromLatin1(text).toDouble());
    };

    // Menu-wide settings.
    type("iButtonWidth", QStringLiteral("12.5"));
    em(SettingId::iButtonWidth, "12.5");
    type("iButtonHeight", QStringLiteral("2"));
    em(SettingId::iButtonHeight, "2");
    shown<PxNumberBox>("MenuMargin")->setValue(4);
    expected.setInteger(SettingId::MenuMargin, 4);
    pick("BGColor", 18);
    expected.colour(SettingId::BGColor).pickEntry(18);
    clickRadio("rgDisplayMenu", 1);
    expected.setInteger(SettingId::rgDisplayMenu, 1);
    auto *font = shown<QComboBox>("ButtonFont");
    font->setEditText(QStringLiteral("Verdana"));
    // The test emits editingFinished after setting the edit text, so the font name reaches the
    // document through that signal.
    Q_EMIT font->lineEdit()->editingFinished();
    expected.setText(SettingId::ButtonFont, QStringLiteral("Verdana"));
    type("ButtonFontSize", QStringLiteral("1.2"));
    em(SettingId::ButtonFontSize, "1.2");

    // Link: colours, typography, separate borders.
    pick("ButtonFontColor", 12);
    expected.colour(SettingId::ButtonFontColor).pickEntry(12);
    pick("ButtonFaceColor", 27);
    expected.colour(SettingId::ButtonFaceColor).pickEntry(27);
    type("ButtonFontLetterSpacing", QStringLiteral("0.1"));
    em(SettingId::ButtonFontLetterSpacing, "0.1");
    pick("ButtonFontWeight", 1);
    expected.setInteger(SettingId::ButtonFontWeight, 1);
    pick("ButtonFontAlignment", 0);
    expected.setInteger(SettingId::ButtonFontAlignment, 0);
    type("ButtonTextMargin", QStringLiteral("0.4"));
    em(SettingId::ButtonTextMargin, "0.4");
    clickRadio("rbDrawBorder", 1);
    expected.setInteger(SettingId::rbDrawBorder, 1);
    pick("TopBorderStyle", 4);
    expected.setInteger(SettingId::TopBorderStyle, 4);
    type("TopBorderWidth", QStringLiteral("3"));
    // The border width is typed like the em fields but is stored as the plain integer 3.
    expected.setInteger(SettingId::TopBorderWidth, 3);
    pick("LeftBorderColor", 9);
    expected.colour(SettingId::LeftBorderColor).pickEntry(9);
    pick("BottomBorderStyle", 2);
    expected.setInteger(SettingId::BottomBorderStyle, 2);

    // Hover: custom colour, text shift, no borders; the copy button takes the link sides over.
    dialogs.colourAnswers.enqueue(QColor(0x12, 0x34, 0x56));
    pick("ButtonFontColorho", 37);
    expected.colour(SettingId::ButtonFontColorho).pickEntry(37);
    // The expected value holds the dialog colour with its bytes reversed: red 0x12 lands in the
    // lowest byte, giving 0x563412.
    expected.colour(SettingId::ButtonFontColorho).SetColorValue(0x563412);
    click("rbShiftTextDownHo");
    expected.setChecked(SettingId::rbShiftTextDownHo, true);
    type("ButtonFontLetterSpacingho", QStringLiteral("-0.5"));
    em(SettingId::ButtonFontLetterSpacingho, "-0.5");
    // This choice is already 1 from the Link step, so expected needs no change.
    clickRadio("rbDrawBorder", 1);
    tabs()->setCurrentIndex(StyleTabs::LinkTab);
    click("BtnCopyStylesWidths");
    // The copy button is expected to copy the four Link side styles and widths into both Hover and
    // Visited.
    for (SettingState state : { SettingState::Hover, SettingState::Visited }) {
        for (std::size_t side = 0; side < 4; ++side) {
            expected.setInteger(stateSettings(state).sideStyles[side],
                expected.integer(stateSettings(SettingState::Link).sideStyles[side]));
            expected.setInteger(stateSettings(state).sideWidths[side],
                expected.integer(stateSettings(SettingState::Link).sideWidths[side]));
        }
    }
    // Turning hover borders off afterwards leaves the copied hover sides in place, so expected
    // keeps them.
    clickRadio("rbDrawBorderho", 2);
    expected.setInteger(SettingId::rbDrawBorderho, 2);

    // Visited: collective border with a pasted colour, right alignment.
    pick("BorderStyleCollvi", 5);
    expected.setInteger(SettingId::BorderStyleCollvi, 5);
    type("BorderWidthCollvi", QStringLiteral("4"));
    expected.setInteger(SettingId::BorderWidthCollvi, 4);
    auto *collective = shown<ColourComboBox>("BorderColorCollvi");
    // The right press on the collective border combo comes before the paste, and the menu is
    // closed before its paste action is triggered directly.
    QTest::mousePress(collective, Qt::RightButton);
    tabs()->colourMenus()->menu(true)->close();
    QApplication::clipboard()->setText(QStringLiteral("#00ff00"));
    tabs()
        ->colourMenus()
        ->menu(true)
        ->findChild<QAction *>(QStringLiteral("Act_PastefromClipboardcss"))
        ->trigger();
    // Pasting the clipboard text "#00ff00" is expected to set the colour as that HTML colour.
    expected.colour(SettingId::BorderColorCollvi).SetHTMLcolor(QStringLiteral("#00ff00"));
    pick("ButtonFontAlignmentvi", 2);
    expected.setInteger(SettingId::ButtonFontAlignmentvi, 2);

    // Images.
    dialogs.fileAnswers.enqueue({ QStringLiteral("/else/where/btn.png"), 2 });
    shown<QPushButton>("BtnGetImageLink")->click();
    // The picked file lies in another folder, yet the expected setting is the image folder joined
    // with the file name "btn.png".
    expected.setText(SettingId::ImageLink, folders.imageFolder() + QStringLiteral("btn.png"));
    click("cbUseImageLink");
    expected.setChecked(SettingId::cbUseImageLink, true);
    clickRadio("rgAppereanceLink", 2);
    expected.setInteger(SettingId::rgAppereanceLink, 2);
    clickRadio("rgPositionHover", 5);
    expected.setInteger(SettingId::rgPositionHover, 5);
    // This box starts checked, so the click is expected to clear it.
    click("cbPathImageVi");
    expected.setChecked(SettingId::cbPathImageVi, false);

    // An empty difference list proves every setting matched, and the page is then checked for
    // Advanced mode.
    EXPECT_EQ(differences(document->settings(), expected), QStringList());
    EXPECT_EQ(viewLines(QStringLiteral("HTMLCode")), expectedPage(expected, 1));

    // Switching to Simple changes only UserMode; every other setting must still match and the page
    // is regenerated for mode 0.
    find<QAction>(QStringLiteral("SimpleMode1"))->trigger();
    expected.setInteger(SettingId::UserMode, 0);
    EXPECT_EQ(differences(document->settings(), expected), QStringList());
    EXPECT_EQ(viewLines(QStringLiteral("HTMLCode")), expectedPage(expected, 0));

    // In Simple mode the image controls sit in the colour groups and still work.
    dialogs.fileAnswers.enqueue({ QStringLiteral("/else/where/over.gif"), 3 });
    // In Simple mode the image button and check box are still found and driven, and they update
    // the document as in Advanced mode.
    shown<QPushButton>("BtnGetImageHover")->click();
    click("cbUseImageHover");
    expected.setText(SettingId::ImageHover, folders.imageFolder() + QStringLiteral("over.gif"));
    expected.setChecked(SettingId::cbUseImageHover, true);
    pick("ButtonFaceColorvi", 37);
    expected.colour(SettingId::ButtonFaceColorvi).pickEntry(37);
    EXPECT_EQ(differences(document->settings(), expected), QStringList());
    EXPECT_EQ(viewLines(QStringLiteral("HTMLCode")), expectedPage(expected, 0));
}

TEST_F(StyleWindowTest, RefusedNumberIsExplainedInTheStatusBar)
{
    // "1.2.3" is not a valid number, so the status message must quote the refused text and the
    // stored em text stays "1.2".
    type("ButtonFontSize", QStringLiteral("1.2.3"));
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(QStringLiteral("\"1.2.3\"")))
        << qPrintable(window->statusBar()->currentMessage());
    EXPECT_EQ(document->settings().em(SettingId::ButtonFontSize).text, QStringLiteral("1.2"));
}

TEST_F(StyleWindowTest, ColourSchemeColoursGroupsLabelsButtonsAndToolbars)
{
    // The interface colour is expected as the background and face of the rounded and radio group
    // boxes and of the window palette.
    const QColor interface(0xDE, 0xDD, 0xE1);
    auto *group = find<RoundedGroupBox>(QStringLiteral("GroupBoxFontColorHo"));
    EXPECT_EQ(group->backgroundColor(), interface);
    EXPECT_EQ(group->faceColor(), interface);
    EXPECT_EQ(group->cornerRadius(), 10);
    EXPECT_EQ(group->captionColor(), QColor(0x31, 0x62, 0x93));
    auto *radios = find<RadioGroupBox>(QStringLiteral("rgPositionVisited"));
    EXPECT_EQ(radios->checkColor(), QColor(0, 0x80, 0));
    EXPECT_EQ(radios->backgroundColor(), interface);
    EXPECT_EQ(radios->faceColor(), interface);
    EXPECT_EQ(radios->cornerRadius(), 10);
    EXPECT_EQ(radios->captionColor(), QColor(0x31, 0x62, 0x93));
    EXPECT_EQ(
        find<QLabel>(QStringLiteral("LabelFaceColorVi"))->palette().color(QPalette::WindowText),
        QColor(0x74, 0x74, 0x74));
    EXPECT_EQ(window->palette().color(QPalette::Window), interface);
    // The copy button is expected to carry its own style sheet.
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("BtnCopyStylesWidths"))->styleSheet().isEmpty());
    // Every toolbar is expected to use a window colour of its own, different from the interface
    // colour.
    for (QToolBar *toolbar : window->findChildren<QToolBar *>())
        EXPECT_EQ(toolbar->palette().color(QPalette::Window), QColor(0xD9, 0xD8, 0xDC));
}

} // namespace tessaly
