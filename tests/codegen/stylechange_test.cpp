// SPDX-License-Identifier: GPL-3.0-or-later
#include "codegen/pagegenerator.h"
#include "codegen/stylechange.h"

#include <gtest/gtest.h>

#include <optional>

namespace tessaly {
namespace {

const QStringList Shown = {
    "<html>",
    "<head>",
    "<title>Untitled</title>",
    "<style type=\"text/css\">",
    "a { color: red; }",
    "</style>",
    "</head>",
    "<body><a href=\"a.html\">A</a></body>",
};

// Takes the page by value, so each case gets its own copy with just one line swapped. `line` must
// be a valid index.
QStringList replaced(QStringList page, qsizetype line, const QString &text)
{
    page[line] = text;
    return page;
}

TEST(ChangedStyleTextTest, updatesInPlaceOnlyWhenNothingOutsideTheStyleElementChanged)
{
    QStringList longerStyle = Shown;
    // Inserting at 5 puts the hover rule just before the closing tag. The style element grows by a
    // line and everything around it stays.
    longerStyle.insert(5, "a:hover { color: blue; }");
    QStringList emptyStyle = Shown;
    emptyStyle.removeAt(4);
    struct Case
    {
        const char *name;
        QStringList next;
        // The stylesheet text expected for an update in place, or nullopt when anything outside
        // the style element differs and the whole page must be replaced.
        std::optional<QString> text;
    };
    const Case cases[] = {
        { "same page", Shown, "\na { color: red; }\n" },
        { "changed rule", replaced(Shown, 4, "a { color: lime; }"), "\na { color: lime; }\n" },
        { "added rule", longerStyle, "\na { color: red; }\na:hover { color: blue; }\n" },
        { "emptied style", emptyStyle, "\n" },
        { "changed title", replaced(Shown, 2, "<title>Other</title>"), std::nullopt },
        { "changed caption", replaced(Shown, 7, "<body><a href=\"a.html\">B</a></body>"),
            std::nullopt },
        { "changed style tag", replaced(Shown, 3, "<style media=\"print\">"), std::nullopt },
        { "added line after the page", Shown + QStringList { "<!-- end -->" }, std::nullopt },
        { "no closing tag", replaced(Shown, 5, "a { }"), std::nullopt },
        { "no style element", QStringList { "<html>", "</html>" }, std::nullopt },
    };
    for (const Case &c : cases)
        EXPECT_EQ(changedStyleText(Shown, c.next), c.text) << c.name;
    // The check needs a style element in the shown page too, not only in the next one.
    EXPECT_EQ(changedStyleText({ "<html>", "</html>" }, Shown), std::nullopt)
        << "the shown page has no style element";
}

// The generator keeps everything but the stylesheet between its style tags.
TEST(ChangedStyleTextTest, generatedPagesDifferInTheStyleElementExactlyForStyleSettings)
{
    const ButtonList buttons = { { "Home", "index.html", "none" } };
    // Only the settings and the button rows vary between generated pages; the menu name and the
    // other arguments stay fixed.
    const auto generate = [&](const ProjectSettings &settings, const ButtonList &rows) {
        return GeneratePage(settings, rows, QStringLiteral("menu"), 1, u'.').lines;
    };
    const ProjectSettings defaults = ProjectSettings::defaults(u'.');
    const QStringList shown = generate(defaults, buttons);

    ProjectSettings hover = defaults;
    // Only a hover font colour changes, so the pages should differ inside the style element and
    // nowhere else.
    hover.colour(SettingId::ButtonFontColorho).SetColorValue(0x123456);
    const QStringList next = generate(hover, buttons);
    const std::optional<QString> text = changedStyleText(shown, next);
    ASSERT_TRUE(text);
    // The value keeps red in its low byte, so 0x123456 is written red 56, green 34, blue 12.
    EXPECT_TRUE(text->contains(u"color: #563412;")) << qPrintable(*text);
    EXPECT_TRUE(text->startsWith(u"\n<!--\n/* begin body */\n")) << qPrintable(*text);
    EXPECT_TRUE(text->endsWith(u"} /* end tekst */\n-->\n")) << qPrintable(*text);

    // Renaming the button changes the page body, so no update in place is offered.
    EXPECT_EQ(changedStyleText(shown, generate(defaults, { { "Start", "index.html", "none" } })),
        std::nullopt);
    ProjectSettings horizontal = defaults;
    // Switching the menu layout is also a style setting, but it changes elements outside the
    // stylesheet.
    horizontal.setInteger(SettingId::rgDisplayMenu, 1);
    EXPECT_EQ(changedStyleText(shown, generate(horizontal, buttons)), std::nullopt)
        << "the horizontal menu drops the sidebar element";
}

} // namespace
} // namespace tessaly
