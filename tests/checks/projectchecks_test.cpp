// SPDX-License-Identifier: GPL-3.0-or-later
#include "checks/projectchecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tessaly {
namespace {

using enum SettingId;

// Tests the accessibility checks on a project. Contrast ratios are printed cut to two decimals,
// never rounded, so the text never shows a level the ratio misses. checkProject produces findings
// per subject: link, hover, visited, page, menu and "button N". These cover contrast on the
// colours actually painted, visited-state settings that browsers ignore, button height and menu
// width, and problems with button links. ChecksTest starts from default settings with one plain
// button, sets colours through their HTML text, and reruns checkProject on every findingsOf call,
// so each call sees the latest settings.
ColourValue rgb(quint32 htmlValue)
{
    // #RRGGBB as written in a stylesheet, laid out as a colour value.
    return ((htmlValue & 0xFF) << 16) | (htmlValue & 0xFF00) | ((htmlValue >> 16) & 0xFF);
}

// 0x777777 on white is 4.478 and prints "4.47", and pure red is 3.998 and prints "3.99", so digits
// are cut, not rounded. Swapping the two colours gives the same ratio.
TEST(Contrast, KnownPairsPrintCutToTwoDecimals)
{
    const struct
    {
        quint32 first, second;
        const char *ratio;
    } cases[] = {
        { 0x000000, 0xFFFFFF, "21.00" },
        { 0xFFFFFF, 0x000000, "21.00" },
        { 0x777777, 0xFFFFFF, "4.47" }, // 4.478
        { 0x767676, 0xFFFFFF, "4.54" },
        { 0x336699, 0x336699, "1.00" },
        { 0xFF0000, 0xFFFFFF, "3.99" }, // 3.998
        { 0x0000FF, 0xFFFFFF, "8.59" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(contrastText(contrastRatio(rgb(c.first), rgb(c.second))).toStdString(), c.ratio);
    }
}

TEST(Contrast, TextNeverReachesALevelTheRatioMisses)
{
    const struct
    {
        double ratio;
        const char *text;
    } cases[] = {
        { 4.4989, "4.49" },
        { std::nextafter(4.5, 0.0), "4.49" },
        { 4.5, "4.50" },
        { std::nextafter(7.0, 0.0), "6.99" },
        { 1.0, "1.00" },
        { 21.0, "21.00" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(contrastText(c.ratio).toStdString(), c.text);
    }
}

// The defaults pass '.' as the decimal separator. The single Home button gives the button checks
// nothing to report.
class ChecksTest : public ::testing::Test
{
protected:
    ProjectSettings m_settings = ProjectSettings::defaults(u'.');
    ButtonList m_buttons { { QStringLiteral("Home"), QStringLiteral("index.html") } };

    // ASSERT_TRUE in a void helper only leaves the helper on failure; the test goes on and reports
    // the failure.
    void setColour(SettingId id, const char *html)
    {
        ASSERT_TRUE(m_settings.colour(id).SetHTMLcolor(QString::fromLatin1(html)));
    }
    void setLinkAndVisited(const char *linkFont, const char *linkFace, const char *visitedFont,
        const char *visitedFace)
    {
        setColour(ButtonFontColor, linkFont);
        setColour(ButtonFaceColor, linkFace);
        setColour(ButtonFontColorvi, visitedFont);
        setColour(ButtonFaceColorvi, visitedFace);
    }
    // The findings of one subject.
    QList<Finding> findingsOf(const QString &subject) const
    {
        QList<Finding> found;
        for (const Finding &f : checkProject(m_settings, m_buttons)) {
            if (f.subject == subject)
                found.append(f);
        }
        return found;
    }
};

TEST_F(ChecksTest, ContrastSeverityFollowsTheTwoLevels)
{
    const struct
    {
        const char *font;
        Finding::Severity severity;
    } cases[] = {
        { "#000000", Finding::Severity::Ok }, { "#595959", Finding::Severity::Ok }, // 7.00
        { "#5A5A5A", Finding::Severity::Note }, // 6.90
        { "#767676", Finding::Severity::Note }, // 4.54
        { "#777777", Finding::Severity::Error }, // 4.48
    };
    // Only the hover colours are set; the other states keep their defaults and their findings are
    // filtered out.
    setColour(ButtonFaceColorho, "#FFFFFF");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.font);
        setColour(ButtonFontColorho, c.font);
        const QList<Finding> hover = findingsOf(QStringLiteral("hover"));
        // A hover finding exists even when the severity is Ok, so there is always exactly one.
        ASSERT_EQ(hover.size(), 1);
        EXPECT_EQ(hover.front().severity, c.severity);
    }
}

TEST_F(ChecksTest, TransparentFaceIsMeasuredAgainstThePageBackground)
{
    // The face is transparent, so the font is measured on the page black: #777777 there gives
    // 4.68. The text then says "page background" and compares against 7.
    setColour(ButtonFontColor, "#777777");
    setColour(ButtonFaceColor, "transparent");
    setColour(BGColor, "#000000");
    const StateContrast contrast = stateContrast(m_settings, SettingState::Link);
    EXPECT_TRUE(contrast.backgroundIsPage);
    EXPECT_EQ(contrastText(contrast.ratio), QStringLiteral("4.68"));
    const QList<Finding> link = findingsOf(QStringLiteral("link"));
    ASSERT_EQ(link.size(), 1);
    EXPECT_EQ(link.front().text,
        QStringLiteral("contrast 4.68 (#777777 on page background #000000), below 7"));
}

TEST_F(ChecksTest, ContrastIsMeasuredOnThePaintedColours)
{
    const struct
    {
        const char *name;
        const char *font, *face, *page;
        const char *finding;
    } cases[] = {
        { "three digits", "#777", "#FFF", "#000000",
            "contrast 4.47 (#777777 on #FFFFFF), below 4.5" },
        { "three digits are not read by position", "#123", "#FFFFFF", "#000000",
            "contrast 16.14 (#112233 on #FFFFFF)" },
        { "a font with alpha over the face", "#00000080", "#FFFFFF", "#000000",
            "contrast 4.00 (#7F7F7F on #FFFFFF), below 4.5" },
        { "four digits", "#0008", "#FFFFFF", "#000000",
            "contrast 4.47 (#777777 on #FFFFFF), below 4.5" },
        { "a face with alpha over the page", "#000000", "#FFFFFF80", "#000000",
            "contrast 5.31 (#000000 on #808080), below 7" },
        { "a transparent page shows the white canvas", "#000000", "transparent", "#00000000",
            "contrast 21.00 (#000000 on page background #FFFFFF)" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setColour(ButtonFontColor, c.font);
        setColour(ButtonFaceColor, c.face);
        setColour(BGColor, c.page);
        const QList<Finding> link = findingsOf(QStringLiteral("link"));
        ASSERT_EQ(link.size(), 1);
        EXPECT_EQ(link.front().text.toStdString(), c.finding);
    }
}

TEST_F(ChecksTest, VisitedLinksTakeTheOpacityOfTheLinkState)
{
    const struct
    {
        const char *name;
        const char *linkFont, *linkFace, *visitedFont, *visitedFace;
        const char *contrast;
        QStringList ignored;
    } cases[] = {
        { "transparent link face: the page shows under the visited face", "#000000", "transparent",
            "#777777", "#000000", "contrast 4.47 (#777777 on page background #FFFFFF), below 4.5",
            { "face colour" } },
        { "transparent visited face: the link face shows", "#000000", "#FFFFFF", "#777777",
            "transparent", "contrast 4.47 (#777777 on #FFFFFF), below 4.5", { "face colour" } },
        { "a visited face transparent in another colour takes the link face's opacity", "#FFFFFF",
            "#000000", "#000000", "#FFFFFF00", "contrast 21.00 (#000000 on #FFFFFF)",
            { "face colour" } },
        { "a half transparent link font", "#00000080", "#FFFFFF", "#000000", "#FFFFFF",
            "contrast 4.00 (#7F7F7F on #FFFFFF), below 4.5", { "font colour" } },
        { "an opaque link font", "#000000", "#FFFFFF", "#0000", "#FFFFFF",
            "contrast 21.00 (#000000 on #FFFFFF)", { "font colour" } },
        { "equal opacity", "#000000", "#FFFFFF", "#777777", "#FFFFFF",
            "contrast 4.47 (#777777 on #FFFFFF), below 4.5", {} },
    };
    // A white page, so every face shown as transparent lets white through.
    setColour(BGColor, "#FFFFFF");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setLinkAndVisited(c.linkFont, c.linkFace, c.visitedFont, c.visitedFace);
        EXPECT_EQ(ignoredVisitedTransparency(m_settings), c.ignored);
        const QList<Finding> visited = findingsOf(QStringLiteral("visited"));
        // The contrast finding comes first and any transparency note last.
        ASSERT_EQ(visited.size(), 1 + c.ignored.size());
        EXPECT_EQ(visited.front().text.toStdString(), c.contrast);
        if (!c.ignored.isEmpty()) {
            EXPECT_EQ(visited.back().text,
                c.ignored.front()
                    + u"'s transparency is ignored: browsers take it from the link state");
        }
    }
}

TEST_F(ChecksTest, ColourTextsBrowsersIgnoreAreErrorsAndLeaveTheStateUnmeasured)
{
    // The missing "#" makes the text no CSS colour: the link state is not measured, while hover,
    // which does not use this setting, still is.
    setColour(ButtonFontColor, "FF0000");
    EXPECT_FALSE(stateContrast(m_settings, SettingState::Link).measured);
    EXPECT_TRUE(stateContrast(m_settings, SettingState::Hover).measured);
    const QList<Finding> link = findingsOf(QStringLiteral("link"));
    ASSERT_EQ(link.size(), 1);
    EXPECT_EQ(link.front().severity, Finding::Severity::Error);
    EXPECT_EQ(link.front().text,
        QStringLiteral("font colour 'FF0000' is no CSS colour; browsers ignore it"));

    // Five hex digits make no CSS colour. With an invalid page colour, no state is measured, and
    // even hover loses its finding.
    setColour(BGColor, "#12345");
    const QList<Finding> page = findingsOf(QStringLiteral("page"));
    ASSERT_EQ(page.size(), 1);
    EXPECT_EQ(page.front().text,
        QStringLiteral("background colour '#12345' is no CSS colour; browsers ignore it"));
    EXPECT_TRUE(findingsOf(QStringLiteral("hover")).isEmpty()) << "no state is measured";
}

// Where browsers ignore the link state's colours, a link that is not visited has the browser's
// opaque link colour and no face; a visited link takes its opacity and face from those.
TEST_F(ChecksTest, VisitedStateIsMeasuredWhenTheLinkStateCannotBe)
{
    const struct
    {
        const char *name;
        const char *linkFont, *linkFace, *visitedFont, *visitedFace;
        const char *contrast;
    } cases[] = {
        { "an ignored link font is opaque", "FF0000", "#FFFFFF", "#77777780", "#FFFFFF",
            "contrast 4.47 (#777777 on #FFFFFF), below 4.5" },
        { "an ignored link face shows the page", "#000000", "#12345", "#777777", "#000000",
            "contrast 4.47 (#777777 on page background #FFFFFF), below 4.5" },
        { "both ignored, a transparent visited face", "FF0000", "#12345", "#000000", "transparent",
            "contrast 21.00 (#000000 on page background #FFFFFF)" },
    };
    setColour(BGColor, "#FFFFFF");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setLinkAndVisited(c.linkFont, c.linkFace, c.visitedFont, c.visitedFace);
        EXPECT_FALSE(stateContrast(m_settings, SettingState::Link).measured);
        const QList<Finding> visited = findingsOf(QStringLiteral("visited"));
        ASSERT_EQ(visited.size(), 1);
        EXPECT_EQ(visited.front().text.toStdString(), c.contrast);
    }
}

