// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/linkscheme.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// The scheme comes back lower-cased with tabs, blanks and line breaks dropped. It must start with
// a letter, hold only letters, digits, '+', '-' and '.', and end at a colon; otherwise the result
// is empty, as when '/', '?' or '#' comes first.
TEST(LinkScheme, ReadAsBrowsersReadIt)
{
    const struct
    {
        const char *name;
        const char16_t *link;
        const char16_t *scheme;
    } cases[] = {
        { "web address", u"https://x.org/", u"https" },
        { "letter case", u"MailTo:a@b.org", u"mailto" },
        { "digits, plus, minus and point after the first letter", u"a1+b-c.d:x", u"a1+b-c.d" },
        { "a tab inside", u"java\tscript:alert(1)", u"javascript" },
        { "blanks and line breaks inside and before", u"  ja va\r\nscript:x", u"javascript" },
        { "relative link", u"index.html", u"" },
        { "fragment", u"#top", u"" },
        { "a colon in the query", u"page.html?next=javascript:x", u"" },
        { "a colon after a slash", u"a/b:c", u"" },
        { "a digit first", u"1a:x", u"" },
        { "empty scheme", u":x", u"" },
        { "empty link", u"", u"" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(linkScheme(QStringView(c.link)), QStringView(c.scheme)) << c.name;
    }
}

} // namespace
} // namespace tessaly
