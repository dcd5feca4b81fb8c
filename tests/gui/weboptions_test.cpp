// SPDX-License-Identifier: GPL-3.0-or-later
// The "Web" tab of the page options, the preview's page width and the link tab's phone hint.
#include "mainwindow/previewview.h"
#include "mainwindow/styletabs/styletabs.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace tessaly {
namespace {

// Each test runs on the fresh main window that WindowTest::SetUp builds, and reads the generated
// HTML and CSS back from the code views by object name.
class WebOptionsTest : public WindowTest
{
protected:
    // Joins the view's lines with newlines, so contains() can search the whole generated page at
    // once.
    QString html() const { return viewLines(QStringLiteral("HTMLCode")).join(u'\n'); }
    QString css() const { return viewLines(QStringLiteral("CSSCode")).join(u'\n'); }
    void showWebTab()
    {
        window->styleTabs()->setCurrentIndex(StyleTabs::WebTab);
        // Lets queued events run after the tab switch, before the test reaches into the tab's
        // controls.
        QCoreApplication::processEvents();
    }
};

TEST_F(WebOptionsTest, webTabShowsInBothModesAndItsControlsEditTheCode)
{
    setRows(2);
    // The Web tab must be visible in both user modes, 0 and 1; the mode is streamed into any
    // failure message.
    for (const int mode : { 0, 1 }) {
        window->ApplyUserMode(mode);
        EXPECT_TRUE(window->styleTabs()->isTabVisible(StyleTabs::WebTab)) << mode;
        EXPECT_EQ(window->styleTabs()->tabText(StyleTabs::WebTab), QStringLiteral("Web"));
    }
    showWebTab();
    auto *nav = find<QCheckBox>(QStringLiteral("cbWebNav"));
    auto *label = find<QLineEdit>(QStringLiteral("edWebNavLabel"));
    EXPECT_EQ(label->text(), QStringLiteral("Main menu"));
    // The label's field stays disabled until the nav option is ticked.
    EXPECT_FALSE(label->isEnabled()) << "the name waits for its option";
    // Clicks 4 px from the left edge at half height, on the check box's indicator side, as a user
    // ticking it would.
    QTest::mouseClick(nav, Qt::LeftButton, {}, QPoint(4, nav->height() / 2));
    EXPECT_TRUE(document->settings().isChecked(SettingId::cbWebNav));
    EXPECT_TRUE(label->isEnabled());
    EXPECT_TRUE(html().contains(QStringLiteral("<nav aria-label=\"Main menu\">")));

    // The ampersand shows both sides: the setting keeps the raw text, while the HTML attribute
    // gets it escaped as &amp;.
    typeInto(QStringLiteral("edWebNavLabel"), QStringLiteral("Site & shop"));
    QTest::keyClick(label, Qt::Key_Return);
    EXPECT_EQ(document->settings().text(SettingId::edWebNavLabel), QStringLiteral("Site & shop"));
    EXPECT_TRUE(html().contains(QStringLiteral("<nav aria-label=\"Site &amp; shop\">")));
    EXPECT_TRUE(document->projectChanged());

    auto *stack = find<QCheckBox>(QStringLiteral("cbWebStack"));
    QTest::mouseClick(stack, Qt::LeftButton, {}, QPoint(4, stack->height() / 2));
    // Only the start of the media query is checked, so the exact stacking width is not fixed here.
    EXPECT_TRUE(css().contains(QStringLiteral("@media (max-width: 40")));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("edWebStackWidth"))->isEnabled());

    // A project opened from code shows its options.
    ProjectSettings settings = document->settings();
    // Settings applied from code through replaceSettings must reach the controls without any
    // click: unticking nav disables its label again.
    settings.setChecked(SettingId::cbWebNav, false);
    settings.setChecked(SettingId::cbWebFocus, true);
    document->replaceSettings(settings);
    EXPECT_FALSE(nav->isChecked());
    EXPECT_FALSE(label->isEnabled());
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("cbWebFocus"))->isChecked());
}

