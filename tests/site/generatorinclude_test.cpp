// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/generatorinclude.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// What the real builds do not reach: links and style text no test site holds.
TEST(GeneratorInclude, MenuLinesAsTemplates)
{
    // Each case gives a menu line of the demonstration and the template line that
    // `menuIncludeText` must turn it into for one generator; `name` is what SCOPED_TRACE reports
    // when a case fails.
    const struct
    {
        const char *name;
        // Picks the template syntax of the expected line: Hugo's cases use relURL and
        // .RelPermalink, Jekyll's relative_url and page.url, Eleventy's url and page.url.
        SiteGenerator generator;
        const char *line;
        const char *templateLine;
    } cases[] = {
        { "the demonstration's mark gives way to the template's", SiteGenerator::Hugo,
            R"(<li><a href="a.html" aria-current="page">A</a></li>)",
            R"(<li><a href="{{ "a.html" | relURL }}"{{ if eq .RelPermalink ("a.html" | relURL) }} aria-current="page"{{ end }}>A</a></li>)" },
        { "dots resolved, query and fragment kept", SiteGenerator::Jekyll,
            R"(<li><a href="./x/../shop/index.html?a=1&amp;b=2#t">Shop</a></li>)",
            R"(<li><a href="{{ "/shop/index.html?a=1&b=2#t" | relative_url | xml_escape }}"{% if page.url == "/shop/" or page.url == "/shop/index.html" %} aria-current="page"{% endif %}>Shop</a></li>)" },
        { "a literal's delimiters, escapes, filter bar and braces encoded", SiteGenerator::Eleventy,
            "<li><a href=\"a'b\\c|d{e}`f\tg.html\">G</a></li>",
            R"(<li><a href="{{ "/a%27b%5Cc%7Cd%7Be%7D%60f%09g.html" | url | escape }}"{% if page.url == "/a%27b%5Cc%7Cd%7Be%7D%60f%09g.html" %} aria-current="page"{% endif %}>G</a></li>)" },
        { "links from elsewhere stay as written, braces as references", SiteGenerator::Eleventy,
            R"(<li><a href="/top/{x}.html" target="{_blank}">{{ T }}</a></li>)",
            R"(<li><a href="/top/&#123;x&#125;.html" target="&#123;_blank&#125;">&#123;&#123; T &#125;&#125;</a></li>)" },
        { "a link above the root is no page of the site", SiteGenerator::Hugo,
            R"(<li><a href="../up.html">Up</a></li>)", R"(<li><a href="../up.html">Up</a></li>)" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A CRLF is added to the input and to the expected text alike, so each case also checks
        // that the line ending comes through unchanged.
        EXPECT_EQ(menuIncludeText(c.generator, QString::fromUtf8(c.line) + QStringLiteral("\r\n")),
            QString::fromUtf8(c.templateLine) + QStringLiteral("\r\n"));
    }
}

TEST(GeneratorInclude, StyleTextOpensNoTemplateTag)
{
    // Each of the template openers "{{", "{%" and "{#" sits inside a CSS url string, where a
    // template engine would still read it as a tag.
    const QString css = QStringLiteral("/* begin menu */\r\n"
                                       "div.menu li a {\r\n"
                                       "  background: url(\"{{a}}{%b%}{#c#}.gif\");\r\n"
                                       "  }\r\n");
    // Expected: the text is wrapped in a <style> element with CRLF lines, each opening brace
    // becomes the CSS escape "\7B " and the brace after "#c#" becomes "\7D ", while the other
    // closing braces are kept.
    EXPECT_EQ(styleIncludeText(css),
        QStringLiteral("<style>\r\n"
                       "/* begin menu */\r\n"
                       "div.menu li a {\r\n"
                       "  background: url(\"\\7B {a}}\\7B %b%}\\7B #c#\\7D .gif\");\r\n"
                       "  }\r\n"
                       "</style>\r\n"));
}

} // namespace
} // namespace tessaly
