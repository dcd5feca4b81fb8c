// SPDX-License-Identifier: GPL-3.0-or-later
#include "stylefixture.h"

#include "mainwindow/styletabs/colourmenus.h"
#include "widgets/colourcombobox.h"

#include <QLabel>
#include <QMenu>

namespace tessaly {

namespace {

using enum SettingId;

QAction *menuAction(QMenu *menu, const QString &name) { return menu->findChild<QAction *>(name); }

} // namespace

TEST_F(StyleTabsTest, HintShowsTheContrastOfItsStateAndFollowsEachChange)
{
    replace([](ProjectSettings &s) {
        // Measured as CSS reads it: #777777 on white, 4.478, shown cut to 4.47.
        s.colour(ButtonFontColor).SetHTMLcolor(QStringLiteral("#777"));
        s.colour(ButtonFaceColor).SetHTMLcolor(QStringLiteral("#FFFFFF"));
    });
    auto *hint = find<QLabel>(QStringLiteral("LabelHint"));
    EXPECT_TRUE(hint->text().contains(u"4.47") && hint->text().contains(u"low"))
        << qPrintable(hint->text());

    // The user's own colour pick updates the hint at once.
    auto *font = find<ColourComboBox>(QStringLiteral("ButtonFontColor"));
    showTabOf(font);
    QTest::mousePress(font, Qt::RightButton);
    tabs->colourMenus()->menu(false)->close();
    dialogs.colourAnswers.enqueue(QColor(0, 0, 0));
    menuAction(tabs->colourMenus()->menu(false), QStringLiteral("Act_CustumColor"))->trigger();
    EXPECT_TRUE(hint->text().contains(u"21.00") && hint->text().contains(u"pass"))
        << qPrintable(hint->text());

    // A transparent face shows the page background behind the caption.
    replace([](ProjectSettings &s) {
        s.colour(ButtonFaceColor).SetColorValue(ColourBox::TransparentMarker);
        s.colour(BGColor).SetHTMLcolor(QStringLiteral("#000000"));
    });
    EXPECT_TRUE(hint->text().contains(u"1.00")) << qPrintable(hint->text());
    EXPECT_TRUE(hint->toolTip().contains(u"page background"));
    EXPECT_FALSE(find<QLabel>(QStringLiteral("LabelHintHo"))->text().contains(u"1.00"));

    // A colour text browsers ignore gives no contrast.
    replace([](ProjectSettings &s) {
        s.colour(ButtonFontColor).SetHTMLcolor(QStringLiteral("FF0000"));
    });
    EXPECT_TRUE(hint->text().contains(u"No CSS colour")) << qPrintable(hint->text());
}

TEST_F(StyleTabsTest, VisitedHintTellsThatTheLinkStateDecidesTransparency)
{
    replace([](ProjectSettings &s) {
        s.colour(ButtonFaceColor).SetColorValue(ColourBox::TransparentMarker);
        s.colour(BGColor).SetHTMLcolor(QStringLiteral("#FFFFFF"));
        s.colour(ButtonFaceColorvi).SetHTMLcolor(QStringLiteral("#000000"));
        s.colour(ButtonFontColorvi).SetHTMLcolor(QStringLiteral("#777777"));
    });
    // The visited face is not painted: the white page shows under the grey caption.
    auto *visited = find<QLabel>(QStringLiteral("LabelHintVi"));
    EXPECT_TRUE(visited->text().contains(u"4.47") && visited->text().contains(u"low"))
        << qPrintable(visited->text());
    EXPECT_TRUE(visited->toolTip().contains(u"ignore the transparency of: face colour"))
        << qPrintable(visited->toolTip());
}

TEST_F(StyleTabsTest, VisitedHintListsTheSettingsBrowsersIgnore)
{
    document->setUserMode(1);
    replace([](ProjectSettings &s) {
        s.setInteger(ButtonFontWeightvi, s.integer(ButtonFontWeight) == 0 ? 1 : 0);
    });
    auto *visited = find<QLabel>(QStringLiteral("LabelHintVi"));
    EXPECT_TRUE(visited->text().contains(u"font weight")) << qPrintable(visited->text());
    EXPECT_TRUE(visited->toolTip().contains(u"they ignore: font weight"));
    EXPECT_FALSE(find<QLabel>(QStringLiteral("LabelHint"))->text().contains(u"Ignored"));

    // Simple mode writes no font weight, so there is nothing to ignore.
    document->setUserMode(0);
    EXPECT_FALSE(visited->text().contains(u"Ignored")) << qPrintable(visited->text());
    EXPECT_GT(visited->height(), 40) << "room for several lines below the colour boxes";
    // The image controls the group takes in Simple mode stay clear of the hint.
    const QRect image = find<QWidget>(QStringLiteral("BtnGetImageVisited"))->geometry();
    EXPECT_EQ(find<QWidget>(QStringLiteral("BtnGetImageVisited"))->parentWidget(),
        visited->parentWidget());
    EXPECT_FALSE(visited->geometry().intersects(image));
}

} // namespace tessaly
