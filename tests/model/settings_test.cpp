// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/settings.h"
#include "testlocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessaly {
namespace {

using enum SettingId;

// What a first start shows; em texts are written with "." and checked in both locales.
struct EmDefault
{
    // The setting the row checks.
    SettingId id;
    // The expected text written with "."; the test swaps in each separator.
    const char *text;
};

// Expected em values shown on first start, before any file is loaded.
constexpr EmDefault EmDefaults[] = {
    { iButtonWidth, "10.00" },
    { iButtonHeight, "1.50" },
    { ButtonFontSize, "1.00" },
    { ButtonFontLetterSpacing, "0.00" },
    { ButtonFontLetterSpacingho, "0.00" },
    { ButtonFontLetterSpacingvi, "0.00" },
    { ButtonTextMargin, "1.00" },
    { ButtonTextMarginHo, "1.00" },
    { ButtonTextMarginVi, "1.00" },
};

struct ColourDefault
{
    SettingId id;
    // The stored integer colour; compared with ColorValue.
    ColourValue value;
    // The expected HTML text. Its length varies by setting ("#000" in one row, "#000000" in
    // others), so it is compared exactly as written here.
    const char *html;
};

constexpr ColourDefault ColourDefaults[] = {
    { BGColor, 0xC0C0C0, "#C0C0C0" },
    { ButtonFontColor, 0, "#000" },
    { ButtonFontColorho, 786, "#123" },
    { ButtonFontColorvi, 0x101010, "#101010" },
    { ButtonFaceColor, 0xFFFFFF, "#FFFFFF" },
    { ButtonFaceColorho, 0xC0C0C0, "#C0C0C0" },
    { ButtonFaceColorvi, 0xC0C0C0, "#C0C0C0" },
    { BorderColorColl, 0, "#000000" },
    { BorderColorCollho, 0, "#000000" },
    { TopBorderColorvi, 0, "#000000" },
};

struct IntegerDefault
{
    SettingId id;
    int value;
};

constexpr IntegerDefault IntegerDefaults[] = {
    { MenuMargin, 10 },
    { rgDisplayMenu, 0 },
    { UserMode, 1 },
    { rbDrawBorderho, 0 },
    { rgAppereanceLink, 1 },
    { rgPositionVisited, 1 },
    { cbPathImageHo, 1 },
    { cbUseImageHover, 0 },
    { rbShiftTextDownHo, 0 },
    { ButtonFontAlignment, 1 },
    { ButtonFontWeightvi, 0 },
    { BorderStyleColl, 0 },
    { BorderWidthCollho, 1 },
    { LeftBorderWidthvi, 1 },
    { BottomBorderStyle, 0 },
};

TEST(ProjectSettings, FirstStartDefaultsInBothLocales)
{
    // Both decimal separators are checked, for comma and dot locales.
    for (const QChar separator : { QChar(u','), QChar(u'.') }) {
        SCOPED_TRACE(QString(separator).toStdString());
        const ProjectSettings settings = ProjectSettings::defaults(separator);
        for (const EmDefault &row : EmDefaults) {
            SCOPED_TRACE(settingDef(row.id).name);
            QString expected = QString::fromLatin1(row.text);
            EXPECT_EQ(settings.em(row.id).value, expected.toDouble());
            expected.replace(u'.', separator);
            EXPECT_EQ(settings.em(row.id).text, expected);
        }
        for (const ColourDefault &row : ColourDefaults) {
            SCOPED_TRACE(settingDef(row.id).name);
            EXPECT_EQ(settings.colour(row.id).ColorValue(), row.value);
            EXPECT_EQ(settings.colour(row.id).HTMLcolor(), QLatin1StringView(row.html));
        }
        for (const IntegerDefault &row : IntegerDefaults)
            EXPECT_EQ(settings.integer(row.id), row.value) << settingDef(row.id).name;
        EXPECT_EQ(settings.text(ButtonFont), QStringLiteral("Arial"));
        EXPECT_TRUE(settings.text(ImageLink).isEmpty());
        // The background and the button face default to different colour box kinds.
        EXPECT_EQ(settings.colour(BGColor).kind(), ColourBoxKind::Ex);
        EXPECT_EQ(settings.colour(ButtonFaceColor).kind(), ColourBoxKind::Css);
    }
}

// Only the hover letter spacing has a minimum of -1; the other two allow -100, so -5 is clamped
// only for hover. Every maximum is 100.
TEST(ProjectSettings, HoverLetterSpacingStopsAtMinusOne)
{
    const struct
    {
        SettingId id;
        double minimum;
        const char *clamped;
    } cases[] = {
        { ButtonFontLetterSpacing, -100, "-5,00" },
        { ButtonFontLetterSpacingho, -1, "-1,00" },
        { ButtonFontLetterSpacingvi, -100, "-5,00" },
    };
    ProjectSettings settings = ProjectSettings::defaults(u',');
    for (const auto &c : cases) {
        SCOPED_TRACE(settingDef(c.id).name);
        EXPECT_EQ(settingDef(c.id).minimum, c.minimum);
        EXPECT_EQ(settingDef(c.id).maximum, 100);
        settings.setEmNumber(c.id, -5, u',');
        EXPECT_EQ(settings.em(c.id).text, QLatin1StringView(c.clamped));
    }
}

TEST(ProjectSettings, FileKeysAndLookup)
{
    // The key written to the file need not match the enum name's case: the enum says ...DownHo,
    // while the key says ...Downho.
    EXPECT_STREQ(settingDef(rbShiftTextDownHo).key, "rbShiftTextDownho");
    EXPECT_STREQ(settingDef(ButtonTextMarginHo).key, "ButtonTextMarginHo");
    // Lookup ignores case, and an unknown name such as "BGColour" gives nullptr.
    EXPECT_EQ(findSetting(u"RBSHIFTTEXTDOWNHO"), &settingDef(rbShiftTextDownHo));
    EXPECT_EQ(findSetting(u"bgcolor"), &settingDef(BGColor));
    EXPECT_EQ(findSetting(u"BGColour"), nullptr);
    const QStringList positions = itemTexts(settingDef(rgPositionLink).items);
    // Items 1 and 4 of the link position list show the same text, so a text cannot be used to find
    // the value.
    EXPECT_EQ(positions.at(1), positions.at(4)); // two different values that both show "Center"
}

struct EmTextCase
{
    const char *name;
    double value;
    double minimum;
    double maximum;
    QChar separator;
    const char *text;
};

// Two decimals, rounded as printf does: exact binary ties go to even, values like 1.005 that are
// stored just below the tie go down, a result of zero loses its minus sign, and no group separator
// is used. Out-of-range values are clamped, NaN goes to the minimum and infinity to the maximum.
TEST(EmNumberText, RoundsLikePrintfAndClamps)
{
    constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double Inf = std::numeric_limits<double>::infinity();
    const EmTextCase cases[] = {
        { "exact binary tie 0.125 rounds to even, not away from zero", 0.125, -100, 100, u'.',
            "0.12" },
        { "exact binary tie 0.375 rounds to even", 0.375, -100, 100, u',', "0,38" },
        { "1.005 is just below the tie in binary", 1.005, -100, 100, u'.', "1.00" },
        { "2.675 is just below the tie in binary", 2.675, -100, 100, u'.', "2.67" },
        { "negative tie", -0.125, -100, 100, u'.', "-0.12" },
        { "a value that shows as zero has no sign", -0.001, -100, 100, u'.', "0.00" },
        { "the same with a comma", -0.004, -100, 100, u',', "0,00" },
        { "no group separator above 1000", 1234.5, 0.001, 99999, u'.', "1234.50" },
        { "no group separator with a comma either", 99999, 0.001, 99999, u',', "99999,00" },
        { "clamped to the maximum", 100001, 0.05, 100000, u',', "100000,00" },
        { "clamped to the minimum", 0.01, 0.05, 100000, u'.', "0.05" },
        { "not a number gives the minimum", Nan, 0.05, 100000, u'.', "0.05" },
        { "infinity gives the maximum", Inf, 0.05, 100000, u'.', "100000.00" },
    };
    for (const EmTextCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            emNumberText(c.value, c.minimum, c.maximum, c.separator), QLatin1StringView(c.text));
    }
}

