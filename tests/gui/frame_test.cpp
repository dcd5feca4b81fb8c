// SPDX-License-Identifier: GPL-3.0-or-later
// The window frame: geometry, upper tabs, the enlarge button, the Font action, menus, status bar.
#include "mainwindow/appactions.h"
#include "mainwindow/buttonlisteditor.h"
#include "mainwindow/buttonlistview.h"
#include "mainwindow/clientarealayout.h"
#include "mainwindow/codepage.h"
#include "mainwindow/mainstatusbar.h"
#include "mainwindow/previewcontroller.h"
#include "mainwindow/previewview.h"
#include "mainwindow/styletabs/styletabs.h"
#include "widgets/codeeditor.h"
#include "windowfixture.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

namespace tessaly {
namespace {

using Kind = ScriptedDialogs::Kind;

class FrameTest : public WindowTest
{
protected:
    // The fixture's helpers name the three client areas: the upper tabs, the caption edit group
    // and the lower style tabs.
    QTabWidget *top() const { return window->topTabs(); }
    QTabWidget *bottom() const { return window->styleTabs(); }
    QGroupBox *group() const { return window->buttonEditor(); }
    QPushButton *plusMin() const { return find<QPushButton>(QStringLiteral("BtnPlusMin")); }
    int statusTop() const { return clientTop(window->statusBar()); }
    // full is the height from the upper tabs' top to the lower tabs' top. At the design size that
    // is 256 − 26 = 230.
    int full() const { return clientTop(bottom()) - clientTop(top()); }
    // The upper tabs' height on the captions tab, leaving room below for the edit group and a
    // 5-pixel gap.
    int shortened() const { return full() - ClientAreaLayout::DesignEditGroupHeight - 5; }
};

TEST_F(FrameTest, geometryOfTheAreasAtTheDesignSize)
{
    EXPECT_EQ(window->size(), QSize(745, 550)) << "the design size is the default";
    EXPECT_EQ(clientTop(top()), 26) << "the toolbar dock is 26 high";
    // Design-size layout: the upper tabs span 26 to 162, the group 163 to 254, and the lower tabs
    // start at 256.
    EXPECT_EQ(top()->height(), 136);
    EXPECT_EQ(clientTop(group()), 163);
    EXPECT_EQ(group()->height(), 91);
    EXPECT_EQ(clientTop(bottom()), 256);
    // The lower tabs end exactly where the status bar starts.
    EXPECT_EQ(clientTop(bottom()) + bottom()->height(), statusTop()) << "bottom-aligned";
    EXPECT_EQ(bottom()->objectName(), QStringLiteral("PCBottom"));
    EXPECT_EQ(top()->currentIndex(), 0);
    const QStringList tabs = { "Button Captions", "Preview Buttons", "CSS Code", "HTML Code" };
    for (int i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(top()->tabText(i), tabs.at(i));
}

TEST_F(FrameTest, tabChangeSetsTheHeightOfTheUpperTabs)
{
    setRows(1);
    // The order goes from each tab to every other kind, including the preview tab and a code tab
    // after it.
    for (int tab : { 1, 2, 3, 0, 4, 3 }) {
        SCOPED_TRACE(tab);
        top()->setCurrentIndex(tab);
        const int bottomEdge = clientTop(top()) + top()->height();
        // Tab 0 is shortened for the edit group. Tab 1 reaches the lower tabs. The code tabs and
        // the preview reach the status bar.
        if (tab == 0)
            EXPECT_EQ(top()->height(), shortened());
        else if (tab == 1)
            EXPECT_EQ(top()->height(), full());
        else
            EXPECT_EQ(bottomEdge, statusTop()) << "the code tabs reach the status bar";
        // The Font action is enabled only on tab 0, the captions tab.
        EXPECT_EQ(window->actions()->font->isEnabled(), tab == 0);
    }
}

TEST_F(FrameTest, enlargeButtonTogglesTheCaptionArea)
{
    EXPECT_EQ(plusMin()->text(), QStringLiteral("+"));
    EXPECT_EQ(plusMin()->toolTip(), QStringLiteral("Enlarge button caption window"));

    // Enlarging hides the lower tabs, grows the upper tabs to 350 and moves the group down to 386.
    QTest::mouseClick(plusMin(), Qt::LeftButton);
    EXPECT_TRUE(window->isEnlarged());
    EXPECT_FALSE(bottom()->isVisible());
    EXPECT_EQ(clientTop(group()), 386);
    EXPECT_EQ(top()->height(), 350);
    EXPECT_EQ(plusMin()->text(), QStringLiteral("-"));
    EXPECT_EQ(plusMin()->toolTip(), QStringLiteral("Reduce button caption window"));
    EXPECT_LE(clientTop(group()) + group()->height(), statusTop())
        << "the moved group stays above the status bar";

    // A second click restores the design-size values 163 and 136.
    QTest::mouseClick(plusMin(), Qt::LeftButton);
    EXPECT_FALSE(window->isEnlarged());
    EXPECT_TRUE(bottom()->isVisible());
    EXPECT_EQ(clientTop(group()), 163);
    EXPECT_EQ(top()->height(), 136);
    EXPECT_EQ(plusMin()->text(), QStringLiteral("+"));
    EXPECT_EQ(plusMin()->toolTip(), QStringLiteral("Enlarge button caption window"));
}

TEST_F(FrameTest, anyTabChangeFirstUndoesTheEnlargement)
{
    setRows(1);
    QTest::mouseClick(plusMin(), Qt::LeftButton);
    // Leaving the captions tab while enlarged undoes the enlargement first.
    top()->setCurrentIndex(MainWindow::CssTab);
    EXPECT_FALSE(window->isEnlarged());
    // Back in place, but hidden under the code until the first tab is shown again.
    EXPECT_FALSE(bottom()->isVisible());
    EXPECT_FALSE(group()->isVisible());
    EXPECT_EQ(clientTop(group()), 163);
    EXPECT_EQ(plusMin()->text(), QStringLiteral("+"));

    QTest::mouseClick(plusMin(), Qt::LeftButton);
    // Calling PCTopChange directly for tab 0 also undoes the enlargement, and the upper tabs go
    // back to the shortened height.
    window->PCTopChange(MainWindow::ButtonCaptionsTab);
    EXPECT_EQ(top()->height(), shortened());
    EXPECT_TRUE(bottom()->isVisible());
}

TEST_F(FrameTest, firstVisitOfThePreviewTabPreviewsOnce)
{
    setRows(2);
    // The first visit to the preview tab generates the page. It enables Save CSS and does not mark
    // the project changed.
    ASSERT_FALSE(window->previewController()->PreviewShown());
    top()->setCurrentIndex(MainWindow::PreviewTab);
    EXPECT_TRUE(window->previewController()->PreviewShown());
    EXPECT_TRUE(window->actions()->saveCssFile->isEnabled());
    EXPECT_FALSE(document->projectChanged()) << "the Preview command marks nothing changed";

    // A second visit shows what is loaded without generating again.
    window->htmlPage()->view()->setText(QStringLiteral("user's edit"));
    top()->setCurrentIndex(MainWindow::ButtonCaptionsTab);
    top()->setCurrentIndex(MainWindow::PreviewTab);
    EXPECT_EQ(viewLines(QStringLiteral("HTMLCode")), QStringList { QStringLiteral("user's edit") });

    // Closing a project clears the flag, so the next visit previews again.
    window->previewController()->setPreviewShown(false);
    top()->setCurrentIndex(MainWindow::ButtonCaptionsTab);
    top()->setCurrentIndex(MainWindow::PreviewTab);
    EXPECT_GT(viewLines(QStringLiteral("HTMLCode")).size(), 100);
}

// The preview says itself that there is nothing to show: no box on top of the same text. The
// Preview button, which asks for the page, still answers with the box, each time.
TEST_F(FrameTest, firstVisitWithoutButtonsSaysNothingToShowInThePreviewAndTriesAgainNextTime)
{
    // Clicks the tab's centre on the bar, so the change goes through the bar as a user's click
    // does; then asserts the tab changed.
    const auto clickTab = [&](int index) {
        QTest::mouseClick(
            top()->tabBar(), Qt::LeftButton, {}, top()->tabBar()->tabRect(index).center());
        ASSERT_EQ(top()->currentIndex(), index);
    };
    clickTab(MainWindow::PreviewTab);
    // With no buttons there is no message box; the preview's own notice says "Nothing to Show".
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList());
    EXPECT_TRUE(window->preview()->notice().startsWith(QStringLiteral("Nothing to Show")));
    // The flag stays false, so every later visit tries again.
    EXPECT_FALSE(window->previewController()->PreviewShown());
    clickTab(MainWindow::ButtonCaptionsTab);
    clickTab(MainWindow::PreviewTab);
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList());
    // The status bar stays empty too.
    EXPECT_EQ(window->statusBar()->currentMessage(), QString()) << "said once, in the preview";

