// SPDX-License-Identifier: GPL-3.0-or-later
// The options for keyboards, phones, landmarks, the current page and forced colours.
#include "codegen/codeoutput.h"
#include "codegen/pagegenerator.h"
#include "projectfiles/projectfile.h"
#include "qtprinters.h"
#include "support/textcodec.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

using enum SettingId;

// The two buttons every advanced-mode page is built from; the first is the one marked as the
// current page, and the second has a target, so the tests can check that a link keeps its
// attributes without aria-current.
const ButtonList Buttons = {
    { "Home", "index.html", "none" },
    { "News", "news.html", "_blank" },
};

QString todayFile(const QString &name)
{
    // TESSALY_TEST_DATA is joined to the literal at compile time, so it must expand to a string
    // literal; the result is a path under the test data's today folder.
    return QStringLiteral(TESSALY_TEST_DATA "/today/") + name;
}

// The page in the advanced mode.
GeneratedPage generateAdvanced(const ProjectSettings &settings, QChar separator = u'.')
{
    // Passes 1 in the mode slot, where the byte-for-byte test passes the project's own UserMode,
    // along with a predicate that answers false for every string.
    return GeneratePage(settings, Buttons, QStringLiteral("menu"), 1, separator,
        [](const QString &) { return false; });
}

// The lines from `first` through the next line that is exactly `last`.
QStringList block(const QStringList &lines, const QString &first, const QString &last)
{
    const qsizetype from = lines.indexOf(first);
    const qsizetype to = from < 0 ? -1 : lines.indexOf(last, from);
    return to < 0 ? QStringList() : lines.mid(from, to - from + 1);
}

// The declarations of the rule that opens with `opening`.
QStringList declarations(const QStringList &lines, const QString &opening)
{
    // `opening` must match a whole line, indentation included, and only its first occurrence
    // counts.
    qsizetype line = lines.indexOf(opening);
    if (line < 0)
        return {};
    QStringList found;
    // Collects the lines after the opening up to the first line that starts with two spaces and a
    // brace, excluding both ends. That line can also be a section's closing marker, and an
    // unclosed rule runs to the end of the list.
    while (++line < lines.size() && !lines.at(line).startsWith(QLatin1StringView("  }")))
        found.append(lines.at(line));
    return found;
}

// With every option off, the page, the stylesheet and the saved project of each project of the
// test data are the bytes the program wrote before the options existed.
TEST(PageOptions, ProjectsWithoutOptionsComeOutByteForByteAsBefore)
{
    // Each name needs three files in the test data: the project, the page it gives, and the
    // project as saved.
    for (const char *name : { "demo", "windows-comma", "simple-horizontal", "hostile-utf16" }) {
        SCOPED_TRACE(name);
        const QString base = QString::fromLatin1(name);
        // Both decimal separators are checked against the same expected file, so the separator
        // must not change a single byte of the output.
        for (const QChar separator : { QChar(u','), QChar(u'.') }) {
            ProjectSettings settings = ProjectSettings::defaults(separator);
            ButtonList buttons;
            ASSERT_TRUE(ReadProjectFile(todayFile(base + u".tsy"), settings, buttons,
                QStringLiteral("/nonexistent/"), separator, nullptr,
                [](const QString &) { return false; }));
            const GeneratedPage page = GeneratePage(settings, buttons, QStringLiteral("menu"),
                settings.integer(UserMode), separator, [](const QString &) { return false; });
            ASSERT_TRUE(page.ok());
            const QByteArray html = fileBytes(todayFile(base + u".html"));
            EXPECT_EQ(textFileBytes(page.lines), html);
            // The stylesheet is the page's from its first rule through its last.
            const qsizetype cssStart = html.indexOf("/* begin body */");
            const QByteArray cssEnd = "  } /* end tekst */";
            // Requiring a position above zero proves the marker was found and that the page has
            // content before its stylesheet.
            ASSERT_GT(cssStart, 0);
            // The length runs from the first marker to the end of the closing line. If the
            // stylesheet starts at 100 and the 19-byte closing line at 480, the length is 480 + 19
            // - 100 = 399, which covers bytes 100 through 498.
            EXPECT_EQ(textFileBytes(page.cssLines()),
                html.mid(cssStart, html.indexOf(cssEnd) + cssEnd.size() - cssStart));
        }

        // A fresh directory on each pass, removed when it goes out of scope, so no project is
        // saved over another.
        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("saved.tsy"));
        ProjectSettings settings = ProjectSettings::defaults(u',');
        ButtonList buttons;
        // This read uses the comma separator and a predicate that answers true, unlike the page
        // reads above.
        ASSERT_TRUE(ReadProjectFile(todayFile(base + u".tsy"), settings, buttons,
            QStringLiteral("/nonexistent/"), u',', nullptr, [](const QString &) { return true; }));
        ASSERT_TRUE(QFile::copy(todayFile(base + u".tsy"), saved));
        ASSERT_TRUE(WriteProjectFile(saved, settings, buttons));
        // The saved bytes are compared with a separate expected file, not with the project that
        // was read.
        EXPECT_EQ(fileBytes(saved), fileBytes(todayFile(base + u"-saved.tsy")));
    }
}

