// SPDX-License-Identifier: GPL-3.0-or-later
#include "codegen/codeoutput.h"
#include "codegen/pagegenerator.h"
#include "qtprinters.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace tessaly {
namespace {

using enum SettingId;

// Mode values passed to GeneratePage. In Simple mode the state rules drop weight, alignment,
// padding, text shift and image placement.
constexpr int Simple = 0;
constexpr int Advanced = 1;

// The third row has no link and a non-ASCII caption, so the page shows a bare item and a numeric
// reference.
const ButtonList ThreeButtons = {
    { "Home", "index.html", "none" },
    { "About us", "about us.html", "_blank" },
    { QString::fromUtf8("Café"), "", "_self" },
};

// Returns an empty list when the file cannot be read, and the callers assert it is non-empty, so a
// missing file fails the test instead of comparing nothing.
QStringList expectedPage(const char *fileName)
{
    QFile file(QStringLiteral(TESSALY_TEST_DATA "/") + QLatin1StringView(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // Drops one final newline so the split does not end with an empty line that the page does not
    // have.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

// Reports every image as missing, so state rules fall back to the face colour.
bool noImages(const QString &) { return false; }

GeneratedPage generate(const ProjectSettings &settings, int mode, QChar separator = u',',
    const ButtonList &buttons = ThreeButtons, const ImageExists &imageExists = noImages)
{
    return GeneratePage(settings, buttons, QStringLiteral("menu"), mode, separator, imageExists);
}

// The lines of the rule that opens with `opening`, through its closing line.
QStringList ruleLines(const GeneratedPage &page, const QString &opening)
{
    const qsizetype first = page.lines.indexOf(opening);
    if (first < 0)
        return {};
    qsizetype last = first;
    while (last < page.lines.size() && !page.lines.at(last).startsWith(QLatin1StringView("  }")))
        ++last;
    return page.lines.mid(first, last - first + 1);
}

TEST(PageGenerator, DefaultPageMatchesTheHandWrittenPage)
{
    struct PageCase
    {
        const char *file;
        int displayMenu;
        int mode;
    };
    const PageCase cases[] = {
        { "default-vertical-advanced.html", 0, Advanced },
        { "default-vertical-simple.html", 0, Simple },
        { "default-horizontal-advanced.html", 1, Advanced },
        { "default-horizontal-simple.html", 1, Simple },
    };
    for (const PageCase &c : cases) {
        const QStringList expected = expectedPage(c.file);
        ASSERT_FALSE(expected.isEmpty()) << c.file;
        // Both separators must give the same hand-written page, because every number is written
        // with a point whatever the locale.
        for (const QChar separator : { QChar(u','), QChar(u'.') }) {
            ProjectSettings settings = ProjectSettings::defaults(separator);
            settings.setInteger(rgDisplayMenu, c.displayMenu);
            const GeneratedPage page = generate(settings, c.mode, separator);
            SCOPED_TRACE(std::string(c.file) + " with separator " + char(separator.unicode()));
            ASSERT_TRUE(page.ok());
            // Lengths are compared first, so the loop below reads only indices that exist in both
            // lists.
            ASSERT_EQ(page.lines.size(), expected.size());
            for (qsizetype i = 0; i < expected.size(); ++i)
                EXPECT_EQ(page.lines.at(i), expected.at(i)) << "line " << i + 1;

            const QStringList css = page.cssLines();
            ASSERT_FALSE(css.isEmpty());
            EXPECT_EQ(css.first(), u"/* begin body */");
            EXPECT_EQ(css.last(), u"  } /* end tekst */");
            // The stylesheet is the page from index 10 through the end-tekst line. mid(10, end -
            // 9) holds exactly those lines; for example, with the end at 200 it takes 191 lines,
            // indices 10 to 200.
            EXPECT_EQ(css, expected.mid(10, expected.indexOf(u"  } /* end tekst */") - 9));
        }
    }
}

TEST(PageGenerator, EmptyButtonListGeneratesNothing)
{
    // No buttons means status EmptyButtonList and no lines at all; the placeholder text comes
    // separately from nothingToShowLines.
    const GeneratedPage page = generate(ProjectSettings::defaults(u','), Advanced, u',', {});
    EXPECT_EQ(page.status, GeneratedPage::Status::EmptyButtonList);
    EXPECT_TRUE(page.lines.isEmpty());
    EXPECT_EQ(nothingToShowLines(),
        QStringList(
            { "Nothing to Show", "Please Open a Project or", "Create some Button Captions" }));
}

TEST(PageGenerator, OneButtonGivesOneItemLine)
{
    const GeneratedPage page = generate(
        ProjectSettings::defaults(u'.'), Advanced, u'.', { { "Only", "x.html", "none" } });
    const qsizetype open = page.lines.indexOf(u"    <ul>");
    ASSERT_GE(open, 0);
    // The item sits directly between the six-blank list lines, and target "none" gives no target
    // attribute.
    EXPECT_EQ(page.lines.at(open + 1), u"      <li><a href=\"x.html\">Only</a></li>");
    EXPECT_EQ(page.lines.at(open + 2), u"    </ul>");
}

// Builds a row at SubLevel; the target defaults to "none", so no target attribute is written.
ButtonRow subButton(const char *caption, const char *link, const char *target = "none")
{
    ButtonRow row { caption, link, target };
    row.level = ButtonRow::SubLevel;
    return row;
}

// Two menu buttons own sub-buttons, "About" owns one with no link of its own, and "Home" has none,
// so the menu has three items.
const ButtonList TwoSubmenus = {
    { "Products", "products.html", "none" },
    subButton("Shoes", "shoes.html"),
    subButton("Bags", "bags.html", "_blank"),
    { "Home", "index.html", "none" },
    { "About", "", "none" },
    subButton("Team", "team.html"),
};

TEST(PageGenerator, SubButtonsGiveNestedListsWithEveryLinkOnALineOfItsOwn)
{
    const GeneratedPage page
        = generate(ProjectSettings::defaults(u'.'), Advanced, u'.', TwoSubmenus);
    const qsizetype open = page.lines.indexOf(u"    <ul>");
    ASSERT_GE(open, 0);
    // A menu button's `<li>` stays open across lines. Its nested list is indented eight blanks and
    // its items ten, and a six-blank `</li>` closes it, which is the structure items() in the
    // menu-change test groups by.
    EXPECT_EQ(page.lines.mid(open, 14),
        QStringList({
            "    <ul>",
            "      <li><a href=\"products.html\">Products</a>",
            "        <ul>",
            "          <li><a href=\"shoes.html\">Shoes</a></li>",
            "          <li><a href=\"bags.html\" target=\"_blank\">Bags</a></li>",
            "        </ul>",
            "      </li>",
            "      <li><a href=\"index.html\">Home</a></li>",
            "      <li>About",
            "        <ul>",
            "          <li><a href=\"team.html\">Team</a></li>",
            "        </ul>",
            "      </li>",
            "    </ul>",
        }));

    // The fragment joins its lines with CR LF, as the check below relies on.
    const std::optional<QString> html = MenuHtmlFragment(page.lines, QStringLiteral("menu"));
    ASSERT_TRUE(html);
    EXPECT_TRUE(html->contains(u"<li><a href=\"team.html\">Team</a></li>\r\n        </ul>"));

    // Inside the landmark with the nested lists; the current page's mark on the first link.
    ProjectSettings options = ProjectSettings::defaults(u'.');
    options.setChecked(cbWebNav, true);
    options.setChecked(cbWebCurrent, true);
    const QStringList lines = generate(options, Advanced, u'.', TwoSubmenus).lines;
    const qsizetype navOpen = lines.indexOf(u"  <nav aria-label=\"Main menu\">");
    ASSERT_GE(navOpen, 0);
    // The landmark closes four lines after the last nested list closes, after the outer item and
    // the outer list, so it wraps the nested lists as well.
    EXPECT_EQ(lines.indexOf(u"  </nav>", navOpen), lines.lastIndexOf(u"        </ul>") + 4);
    EXPECT_TRUE(
        lines.contains(u"      <li><a href=\"products.html\" aria-current=\"page\">Products</a>"));
}

TEST(PageGenerator, SubmenuRulesCloseTheMenuRulesOnlyWhenThereAreSubButtons)
{
    // These lines open every submenu block; the vertical and horizontal cases differ only after
    // them.
    const QStringList common = {
        "div.menu li {",
        "  position: relative;",
        "  }",
        "div.menu li ul {",
        "  position: absolute;",
        "  z-index: 1;",
    };
    // Without hover, the sub-buttons stand in the flow under their button.
    const QStringList inFlow = { "  div.menu li {", "    height: auto;", "    min-height: 1.50em;",
        "    }", "  div.menu li ul,", "  div.menu li:hover ul,", "  div.menu li:focus-within ul {",
        "    position: static;", "    }", "  div.menu li li {", "    width: auto;",
        "    padding-inline-start: 1em;", "    }" };
    // Each `rules` list is the tail of the menu block and ends on the end marker. The line just
    // before it must be the closing brace of the preceding hover rule.
    const struct
    {
        const char *name;
        int displayMenu;
        QStringList rules;
    } cases[] = {
        { "vertical: opens on the end side of its button, bridged to a lower sub-button", 0,
            common
                + QStringList({ "  top: 0em;", "  inset-inline-start: -999em;",
                    "  line-height: inherit;", "  }", "div.menu li:hover ul,",
                    "div.menu li:focus-within ul {", "  inset-inline-start: 100%;", "  }",
                    "div.menu li ul::before {", "  content: \"\";", "  position: absolute;",
                    "  top: 1.50em;", "  bottom: 50%;", "  inset-inline-end: 100%;",
                    "  width: 50%;", "  clip-path: polygon(0% 0%, 100% 0%, 100% 100%);", "  }",
                    "[dir=\"rtl\"] div.menu li ul::before {",
                    "  clip-path: polygon(0% 0%, 100% 0%, 0% 100%);", "  }", "div.menu li li {",
                    "  font-size: 1em;", "  }", "@media (hover: none) {" })
                + inFlow
                + QStringList({ "  div.menu li ul::before {", "    display: none;", "    }",
                    "  } /* end menu */" }) },
        { "horizontal: opens below its button, sub-buttons stacked", 1,
            common
                + QStringList({ "  top: 100%;", "  inset-inline-start: -999em;",
                    "  line-height: inherit;", "  }", "div.menu li:hover ul,",
                    "div.menu li:focus-within ul {", "  inset-inline-start: auto;", "  }",
                    "div.menu li li {", "  float: none;", "  padding-right: 0px;",
                    "  font-size: 1em;", "  }", "@media (hover: none) {", "  div.menu {",
                    "    display: flow-root;", "    }" })
                + inFlow + QStringList({ "  } /* end menu */" }) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProjectSettings settings = ProjectSettings::defaults(u'.');
        settings.setInteger(rgDisplayMenu, c.displayMenu);
        const GeneratedPage flat = generate(settings, Advanced, u'.', ThreeButtons);
        // The nested page uses Simple mode, so the submenu rules are shown to be written in that
        // mode too, while the flat Advanced page must contain none of them.
        const GeneratedPage nested = generate(settings, Simple, u'.', TwoSubmenus);
        const qsizetype end = nested.lines.indexOf(u"  } /* end menu */");
        ASSERT_GE(end, 0);
        // Takes the `rules.size()` lines ending on the end marker. For example, with the marker at
        // 300 and 40 rules, it takes indices 261 to 300.
        EXPECT_EQ(nested.lines.mid(end - c.rules.size() + 1, c.rules.size()), c.rules);
        EXPECT_EQ(nested.lines.at(end - c.rules.size()), u"  }") << "the hover rule's close";
        for (const char *part : { "focus-within", "hover: none", "::before", "touch screens" })
            EXPECT_FALSE(flat.cssLines().join(u'\n').contains(QLatin1StringView(part))) << part;

        // Copying the menu's CSS has to bring the focus and no-hover rules along, or a copied
        // nested menu could not open its sub-buttons.
        const std::optional<QString> css
            = MenuCssFragment(nested.cssLines(), QStringLiteral("menu"));
        ASSERT_TRUE(css);
        EXPECT_TRUE(css->contains(u"div.menu li:focus-within ul {")) << "copied with the menu";
        EXPECT_TRUE(css->contains(u"@media (hover: none) {"));
    }
}

// Without hover a horizontal menu's columns grow downwards, and the sample page below the menu
// must start below them; a vertical menu's sidebar grows on its own.
TEST(PageGenerator, SamplePageMakesRoomForHorizontalSubmenusWithoutHover)
{
    // The closing empty line belongs to the block, and the next line must then be the start of the
    // li rules.
    const QStringList rules = { "/* begin touch screens */", "@media (hover: none) {",
        "  .sidebar, .main {", "    top: auto;", "    }", "  } /* end touch screens */", "" };
    for (const int displayMenu : { 0, 1 }) {
        SCOPED_TRACE(displayMenu);
        ProjectSettings settings = ProjectSettings::defaults(u'.');
        settings.setInteger(rgDisplayMenu, displayMenu);
        const QStringList css = generate(settings, Advanced, u'.', TwoSubmenus).cssLines();
        const qsizetype at = css.indexOf(rules.first());
        // A vertical menu writes no such block at all; the horizontal one places it after the main
        // rules.
        if (displayMenu == 0) {
            EXPECT_EQ(at, -1);
            continue;
        }
        ASSERT_GT(at, css.indexOf(u"  } /* end main */"));
        EXPECT_EQ(css.mid(at, rules.size()), rules);
        EXPECT_EQ(css.at(at + rules.size()), u"/* begin li */");
    }
}

TEST(PageGenerator, ButtonWidthGivesTheMainAreaOffset)
{
    struct WidthCase
    {
        const char *name;
        const char16_t *text;
        char16_t separator;
        const char *left; // null when the width is no number
    };
    // The main area's left offset is the button width plus 1.5. For example, 9.75 gives 11.25,
    // ",5" gives 2, "5," gives 6.5 and "-1" gives 0.5. A point is accepted in a comma locale, but
    // a comma in a point locale is rejected. Empty text, a lone separator, two separators, an
    // exponent, letters or inner blanks are all refused.
    const WidthCase cases[] = {
        { "comma locale", u"9,75", u',', "  left: 11.25em;" },
        { "point locale", u"9.75", u'.', "  left: 11.25em;" },
        { "a point typed in a comma locale reads as the separator", u"9.75", u',',
            "  left: 11.25em;" },
        { "no integer digits", u",5", u',', "  left: 2em;" },
        { "no fraction digits", u"5,", u',', "  left: 6.5em;" },
        { "negative while typing", u"-1", u'.', "  left: 0.5em;" },
        { "a comma in a point locale", u"9,75", u'.', nullptr },
        { "empty box", u"", u',', nullptr },
        { "a lone separator", u",", u',', nullptr },
        { "two separators", u"1,2,3", u',', nullptr },
        { "exponent", u"1e3", u'.', nullptr },
        { "letters", u"abc", u'.', nullptr },
        { "blank inside", u"1 0", u'.', nullptr },
    };
    for (const WidthCase &c : cases) {
        ProjectSettings settings = ProjectSettings::defaults(QChar(c.separator));
        // The number part is 0, so the offset must come from the text.
        settings.setEmText(iButtonWidth, QString::fromUtf16(c.text), 0);
        const GeneratedPage page = generate(settings, Advanced, QChar(c.separator));
        if (!c.left) {
            // A refused width stops generation: the status is InvalidButtonWidth, an error text is
            // set and no lines are produced.
            EXPECT_EQ(page.status, GeneratedPage::Status::InvalidButtonWidth) << c.name;
            EXPECT_FALSE(page.errorText.isEmpty()) << c.name;
            EXPECT_TRUE(page.lines.isEmpty()) << c.name;
            continue;
        }
        ASSERT_TRUE(page.ok()) << c.name;
        EXPECT_TRUE(page.lines.contains(QLatin1StringView(c.left))) << c.name;
    }

    ProjectSettings settings = ProjectSettings::defaults(u'.');
    // Four hundred nines exceed the range of a double and are refused like text that is not a
    // number.
    settings.setEmText(iButtonWidth, QString(400, u'9'), 0);
    EXPECT_EQ(generate(settings, Advanced, u'.').status, GeneratedPage::Status::InvalidButtonWidth)
        << "a number out of range is no number";
}

using Edit = std::function<void(ProjectSettings &)>;

struct RuleCase
{
    const char *name;
    int mode;
    const char *opening;
    Edit edit;
    QStringList expected; // the whole rule, opening and closing line included
    // Defaults to reporting every image missing; cases that expect an image pass onlyImagePath.
    ImageExists imageExists = noImages;
};

const QString ImagePath = QStringLiteral("/home/user/Tessaly/b.png");

bool onlyImagePath(const QString &path) { return path == ImagePath; }

// Switches an image on for one state, giving its path, its repeat choice and its position choice.
void useImage(ProjectSettings &s, SettingId use, SettingId image, int repeat, SettingId repeatId,
    int position, SettingId positionId)
{
    s.setChecked(use, true);
    s.setText(image, ImagePath);
    s.setInteger(repeatId, repeat);
    s.setInteger(positionId, position);
}

TEST(PageGenerator, StateRules)
{
    const QString link = QStringLiteral("div.menu li a:link {");
    const QString visited = QStringLiteral("div.menu li a:visited {");
    const QString hover = QStringLiteral("div.menu li a:hover {");
    const QString bg = QStringLiteral("  background-color: #FFFFFF;");
    const QString hoverBg = QStringLiteral("  background-color: #C0C0C0;");
    const QString colour = QStringLiteral("  color: #000;");
    const QString hoverColour = QStringLiteral("  color: #123;");
    const QString normal = QStringLiteral("  font-weight: normal;");
    const QString centre = QStringLiteral("  text-align: center;");
    const QString left = QStringLiteral("  text-align: left;");
    const QString right = QStringLiteral("  text-align: right;");
    const QString border = QStringLiteral("  border: 1px none #000000;");
    const QString end = QStringLiteral("  }");
    const QString hoverEnd = QStringLiteral("  } /* end menu */");

    // Separate borders list the sides top, right, bottom, left. In Simple mode they collapse to
    // the collective line. Image repeat choice 0 gives no-repeat, 1 gives none, 2 repeat-x and 3
    // repeat-y; position 0 gives top, 2 bottom, 4 center and 5 right. Without the folder option,
    // the folder text is put before the file name. Simple mode always writes "repeat" with no
    // position. Only the exact zero text leaves letter spacing out. A text shift writes its own
    // padding: centre gives fixed pixels, left adds 0.1 to the margin and right subtracts 0.1.
    const RuleCase cases[] = {
        { "separate borders in Advanced mode list the sides top, right, bottom, left", Advanced,
            "div.menu li a:link {",
            [](ProjectSettings &s) {
                s.setInteger(rbDrawBorder, 1);
                s.setInteger(TopBorderWidth, 1);
                s.setInteger(RightBorderWidth, 2);
                s.setInteger(BottomBorderWidth, 3);
                s.setInteger(LeftBorderWidth, 4);
                s.colour(TopBorderColor).SetColorValue(0x0000FF);
                s.colour(RightBorderColor).SetColorValue(0x00FF00);
                s.colour(BottomBorderColor).SetColorValue(0xFF0000);
                s.colour(LeftBorderColor).SetColorValue(ColourBox::TransparentMarker);
                s.setInteger(TopBorderStyle, 4);
                s.setInteger(RightBorderStyle, 3);
                s.setInteger(BottomBorderStyle, 2);
                s.setInteger(LeftBorderStyle, 5);
            },
            { link, bg, colour, normal, centre, "  border-width: 1px 2px 3px 4px;",
                "  border-color: #FF0000 #00FF00 #0000FF transparent;",
                "  border-style: solid dashed dotted double;", end } },
        { "separate borders in Simple mode give the collective line", Simple,
            "div.menu li a:link {", [](ProjectSettings &s) { s.setInteger(rbDrawBorder, 1); },
            { link, bg, colour, border, end } },
        { "collective border with its width, style and colour", Advanced, "div.menu li a:visited {",
            [](ProjectSettings &s) {
                s.setInteger(BorderWidthCollvi, 3);
                s.setInteger(BorderStyleCollvi, 4);
                s.colour(BorderColorCollvi).pickEntry(37);
            },
            { visited, "  background-color: #C0C0C0;", "  color: #101010;", normal, centre,
                "  border: 3px solid transparent;", end } },
        { "no borders in Advanced mode", Advanced, "div.menu li a:hover {",
            [](ProjectSettings &s) { s.setInteger(rbDrawBorderho, 2); },
            { hover, hoverBg, hoverColour, normal, centre, hoverEnd } },
        { "no borders in Simple mode", Simple, "div.menu li a:hover {",
            [](ProjectSettings &s) { s.setInteger(rbDrawBorderho, 2); },
            { hover, hoverBg, hoverColour, hoverEnd } },
        { "image in the index folder, no repeat, second centre", Advanced, "div.menu li a:link {",
            [](ProjectSettings &s) {
                useImage(s, cbUseImageLink, ImageLink, 0, rgAppereanceLink, 4, rgPositionLink);
            },
            { link, "  background: url(\"b.png\") no-repeat center #FFFFFF;", colour, normal,
                centre, border, end },
            onlyImagePath },
        { "image outside the index folder, repeat-x at the top", Advanced, "div.menu li a:link {",
            [](ProjectSettings &s) {
                useImage(s, cbUseImageLink, ImageLink, 2, rgAppereanceLink, 0, rgPositionLink);
                s.setChecked(cbPathImage, false);
            },
            { link, "  background: url(\"Please enter Folder\\b.png\") repeat-x top #FFFFFF;",
                colour, normal, centre, border, end },
            onlyImagePath },
        { "visited image takes the visited position", Advanced, "div.menu li a:visited {",
            [](ProjectSettings &s) {
                useImage(s, cbUseImageVisited, ImageVisited, 1, rgAppereanceVisited, 5,
                    rgPositionVisited);
                // The other states get different positions, so a result of right shows that the
                // visited rule reads its own setting.
                s.setInteger(rgPositionLink, 0);
                s.setInteger(rgPositionHover, 2);
            },
            { visited, "  background: url(\"b.png\") right #C0C0C0;", "  color: #101010;", normal,
                centre, border, end },
            onlyImagePath },
        { "hover image takes the hover repeat and position", Advanced, "div.menu li a:hover {",
            [](ProjectSettings &s) {
                useImage(s, cbUseImageHover, ImageHover, 3, rgAppereanceHover, 2, rgPositionHover);
                s.setInteger(rgPositionVisited, 0);
            },
            { hover, "  background: url(\"b.png\") repeat-y bottom #C0C0C0;", hoverColour, normal,
                centre, border, hoverEnd },
            onlyImagePath },
        { "Simple mode image ignores folder, repeat and position", Simple, "div.menu li a:link {",
            [](ProjectSettings &s) {
                useImage(s, cbUseImageLink, ImageLink, 0, rgAppereanceLink, 5, rgPositionLink);
                s.setChecked(cbPathImage, false);
            },
            { link, "  background: url(\"b.png\") repeat #FFFFFF;", colour, border, end },
            onlyImagePath },
        { "a file name after a Windows folder", Simple, "div.menu li a:link {",
            [](ProjectSettings &s) {
                s.setChecked(cbUseImageLink, true);
                // Only the name after the last backslash goes into the URL, and here any image
                // counts as existing.
                s.setText(ImageLink, "C:\\pictures\\c.png");
            },
            { link, "  background: url(\"c.png\") repeat #FFFFFF;", colour, border, end },
            [](const QString &) { return true; } },
        { "an image that does not exist gives the face colour", Advanced, "div.menu li a:link {",
            [](ProjectSettings &s) {
                useImage(s, cbUseImageLink, ImageLink, 0, rgAppereanceLink, 1, rgPositionLink);
            },
            { link, bg, colour, normal, centre, border, end } },
        { "an existing image that is not in use gives the face colour", Advanced,
            "div.menu li a:link {", [](ProjectSettings &s) { s.setText(ImageLink, ImagePath); },
            { link, bg, colour, normal, centre, border, end }, onlyImagePath },
        { "letter spacing, weight and right padding", Advanced, "div.menu li a:visited {",
            [](ProjectSettings &s) {
                s.setEmText(ButtonFontLetterSpacingvi, "0,50", 0.5);
                s.setInteger(ButtonFontWeightvi, 1);
                s.setInteger(ButtonFontAlignmentvi, 2);
                s.setEmText(ButtonTextMarginVi, "2,50", 2.5);
            },
            { visited, "  background-color: #C0C0C0;", "  color: #101010;", "  font-weight: bold;",
                right, "  letter-spacing: 0.50em;", "  padding-right: 2.50em;", border, end } },
        { "only the exact zero text leaves the letter spacing out: minus zero", Advanced,
            "div.menu li a:link {",
            [](ProjectSettings &s) { s.setEmText(ButtonFontLetterSpacing, "-0,00", 0); },
            { link, bg, colour, normal, centre, "  letter-spacing: -0.00em;", border, end } },
        { "only the exact zero text leaves the letter spacing out: bare zero", Advanced,
            "div.menu li a:link {",
            [](ProjectSettings &s) { s.setEmText(ButtonFontLetterSpacing, "0", 0); },
            { link, bg, colour, normal, centre, "  letter-spacing: 0em;", border, end } },
        { "left padding", Advanced, "div.menu li a:link {",
            [](ProjectSettings &s) { s.setInteger(ButtonFontAlignment, 0); },
            { link, bg, colour, normal, left, "  padding-left: 1.00em;", border, end } },
        { "zero padding gives no padding line", Advanced, "div.menu li a:link {",
            [](ProjectSettings &s) {
                s.setInteger(ButtonFontAlignment, 0);
                // A zero margin with left alignment writes no padding line at all.
                s.setEmNumber(ButtonTextMargin, 0, u',');
            },
            { link, bg, colour, normal, left, border, end } },
        { "text shift with centre alignment, even at zero padding", Advanced,
            "div.menu li a:hover {",
            [](ProjectSettings &s) {
                s.setChecked(rbShiftTextDownHo, true);
                s.setEmNumber(ButtonTextMarginHo, 0, u',');
            },
            { hover, hoverBg, hoverColour, normal, centre, "  padding: 0px 0px 0px 4px;", border,
                hoverEnd } },
        { "text shift to the left replaces the padding line", Advanced, "div.menu li a:hover {",
            [](ProjectSettings &s) {
                s.setChecked(rbShiftTextDownHo, true);
                s.setInteger(ButtonFontAlignmentho, 0);
            },
            { hover, hoverBg, hoverColour, normal, left, "  padding-left: 1.1em;", border,
                hoverEnd } },
        { "text shift to the right", Advanced, "div.menu li a:hover {",
            [](ProjectSettings &s) {
                s.setChecked(rbShiftTextDownHo, true);
                s.setInteger(ButtonFontAlignmentho, 2);
                s.setEmNumber(ButtonTextMarginHo, 0.5, u',');
            },
            { hover, hoverBg, hoverColour, normal, right, "  padding-right: 0.4em;", border,
                hoverEnd } },
        { "text shift to the right from zero", Advanced, "div.menu li a:hover {",
            [](ProjectSettings &s) {
                s.setChecked(rbShiftTextDownHo, true);
                s.setInteger(ButtonFontAlignmentho, 2);
                // 0 - 0.1 gives "-0.1", written with NumberText, unlike the two-decimal margin
                // text.
                s.setEmNumber(ButtonTextMarginHo, 0, u',');
            },
            { hover, hoverBg, hoverColour, normal, right, "  padding-right: -0.1em;", border,
                hoverEnd } },
        { "no text shift in Simple mode", Simple, "div.menu li a:hover {",
            [](ProjectSettings &s) { s.setChecked(rbShiftTextDownHo, true); },
            { hover, hoverBg, hoverColour, border, hoverEnd } },
    };
    for (const RuleCase &c : cases) {
        // All cases use a comma separator, yet every value in the rules is written with a point.
        ProjectSettings settings = ProjectSettings::defaults(u',');
        c.edit(settings);
        const GeneratedPage page = generate(settings, c.mode, u',', ThreeButtons, c.imageExists);
        ASSERT_TRUE(page.ok()) << c.name;
        EXPECT_EQ(ruleLines(page, QLatin1StringView(c.opening)), c.expected) << c.name;
    }
}

TEST(PageGenerator, ListItemRuleKeepsAZeroLetterSpacing)
{
    ProjectSettings settings = ProjectSettings::defaults(u',');
    const GeneratedPage page = generate(settings, Advanced);
    // Unlike the state rules, the list item rule keeps a zero letter spacing.
    EXPECT_TRUE(page.lines.contains(u"  letter-spacing: 0.00em;"));
}

TEST(PageGenerator, ImageExistsIsAskedForTheFullPathOfImagesInUse)
{
    ProjectSettings settings = ProjectSettings::defaults(u',');
    settings.setChecked(cbUseImageHover, true);
    settings.setText(ImageHover, ImagePath);
    settings.setText(ImageLink, QStringLiteral("/unused.png"));
    QStringList asked;
    // Only the hover image is in use, so the unused link image must not be asked about, and the
    // path is passed in full.
    generate(settings, Advanced, u',', ThreeButtons, [&asked](const QString &path) {
        asked.append(path);
        return false;
    });
    EXPECT_EQ(asked, QStringList { ImagePath });
}

TEST(PageGenerator, ImageFileExistsOnlyForRegularFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("a.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Only a regular file counts; a folder, a missing file and an empty path all give false.
    EXPECT_TRUE(imageFileExists(file.fileName()));
    EXPECT_FALSE(imageFileExists(dir.path())) << "a folder";
    EXPECT_FALSE(imageFileExists(dir.filePath(QStringLiteral("missing.png"))));
    EXPECT_FALSE(imageFileExists(QString()));
}

// Everything a shared project file controls, filled with attempts to break out of its place.
TEST(PageGenerator, HostileSettingsAndRowsInjectNoMarkup)
{
    ProjectSettings settings = ProjectSettings::defaults(u',');
    // Colours, the font name, image paths, captions, links and targets all hold text meant to end
    // a declaration, rule, style element or attribute.
    const QString scriptColour = QStringLiteral("#FF0000;}</style><script>alert(1)</script>");
    for (const SettingId id : { BGColor, ButtonFontColor, ButtonFaceColor, BorderColorColl,
             ButtonFontColorho, ButtonFaceColorvi })
        settings.colour(id).SetHTMLcolor(scriptColour);
    settings.colour(ButtonFontColorvi).SetHTMLcolor(QStringLiteral("FF00FF\r\n</style>"));
    settings.setText(ButtonFont, QStringLiteral("Arial\"; } </style><script>alert(1)</script>"));
    for (const SettingId use : { cbUseImageLink, cbUseImageHover })
        settings.setChecked(use, true);
    settings.setText(ImageLink, QStringLiteral("/img/x\") no-repeat; } </style><script>.png"));
    settings.setText(ImageHover, QStringLiteral("/img/a b\"(c)%#?<>\t.png"));

    const ButtonList rows = {
        { "Cap</a><script>alert(1)</script>\r\n<b>", "x.html", "none" },
        { "Two", "a.html\" onclick=\"alert(1)", "_blank\" onmouseover=\"alert(2)" },
        { "Three", "javascript.html><script>", "<script>" },
    };
    for (const int mode : { Simple, Advanced }) {
        const GeneratedPage page = GeneratePage(settings, rows, QStringLiteral("menu"), mode, u',',
            [](const QString &) { return true; });
        ASSERT_TRUE(page.ok());
        const QString text = page.lines.join(u'\n');
        EXPECT_FALSE(text.contains(u"<script", Qt::CaseInsensitive));
        // The one `</style>` is the page's own closing tag.
        EXPECT_EQ(text.count(u"</style>"), 1);
        EXPECT_FALSE(text.contains(u"onclick=\"")) << "no attribute of its own";
        EXPECT_FALSE(text.contains(u"onmouseover=\""));
        for (const QString &line : page.lines) {
            EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n')) << qPrintable(line);
        }
        // Stylesheet lines must hold no angle brackets, and at most one brace each, so no setting
        // can open or close a rule.
        for (const QString &line : page.cssLines()) {
            EXPECT_FALSE(line.contains(u'<') || line.contains(u'>')) << qPrintable(line);
            EXPECT_LE(line.count(u'{') + line.count(u'}'), 1) << qPrintable(line);
        }
        // Each outer item is a single line: an optional anchor whose attributes and caption
        // contain no quote or angle bracket, or a bare caption. The loop assumes one line per row,
        // which holds because these rows have no sub-buttons.
        static const QRegularExpression Item(QStringLiteral(
            R"(^      <li>(<a href="[^"<>]*"( target="[^"<>]*")?>[^"<>]*</a>|[^"<>]*)</li>$)"));
        const qsizetype first = page.lines.indexOf(u"    <ul>") + 1;
        for (qsizetype i = first; i < first + rows.size(); ++i)
            EXPECT_TRUE(Item.match(page.lines.at(i)).hasMatch()) << qPrintable(page.lines.at(i));
        // In Simple mode the hover image is written as its file name only. Blank, quote,
        // parentheses, %, #, ?, angle brackets and tab are all percent-encoded, unlike EncodeLink,
        // which keeps # and tab.
        if (mode == Simple) {
            EXPECT_TRUE(page.lines.contains(
                u"  background: url(\"a%20b%22%28c%29%25%23%3F%3C%3E%09.png\") repeat #C0C0C0;"));
        }
    }
}

TEST(CodeOutput, PageFileHoldsTheLinesJoinedByCrLfWithoutFinalBreak)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("__testit__.html"));
    const GeneratedPage page = generate(ProjectSettings::defaults(u','), Advanced);
    QString error;
    ASSERT_TRUE(writeTextLines(path, page.lines, &error)) << qPrintable(error);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Lines are joined by CR LF with no break after the last one, and written as UTF-8.
    EXPECT_EQ(bytes, page.lines.join(QStringLiteral("\r\n")).toUtf8());
    EXPECT_TRUE(bytes.startsWith("<!DOCTYPE"));
    EXPECT_TRUE(bytes.endsWith("</html><!-- end html -->"));
    // The non-ASCII caption appears as a numeric reference, not as UTF-8 bytes.
    EXPECT_TRUE(bytes.contains("Caf&#233;")) << "the page is ASCII apart from targets";
}

TEST(CodeOutput, WritesUtf8AndReportsFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.css"));
    QString lone(1, QChar(0xD800));
    // The lone surrogate is written as EF BF BD. The trailing empty line leaves the file ending in
    // CR LF, because breaks go only between lines.
    ASSERT_TRUE(writeTextLines(path, { QString::fromUtf8("é"), lone, QString() }));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\xC3\xA9\r\n\xEF\xBF\xBD\r\n"));

    QString error;
    // A missing folder makes writing fail, and an error text is filled in.
    EXPECT_FALSE(writeTextLines(dir.filePath(QStringLiteral("missing/out.css")), { "x" }, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(CodeOutput, MarkedFragmentCases)
{
    struct Case
    {
        const char *name;
        const char *text;
        const char *openingLine;
        const char *copied; // null: nothing to copy
    };
    // The last start marker counts, unless it is on the first line, and the fragment runs to the
    // first end marker after it. Markers are compared with surrounding blanks and controls
    // trimmed. Lines are kept as written, each followed by CR LF. With an opening line given, the
    // line after the start must begin with it once trimmed, so a start followed by "m {" is passed
    // over for an earlier one. An empty opening line accepts any start.
    const Case cases[] = {
        { "the last start marker and the end after it count",
            "x\n/* begin m */\na\n} /* end m */\n/* begin m */\nb\n  } /* end m */\ny", "",
            "/* begin m */\r\nb\r\n  } /* end m */\r\n" },
        { "markers are compared without surrounding blanks and controls",
            "x\n \t/* begin m */\t\n} /* end m */ ", "",
            " \t/* begin m */\t\r\n} /* end m */ \r\n" },
        { "an end before the start", "x\n} /* end m */\n/* begin m */", "", nullptr },
        { "the last end before the last start", "x\n/* begin m */\n} /* end m */\n/* begin m */\na",
            "", nullptr },
        { "a start marker only on the first line counts as missing",
            "/* begin m */\na\n} /* end m */", "", nullptr },
        { "a missing end marker", "x\n/* begin m */\na", "", nullptr },
        { "another class's markers", "x\n/* begin nav */\n} /* end nav */", "", nullptr },
        { "a later start marker that opens another rule is passed over",
            "x\n/* begin m */\ndiv.m {\n} /* end m */\n/* begin m */\nm {\n} /* end m */", "div.m",
            "/* begin m */\r\ndiv.m {\r\n} /* end m */\r\n" },
        { "the first end after the start closes the fragment",
            "x\n/* begin m */\n  div.m {\n} /* end m */\ny\n} /* end m */", "div.m",
            "/* begin m */\r\n  div.m {\r\n} /* end m */\r\n" },
        { "a start that opens no rule of the menu's division",
            "x\n/* begin m */\nm {\n} /* end m */", "div.m", nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> fragment = MarkedFragment(
            QString::fromUtf8(c.text).split(u'\n'), QStringLiteral("/* begin m */"),
            QStringLiteral("} /* end m */"), QString::fromUtf8(c.openingLine));
        if (c.copied)
            EXPECT_EQ(fragment, QString::fromUtf8(c.copied));
        else
            EXPECT_EQ(fragment, std::nullopt);
    }
}

} // namespace
} // namespace tessaly