    QWidget *previewButton = find<QToolBar>(QStringLiteral("ShowButtonsToolbar"))
                                 ->widgetForAction(window->actions()->preview);
    ASSERT_NE(previewButton, nullptr);
    // Each Preview button click shows the box, so two clicks give two identical CRLF texts.
    QTest::mouseClick(previewButton, Qt::LeftButton);
    QTest::mouseClick(previewButton, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(Kind::Information),
        QStringList(2,
            QStringLiteral(
                "Nothing to Show\r\nPlease Open a Project or\r\nCreate some Button Captions")));
}

TEST_F(FrameTest, fontActionSetsTheListAndCaptionFontOnlyWhenConfirmed)
{
    auto *list = find<ButtonListView>(QStringLiteral("ButtonText"));
    auto *caption = find<QLineEdit>(QStringLiteral("EditCaption"));
    const QFont before = list->font();
    // No font answer is queued, so the dialog counts as cancelled: it is shown once and the font
    // stays.
    window->actions()->font->trigger();
    EXPECT_EQ(dialogs.texts(Kind::Font).size(), 1);
    EXPECT_EQ(list->font(), before);

    QFont chosen(QStringLiteral("Liberation Serif"), 14);
    // The queued font is the confirmed answer. The list and the caption field take 14 pt, and the
    // link field keeps its own size.
    dialogs.fontAnswers.enqueue(chosen);
    window->actions()->font->trigger();
    EXPECT_EQ(list->font().pointSize(), 14);
    EXPECT_EQ(caption->font().pointSize(), 14);
    EXPECT_NE(find<QLineEdit>(QStringLiteral("EditLink"))->font().pointSize(), 14);
}

TEST_F(FrameTest, menusAndToolbarsShareTheActions)
{
    QStringList menus;
    for (QAction *menu : window->menuBar()->actions())
        menus.append(menu->text().remove(u'&'));
    EXPECT_EQ(menus, (QStringList { "File", "Edit", "Buttons", "View", "Options", "Help" }));

    // As shown, without the mnemonics' marks.
    auto itemTexts = [](const QList<QAction *> &actions) {
        QStringList texts;
        for (QAction *action : actions)
            texts.append(action->isSeparator() ? QStringLiteral("-") : action->text().remove(u'&'));
        return texts;
    };
    const QList<QAction *> bar = window->menuBar()->actions();
    EXPECT_EQ(itemTexts(bar.at(0)->menu()->actions()),
        (QStringList { "New ...", "Open ...", "Open Recent Used File", "Save", "Save as ...",
            "Close", "-", "New from Theme\u2026", "Open Template ...", "Save Template ...", "-",
            "Save CSS File ...", "Save CSS File as ...", "Save HTML File ...",
            "Save HTML File as ...", "Export for Site Generator…", "-", "Exit" }));
    EXPECT_EQ(itemTexts(bar.at(1)->menu()->actions()),
        (QStringList { "Undo", "Redo", "History ...", "-", "Copy CSS code to Clipboard",
            "Copy HTML code to Clipboard" }));
    EXPECT_EQ(itemTexts(bar.at(2)->menu()->actions()),
        (QStringList { "Preview", "Refresh", "Clear History and Cache", "Go Back", "Forward", "-",
            "Move Up", "Move Down", "Make Sub-button", "Make Menu Button", "-", "Open HTML file",
            "Add to Buttons" }));

    auto *show = find<QToolBar>(QStringLiteral("ShowButtonsToolbar"));
    EXPECT_EQ(itemTexts(show->actions()),
        (QStringList {
            "Go Back", "Forward", "-", "Preview", "Refresh", "Clear History and Cache" }));
    EXPECT_EQ(show->windowTitle(), QStringLiteral("Show Buttons Toolbar"));
    auto *copy = find<QToolBar>(QStringLiteral("CopyToolbar"));
    // The Copy toolbar holds exactly these two action objects, in this order.
    EXPECT_EQ(copy->actions(),
        (QList<QAction *> {
            window->actions()->copyCssToClipboard, window->actions()->copyHtmlToClipboard }));
    EXPECT_TRUE(
        find<QToolBar>(QStringLiteral("MainToolbar"))->actions().contains(window->actions()->font));

    // Disabling an action disables it on every toolbar button and menu item at once.
    window->actions()->copyCssToClipboard->setEnabled(false);
    // copyCssText follows the enabled state of copyCssToClipboard but keeps its own tooltip.
    EXPECT_FALSE(window->actions()->copyCssText->isEnabled())
        << "the button below the CSS view follows";
    EXPECT_EQ(
        window->actions()->copyCssText->toolTip(), QStringLiteral("Copy CSS text to Clipboard"));
}

TEST_F(FrameTest, statusBarPanels)
{
    // The first three panels have fixed widths; the last is at least 400.
    EXPECT_EQ(window->mainStatusBar()->panel(0)->width(), 20);
    EXPECT_EQ(window->mainStatusBar()->panel(1)->width(), 80);
    EXPECT_EQ(window->mainStatusBar()->panel(2)->width(), 80);
    EXPECT_GE(window->mainStatusBar()->panel(3)->width(), 400);

    document->setProjectState(false, QStringLiteral("/p/demo.tsy"));
    // Unchanged shows "not changed " with a trailing space; the project path goes in panel 3.
    EXPECT_EQ(window->mainStatusBar()->panel(1)->text(), QStringLiteral("not changed "));
    EXPECT_EQ(window->mainStatusBar()->panel(3)->text(), QStringLiteral("/p/demo.tsy"));
    document->setProjectState(true, QStringLiteral("/p/demo.tsy"));
    EXPECT_EQ(window->mainStatusBar()->panel(1)->text(), QStringLiteral("changed"));
    document->setProjectState(false, NoFile);
    // With no file the title shows "[none]" in place of a name.
    EXPECT_EQ(shownTitle(*window), QStringLiteral("Tessaly 1.2  [none]"));
}

TEST_F(FrameTest, captionMarksUnsavedChangesTheDesktopWay)
{
    document->setProjectState(false, QStringLiteral("/p/demo.tsy"));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(shownTitle(*window), QStringLiteral("Tessaly 1.2  demo"));

    // A real change: the caption follows the changed flag, and a save or an undo clears it.
    click("cbWebStack");
    // A click on a real setting marks the window modified, and the title gains a "*".
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(shownTitle(*window), QStringLiteral("Tessaly 1.2  demo*"));
    // Undo returns to the saved state and removes the mark.
    document->history()->undo();
    EXPECT_EQ(shownTitle(*window), QStringLiteral("Tessaly 1.2  demo"));
    document->history()->redo();
    // Redo changes the project again; setProjectState(false) acts as a save and clears the mark.
    document->setProjectState(false, QStringLiteral("/p/demo.tsy"));
    EXPECT_EQ(shownTitle(*window), QStringLiteral("Tessaly 1.2  demo"));
    document->setProjectState(true, NoFile);
    EXPECT_EQ(shownTitle(*window), QStringLiteral("Tessaly 1.2  [none]*"));
}

TEST_F(FrameTest, captionShowsTheFileNameWithoutFolderOrExtension)
{
    // Each case pairs a path with the title it must give.
    struct Case
    {
        const char *name;
        const char *path;
        const char *caption;
    };
    // The folder is dropped after either delimiter, and only the last extension is removed. A
    // literal "[*]" in the name is shown as text, not taken as Qt's modified-mark placeholder.
    const Case cases[] = {
        { "a Linux path", "/home/a.b/menu.tsy", "Tessaly 1.2  menu" },
        { "a path written on Windows", "C:\\Sites\\menu.v2.tsy", "Tessaly 1.2  menu.v2" },
        { "mixed delimiters", "/mnt/share\\old/top\\nav.tsy", "Tessaly 1.2  nav" },
        { "no extension", "/p/menu", "Tessaly 1.2  menu" },
        { "the desktop's mark of changes in the name", "/p/draft[*].tsy", "Tessaly 1.2  draft[*]" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window->UpdateCaption(QString::fromUtf8(c.path));
        EXPECT_EQ(shownTitle(*window), QString::fromUtf8(c.caption));
    }
}

} // namespace
} // namespace tessaly