TEST(EmNumberText, BoxValueIsTheShownNumberWhateverTheSeparator)
{
    ProjectSettings settings = ProjectSettings::defaults(u'.');
    settings.setEmNumber(ButtonFontLetterSpacing, 0.125, u',');
    // The box keeps the rounded number it shows: 0.125 is shown as "0,12", so the value becomes
    // 0.12 and not 0.125.
    EXPECT_EQ(settings.em(ButtonFontLetterSpacing).value, 0.12);
    // A separator that is also a sign must not change the value the box counts with.
    settings.setEmNumber(ButtonFontLetterSpacing, -0.5, u'-');
    // With "-" as the separator, the text reads "-0-50" while the value stays -0.5, so the value
    // is not parsed back from the text.
    EXPECT_EQ(settings.em(ButtonFontLetterSpacing).text, QStringLiteral("-0-50"));
    EXPECT_EQ(settings.em(ButtonFontLetterSpacing).value, -0.5);
}

// QCoreApplication sets the C library's locale from the environment; the em text must not
// follow it.
TEST(EmNumberText, IgnoresTheCLocale)
{
    // Switches the C library's numeric locale to a comma locale for the rest of the test; if that
    // locale is not installed, the test stops here.
    const ScopedNumericLocale numeric("de_DE.UTF-8");
    ASSERT_TRUE(numeric.isActive()) << "could not build a comma locale";
    EXPECT_EQ(emNumberText(10, 0.05, 100000, u'.'), QStringLiteral("10.00"));
}

} // namespace
} // namespace tessaly
