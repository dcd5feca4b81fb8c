// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fonttext.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessaly {
namespace {

TEST(FontText, WritesTheStoredForm)
{
    FontDescription font;
    font.name = QStringLiteral("Tahoma");
    // Fields are joined by '|': colour, height, name, pitch, pixels per inch, size, character set,
    // then one letter each for bold, italic, underline and strike-out. A fresh description has
    // colour 0, height -11, 96 ppi and size 8.
    EXPECT_EQ(FontToText(font), QStringLiteral("0|-11|Tahoma|0|96|8|0|nnnn"));
    font.colour = -16777208; // a system colour of another platform
    font.bold = font.strikeOut = true;
    // The colour is written as a signed decimal, and bold with strike-out gives "ynny".
    EXPECT_EQ(FontToText(font), QStringLiteral("-16777208|-11|Tahoma|0|96|8|0|ynny"));
}

TEST(FontText, RoundTrip)
{
    FontDescription font;
    font.colour = 0x123456;
    font.name = QString::fromUtf8("DejaVu Sans Condensed Ä");
    font.pitch = 2;
    font.pixelsPerInch = 120;
    font.size = 13;
    font.height = -22; // 13 pt at 120 dpi is 21.67 pixels
    font.charset = 238;
    font.italic = font.underline = true;
    FontDescription read;
    // Reading recomputes the height from size and resolution, so the round trip holds only because
    // the height set above matches them.
    EXPECT_TRUE(TextToFont(FontToText(font), read));
    EXPECT_EQ(read, font);
}

struct FontCase
{
    const char *name;
    QString text;
    bool complete;
    FontDescription expected;
};

FontDescription font(qint32 colour, int height, const char *name, int pitch, int ppi, int size,
    int charset, const char *style = "nnnn")
{
    // Style letters follow the stored order; anything but 'y' is off, so the default "nnnn" leaves
    // all four off.
    FontDescription f { colour, height, QString::fromUtf8(name), pitch, ppi, size, charset };
    f.bold = style[0] == 'y';
    f.italic = style[1] == 'y';
    f.underline = style[2] == 'y';
    f.strikeOut = style[3] == 'y';
    return f;
}

TEST(FontText, TextToFont)
{
    // Reading starts from a font that differs from every field read.
    const FontDescription start = font(7, -99, "Start", 1, 72, 99, 9, "yyyy");
    // Fields are read in order, and reading stops at the first bad one. Once the size is read, the
    // height is recomputed from it: 8 pt at 96 dpi is 10.67 pixels, giving -11 in place of -40.
    const FontCase cases[] = {
        { "empty text changes nothing", "", false, start },
        { "the size decides the height", "255|-40|Verdana|0|96|8|0|ynyn", true,
            font(255, -11, "Verdana", 0, 96, 8, 0, "ynyn") },
        { "only a lower-case y sets a style", "0|-11|Arial|0|96|8|0|Yyxy", true,
            font(0, -11, "Arial", 0, 96, 8, 0, "nyny") },
        { "missing style letters are off", "0|-11|Arial|0|96|8|0|y", true,
            font(0, -11, "Arial", 0, 96, 8, 0, "ynnn") },
        { "no style field", "0|-11|Arial|0|96|8|0", true, font(0, -11, "Arial", 0, 96, 8, 0) },
        { "a bad number stops: fields before it stay", "5|-13|Courier|x|96|8|0|yyyy", false,
            font(5, -13, "Courier", 1, 72, 99, 9, "yyyy") },
        { "a bad colour stops at once", "+5|-13|Courier|0|96|8|0|nnnn", false, start },
        { "numbers beyond 32 bits do not read", "0|2147483648|Courier|0|96|8|0|nnnn", false,
            font(0, -99, "Start", 1, 72, 99, 9, "yyyy") },
        { "a bad character set keeps the size read", "0|-11|Arial|0|96|10|x|nnnn", false,
            font(0, -13, "Arial", 0, 96, 10, 9, "yyyy") },
        { "an empty name field is skipped like any delimiter run", "0|-11||0|96|8|0|nnnn", false,
            font(0, 0, "0", 96, 8, 0, 9, "yyyy") },
        { "huge size and resolution clamp the height", "0|0|A|0|2147483647|2147483647|0|nnnn", true,
            font(0, std::numeric_limits<int>::min(), "A", 0, 2147483647, 2147483647, 0) },
    };
    // In the empty-name case every later field moves one place: "0" becomes the name, 96 the
    // pitch, 8 the resolution and 0 the size, so the height becomes 0, and "nnnn" then fails as
    // the character set.
    for (const FontCase &c : cases) {
        SCOPED_TRACE(c.name);
        FontDescription f = start;
        EXPECT_EQ(TextToFont(c.text, f), c.complete);
        EXPECT_EQ(f, c.expected);
        // Writing the result back must give the same text as the expected description, so both
        // directions agree.
        EXPECT_EQ(FontToText(f), FontToText(c.expected));
    }
}

} // namespace
} // namespace tessaly
