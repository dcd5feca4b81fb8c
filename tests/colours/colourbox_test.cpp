// SPDX-License-Identifier: GPL-3.0-or-later
#include "colours/colourbox.h"
#include "colours/colourvalue.h"

#include <gtest/gtest.h>

#include <limits>

#include <optional>

namespace tessaly {
namespace {

// The colour a new box's custom entry holds, and also the colour of table entry 33. With red in
// the low byte it is written #EFE9E0.
constexpr ColourValue LightKaki = 0xE0E9EF;
// In the CSS kind the custom entry is the last of 39 entries, right after Transparent at 37.
constexpr int CssCustom = 38;
constexpr int CssTransparent = 37;
// The swatch-only kind has no transparent entry, so its custom entry is the last of 38 entries.
constexpr int ExCustom = 37;

using Kind = ColourBoxKind;

// One input text and what the box must hold after it: the setter's result, the colour value, the
// HTML text and the selected entry.
struct HtmlCase
{
    const char *name;
    Kind kind;
    std::optional<QString> before; // a text accepted first, to show what a failure keeps
    QString text;
    bool accepted;
    ColourValue colour;
    QString html;
    int selected;
};

// Runs the cases through whichever text setter the member pointer names. Each case gets a fresh
// box of its kind, so no case sees another's state.
template <std::size_t Count>
void expectHtmlCases(const HtmlCase (&cases)[Count], bool (ColourBox::*set)(const QString &))
{
    for (const HtmlCase &c : cases) {
        SCOPED_TRACE(c.name);
        ColourBox box(c.kind);
        if (c.before) {
            // The earlier text always goes through SetHTMLcolor and must succeed. A failing case
            // can then show that the colour, text and selection are unchanged.
            ASSERT_TRUE(box.SetHTMLcolor(*c.before));
        }
        EXPECT_EQ((box.*set)(c.text), c.accepted);
        EXPECT_EQ(box.ColorValue(), c.colour);
        EXPECT_EQ(box.HTMLcolor(), c.html);
        EXPECT_EQ(box.selectedIndex(), c.selected);
    }
}

TEST(ColourBox, SetHTMLcolor)
{
    // A valid colour followed by 300 zeros. The box keeps only the first 255 characters and still
    // reads the colour from the first six digits.
    const QString longHex = QStringLiteral("#00FF00") + QString(300, u'0');
    // Example with "#123": the digits are read in pairs from the start, so red is 0x12 and green
    // 0x3, giving 0x000312 = 786. Without "#", the first character takes its place: "FF0000"
    // yields red F0 = 240.
    const HtmlCase cases[] = {
        { "lower-case red selects Red, text upper-cased", Kind::Css, {}, "#ff0000", true, 255,
            "#FF0000", 9 },
        { "empty text gives black", Kind::Css, "#FF0000", "", true, 0, "#000000", 0 },
        { "three digits are read by position into the custom entry", Kind::Css, {}, "#123", true,
            786, "#123", CssCustom },
        { "a lone # gives black and its canonical text", Kind::Css, "#FF0000", "#", true, 0,
            "#000000", 0 },
        { "without # the digits are read shifted", Kind::Ex, {}, "FF0000", true, 240, "FF0000",
            ExCustom },
        { "extra hexadecimal digits are kept", Kind::Css, {}, "#FF0000ab", true, 255, "#FF0000AB",
            9 },
        { "trailing line break of a paste is dropped", Kind::Css, {}, "#FF0000\r\n", true, 255,
            "#FF0000", 9 },
        { "markup after the colour gives the canonical text", Kind::Css, {},
            "#ff0000;}</style><script>x</script>", true, 255, "#FF0000", 9 },
        { "a non-hexadecimal digit fails and changes nothing", Kind::Css, "#FF0000", "#GG0000",
            false, 255, "#FF0000", 9 },
        { "a leading blank shifts # into the digits and fails", Kind::Css, "#FF0000", " #00FF00",
            false, 255, "#FF0000", 9 },
        { "non-ASCII digits are no hexadecimal digits", Kind::Css, "#FF0000",
            QString::fromUtf8("#\u0661\u0662\u0663\u0664\u0665\u0666"), false, 255, "#FF0000", 9 },
        { "the word transparent selects the transparent entry", Kind::Css, {}, " Transparent\r\n",
            true, ColourBox::TransparentMarker, "transparent", CssTransparent },
        { "the word transparent fails without a transparent entry", Kind::Ex, "#FF0000",
            "transparent", false, 255, "#FF0000", 9 },
        { "the marker colour shows as transparent", Kind::Css, {}, "#e2fefd", true,
            ColourBox::TransparentMarker, "transparent", CssTransparent },
        { "the marker colour is ordinary without a transparent entry", Kind::Ex, {}, "#e2fefd",
            true, ColourBox::TransparentMarker, "#E2FEFD", ExCustom },
        { "a long text is cut to 255 characters", Kind::Css, {}, longHex, true, 0x00FF00,
            longHex.left(255), 10 },
        { "a colour name is that colour", Kind::Css, {}, "red", true, 255, "#FF0000", 9 },
        { "a name in any case with blanks around", Kind::Ex, {}, " RebeccaPurple\r\n", true,
            0x993366, "#663399", ExCustom },
        { "a misspelt name is not read by its hexadecimal letters", Kind::Ex, "#FF0000",
            "RebeccaPurpel", false, 255, "#FF0000", 9 },
        { "other text without # fails", Kind::Css, "#FF0000", "1234567;", false, 255, "#FF0000",
            9 },
    };
    // Every case here goes through the strict setter, which accepts only text it can read as a
    // colour.
    expectHtmlCases(cases, &ColourBox::SetHTMLcolor);
}

TEST(ColourBox, StoredTextKeepsAWordThatNamesNoColour)
{
    // The stored-text setter also accepts a word of letters, digits and hyphens that names no
    // colour. It keeps the word upper-cased and leaves the colour as it was. Keywords without a
    // fixed colour, and text with ";" or "}", still fail.
    const HtmlCase cases[] = {
        { "a misspelt name is kept and the colour stays", Kind::Ex, "#FF0000", "RebeccaPurpel",
            true, 255, "REBECCAPURPEL", 9 },
        { "a word with digits and hyphens", Kind::Css, "#FF0000", " no-colour2\r\n", true, 255,
            "NO-COLOUR2", 9 },
        { "a name is read as its colour", Kind::Css, {}, "red", true, 255, "#FF0000", 9 },
        { "hexadecimal digits are read by position", Kind::Css, {}, "#123", true, 786, "#123",
            CssCustom },
        { "a keyword of no colour of its own fails", Kind::Css, "#FF0000", "currentColor", false,
            255, "#FF0000", 9 },
        { "a system colour fails", Kind::Ex, "#FF0000", "ButtonText", false, 255, "#FF0000", 9 },
        { "the word transparent fails without a transparent entry", Kind::Ex, "#FF0000",
            "transparent", false, 255, "#FF0000", 9 },
        { "text that could end a declaration fails", Kind::Css, "#FF0000", "red;}", false, 255,
            "#FF0000", 9 },
    };
    expectHtmlCases(cases, &ColourBox::SetStoredHTMLcolor);
}

TEST(ColourBox, FailureKeepsCustomEntryAndSelection)
{
    ColourBox box(Kind::Css);
    // 0x123456 is in no entry, so this colour lands in the custom entry. A failed call must not
    // reset it.
    box.SetColorValue(0x123456);
    const ColourBox before = box;
    EXPECT_FALSE(box.SetHTMLcolor(QStringLiteral("#12345Z")));
    // A value above 24 bits is refused like a bad text. The comparison then covers the whole box,
    // entries and selection included.
    EXPECT_FALSE(box.SetColorValue(0x01000000));
    EXPECT_EQ(box, before);
}

struct ValueCase
{
    const char *name;
    Kind kind;
    ColourValue value;
    QString html;
    int selected;
};

// When a colour sits in several entries, the later one is selected. Light Kaki therefore picks the
// custom entry at the end rather than table entry 33.
TEST(ColourBox, SetColorValueSelectsLastMatch)
{
    const ValueCase cases[] = {
        { "Light Kaki's colour selects the custom entry that still holds it", Kind::Css, LightKaki,
            "#EFE9E0", CssCustom },
        { "the same in the swatch-only kind", Kind::Ex, LightKaki, "#EFE9E0", ExCustom },
        { "a basic colour", Kind::Ex, 0xFF0000, "#0000FF", 12 },
        { "a colour of the extended table", Kind::Css, 0xB3F8FF, "#FFF8B3", 27 },
        { "the marker selects Transparent", Kind::Css, ColourBox::TransparentMarker, "transparent",
            CssTransparent },
        { "the marker is a custom colour without a transparent entry", Kind::Ex,
            ColourBox::TransparentMarker, "#E2FEFD", ExCustom },
        { "a colour outside the table goes to the custom entry", Kind::Css, 0xBFB4B2, "#B2B4BF",
            CssCustom },
    };
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.name);
        ColourBox box(c.kind);
        EXPECT_TRUE(box.SetColorValue(c.value));
        EXPECT_EQ(box.ColorValue(), c.value);
        EXPECT_EQ(box.HTMLcolor(), c.html);
        EXPECT_EQ(box.selectedIndex(), c.selected);
        // Whatever entry is chosen, it holds exactly the value just set.
        EXPECT_EQ(box.entryColour(box.selectedIndex()), c.value);
    }
}

