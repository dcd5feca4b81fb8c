// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/sitemenu.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// Fragments as the clipboard commands give them: every line ended by CR LF.
const QString HtmlFragment = QStringLiteral("<ul>\r\n"
                                            "<li><a href=\"index.html\">Home</a></li>\r\n"
                                            "<li><a href=\"shop/\">Shop</a></li>\r\n"
                                            "<li><a href=\"https://x.org/\">X</a></li>\r\n"
                                            "</ul>\r\n");
const QString CssFragment = QStringLiteral("/* begin m */\r\ndiv.m {\r\n} /* end m */\r\n");

const QString Root = QStringLiteral("/site");

QByteArray menuAt(const char *home, const char *shop, const char *lineEnd)
{
    const QByteArray eol(lineEnd);
    return eol + "<ul>" + eol + "<li><a href=\"" + home + "\">Home</a></li>" + eol
        + "<li><a href=\"" + shop + "\">Shop</a></li>" + eol
        + "<li><a href=\"https://x.org/\">X</a></li>" + eol + "</ul>" + eol;
}

TEST(SiteMenu, PagesTakeTheMenuInTheirOwnForm)
{
    const struct
    {
        const char *name;
        const char *page; // relative to the root
        QByteArray before;
        QByteArray after;
    } cases[] = {
        { "LF page at the root, its own link current", "index.html",
            "a\n<!-- tessaly:menu --><!-- /tessaly:menu -->\nb",
            "a\n<!-- tessaly:menu -->" + menuAt("index.html\" aria-current=\"page", "shop/", "\n")
                + "<!-- /tessaly:menu -->\nb" },
        { "CR LF page in a subfolder, its folder link current, indent kept", "shop/index.html",
            "<nav>\r\n  <!-- tessaly:menu -->\r\n  old menu\r\n  <!-- /tessaly:menu -->\r\n",
            "<nav>\r\n  <!-- tessaly:menu -->"
                + menuAt("../index.html", "./\" aria-current=\"page", "\r\n")
                + "  <!-- /tessaly:menu -->\r\n" },
        { "another page of the subfolder", "shop/cart.html",
            "<!-- tessaly:menu --><!-- /tessaly:menu -->",
            "<!-- tessaly:menu -->" + menuAt("../index.html", "./", "\n")
                + "<!-- /tessaly:menu -->" },
        { "style element, byte-order mark kept", "a.html",
            "\xEF\xBB\xBF<head>\n<!-- tessaly:style -->old<!-- /tessaly:style -->\n</head>",
            "\xEF\xBB\xBF<head>\n<!-- tessaly:style -->\n<style>\n/* begin m */\ndiv.m {\n"
            "} /* end m */\n</style>\n<!-- /tessaly:style -->\n</head>" },
        { "two menus in one page", "b.html",
            "<!-- tessaly:menu -->x<!-- /tessaly:menu -->|<!-- tessaly:menu --><!-- "
            "/tessaly:menu -->",
            "<!-- tessaly:menu -->" + menuAt("index.html", "shop/", "\n")
                + "<!-- /tessaly:menu -->|<!-- tessaly:menu -->"
                + menuAt("index.html", "shop/", "\n") + "<!-- /tessaly:menu -->" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SiteMenu site(HtmlFragment, CssFragment, Root);
        const QString path = Root + u'/' + QString::fromLatin1(c.page);
        const PageUpdate first = site.update(path, c.before);
        ASSERT_EQ(first.status, PageUpdate::Status::Changed) << first.error.toStdString();
        EXPECT_EQ(first.bytes.toStdString(), c.after.toStdString());
        const PageUpdate second = site.update(path, first.bytes);
        EXPECT_EQ(second.status, PageUpdate::Status::UpToDate);
    }
}

TEST(SiteMenu, CharactersTheEncodingLacksBecomeReferences)
{
    const QString html = QStringLiteral("<li>Caf\u00e9 \u2615 \u20ac</li>\r\n");
    const QString css = QStringLiteral("li { font-family: \"Caf\u00e9 \u2615\"; }\r\n");
    SiteMenu site(html, css, Root);
    const QByteArray markers = "<!-- tessaly:style --><!-- /tessaly:style --><!-- tessaly:menu "
                               "--><!-- /tessaly:menu -->";
    const struct
    {
        const char *name;
        QByteArray before;
        QByteArray style;
        QByteArray menu;
    } cases[] = {
        { "UTF-8", "caf\xC3\xA9" + markers, "font-family: \"Caf\xC3\xA9 \xE2\x98\x95\"",
            "Caf\xC3\xA9 \xE2\x98\x95 \xE2\x82\xAC" },
        { "Windows-1252", "caf\xE9" + markers, "font-family: \"Caf\xE9 \\2615 \"",
            "Caf\xE9 &#9749; \x80" },
        { "ASCII that declares Windows-1252", "<meta charset=\"Windows-1252\">" + markers,
            "font-family: \"Caf\xE9 \\2615 \"", "Caf\xE9 &#9749; \x80" },
        { "old region text decides nothing",
            "<!-- tessaly:menu -->caf\xE9<!-- /tessaly:menu -->" + markers,
            "font-family: \"Caf\xC3\xA9 \xE2\x98\x95\"", "Caf\xC3\xA9 \xE2\x98\x95 \xE2\x82\xAC" },
        { "ASCII that declares UTF-8", "<meta charset=utf-8>" + markers,
            "font-family: \"Caf\xC3\xA9 \xE2\x98\x95\"", "Caf\xC3\xA9 \xE2\x98\x95 \xE2\x82\xAC" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PageUpdate update = site.update(Root + QStringLiteral("/p.html"), c.before);
        ASSERT_EQ(update.status, PageUpdate::Status::Changed);
        EXPECT_TRUE(update.bytes.startsWith(c.before.first(4)));
        EXPECT_TRUE(update.bytes.contains(c.style)) << update.bytes.toStdString();
        EXPECT_TRUE(update.bytes.contains(c.menu)) << update.bytes.toStdString();
    }
}

TEST(SiteMenu, LinksKeepTheirEscapesAndFragments)
{
    const QString fragment = QStringLiteral("<ul>\r\n"
                                            "<li><a href=\"a%20b.html#top\">A</a></li>\r\n"
                                            "<li><a href=\"x%23y.html\">X</a></li>\r\n"
                                            "<li><a href=\"my%20dir/\">D</a></li>\r\n"
                                            "</ul>\r\n");
    const QByteArray page = "<!-- tessaly:menu --><!-- /tessaly:menu -->";
    const struct
    {
        const char *name;
        const char *page;
        const char *menu;
    } cases[] = {
        { "from a subfolder", "sub/p.html",
            "<li><a href=\"../a%20b.html#top\">A</a></li>\n"
            "<li><a href=\"../x%23y.html\">X</a></li>\n"
            "<li><a href=\"../my%20dir/\">D</a></li>" },
        { "a file named with # is current", "x#y.html",
            "<li><a href=\"a%20b.html#top\">A</a></li>\n"
            "<li><a href=\"x%23y.html\" aria-current=\"page\">X</a></li>\n"
            "<li><a href=\"my%20dir/\">D</a></li>" },
        { "a folder named with a blank", "my dir/index.html",
            "<li><a href=\"../a%20b.html#top\">A</a></li>\n"
            "<li><a href=\"../x%23y.html\">X</a></li>\n"
            "<li><a href=\"./\" aria-current=\"page\">D</a></li>" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SiteMenu site(fragment, CssFragment, Root);
        const PageUpdate update = site.update(Root + u'/' + QString::fromLatin1(c.page), page);
        EXPECT_TRUE(update.bytes.contains(c.menu)) << update.bytes.toStdString();
    }
}

// A page's own link is marked whichever of its names a menu link reaches it by: another name the
// run found for it, or a symbolic link no page list holds ("about" for "about.html").
TEST(SiteMenu, PageIsCurrentWhereverAMenuLinkReachesItsFile)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString page = root.filePath(QStringLiteral("page.html"));
    const QString alias = root.filePath(QStringLiteral("alias.html"));
    writeBytes(page, "");
    writeBytes(root.filePath(QStringLiteral("other.html")), "");
    for (const char *link : { "alias.html", "clean" })
        ASSERT_TRUE(
            QFile::link(QStringLiteral("page.html"), root.filePath(QLatin1StringView(link))));
    QString fragment;
    for (const char *link : { "page.html", "alias.html", "clean", "other.html", "./" })
        fragment += QStringLiteral("<a href=\"%1\">A</a>\r\n").arg(QLatin1StringView(link));
    const struct
    {
        const char *name;
        SitePage page;
        QList<bool> current; // per link
    } cases[] = {
        { "one name, file unknown: its name only", { { page }, std::nullopt },
            { true, false, false, false, false } },
        { "two names, file unknown: both names", { { page, alias }, std::nullopt },
            { true, true, false, false, false } },
        { "file known: every link that reaches it", { { alias }, fileIdOf(page) },
            { true, true, true, false, false } },
        { "the root's index page by its other name",
            { { page, root.filePath(QStringLiteral("index.html")) }, std::nullopt },
            { true, false, false, false, true } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SiteMenu site(fragment, CssFragment, root.path());
        const PageUpdate update
            = site.update(c.page, "<!-- tessaly:menu --><!-- /tessaly:menu -->");
        const QList<QByteArray> lines = update.bytes.split('\n').sliced(1, c.current.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines.at(i).contains("aria-current"), c.current.at(i))
                << lines.at(i).toStdString();
    }
}

// The fragments write each "&" of a link as "&amp;"; the pages and folders it names hold "&".
TEST(SiteMenu, LinksWithAmpersandsNameTheirFiles)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("a&b")));
    writeBytes(root.filePath(QStringLiteral("R&D.html")), "");
    const QString fragment
        = QStringLiteral("<ul>\r\n"
                         "<li><a href=\"R&amp;D.html?x=1&amp;not_y=2\">R</a></li>\r\n"
                         "<li><a href=\"a&amp;b/\">F</a></li>\r\n"
                         "</ul>\r\n");
    const QByteArray page = "<!-- tessaly:menu --><!-- /tessaly:menu -->";
    const struct
    {
        const char *name;
        const char *page;
        const char *menu;
    } cases[] = {
        { "the page named with &", "R&D.html",
            "<li><a href=\"R&amp;D.html?x=1&amp;not_y=2\" aria-current=\"page\">R</a></li>\n"
            "<li><a href=\"a&amp;b/\">F</a></li>" },
        { "the index page of a folder named with &", "a&b/index.html",
            "<li><a href=\"../R&amp;D.html?x=1&amp;not_y=2\">R</a></li>\n"
            "<li><a href=\"./\" aria-current=\"page\">F</a></li>" },
    };
    SiteMenu site(fragment, CssFragment, root.path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PageUpdate update = site.update(root.filePath(QString::fromLatin1(c.page)), page);
        EXPECT_TRUE(update.bytes.contains(c.menu)) << update.bytes.toStdString();
    }
    EXPECT_EQ(site.unreachedLinks(), QStringList());
}