namespace tessaly {
namespace {

TEST_F(FrameTest, ctrlXInATextFieldCutsInsteadOfClosingTheWindow)
{
    setRows(1);
    window->previewController()->btnLoadHTMLClick();
    auto *caption = find<QLineEdit>(QStringLiteral("EditCaption"));
    caption->setText(QStringLiteral("cut me"));
    caption->setFocus();
    caption->selectAll();
    // Ctrl+X cuts the selected caption text, and the window stays shown.
    QTest::keyClick(caption, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(caption->text(), QString());

    window->topTabs()->setCurrentIndex(MainWindow::CssTab);
    QsciScintilla *css = window->cssPage()->view();
    css->setFocus();
    css->selectAll();
    // The same holds in the CSS editor: its selection is cut and the window stays open.
    QTest::keyClick(css, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(css->text(), QString());
}

// Mended: takeAt returned nothing, so a deleted area stayed in the layout and was placed again.
TEST(ClientAreaLayoutTest, aDeletedAreaIsTakenOutAndTheRestStays)
{
    QWidget parent;
    auto *top = new QWidget(&parent);
    auto *group = new QWidget(&parent);
    auto *style = new QWidget(&parent);
    // The layout is given the three area widgets and a callback that returns the design size.
    auto *layout = new ClientAreaLayout(
        top, group, style, [] { return QSize(745, 500); }, &parent);
    ASSERT_EQ(layout->count(), 3);

    // Deleting an area widget takes its item out of the layout.
    delete group;
    ASSERT_EQ(layout->count(), 2);
    // The remaining items keep their order, and an index past the end gives null.
    EXPECT_EQ(layout->itemAt(0)->widget(), top);
    EXPECT_EQ(layout->itemAt(1)->widget(), style);
    EXPECT_EQ(layout->itemAt(2), nullptr);
    // With one area gone, setGeometry places nothing.
    layout->setGeometry(QRect(0, 0, 800, 600)); // places nothing, touches no deleted area
    // With an area missing, the minimum size is an empty QSize.
    EXPECT_EQ(layout->minimumSize(), QSize());

    // takeAt passes the item to the caller, so the unique_ptr deletes it.
    std::unique_ptr<QLayoutItem> taken(layout->takeAt(1));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->widget(), style);
    EXPECT_EQ(layout->count(), 1);
    // Once only one item is left, index 1 is out of range and takeAt returns null.
    EXPECT_EQ(layout->takeAt(1), nullptr);
}

} // namespace
} // namespace tessaly