TEST(ColourBox, CustomEntryHoldsTheLastUnlistedColour)
{
    ColourBox box(Kind::Css);
    box.SetColorValue(0x123456);
    // The second unlisted colour replaces the first in the single custom entry.
    box.SetColorValue(0x654321);
    EXPECT_EQ(box.entryCount(), 39);
    // Entry texts use the table's own notation, "$00" followed by the raw value in hexadecimal.
    EXPECT_EQ(box.entryText(CssCustom), QStringLiteral("$00654321"));
    for (int i = 0; i < box.entryCount(); ++i)
        EXPECT_NE(box.entryColour(i), 0x123456u) << i;
    EXPECT_EQ(box.displayName(CssCustom), QStringLiteral("Custom ..."));
}

TEST(ColourBox, PickEntry)
{
    ColourBox box(Kind::Css);
    // Picking 33 sets Light Kaki, and the last-match rule then selects the custom entry that holds
    // the same colour.
    box.pickEntry(33); // "Light Kaki": the custom entry still holds the same colour
    EXPECT_EQ(box.selectedIndex(), CssCustom);
    EXPECT_EQ(box.ColorValue(), LightKaki);

    box.SetColorValue(0x123456);
    box.pickEntry(33); // now only the table entry matches
    EXPECT_EQ(box.selectedIndex(), 33);

    box.pickEntry(CssTransparent);
    EXPECT_EQ(box.ColorValue(), ColourBox::TransparentMarker);
    EXPECT_EQ(box.HTMLcolor(), QStringLiteral("transparent"));

    // The custom entry waits for the colour dialog: a cancelled dialog keeps the colour.
    box.pickEntry(CssCustom);
    EXPECT_EQ(box.selectedIndex(), CssCustom);
    EXPECT_EQ(box.ColorValue(), ColourBox::TransparentMarker);
    EXPECT_EQ(box.entryColour(CssCustom), 0x123456u);

    const ColourBox before = box;
    // Indices below 0 or at the entry count are ignored, leaving the box equal to the copy.
    box.pickEntry(-1);
    box.pickEntry(39);
    EXPECT_EQ(box, before);
}

