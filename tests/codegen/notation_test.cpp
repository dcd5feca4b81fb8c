// SPDX-License-Identifier: GPL-3.0-or-later
#include "codegen/notation.h"
#include "qtprinters.h"
#include "testlocale.h"

#include <gtest/gtest.h>

#include <functional>

namespace tessaly {
namespace {

using enum SettingId;

// `separator` is the locale's decimal separator, which is the only character EmText should
// rewrite.
struct EmCase
{
    const char *name;
    const char16_t *text;
    char16_t separator;
    const char16_t *expected;
};

// "1.234,50" becoming "1.234.50" shows that points already in the text are kept rather than read
// as thousands separators, so the result can hold more than one point.
TEST(Notation, EmTextTurnsOnlyTheSeparatorIntoAPoint)
{
    const EmCase cases[] = {
        { "comma locale", u"1,25", u',', u"1.25" },
        { "point locale passes unchanged", u"1.25", u'.', u"1.25" },
        { "negative value", u"-0,50", u',', u"-0.50" },
        { "empty box", u"", u',', u"" },
        { "half typed", u"1,", u',', u"1." },
        { "thousands separator is kept", u"1.234,50", u',', u"1.234.50" },
        { "point in a comma locale stays", u"1.5", u',', u"1.5" },
    };
    for (const EmCase &c : cases) {
        // The number part is 0 in every case while the expected texts carry other values, so the
        // result is taken from the text alone.
        const EmNumber number { QString::fromUtf16(c.text), 0 };
        EXPECT_EQ(EmText(number, QChar(c.separator)), QString::fromUtf16(c.expected)) << c.name;
    }
}

TEST(Notation, ZeroTextUsesTheLocaleSeparator)
{
    // Always two decimals, written with the separator it is given.
    EXPECT_EQ(ZeroText(u','), u"0,00");
    EXPECT_EQ(ZeroText(u'.'), u"0.00");
}

TEST(Notation, PxAndChoiceTexts)
{
    ProjectSettings settings = ProjectSettings::defaults(u'.');
    // Integers are written as plain digits, with no unit and a leading minus for negatives.
    EXPECT_EQ(PxText(7), u"7");
    EXPECT_EQ(PxText(-3), u"-3");
    // The settings overload reads the integer stored for the id; the default menu margin gives
    // "10".
    EXPECT_EQ(PxText(settings, MenuMargin), u"10");

    // Each stored integer indexes that setting's list of CSS keywords: border style 4 gives solid,
    // alignment 2 gives right, weight 1 gives bold.
    settings.setInteger(BorderStyleColl, 4);
    settings.setInteger(ButtonFontAlignment, 2);
    settings.setInteger(ButtonFontWeightho, 1);
    EXPECT_EQ(ChoiceText(settings, BorderStyleColl), u"solid");
    EXPECT_EQ(ChoiceText(settings, ButtonFontAlignment), u"right");
    EXPECT_EQ(ChoiceText(settings, ButtonFontWeightho), u"bold");
    settings.setInteger(BorderStyleColl, 10);
    // An index past the end of the list gives an empty text, not a keyword.
    EXPECT_EQ(ChoiceText(settings, BorderStyleColl), u"") << "an index outside the list";
}

TEST(Notation, ColourTextIsTheBoxsHtmlText)
{
    ColourBox css(ColourBoxKind::Css);
    css.SetHTMLcolor(QStringLiteral("#e2fefd"));
    // The same HTML text gives different results by box kind: the Css kind reads it as
    // transparent, while the Ex kind writes it as upper-case hex.
    EXPECT_EQ(ColourText(css), u"transparent");

    ColourBox ex(ColourBoxKind::Ex);
    ex.SetHTMLcolor(QStringLiteral("#e2fefd"));
    EXPECT_EQ(ColourText(ex), u"#E2FEFD") << "the EX kind has no transparent entry";

    ex.SetHTMLcolor(QStringLiteral("#123"));
    // A three-digit colour passes through in its short form, without being expanded.
    EXPECT_EQ(ColourText(ex), u"#123");
}

struct TextCase
{
    const char *name;
    QString input;
    QString expected;
};

// Runs `convert` on each input and reports the case name when the result differs.
void expectAll(
    const std::function<QString(const QString &)> &convert, std::initializer_list<TextCase> cases)
{
    for (const TextCase &c : cases)
        EXPECT_EQ(convert(c.input), c.expected) << c.name;
}

// Builds a string from raw UTF-16 code units, so a case can hold a lone surrogate or code 127
// exactly as given.
QString units(std::initializer_list<char16_t> codes)
{
    QString text;
    for (const char16_t code : codes)
        text.append(QChar(code));
    return text;
}

TEST(Notation, FontFamilyDeclaration)
{
    // The full fallback list in its default order, ending with the semicolon.
    const QString fallbacks
        = QStringLiteral("Verdana, Tahoma, Sans-Serif, Serif, \"Courier New\", Arial;");
    // The chosen name comes first. Only a fallback equal to the whole cleaned name is dropped, so
    // Courier keeps "Courier New" and Serif keeps Sans-Serif. Quotes, semicolons, braces, angle
    // brackets, backslashes and control characters are removed, and blanks stay. For example,
    // `Evil"; } </style><script>` becomes `Evil  /stylescript`, with two blanks, and is quoted
    // because it holds a blank. A name left empty adds nothing before the fallbacks.
    expectAll(FontFamilyDeclaration,
        {
            { "Verdana is removed from the fallbacks", "Verdana",
                "font-family: Verdana, Tahoma, Sans-Serif, Serif, \"Courier New\", Arial;" },
            { "the last entry removed ends on Courier New", "Arial",
                "font-family: Arial, Verdana, Tahoma, Sans-Serif, Serif, \"Courier New\";" },
            { "a name with a blank is quoted and matches its entry", "Courier New",
                "font-family: \"Courier New\", Verdana, Tahoma, Sans-Serif, Serif, Arial;" },
            { "an unknown name keeps every fallback", "Georgia",
                "font-family: Georgia, " + fallbacks },
            { "Serif removes only the equal entry", "Serif",
                "font-family: Serif, Verdana, Tahoma, Sans-Serif, \"Courier New\", Arial;" },
            { "Courier removes nothing", "Courier", "font-family: Courier, " + fallbacks },
            { "an empty name gives the fallbacks alone", "", "font-family: " + fallbacks },
            { "a name of unsafe characters only gives the fallbacks alone", "\";{}<>\\",
                "font-family: " + fallbacks },
            { "quotes around a name are dropped before quoting", "\"Courier New\"",
                "font-family: \"Courier New\", Verdana, Tahoma, Sans-Serif, Serif, Arial;" },
            { "a name cannot close the declaration, rule or style element",
                "Evil\"; } </style><script>", "font-family: \"Evil  /stylescript\", " + fallbacks },
            { "control characters and backslashes are dropped", "Ta\thoma\\\n",
                "font-family: Tahoma, Verdana, Sans-Serif, Serif, \"Courier New\", Arial;" },
        });
}

struct NumberCase
{
    const char *name;
    double value;
    const char *expected;
};

// Up to 15 significant digits, with no trailing zeros and no point for whole values. Minus zero
// prints as 0. 0.3 - 0.1 is slightly below 0.2 in binary and rounds to "0.2". At 1e15 and above,
// or below 0.00001, the text switches to scientific form with a capital E and a bare exponent:
// 0.0000015 gives "1.5E-6".
constexpr NumberCase NumberCases[] = {
    { "width 10 plus 1.5", 10 + 1.5, "11.5" },
    { "width 9.75 plus 1.5", 9.75 + 1.5, "11.25" },
    { "shifted left padding", 1 + 0.1, "1.1" },
    { "shifted right padding", 0.5 - 0.1, "0.4" },
    { "negative shifted padding", 0 - 0.1, "-0.1" },
    { "whole number has no point", 12, "12" },
    { "zero", 0, "0" },
    { "negative zero", -0.0, "0" },
    { "binary noise is rounded away", 0.3 - 0.1, "0.2" },
    { "fifteen significant digits, rounded", 2.0 / 3, "0.666666666666667" },
    { "large fixed", 999999999999999.0, "999999999999999" },
    { "large width", 100000 + 1.5, "100001.5" },
    { "10^15 is scientific", 1e15, "1E15" },
    { "scientific keeps 15 digits", 123456789012345678.0, "1.23456789012346E17" },
    { "0.00001 is fixed", 0.00001, "0.00001" },
    { "below 0.00001 is scientific", 0.0000015, "1.5E-6" },
    { "negative scientific", -2e20, "-2E20" },
};

TEST(Notation, NumberText)
{
    // The same table serves the locale test below, so both tests hold NumberText to identical
    // texts.
    for (const NumberCase &c : NumberCases)
        EXPECT_EQ(NumberText(c.value), QLatin1StringView(c.expected)) << c.name;
}

// QCoreApplication sets the C library's locale from the environment; the generated code must
// not follow it, whatever the width of its decimal point.
TEST(Notation, NumberTextIgnoresTheCLocale)
{
    // Each locale is switched for one pass of the loop. A locale that cannot be activated records
    // a failure instead of letting the pass succeed without checking anything.
    for (const char *locale : { "de_DE.UTF-8", "ps_AF.UTF-8" }) {
        const ScopedNumericLocale numeric(locale);
        if (!numeric.isActive()) {
            ADD_FAILURE() << "could not switch to " << locale;
            continue;
        }
        for (const NumberCase &c : NumberCases)
            EXPECT_EQ(NumberText(c.value), QLatin1StringView(c.expected))
                << locale << ": " << c.name;
    }
}

TEST(Notation, EscapeCaption)
{
    // The characters & " ' < > become entities. Tab, CR and LF each become one blank, so CR LF
    // gives two. Code 127 is kept. Other non-ASCII characters become decimal references, with a
    // surrogate pair joined into one code point, 128512, and a lone surrogate written as 65533.
    expectAll(EscapeCaption,
        {
            { "empty", "", "" },
            { "ampersand", "A & B", "A &amp; B" },
            { "quotes and apostrophe", "\"x\" 'y'", "&quot;x&quot; &#39;y&#39;" },
            { "markup cannot open a tag", "<script>", "&lt;script&gt;" },
            { "tab becomes a blank", "a\tb", "a b" },
            { "line breaks become blanks", "a\r\nb", "a  b" },
            { "code 127 is written as itself", units({ u'a', 0x7F }), units({ u'a', 0x7F }) },
            { "non-ASCII as a numeric reference", QString::fromUtf8("Café"), "Caf&#233;" },
            { "a surrogate pair is one reference", QString::fromUtf8("\xF0\x9F\x98\x80"),
                "&#128512;" },
            { "a lone high surrogate", units({ 0xD83D, u'x' }), "&#65533;x" },
            { "a lone low surrogate", units({ u'x', 0xDE00 }), "x&#65533;" },
        });
}

TEST(Notation, EncodeLink)
{
    // The first # stays as the fragment mark and any later # becomes %23. A % followed by two hex
    // digits of either case is kept; otherwise it becomes %25. For "%AG%%41" the first two % fail
    // and %41 stays. Plus, blank, star, angle brackets and double quote are encoded, while ? = & /
    // and control characters pass. Non-ASCII is written as upper-case UTF-8 escapes, and a lone
    // surrogate as U+FFFD's bytes EF BF BD.
    expectAll(EncodeLink,
        {
            { "plain link", "index.html", "index.html" },
            { "the first # delimits the fragment", "page.html#top", "page.html#top" },
            { "a fragment alone", "#top", "#top" },
            { "a later # belongs to the fragment", "a.html#b#c#", "a.html#b%23c%23" },
            { "an escape stays", "a%20b.html", "a%20b.html" },
            { "escapes of either case stay", "%2f%C3%A9%23", "%2f%C3%A9%23" },
            { "a % without two hexadecimal digits", "100%.html%4", "100%25.html%254" },
            { "a % before one hexadecimal digit and a letter", "%AG%%41", "%25AG%25%41" },
            { "a % at the end", "a%", "a%25" },
            { "plus sign", "a+b", "a%2Bb" },
            { "query characters pass", "a.php?x=1&y=2", "a.php?x=1&y=2" },
            { "leading blank", " name", "%20name" },
            { "star and angle brackets", "*<>", "%2A%3C%3E" },
            { "a double quote cannot end the attribute", "a\" onclick=\"x", "a%22%20onclick=%22x" },
            { "control characters pass", "a\tb", "a\tb" },
            { "two-byte character as UTF-8", QString::fromUtf8("é"), "%C3%A9" },
            { "euro sign as UTF-8", QString::fromUtf8("€.html"), "%E2%82%AC.html" },
            { "a surrogate pair is one character", QString::fromUtf8("\xF0\x9F\x98\x80"),
                "%F0%9F%98%80" },
            { "a lone surrogate is U+FFFD", units({ u'a', 0xD800, u'b' }), "a%EF%BF%BDb" },
            { "a high surrogate before ASCII is lone", units({ 0xD83D, u'/', 0xDE00 }),
                "%EF%BF%BD/%EF%BF%BD" },
        });
}

TEST(Notation, MenuItemMarkup)
{
    struct RowCase
    {
        const char *name;
        ButtonRow row;
        const char *expected;
    };
    // Only the exact lower-case target "none" leaves the target out, and "None" is written. A link
    // that is empty, or made only of blanks and controls, gives a bare caption. Other links keep a
    // leading blank as %20. Targets and captions are written with entities. Every & in the encoded
    // link becomes &amp;, even one that already reads as an entity, so "&amp;" turns into
    // "&amp;amp;". In "R&D dept.html#a&b" the blank is encoded first and each & then becomes
    // &amp;.
    const RowCase cases[] = {
        { "link and target", { "Home", "index.html", "_self" },
            R"(<li><a href="index.html" target="_self">Home</a></li>)" },
        { "target none gives no attribute", { "Home", "index.html", "none" },
            R"(<li><a href="index.html">Home</a></li>)" },
        { "empty link gives no anchor", { "Home", "", "_blank" }, "<li>Home</li>" },
        { "a link of blanks and controls is absent", { "Home", " \t\r\n", "_blank" },
            "<li>Home</li>" },
        { "a blank before the link is kept, encoded", { "Home", " index.html", "none" },
            R"(<li><a href="%20index.html">Home</a></li>)" },
        { "a capital None counts as set", { "Home", "a.html", "None" },
            R"(<li><a href="a.html" target="None">Home</a></li>)" },
        { "a target cannot leave its attribute", { "Home", "a.html", "x\" onclick=\"alert(1)" },
            R"x(<li><a href="a.html" target="x&quot; onclick=&quot;alert(1)">Home</a></li>)x" },
        { "markup characters in a target are entities", { "Home", "a.html", "<b>&" },
            R"(<li><a href="a.html" target="&lt;b&gt;&amp;">Home</a></li>)" },
        { "a caption cannot open markup", { "<img src=x>", "a.html", "none" },
            R"(<li><a href="a.html">&lt;img src=x&gt;</a></li>)" },
        // Browsers read "&not", "&copy", "&sect" and "&reg;" in an attribute as characters.
        { "every & of a link is written &amp;",
            { "X", "https://example.org/x?a=1&not_b=2&copy.x=3&sect-2&reg;=2", "none" },
            R"(<li><a href="https://example.org/x?a=1&amp;not_b=2&amp;copy.x=3&amp;sect-2&amp;reg;=2">X</a></li>)" },
        { "an &amp; in a link is the text it says", { "Q", "q?a=1&amp;b=2&", "_blank" },
            R"(<li><a href="q?a=1&amp;amp;b=2&amp;" target="_blank">Q</a></li>)" },
        { "& after the link encoding", { "R", "R&D dept.html#a&b", "none" },
            R"(<li><a href="R&amp;D%20dept.html#a&amp;b">R</a></li>)" },
    };
    for (const RowCase &c : cases)
        EXPECT_EQ(MenuItemMarkup(c.row), QLatin1StringView(c.expected)) << c.name;
}

} // namespace
} // namespace tessaly