TEST(SiteMenu, StyleSheetLinkNamesItsFile)
{
    SiteMenu site(HtmlFragment, CssFragment, Root, QStringLiteral("/site/css/50% #1&not.css"));
    EXPECT_TRUE(
        site.update(QStringLiteral("/site/p.html"), "<!-- tessaly:style --><!-- /tessaly:style -->")
            .bytes.contains("href=\"css/50%25%20%231&amp;not.css\""));
}

TEST(SiteMenu, StyleSheetLinkIsRelativeToEachPage)
{
    SiteMenu site(HtmlFragment, CssFragment, Root, QStringLiteral("/site/css/menu.css"));
    const QByteArray page = "<!-- tessaly:style --><!-- /tessaly:style -->";
    EXPECT_EQ(site.update(QStringLiteral("/site/a/b/p.html"), page).bytes,
        "<!-- tessaly:style -->\n<link rel=\"stylesheet\" href=\"../../css/menu.css\">\n"
        "<!-- /tessaly:style -->");
    EXPECT_EQ(site.update(QStringLiteral("/site/p.html"), page).bytes,
        "<!-- tessaly:style -->\n<link rel=\"stylesheet\" href=\"css/menu.css\">\n"
        "<!-- /tessaly:style -->");
    EXPECT_EQ(site.styleSheetBytes(), CssFragment.toUtf8());
}

