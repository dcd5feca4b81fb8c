// SPDX-License-Identifier: GPL-3.0-or-later
#include "colours/csscolour.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

TEST(CssColour, ReadAsStylesheetsReadThem)
{
    // Stylesheet syntax: "#" with 3, 4, 6 or 8 digits (short forms doubled, a fourth or eighth
    // digit pair as alpha), or a colour name in any case. Spaces and tabs around the text are
    // allowed.
    const struct
    {
        const char16_t *text;
        std::optional<CssColour> colour;
    } cases[] = {
        { u"#777", CssColour { 0x77, 0x77, 0x77, 1 } },
        { u"#FFF", CssColour { 255, 255, 255, 1 } },
        { u"#123", CssColour { 0x11, 0x22, 0x33, 1 } },
        { u"#1234", CssColour { 0x11, 0x22, 0x33, 0x44 / 255.0 } },
        { u"#AbCdEf", CssColour { 0xAB, 0xCD, 0xEF, 1 } },
        { u"#00000080", CssColour { 0, 0, 0, 0x80 / 255.0 } },
        { u" #FF0000\t", CssColour { 255, 0, 0, 1 } },
        { u"RebeccaPurple", CssColour { 0x66, 0x33, 0x99, 1 } },
        { u"aliceblue", CssColour { 0xF0, 0xF8, 0xFF, 1 } },
        { u"yellowgreen", CssColour { 0x9A, 0xCD, 0x32, 1 } },
        { u"GREY", CssColour { 0x80, 0x80, 0x80, 1 } },
        { u"transparent", CssColour { 0, 0, 0, 0 } },
        { u"FF0000", std::nullopt },
        { u"#12345", std::nullopt },
        { u"#1234567", std::nullopt },
        { u"#12", std::nullopt },
        { u"#GGG", std::nullopt },
        { u"#", std::nullopt },
        { u"", std::nullopt },
        { u"redd", std::nullopt },
        { u"#FF0000\v", std::nullopt },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(parseCssColour(QStringView(c.text)), c.colour);
    }
}

// Each channel is mixed by the front colour's alpha. Black at 0x80/255 over white gives 255 × (1 −
// 128/255) = 127, and alpha 0 leaves the background.
TEST(CssColour, PaintedOverBlendsByOpacity)
{
    const CssColour white { 255, 255, 255, 1 };
    EXPECT_EQ(paintedOver({ 0, 0, 0, 0x80 / 255.0 }, white), (CssColour { 127, 127, 127, 1 }));
    EXPECT_EQ(paintedOver({ 10, 20, 30, 1 }, white), (CssColour { 10, 20, 30, 1 }));
    EXPECT_EQ(paintedOver({ 10, 20, 30, 0 }, white), white);
    // value() packs red into the low byte, so red 0x11, green 0x22, blue 0x33 becomes 0x332211.
    EXPECT_EQ((CssColour { 0x11, 0x22, 0x33, 1 }).value(), 0x332211u);
}

} // namespace
} // namespace tessaly
