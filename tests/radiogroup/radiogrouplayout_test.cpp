// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/radiogrouplayout.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tessaly;

namespace {

// One layout case: the number of buttons, the requested columns, the group size, the text height,
// the direction, and the rectangle expected for each button in index order.
struct ArrangeCase
{
    const char *name;
    int count;
    int columns;
    QSize size;
    int textHeight;
    bool rightToLeft;
    std::vector<QRect> expected;
};

// A 210 by 60 group with a 13 pixel font: free height 42.
const ArrangeCase ArrangeCases[] = {
    { "no items, no buttons", 0, 2, { 210, 60 }, 13, false, {} },
    { "five items in two columns: three in the first, two in the second", 5, 2, { 210, 60 }, 13,
        false,
        { { 8, 14, 100, 14 }, { 8, 28, 100, 14 }, { 8, 42, 100, 14 }, { 108, 14, 100, 14 },
            { 108, 28, 100, 14 } } },
    { "uneven height: the rest is split above and below", 4, 1, { 210, 60 }, 13, false,
        { { 8, 15, 200, 10 }, { 8, 25, 200, 10 }, { 8, 35, 200, 10 }, { 8, 45, 200, 10 } } },
    { "more columns than items: one button per column", 2, 3, { 210, 60 }, 13, false,
        { { 8, 14, 66, 42 }, { 74, 14, 66, 42 } } },
    { "columns 0 counts as one column", 2, 0, { 210, 60 }, 13, false,
        { { 8, 14, 200, 21 }, { 8, 35, 200, 21 } } },
    { "negative columns count as one column", 2, -4, { 210, 60 }, 13, false,
        { { 8, 14, 200, 21 }, { 8, 35, 200, 21 } } },
    { "right to left: the first column is on the right", 3, 3, { 130, 40 }, 13, true,
        { { 82, 14, 40, 22 }, { 42, 14, 40, 22 }, { 2, 14, 40, 22 } } },
};

// Worked case: five items in two columns need 3 rows, so each row is 42 / 3 = 14 high from y 14,
// and each column is 100 wide from x 8. With four rows in one column, 42 / 4 gives 10 with 2 left
// over; one pixel goes above, so rows start at y 15.
TEST(RadioGroupLayout, ArrangesButtonsColumnByColumn)
{
    for (const ArrangeCase &c : ArrangeCases) {
        SCOPED_TRACE(c.name);
        const QList<QRect> places
            = arrangeRadioButtons(c.count, c.columns, c.size, c.textHeight, c.rightToLeft);
        // Asserted so that the loop below never indexes past either list.
        ASSERT_EQ(places.size(), qsizetype(c.expected.size()));
        for (qsizetype i = 0; i < places.size(); ++i)
            EXPECT_EQ(places[i], c.expected[std::size_t(i)]) << "button " << i;
    }
}

TEST(RadioGroupLayout, SeventeenColumnsArrangeAsSixteen)
{
    // 17 columns are clamped to 16, so both calls must give the same rectangles.
    EXPECT_EQ(
        arrangeRadioButtons(20, 17, { 330, 60 }, 13), arrangeRadioButtons(20, 16, { 330, 60 }, 13));
}

// Columns are clamped to 1..16. A selected index is clamped to -1..count-1, where -1 means nothing
// is selected.
TEST(RadioGroupLayout, ClampsColumnsAndIndex)
{
    struct Case
    {
        const char *name;
        int given;
        int expected;
    };
    const Case columns[] = {
        { "0 becomes 1", 0, 1 },
        { "negative becomes 1", -3, 1 },
        { "1 stays", 1, 1 },
        { "16 stays", 16, 16 },
        { "17 becomes 16", 17, 16 },
        { "far above becomes 16", 1000, 16 },
    };
    for (const Case &c : columns)
        EXPECT_EQ(clampRadioColumns(c.given), c.expected) << c.name;

    // Five items.
    const Case indexes[] = {
        { "nothing selected stays -1", -1, -1 },
        { "below -1 becomes -1", -7, -1 },
        { "inside stays", 3, 3 },
        { "past the end becomes the last item", 9, 4 },
    };
    for (const Case &c : indexes)
        EXPECT_EQ(clampRadioIndex(c.given, 5), c.expected) << c.name;
    // With no items, every index becomes -1.
    EXPECT_EQ(clampRadioIndex(2, 0), -1) << "no items: nothing selected";
}

} // namespace