TEST(SiteMenu, PagesThatTakeNoMenu)
{
    SiteMenu site(HtmlFragment, CssFragment, Root);
    EXPECT_EQ(site.update(QStringLiteral("/site/p.html"), "<p>no markers</p>").status,
        PageUpdate::Status::NoMarkers);

    const PageUpdate faulty
        = site.update(QStringLiteral("/site/p.html"), "a\nb\n<!-- tessaly:menu -->");
    EXPECT_EQ(faulty.status, PageUpdate::Status::Failed);
    EXPECT_EQ(faulty.line, 3);
    EXPECT_TRUE(faulty.bytes.isEmpty());

    const PageUpdate outside
        = site.update(QStringLiteral("/elsewhere/p.html"), "<!-- tessaly:menu -->");
    EXPECT_EQ(outside.status, PageUpdate::Status::Failed);
    EXPECT_EQ(outside.line, 0);
    EXPECT_TRUE(outside.error.contains(u"outside the site root"));
}

TEST(SiteMenu, UnreachedLinksAreSiteLinksThatNameNothingUnderTheRoot)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("shop")));
    writeBytes(root.filePath(QStringLiteral("index.html")), "");
    QString fragment;
    for (const char *link :
        { "index.html", "index.html?x=1#top", "shop/", "./", "missing.html", "gone/",
            "../above.html", "missing.html", "https://x.org/", "/elsewhere.html", "#top" })
        fragment
            += QStringLiteral("<li><a href=\"%1\">A</a></li>\r\n").arg(QLatin1StringView(link));
    const SiteMenu site(fragment, CssFragment, root.path());
    EXPECT_EQ(site.unreachedLinks(),
        QStringList({ QStringLiteral("missing.html"), QStringLiteral("gone/"),
            QStringLiteral("../above.html") }));
}

} // namespace
} // namespace tessaly