// The Menu button uses the narrow-screen width: usable only while the menu stacks, its caption
// only while it is on.
TEST_F(WebOptionsTest, menuButtonWaitsForStackingAndItsCaptionForIt)
{
    setRows(2);
    showWebTab();
    auto *stack = find<QCheckBox>(QStringLiteral("cbWebStack"));
    auto *collapse = find<QCheckBox>(QStringLiteral("cbWebCollapse"));
    auto *caption = find<QLineEdit>(QStringLiteral("edWebCollapseLabel"));
    EXPECT_EQ(collapse->text(), QStringLiteral("Collapse into a Menu button on narrow screens"));
    EXPECT_EQ(caption->text(), QStringLiteral("Menu"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("LabelWebCollapseLabel"))->buddy(), caption);
    // With stacking off, both the collapse box and its caption start disabled.
    EXPECT_FALSE(collapse->isEnabled());
    EXPECT_FALSE(caption->isEnabled());

    // The same click as in the first test, on the indicator side of the box.
    const auto clickBox = [](QCheckBox *box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    };
    clickBox(stack);
    EXPECT_TRUE(collapse->isEnabled());
    EXPECT_FALSE(caption->isEnabled()) << "the caption waits for its option";
    clickBox(collapse);
    EXPECT_TRUE(caption->isEnabled());
    EXPECT_TRUE(html().contains(QStringLiteral("<details><summary>Menu</summary></details>")));

    typeInto(QStringLiteral("edWebCollapseLabel"), QStringLiteral("Pages & more"));
    QTest::keyClick(caption, Qt::Key_Return);
    EXPECT_TRUE(html().contains(QStringLiteral("<summary>Pages &amp; more</summary>")));

    // Turning stacking off disables both controls but leaves collapse ticked, and the summary
    // leaves the HTML because it needs the narrow-screen width.
    clickBox(stack);
    EXPECT_FALSE(collapse->isEnabled());
    EXPECT_FALSE(caption->isEnabled()) << "nothing collapses without the width";
    EXPECT_TRUE(collapse->isChecked());
    EXPECT_FALSE(html().contains(QStringLiteral("<summary>")));

    // Undone step by step, through the same controls.
    document->history()->undo();
    // The first undo restores stacking, so the caption comes back; the next two revert the caption
    // text and then the collapse tick, which leaves stacking on but disables the caption again.
    EXPECT_TRUE(caption->isEnabled());
    EXPECT_TRUE(html().contains(QStringLiteral("<summary>Pages &amp; more</summary>")));
    document->history()->undo();
    EXPECT_EQ(caption->text(), QStringLiteral("Menu"));
    document->history()->undo();
    EXPECT_FALSE(collapse->isChecked());
    EXPECT_FALSE(caption->isEnabled());
    EXPECT_FALSE(html().contains(QStringLiteral("<summary>")));
}

TEST_F(WebOptionsTest, linkTabHintsAtStackingForAMenuWiderThanAPhone)
{
    auto *hint = find<QLabel>(QStringLiteral("LabelHintPhone"));
    EXPECT_EQ(hint->text(),
        QStringLiteral("Wider than a phone screen: consider Stack on narrow screens"));
    setRows(2);
    // With menu layout 1, two buttons at 340 px keep the hint hidden; a third button makes the
    // menu wide enough to show it.
    document->setInteger(SettingId::rgDisplayMenu, 1);
    EXPECT_TRUE(hint->isHidden()) << "two buttons are 340 px";
    document->appendButton(
        { QStringLiteral("Third"), QStringLiteral("3.html"), QStringLiteral("none") });
    EXPECT_FALSE(hint->isHidden());
    // Stacking hides the hint, and so does layout 0, which the message calls a vertical menu.
    document->setChecked(SettingId::cbWebStack, true);
    EXPECT_TRUE(hint->isHidden());
    // Stacking is turned off first, so that only the layout change can hide the hint.
    document->setChecked(SettingId::cbWebStack, false);
    document->setInteger(SettingId::rgDisplayMenu, 0);
    EXPECT_TRUE(hint->isHidden()) << "a vertical menu fits";
}

TEST_F(WebOptionsTest, previewWidthChoices)
{
    auto *width = find<QComboBox>(QStringLiteral("PreviewWidth"));
    // An assert, so itemText is never called on indexes that are not there.
    ASSERT_EQ(width->count(), 3);
    EXPECT_EQ(width->itemText(0), QStringLiteral("Full"));
    EXPECT_EQ(width->itemText(1), QStringLiteral("Tablet (768 px)"));
    EXPECT_EQ(width->itemText(2), QStringLiteral("Phone (375 px)"));
    // Setting the index from code is enough to reach the preview: index 2 maps to
    // PageWidth::Phone.
    width->setCurrentIndex(2);
    EXPECT_EQ(window->preview()->pageWidth(), PreviewView::PageWidth::Phone);
}

} // namespace
} // namespace tessaly