TEST(PageOptions, FocusAndCurrentPageLookLikeHover)
{
    ProjectSettings settings = ProjectSettings::defaults(u'.');
    // Hover gets a text shift and a border so that its rule has several declarations that differ
    // from the plain link's.
    settings.setChecked(cbWebFocus, true);
    settings.setChecked(cbWebCurrent, true);
    settings.setChecked(rbShiftTextDownHo, true);
    settings.setInteger(rbDrawBorderho, 0);
    // Style 4 is the value the forced-colours test describes as a solid border.
    settings.setInteger(BorderStyleCollho, 4);
    const QStringList lines = generateAdvanced(settings).lines;
    const QStringList hover = declarations(lines, QStringLiteral("div.menu li a:hover {"));
    ASSERT_GE(hover.size(), 4);
    // The comparison is of whole declaration lists, in order, so any extra, missing or reordered
    // line in focus or current-page styling fails.
    EXPECT_EQ(declarations(lines, QStringLiteral("div.menu li a:focus-visible {")), hover);
    EXPECT_EQ(declarations(lines, QStringLiteral("div.menu li a[aria-current=\"page\"] {")), hover);
    // Focus is shown only through the hover look; no outline appears anywhere on the page.
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("outline")));
    // Later than the link and visited rules, which they must win over.
    EXPECT_GT(lines.indexOf(QStringLiteral("div.menu li a:focus-visible {")),
        lines.indexOf(QStringLiteral("div.menu li a:hover {")));

    // Only the demonstration's first button is marked.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("      <li><a href=\"index.html\" aria-current=\"page\">Home</a></li>")));
    // The second link keeps its target and gets no aria-current.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("      <li><a href=\"news.html\" target=\"_blank\">News</a></li>")));
}