TEST_F(ChecksTest, VisitedSettingsBrowsersIgnore)
{
    m_settings.setInteger(UserMode, 1);
    // With the defaults, the link and visited settings are the same, so nothing is listed.
    EXPECT_TRUE(ignoredVisitedSettings(m_settings, 1).isEmpty()) << "the defaults agree";

    // Each visited setting from here on is made to differ from its link counterpart. Both
    // rbDrawBorder settings are 0, so both states declare borders and the width difference counts.
    m_settings.setInteger(ButtonFontWeightvi, m_settings.integer(ButtonFontWeight) + 1);
    m_settings.setEmNumber(ButtonFontLetterSpacingvi, 0.2, u'.');
    m_settings.setEmNumber(ButtonTextMarginVi, 0.5, u'.');
    m_settings.setInteger(rbDrawBordervi, 0);
    m_settings.setInteger(rbDrawBorder, 0);
    m_settings.setInteger(BorderWidthCollvi, m_settings.integer(BorderWidthColl) + 2);
    m_settings.setChecked(cbUseImageVisited, true);
    m_settings.setText(ImageVisited, QStringLiteral("/images/visited.gif"));
    // A colour is applied by browsers and is no finding.
    setColour(ButtonFontColorvi, "#123456");
    EXPECT_EQ(ignoredVisitedSettings(m_settings, 1),
        QStringList(
            { "background image", "font weight", "letter spacing", "border width", "padding" }));
    // Simple mode writes no typography into the rules.
    EXPECT_EQ(
        ignoredVisitedSettings(m_settings, 0), QStringList({ "background image", "border width" }));

    const QList<Finding> visited = findingsOf(QStringLiteral("visited"));
    // One contrast finding plus the five notes from mode 1; the first note is about the background
    // image.
    ASSERT_EQ(visited.size(), 1 + 5);
    EXPECT_EQ(visited.at(1).severity, Finding::Severity::Note);
    EXPECT_TRUE(visited.at(1).text.startsWith(u"background image is ignored"));
}

