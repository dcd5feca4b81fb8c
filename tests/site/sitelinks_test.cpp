// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/sitelinks.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

TEST(SiteLinks, WhichLinksStartAtTheRoot)
{
    const struct
    {
        const char *link;
        bool relative;
    } cases[] = {
        { "about.html", true },
        { "./shop/", true },
        { "../up.html", true },
        { "page 1.html?x=a:b", true },
        { "https://example.org/", false },
        { "mailto:a@example.org", false },
        { "javascript:void(0)", false },
        { "/absolute.html", false },
        { "#top", false },
        { "?q=1", false },
        { "", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(isSiteRelativeLink(QString::fromUtf8(c.link)), c.relative);
    }
}

TEST(SiteLinks, RewrittenForThePageFolder)
{
    const struct
    {
        const char *link;
        QStringList folder;
        const char *expected;
    } cases[] = {
        { "about.html", {}, "about.html" },
        { "./about.html", {}, "./about.html" },
        { "about.html", { "shop" }, "../about.html" },
        { "shop/cart.html", { "shop" }, "cart.html" },
        { "shop/", { "shop" }, "./" },
        { "shop/", { "news" }, "../shop/" },
        { "./", { "a", "b" }, "../../" },
        { "a/c/d.html?x=1#y", { "a", "b" }, "../c/d.html?x=1#y" },
        { "a/./b/../c.html", { "a" }, "c.html" },
        { "../up.html", { "shop" }, "../../up.html" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(linkFromFolder(QString::fromUtf8(c.link), c.folder).toStdString(), c.expected);
    }
}

TEST(SiteLinks, WhichPageALinkNames)
{
    const struct
    {
        const char *link;
        const char *page;
        bool names;
    } cases[] = {
        { "shop/", "shop/index.html", true },
        { "shop/index.html", "shop/index.html", true },
        { "./shop/index.html#top", "shop/index.html", true },
        { "./", "index.php", true },
        { "shop/", "shop/cart.html", false },
        { "index.html", "shop/index.html", false },
        { "shop", "shop/index.html", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.link) + " " + c.page);
        const std::optional<QString> linked = linkedSitePath(QString::fromUtf8(c.link));
        ASSERT_TRUE(linked);
        EXPECT_EQ(namesPage(*linked, QString::fromUtf8(c.page)), c.names);
    }
    EXPECT_FALSE(linkedSitePath(QStringLiteral("../outside.html")));
}

} // namespace
} // namespace tessaly