TEST(PageOptions, LandmarkWrapsTheMenuWithItsLabelEscaped)
{
    struct Case
    {
        const char *label;
        const char *opening;
    };
    // Covers a plain label, one whose ampersand, quotes, angle brackets and non-ASCII letter must
    // be escaped, and a whitespace-only label, which drops the aria-label attribute entirely.
    const Case cases[] = {
        { "Main menu", "  <nav aria-label=\"Main menu\">" },
        { "Caf\xC3\xA9 & \"Shop\" <b>",
            "  <nav aria-label=\"Caf&#233; &amp; &quot;Shop&quot; &lt;b&gt;\">" },
        { "  ", "  <nav>" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ProjectSettings settings = ProjectSettings::defaults(u'.');
        settings.setChecked(cbWebNav, true);
        settings.setText(edWebNavLabel, QString::fromUtf8(c.label));
        const GeneratedPage page = generateAdvanced(settings);
        const QStringList menu = block(page.lines, QStringLiteral("  <!-- begin class menu -->"),
            QStringLiteral("  <!-- end class menu -->"));
        // At least eight lines keeps the fixed indexes below in range. Index 0 is the begin
        // comment, 1 the landmark, 2 the division, and the second-to-last line the landmark's
        // close.
        ASSERT_GE(menu.size(), 8);
        EXPECT_EQ(menu.at(1), QString::fromUtf8(c.opening));
        EXPECT_EQ(menu.at(2), QStringLiteral("  <div class=\"menu\">"));
        EXPECT_EQ(menu.at(menu.size() - 2), QStringLiteral("  </nav>"));
        // The clipboard's fragment carries the landmark.
        EXPECT_EQ(MenuHtmlFragment(page.lines, QStringLiteral("menu")),
            menu.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
}

TEST(PageOptions, StackRulesTakeTheWidthInTheCodeNotationAndMoveThePageBelow)
{
    // With display mode 1, the stacked item must also clear its float and right padding.
    for (const int displayMenu : { 0, 1 }) {
        SCOPED_TRACE(displayMenu);
        ProjectSettings settings = ProjectSettings::defaults(u',');
        settings.setInteger(rgDisplayMenu, displayMenu);
        settings.setChecked(cbWebStack, true);
        // The width is entered with a comma, yet the query reads 37.50em, so the stylesheet always
        // writes a dot and two decimals.
        settings.setEmNumber(edWebStackWidth, 37.5, u',');
        const GeneratedPage page = generateAdvanced(settings, u',');
        const QStringList css = page.cssLines();
        QStringList item = { QStringLiteral("  div.menu li {") };
        if (displayMenu == 1)
            item << QStringLiteral("    float: none;") << QStringLiteral("    padding-right: 0px;");
        item << QStringLiteral("    width: auto;") << QStringLiteral("    height: auto;")
             << QStringLiteral("    }");
        const QStringList expected = QStringList { QStringLiteral("@media (max-width: 37.50em) {") }
            + item
            + QStringList { QStringLiteral("  div.menu li a {"),
                  QStringLiteral("    display: flex;"),
                  QStringLiteral("    flex-direction: column;"),
                  QStringLiteral("    justify-content: center;"),
                  QStringLiteral("    min-height: 44px;"), QStringLiteral("    }"),
                  QStringLiteral("  } /* end menu */") };
        // Compares the whole media block, from its query to the menu's closing marker.
        EXPECT_EQ(block(css, expected.first(), expected.last()), expected);
        // The sample page flows below the menu, outside the menu's own rules.
        EXPECT_TRUE(css.contains(QStringLiteral("  .sidebar, .main {")));
        // The menu fragment must end with the stacking rules, while the sample page's .sidebar
        // rule stays outside it.
        const std::optional<QString> fragment = MenuCssFragment(css, QStringLiteral("menu"));
        ASSERT_TRUE(fragment);
        EXPECT_TRUE(fragment->endsWith(
            QStringLiteral("    min-height: 44px;\r\n    }\r\n  } /* end menu */\r\n")));
        EXPECT_FALSE(fragment->contains(QStringLiteral(".sidebar")));
        // The page's own rules come after the menu section, so the stylesheet still ends with the
        // closing line of the text section.
        EXPECT_EQ(css.last(), QStringLiteral("  } /* end tekst */"));
    }
}

// The Menu button stands in the menu's division before the list, hidden on wide screens and in
// place of the closed list below the width; it needs the stacking width, so alone it adds nothing.
TEST(PageOptions, MenuButtonCollapsesTheStackedMenuBelowTheWidth)
{
    struct Case
    {
        const char *caption;
        const char *control;
    };
    // A whitespace-only caption falls back to Menu, and a non-ASCII letter becomes a numeric
    // character reference.
    const Case cases[] = {
        { "Menu", "    <details><summary>Menu</summary></details>" },
        { "Men\xC3\xBC & <more>",
            "    <details><summary>Men&#252; &amp; &lt;more&gt;</summary></details>" },
        { " ", "    <details><summary>Menu</summary></details>" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        ProjectSettings settings = ProjectSettings::defaults(u'.');
        settings.setChecked(cbWebCollapse, true);
        settings.setText(edWebCollapseLabel, QString::fromUtf8(c.caption));
        const GeneratedPage alone = generateAdvanced(settings);
        // Collapsing without stacking must leave the page identical to the default one.
        EXPECT_EQ(alone.lines, generateAdvanced(ProjectSettings::defaults(u'.')).lines)
            << "without stacking there is nothing to collapse";

        settings.setChecked(cbWebStack, true);
        // Setting a font makes the summary's font-family line fully predictable.
        settings.setText(ButtonFont, QStringLiteral("Georgia"));
        const GeneratedPage page = generateAdvanced(settings);
        const qsizetype division = page.lines.indexOf(u"  <div class=\"menu\">");
        ASSERT_GT(division, 0);
        // The control sits directly inside the menu division, just before the list.
        EXPECT_EQ(page.lines.at(division + 1), QString::fromUtf8(c.control));
        EXPECT_EQ(page.lines.at(division + 2), u"    <ul>");

        const QStringList css = page.cssLines();
        const QStringList control = declarations(css, QStringLiteral("div.menu details {"));
        // Outside the media query, the control is hidden.
        EXPECT_EQ(control, QStringList({ "  display: none;", "  margin-bottom: 10px;" }));
        const QStringList summary = declarations(css, QStringLiteral("div.menu summary {"));
        const QStringList link = declarations(css, QStringLiteral("div.menu li a:link {"));
        ASSERT_FALSE(link.isEmpty());
        // The summary repeats the link state's declarations first, and then adds its own four.
        EXPECT_EQ(summary.mid(0, link.size()), link) << "looks like a button in its link state";
        EXPECT_EQ(summary.mid(link.size()),
            QStringList({ "  font-family: Georgia, Verdana, Tahoma, Sans-Serif, Serif, "
                          "\"Courier New\", Arial;",
                "  font-size: 1.00em;", "  line-height: 44px;", "  cursor: pointer;" }));
        const QStringList collapsed = { "  div.menu details {", "    display: block;", "    }",
            "  div.menu details:not([open]) + ul {", "    display: none;", "    }",
            "  } /* end menu */" };
        EXPECT_EQ(block(css, collapsed.first(), collapsed.last()), collapsed);
        // With no width set, the query reads 40.00em, and the collapsing rules must come after it.
        EXPECT_GT(css.indexOf(collapsed.first()), css.indexOf(u"@media (max-width: 40.00em) {"));
    }
}

TEST(PageOptions, ForcedColoursBorderEachStateThatHasNone)
{
    ProjectSettings settings = ProjectSettings::defaults(u'.');
    settings.setChecked(cbWebForcedColors, true);
    // The defaults draw no border (style none); the hover state gets a solid one.
    settings.setInteger(BorderStyleCollho, 4);
    const QStringList css = generateAdvanced(settings).cssLines();
    // Only link and visited get a border, in the system colours LinkText and ButtonText; hover
    // already has its own border.
    const QStringList expected = { QStringLiteral("@media (forced-colors: active) {"),
        QStringLiteral("  div.menu li a:link {"), QStringLiteral("    border: 1px solid LinkText;"),
        QStringLiteral("    }"), QStringLiteral("  div.menu li a:visited {"),
        QStringLiteral("    border: 1px solid ButtonText;"), QStringLiteral("    }"),
        QStringLiteral("  } /* end menu */") };
    EXPECT_EQ(block(css, expected.first(), expected.last()), expected);

    // Borders of their own everywhere: nothing to add.
    for (SettingId style : { BorderStyleColl, BorderStyleCollvi })
        settings.setInteger(style, 2);
    // Once every state has a border style of its own, the whole forced-colours block is left out.
    EXPECT_FALSE(generateAdvanced(settings).cssLines().contains(
        QStringLiteral("@media (forced-colors: active) {")));
}

TEST(PageOptions, AllOptionsTogetherKeepOneMenuFragment)
{
    ProjectSettings settings = ProjectSettings::defaults(u'.');
    for (SettingId option :
        { cbWebFocus, cbWebNav, cbWebCurrent, cbWebStack, cbWebCollapse, cbWebForcedColors })
        settings.setChecked(option, true);
    const GeneratedPage page = generateAdvanced(settings);
    // With all six options on, both fragments must still be found.
    const std::optional<QString> css = MenuCssFragment(page.cssLines(), QStringLiteral("menu"));
    ASSERT_TRUE(css);
    const std::optional<QString> html = MenuHtmlFragment(page.lines, QStringLiteral("menu"));
    ASSERT_TRUE(html);
    EXPECT_TRUE(html->contains(QStringLiteral("<summary>Menu</summary>")));
    for (const char *part :
        { ":focus-visible", "aria-current", "max-width", "summary", "forced-colors" })
        EXPECT_TRUE(css->contains(QLatin1StringView(part))) << part;
    // Every option's rules must fall inside one menu section: exactly one closing marker in the
    // fragment and one on the page.
    EXPECT_EQ(css->count(QStringLiteral("/* end menu */")), 1);
    EXPECT_EQ(page.lines.count(QStringLiteral("  } /* end menu */")), 1);
}

} // namespace
} // namespace tessaly
