// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/radiogrouplayout.h"
#include "widgets/radiogroupbox.h"
#include "widgets/roundedgroupbox.h"

#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tessaly {

namespace {

// Scans the area with its right and bottom edges included, as QRect reports them, and stops at the
// first exact match, so antialiased shades of the colour do not count.
bool hasColour(const QImage &image, const QRect &area, const QColor &colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

} // namespace

TEST(RadioGroupWidget, ArrangesButtonsInColumnsAndKeepsItsIndex)
{
    RadioGroupBox group(QStringLiteral(" Choice "));
    group.resize(210, 60);
    // The columns are set before the items so the buttons are laid out for two columns from the
    // start.
    group.setColumns(2);
    group.setItems({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
        QStringLiteral("d"), QStringLiteral("e") });
    group.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&group));
    // The group's own layout must match arrangeRadioButtons for five items in two columns at the
    // group's size and font height.
    const QList<QRect> expected
        = arrangeRadioButtons(5, 2, group.size(), group.fontMetrics().height());
    ASSERT_EQ(group.buttons().size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(group.buttons()[i]->geometry(), expected[i]) << i;
    // Five items in two columns put three in the first: buttons 0–2 share an x, and button 3
    // starts the second column.
    EXPECT_EQ(group.buttons()[2]->x(), group.buttons()[0]->x()) << "three in the first column";
    EXPECT_GT(group.buttons()[3]->x(), group.buttons()[0]->x());

    QSignalSpy clicks(&group, &RadioGroupBox::OnClick);
    group.setItemIndex(4);
    EXPECT_EQ(clicks.size(), 0) << "an index set from code fires nothing";
    EXPECT_TRUE(group.buttons()[4]->isChecked());
    // A user click emits OnClick once with the new index and moves the check from button 4 to
    // button 1.
    QTest::mouseClick(group.buttons()[1], Qt::LeftButton);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 1);
    EXPECT_EQ(group.itemIndex(), 1);
    EXPECT_FALSE(group.buttons()[4]->isChecked());
    QTest::mouseClick(group.buttons()[1], Qt::LeftButton);
    EXPECT_EQ(clicks.size(), 1) << "clicking the selected button changes nothing";
    EXPECT_TRUE(group.buttons()[1]->isChecked()) << "a click never clears the selection";

    group.setItemIndex(4);
    // With index 4 selected, cutting the items to two moves the selection to index 1, the new last
    // item.
    group.setItems({ QStringLiteral("a"), QStringLiteral("b") });
    EXPECT_EQ(group.buttons().size(), 2);
    EXPECT_EQ(group.itemIndex(), 1) << "past the end moves to the new last item";
    EXPECT_TRUE(group.buttons()[1]->isChecked());
    // An index past the end leaves the selection at 1, while any negative index clears it to -1
    // and unchecks every button.
    group.setItemIndex(9);
    EXPECT_EQ(group.itemIndex(), 1);
    group.setItemIndex(-5);
    EXPECT_EQ(group.itemIndex(), -1);
    EXPECT_FALSE(group.buttons()[0]->isChecked() || group.buttons()[1]->isChecked());

    // The column count is kept between 1 and 16: 0 becomes 1 and 17 becomes 16.
    group.setColumns(0);
    EXPECT_EQ(group.columns(), 1);
    group.setColumns(17);
    EXPECT_EQ(group.columns(), 16);

    group.setEnabled(false);
    EXPECT_FALSE(group.buttons()[0]->isEnabled());
}

TEST(GroupBoxWidget, DisablingDisablesEveryControlInside)
{
    RoundedGroupBox box(QStringLiteral(" Font "));
    auto *edit = new QLineEdit(&box);
    // A radio group nested inside the box is checked too, so disabling reaches the buttons of
    // inner groups.
    auto *inner = new RadioGroupBox(QString(), &box);
    inner->setItems({ QStringLiteral("x") });
    box.setEnabled(false);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(inner->buttons()[0]->isEnabled());
    box.setEnabled(true);
    EXPECT_TRUE(edit->isEnabled());
}

TEST(GroupBoxWidget, PaintsARoundedFrameAndAColouredCaption)
{
    RoundedGroupBox box(QStringLiteral(" Margin "));
    box.resize(160, 50);
    // Face and background share one colour, so only the frame and the caption differ from it.
    box.setBackgroundColor(QColor(0xDE, 0xDD, 0xE1));
    box.setFaceColor(QColor(0xDE, 0xDD, 0xE1));
    box.setCaptionColor(QColor(0x31, 0x62, 0x93));
    const QImage image = box.grab().toImage();
    const QRect caption = box.captionRect();
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_EQ(caption.left(), 8);
    // Caption text is antialiased; its darkest pixels carry the caption colour's hue.
    bool captionDrawn = false;
    for (int y = caption.top(); y <= caption.bottom(); ++y)
        for (int x = caption.left(); x <= caption.right(); ++x)
            captionDrawn |= image.pixelColor(x, y).blue() > image.pixelColor(x, y).red() + 40;
    EXPECT_TRUE(captionDrawn);
    const QColor border(0xA6, 0xBB, 0xCE);
    // Rows 45–49 hold the bottom edge of the 50-pixel-high box; the corner strip at x 0–1 must
    // lack the border colour because the corner is drawn rounded.
    EXPECT_TRUE(hasColour(image, QRect(60, 45, 40, 5), border)) << "the bottom edge";
    EXPECT_FALSE(hasColour(image, QRect(0, 46, 2, 4), border)) << "the corner is rounded";
    EXPECT_EQ(image.pixelColor(80, 25), QColor(0xDE, 0xDD, 0xE1)) << "the box colour inside";
}

} // namespace tessaly