TEST(ColourBox, RebuildEntriesKeepsTheColour)
{
    ColourBox box(Kind::Ex);
    box.SetHTMLcolor(QStringLiteral("#123"));
    // Rebuilding resets the selection to entry 0 and the custom entry to Light Kaki. The colour
    // 786 and its text "#123" survive.
    box.rebuildEntries();
    EXPECT_EQ(box.selectedIndex(), 0);
    EXPECT_EQ(box.entryColour(ExCustom), LightKaki);
    EXPECT_EQ(box.ColorValue(), 786u);
    EXPECT_EQ(box.HTMLcolor(), QStringLiteral("#123"));
}

TEST(ColourBox, EntryTable)
{
    const ColourBox css(Kind::Css);
    const ColourBox ex(Kind::Ex);
    EXPECT_EQ(css.entryCount(), 39);
    EXPECT_EQ(ex.entryCount(), 38);
    EXPECT_EQ(css.entryText(0), QStringLiteral("clBlack"));
    EXPECT_EQ(css.entryText(9), QStringLiteral("clRed"));
    // Table entries hold raw values with red in the low byte, so "$00996633" is written #336699 in
    // HTML.
    EXPECT_EQ(css.entryText(16), QStringLiteral("$00996633"));
    EXPECT_EQ(css.entryColour(9), 255u);
    EXPECT_EQ(css.entryColour(16), 0x996633u);
    EXPECT_EQ(css.displayName(17), QStringLiteral("Blue"));
    EXPECT_EQ(css.displayName(CssTransparent), QStringLiteral("Transparent"));
    EXPECT_EQ(ex.displayName(ExCustom), QStringLiteral("Custom ..."));
    // tableColour reads the fixed table. Here index 36 is the entry just before the custom one.
    EXPECT_EQ(ex.tableColour(36), 0xFFFBF0u);
    EXPECT_EQ(css.HTMLcolor(), QStringLiteral("#000000"));
    // On a new box every entry, the custom one included, still equals its table colour.
    for (int i = 0; i < css.entryCount(); ++i)
        EXPECT_EQ(css.entryColour(i), css.tableColour(i)) << i;
}