TEST_F(ChecksTest, VisitedStateWithoutBorderDeclarationIgnoresNothingOfBorders)
{
    // With rbDrawBordervi at 2, the visited state declares no border, so a different border width
    // is not reported.
    m_settings.setInteger(rbDrawBordervi, 2);
    m_settings.setInteger(BorderWidthCollvi, m_settings.integer(BorderWidthColl) + 2);
    EXPECT_TRUE(ignoredVisitedSettings(m_settings, 1).isEmpty());
}

TEST_F(ChecksTest, ButtonsLowerThanATargetGetANotePerState)
{
    struct Case
    {
        const char *name;
        double height; // em
        int drawBorders, style, width; // of the hover state
        int mode;
        QStringList notes;
    };
    const QString low = QStringLiteral(
        "buttons are %1 px high at the default font size (16 px), below 24 px (target size)");
    const Case cases[] = {
        { "1.5 em is 24 px", 1.5, 0, 0, 1, 1, {} },
        { "1.25 em is 20 px in every state", 1.25, 0, 0, 1, 1, { "link", "hover", "visited" } },
        { "a solid border adds its top and bottom", 1.25, 0, 4, 2, 1, { "link", "visited" } },
        { "a hidden border adds nothing", 1.25, 0, 1, 2, 1, { "link", "hover", "visited" } },
        { "no border drawn", 1.25, 2, 4, 2, 1, { "link", "hover", "visited" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Settings are reset for each case so that border values from one case do not reach the
        // next.
        m_settings = ProjectSettings::defaults(u'.');
        m_settings.setEmNumber(SettingId::iButtonHeight, c.height, u'.');
        m_settings.setInteger(SettingId::rbDrawBorderho, c.drawBorders);
        m_settings.setInteger(SettingId::BorderStyleCollho, c.style);
        m_settings.setInteger(SettingId::BorderWidthCollho, c.width);
        QStringList noted;
        for (const Finding &f : checkProject(m_settings, m_buttons)) {
            if (f.text.contains(u"target size")) {
                EXPECT_EQ(f.severity, Finding::Severity::Note);
                // Only the 1.25 em cases produce notes, so every note says 20 px.
                EXPECT_EQ(f.text, low.arg(20));
                noted.append(f.subject);
            }
        }
        // Notes come in the order link, hover, visited.
        EXPECT_EQ(noted, c.notes);
    }
}

TEST_F(ChecksTest, HorizontalMenuWiderThanAPhoneGetsANoteUnlessItStacks)
{
    struct Case
    {
        const char *name;
        int displayMenu;
        const char *levels; // per button: M a menu button, S a sub-button
        double fontSize;
        bool stack;
        const char *note; // null: none
    };
    // A button is 10 em at its font size and 10 px of space follows it.
    const Case cases[] = {
        { "two buttons fit", 1, "MM", 1, false, nullptr },
        { "three buttons are 510 px", 1, "MMM", 1, false, "510" },
        { "sub-buttons open below the top row", 1, "MMSS", 1, false, nullptr },
        { "only the top row counts", 1, "MSSMSM", 1, false, "510" },
        { "at half the font size three buttons are 270 px", 1, "MMM", 0.5, false, nullptr },
        { "stacking", 1, "MMM", 1, true, nullptr },
        { "a vertical menu", 0, "MMM", 1, false, nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_settings = ProjectSettings::defaults(u'.');
        m_settings.setInteger(SettingId::rgDisplayMenu, c.displayMenu);
        m_settings.setEmNumber(SettingId::ButtonFontSize, c.fontSize, u'.');
        m_settings.setChecked(SettingId::cbWebStack, c.stack);
        m_buttons.clear();
        for (const char *level = c.levels; *level; ++level) {
            // Each row gets its own link ("item0.html", "item1.html", ...), so no duplicate-link
            // notes appear.
            m_buttons.append({ QStringLiteral("Item"),
                QStringLiteral("item%1.html").arg(m_buttons.size()), QStringLiteral("none"),
                *level == 'S' ? ButtonRow::SubLevel : ButtonRow::MenuLevel });
        }
        const QList<Finding> notes = findingsOf(QStringLiteral("menu"));
        // menuOverflowsPhone must agree with whether a menu note is produced.
        EXPECT_EQ(menuOverflowsPhone(m_settings, m_buttons), c.note != nullptr);
        if (!c.note) {
            EXPECT_TRUE(notes.isEmpty());
            continue;
        }
        ASSERT_EQ(notes.size(), 1);
        EXPECT_EQ(notes.first().text,
            QStringLiteral("the horizontal menu is %1 px wide at the default font size (16 px), "
                           "wider than a phone screen (375 px); consider Stack on narrow screens")
                .arg(QLatin1StringView(c.note)));
    }
}

TEST_F(ChecksTest, ButtonFindings)
{
    m_buttons = {
        { "Home", "index.html", "none" },
        { " ", "about.html", "_self" },
        { "Empty", "", "none" },
        { "Again", "index.html", "_TOP" },
        { "Script", "JavaScript:alert(1)", "none" },
        { "Framed", "news.html", "contents" },
        { "Tabbed script", "java\tscript:alert(1)", "none" },
        { "Old fragment", "page.html%23top", "none" },
        { "Old fragment alone", "%23top", "none" },
        { "Escape in the fragment", "page.html#a%23b", "none" },
        { "Escape in the query", "find.php?q=%23", "none" },
    };
    QStringList lines;
    for (const Finding &f : checkProject(m_settings, m_buttons)) {
        // Only the button findings are kept; the state findings are left out of this comparison.
        if (f.subject.startsWith(u"button"))
            lines.append(f.subject + u": " + severityText(f.severity) + u": " + f.text);
    }
    EXPECT_EQ(lines,
        QStringList({
            "button 2: error: empty caption",
            "button 3: note: empty link",
            "button 4: note: duplicate link 'index.html'",
            "button 5: error: javascript: link",
            "button 6: note: target 'contents' names a frame the page must have",
            "button 7: error: javascript: link",
            "button 8: note: 'page.html%23top' asks for a file named 'page.html#top'; write # "
            "for a fragment",
            "button 9: note: '%23top' asks for a file named '#top'; write # for a fragment",
        }));
}

TEST_F(ChecksTest, MenuButtonLinkingLikeItsOwnSubButtonIsANote)
{
    // Builds a sub-level row; plain rows in the list below default to menu level.
    const auto sub = [](const char *caption, const char *link) {
        ButtonRow row { caption, link, "none" };
        row.level = ButtonRow::SubLevel;
        return row;
    };
    // Row 2's link has a leading space and still matches products.html, and the note numbers it 2
    // among all rows. The Shoes menu button matches a sub-button of Products, not one of its own,
    // and empty links never match.
    m_buttons = {
        { "Products", "products.html", "none" },
        sub("Overview", " products.html"),
        sub("Shoes", "shoes.html"),
        { "Shoes", "shoes.html", "none" },
        { "About", "", "none" },
        sub("Nothing", ""),
    };
    const QList<Finding> findings = checkProject(m_settings, m_buttons);
    const QList<Finding> menuButtonNotes = [&] {
        QList<Finding> notes;
        std::copy_if(findings.begin(), findings.end(), std::back_inserter(notes),
            [](const Finding &f) { return f.text.startsWith(u"the menu button"); });
        return notes;
    }();
    EXPECT_EQ(menuButtonNotes,
        QList<Finding>({ { "button 1", Finding::Severity::Note,
            "the menu button links to 'products.html' like its sub-button 2" } }))
        << "another menu button's sub-button and empty links are no such case";
    // Drops the button findings, so only the state and page findings are compared.
    const auto contrastOnly = [](QList<Finding> list) {
        list.removeIf([](const Finding &f) { return f.subject.startsWith(u"button"); });
        return list;
    };
    EXPECT_EQ(contrastOnly(findings), contrastOnly(checkProject(m_settings, { m_buttons.first() })))
        << "sub-buttons change no finding about the states";
}

} // namespace
} // namespace tessaly