TEST(ColourBox, EntryHtmlText)
{
    ColourBox css(Kind::Css);
    const ColourBox ex(Kind::Ex);
    EXPECT_EQ(css.entryHtmlText(9), QStringLiteral("#FF0000")) << "a basic colour";
    EXPECT_EQ(css.entryHtmlText(16), QStringLiteral("#336699"));
    EXPECT_EQ(css.entryHtmlText(CssTransparent), QStringLiteral("transparent"));
    EXPECT_EQ(ex.entryHtmlText(ExCustom), QStringLiteral("#EFE9E0"));
    // 0x010203 is unlisted, so it goes into the custom entry, and that entry's HTML text follows
    // it.
    ASSERT_TRUE(css.SetColorValue(0x010203));
    EXPECT_EQ(css.entryHtmlText(css.customEntryIndex()), QStringLiteral("#030201"))
        << "the custom entry's current colour";
}

TEST(ColourBox, ColorToHTMLcolorWritesRedFirst)
{
    // Red is the low byte, so 0xFF0000 is pure blue and 0x00BFB4B2 is written #B2B4BF.
    const std::pair<ColourValue, const char *> cases[] = {
        { 0, "#000000" },
        { 255, "#FF0000" },
        { 0xFF0000, "#0000FF" },
        { 0x00BFB4B2, "#B2B4BF" },
        { 0xFFFFFF, "#FFFFFF" },
    };
    for (const auto &[value, html] : cases)
        EXPECT_EQ(ColourBox::ColorToHTMLcolor(value), QLatin1StringView(html)) << value;
}

TEST(ColourValue, DarkenColor)
{
    // Each byte is moved by the amount on its own and clamped to 0..255. For example, 0xE1DDDE
    // minus 50 (0x32) per byte gives AF, AB, AC. A negative amount lightens: F0 + 32 clamps to FF,
    // while 10 and 20 become 30 and 40.
    const struct
    {
        const char *name;
        ColourValue colour;
        int amount;
        ColourValue expected;
    } cases[] = {
        { "interface colour #DEDDE1", 0xE1DDDE, 50, 0xAFABAC },
        { "dark grey stops at black", 0x202020, 50, 0 },
        { "each part on its own", 0x0040FF, 0x30, 0x0010CF },
        { "negative amount stops at white", 0xF01020, -32, 0xFF3040 },
        { "extreme amounts do not overflow", 0x808080, std::numeric_limits<int>::min(), 0xFFFFFF },
        { "a top byte is dropped", 0x7F000000, 0, 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DarkenColor(c.colour, c.amount), c.expected) << c.name;
}

} // namespace
} // namespace tessaly
