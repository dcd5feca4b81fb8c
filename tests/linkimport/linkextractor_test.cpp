// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkimport/htmlparser.h"
#include "linkimport/linkextractor.h"
#include "referencescan.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

#include <algorithm>
#include <random>

using namespace tessaly;
using namespace Qt::StringLiterals;

namespace {

// One row of the link tests: the HTML, the lines expected from it and whether relative addresses
// of anchors are wanted.
struct LinkCase
{
    // Label shown with any failure of the row.
    const char *name;
    QString html;
    // Each line is the address and the link text, each in double quotes, joined by ";"; an empty
    // text is written as "[no text]".
    QStringList lines;
    RelativeLinks relative = RelativeLinks::Skip;
};

// Checks one row both against ExtractLinks and against ReferenceExtractLinks, the straightforward
// reading kept with the tests, so the expected lines and that reading cannot drift apart
// unnoticed.
void expectLinks(const LinkCase &c)
{
    SCOPED_TRACE(c.name);
    // The HTML goes through HtmlDocumentText first, so the scan sees CR LF line ends as a page
    // loaded from a file would have.
    const QString document = HtmlDocumentText(c.html.toUtf8());
    EXPECT_EQ(ExtractLinks(document, {}, c.relative), c.lines);
    EXPECT_EQ(ReferenceExtractLinks(document, c.relative == RelativeLinks::Include), c.lines)
        << "the reading in the test agrees";
}

// Anchors whose addresses are relative or not, taken only when asked.
const QString RelativeAnchors = u"<link href=\"style.css\"><img src=\"i.png\">"
                                u"<a href=\"/docs/index.html\">Docs</a>"
                                u"<a href=\"#top\">Top</a><a href=\"mailto:x@y.org\">Mail</a>"
                                u"<a href=\"javascript:go()\">JS</a><a href=\"c++-x.y:z\">S</a>"
                                u"<a href=\"\">Empty</a><a href=\"'x\">Quote</a>"
                                u"<a class=x HREF='page.html?a=1&amp;b=2;c'>P</a>"
                                u"<a href=\"http://x.org/\">Web</a><a href=../up.html>Up</a>"
                                u"<a href=\"1a:b\">Digit</a><a href=\"file name.html\">Blank</a>"
                                u"<a href=\"x.html)\">Bracket</a><a title=\"a.html\">Title</a>"_s;

// The rules of the import, one row each: the address taken from the first web scheme, decoded
// and kept whole; an anchor's text up to the next anchor tag; the text decoded and tidied;
// relative addresses of anchors on request.
TEST(ExtractLinks, followsTheImportRules)
{
    // Read across rows: in the address, character references are decoded but a quote, ";" or line
    // break coming from one is percent-escaped (%22, %3B, %0A); in the text, tags are dropped, an
    // img gives its alt text, blanks and line breaks shrink to one space, and double quotes and
    // ";" are removed.
    const LinkCase cases[] = {
        { "plain web address, text up to the closing tag",
            u"<a href=\"http://example.com/\">Home</a>"_s,
            { u"\"http://example.com/\";\"Home\""_s } },
        { "secure web address", u"<a href=\"https://example.com/\">Home</a>"_s,
            { u"\"https://example.com/\";\"Home\""_s } },
        { "scheme in capitals lowered, the rest kept",
            u"<A HREF=\"HTTPS://EXAMPLE.COM/INDEX.HTML\">HOME</A><a href=Http://x.org/HTTP/>H</a>"_s,
            { u"\"https://EXAMPLE.COM/INDEX.HTML\";\"HOME\""_s,
                u"\"http://x.org/HTTP/\";\"H\""_s } },
        { "&amp; in a query decoded, = kept",
            u"<a href=\"http://example.com/resources/?a=1&amp;b=2\">R</a>"_s,
            { u"\"http://example.com/resources/?a=1&b=2\";\"R\""_s } },
        { "src, value, action and href inside the address kept",
            u"<a href=\"http://x.org/srcdir/value/action/href.html\">S</a>"_s,
            { u"\"http://x.org/srcdir/value/action/href.html\";\"S\""_s } },
        { "unquoted value", u"<a href=http://x.org/a.html target=_blank>T</a>"_s,
            { u"\"http://x.org/a.html\";\"T\""_s } },
        { "a line break ends the name, another the closing tag's name",
            u"<A\nHREF=\"http://x.org/\"\ntitle=x>Home</A\n> more"_s,
            { u"\"http://x.org/\";\"Home\""_s } },
        { "a tab ends the name", u"<a\thref=\"http://x.org/\">Home</a\t>"_s,
            { u"\"http://x.org/\";\"Home\""_s } },
        { "relative links after line breaks; a tabbed script scheme is no relative link",
            u"<a\nhref=\"page.html\">P</a\n><a href=\"java\tscript:x()\">J</a>"_s,
            { u"\"page.html\";\"P\""_s }, RelativeLinks::Include },
        { "single-quoted value ends at a blank inside it",
            u"<a href='http://x.org/a b.html'>T</a>"_s, { u"\"http://x.org/a\";\"T\""_s } },
        { "script opening a window: the address alone",
            u"<input type=\"button\" onclick=\"window.open('http://x.org/a.html')\" value=\"Go\">Go<br>"_s,
            { u"\"http://x.org/a.html\";\"Go\""_s } },
        { "address in a style's url(): the bracket that closes url( dropped",
            u"<div style=\"background: url(http://x.org/bg.png) no-repeat\">Box</div>"_s,
            { u"\"http://x.org/bg.png\";\"Box\""_s } },
        { "address holding its own brackets kept whole",
            u"<a href=\"https://en.wikipedia.org/wiki/Mercury_(planet)\">Mercury</a>"_s,
            { u"\"https://en.wikipedia.org/wiki/Mercury_(planet)\";\"Mercury\""_s } },
        { "quotes and ; from references escaped, other references decoded",
            u"<a href=\"http://x.org/?q=&#59;&#x3B;&quot;&#X22;&eacute;&#10;&amp\">Q</a>"_s,
            { u"\"http://x.org/?q=%3B%3B%22%22\u00E9%0A&amp\";\"Q\""_s } },
        { "a value spanning lines ends at the line break",
            u"<a href=\"http://x.org/\n\tpage.html\">Page</a>"_s,
            { u"\"http://x.org/\";\"Page\""_s } },
        { "first of several addresses in one parameter",
            u"<a href=\"http://x.org/?to=https://y.org/\">T</a>"_s,
            { u"\"http://x.org/?to=https://y.org/\";\"T\""_s } },
        { "other tags: text up to the next tag",
            u"<img src=\"http://x.org/i.png\">Caption<br><form action=http://x.org/post><br>"_s,
            { u"\"http://x.org/i.png\";\"Caption\""_s, u"\"http://x.org/post\";\"[no text]\""_s } },
        { "two qualifying parameters of one tag share its text",
            u"<a href=\"http://x.org/\" title=\"http://y.org/\">T</a>"_s,
            { u"\"http://x.org/\";\"T\""_s, u"\"http://y.org/\";\"T\""_s } },
        { "a closing quote ends a parameter", u"<a href=\"http://x.org/\"target=\"_blank\">T</a>"_s,
            { u"\"http://x.org/\";\"T\""_s } },
        { "names sorting before a are skipped",
            u"<!-- <a> http://x --><!DOCTYPE x http://x></a http://x><?xml x=http://x?>"
            u"<1a x=http://x><_a x=http://x><Zoo x=http://z.org/>Z</Zoo>"_s,
            { u"\"http://z.org/\";\"Z\""_s } },
        { "no web address: nothing", u"<a href=\"ftp://x.org/\">F</a><p>https://x.org/</p>"_s, {} },
        { "references decoded, nested tags left out",
            u"<a href=\"http://x.org/\">Caf&eacute; &amp; <b>Bar</b></a>"_s,
            { u"\"http://x.org/\";\"Caf\u00E9 & Bar\""_s } },
        { "an image stands for its alt text, in any letter case and quoting",
            u"<a href=\"http://x.org/\"><img src=\"logo.png\" alt=\"Our logo\"> Home</a>"
            u"<a href=http://y.org/><IMG SRC=y.png ALT='Y'></a><a href=http://z.org/><img alt=Z></a>"_s,
            { u"\"http://x.org/\";\"Our logo Home\""_s, u"\"http://y.org/\";\"Y\""_s,
                u"\"http://z.org/\";\"Z\""_s } },
        { "an image without alt text adds nothing",
            u"<a href=\"http://x.org/\"><img src=\"logo.png\"></a>"_s,
            { u"\"http://x.org/\";\"[no text]\""_s } },
        { "the pieces between tags joined as they stand",
            u"<a href=\"http://x.org/\">Bo<i>ld</i>er</a>"_s,
            { u"\"http://x.org/\";\"Bolder\""_s } },
        { "no closing tag: up to the next anchor",
            u"<a href=\"http://x.org/\">One<p>More<a href=\"http://y.org/\">Two</A>"_s,
            { u"\"http://x.org/\";\"OneMore\""_s, u"\"http://y.org/\";\"Two\""_s } },
        { "no closing tag and no later anchor: up to the end",
            u"<a href=\"http://x.org/\">Home<br>page"_s, { u"\"http://x.org/\";\"Homepage\""_s } },
        { "a closing tag with a blank in it", u"<a href=\"http://x.org/\">Home</a >x</a>"_s,
            { u"\"http://x.org/\";\"Home\""_s } },
        { "other tags named like an anchor do not end it",
            u"<a href=\"http://x.org/\">A<abbr>B</abbr><area>C</a>"_s,
            { u"\"http://x.org/\";\"ABC\""_s } },
        { "lines joined by one blank, blanks tidied",
            u"<a href=\"http://x.org/\">\r\n  Line\tone\r\n  Line    two\r\n</a>"_s,
            { u"\"http://x.org/\";\"Line one Line two\""_s } },
        { "double quotes and ; removed, even from references",
            u"<a href=\"http://x.org/\"> say \"hi\"; bye &quot;&#59; x</a>"_s,
            { u"\"http://x.org/\";\"say hi bye x\""_s } },
        { "named, decimal and hexadecimal references",
            u"<a href=\"http://x.org/\">&lt;&AElig;&#233;&#xE9;&#XE9;&NotEqualTilde;&Afr;&gt;</a>"_s,
            { u"\"http://x.org/\";\"<\u00C6\u00E9\u00E9\u00E9\u2242\u0338\U0001D504>\""_s } },
        { "unknown, unterminated, zero, surrogate and too large references stay",
            u"<a href=\"http://x.org/\">&bogus; &eacute &#0; &#xD800; &#x110000; &#; &#x; &</a>"_s,
            { u"\"http://x.org/\";\"&bogus &eacute &#0 &#xD800 &#x110000 &# &#x &\""_s } },
        { "a decoded reference is not decoded again",
            u"<a href=\"http://x.org/?a&amp;amp;b\">&amp;lt;</a>"_s,
            { u"\"http://x.org/?a&amp%3Bb\";\"&lt\""_s } },
        { "blank-only text", u"<a href=\"http://x.org/\"> \t\r\n </a>"_s,
            { u"\"http://x.org/\";\"[no text]\""_s } },
        { "text of only removed characters", u"<a href=\"http://x.org/\">\";</a>"_s,
            { u"\"http://x.org/\";\"[no text]\""_s } },
        { "last tag: the rest of the document", u"<img src=\"http://x.org/i.png\">Home"_s,
            { u"\"http://x.org/i.png\";\"Home\""_s } },
        { "last tag at the end", u"<img src=\"http://x.org/i.png\">"_s,
            { u"\"http://x.org/i.png\";\"[no text]\""_s } },
        { "non-ASCII kept, NUL a blank, no-break space kept",
            u"<a href=\"http://x.org/\u00FC\">Gr\u00FC\u00DFe\0!&nbsp;</a>"_s,
            { u"\"http://x.org/\u00FC\";\"Gr\u00FC\u00DFe !\u00A0\""_s } },
        { "relative addresses of anchors skipped unless asked for", RelativeAnchors,
            { u"\"http://x.org/\";\"Web\""_s } },
        { "relative addresses of anchors taken when asked for", RelativeAnchors,
            {
                u"\"/docs/index.html\";\"Docs\""_s,
                u"\"page.html?a=1&b=2%3Bc\";\"P\""_s,
                u"\"http://x.org/\";\"Web\""_s,
                u"\"../up.html\";\"Up\""_s,
                u"\"1a:b\";\"Digit\""_s,
                u"\"file\";\"Blank\""_s,
                u"\"x.html\";\"Bracket\""_s,
            },
            RelativeLinks::Include },
    };
    // With relative links taken, the RelativeAnchors row shows which anchor addresses count: no
    // link or img, no "#", empty or quoted address, no mailto:, javascript: or "c++-x.y:z", while
    // "1a:b", which starts with a digit, is taken; a value ends at its first blank, so "file
    // name.html" gives "file", and a trailing ")" is dropped.
    for (const LinkCase &c : cases)
        expectLinks(c);
}

// Pages that a tag scanner finds hard. Each scan ends; the scanner goes on from the examined tag
// after looking at the next one (stepping back with PrevTag would land on the "<" inside the tag,
// or on an earlier tag, and find the examined tag again for ever).
TEST(ExtractLinks, endsAndStaysPredictableOnHostilePages)
{
    // The first row gives the link twice: the "<" inside the title value starts a second tag that
    // still holds the href, and both end at the same ">"; likewise "<a <a <a href=...>" gives
    // three lines. When a ">" inside quotes ends the tag early, the href is left outside any tag
    // and no link is found.
    const LinkCase cases[] = {
        { "a < inside an attribute value",
            u"<p>x</p><a title=\"a<b\" href=\"http://x.org/\">Home</a><br>"_s,
            { u"\"http://x.org/\";\"Home\""_s, u"\"http://x.org/\";\"Home\""_s } },
        { "a < after the qualifying parameter",
            u"<a href=\"http://x.org/\" title=\"a<b\">Home</a>"_s,
            { u"\"http://x.org/\";\"Home\""_s } },
        { "script comparing a<b",
            u"<script>if (a<b && c>d) go();</script><a href=\"http://x.org/\">Home</a>"_s,
            { u"\"http://x.org/\";\"Home\""_s } },
        { "script with a<b before an address",
            u"<script>if (i<n) location=\"http://x.org/\";</script>"_s,
            { u"\"http://x.org/\";\"n) location=http://x.org/\""_s } },
        { "unterminated last tag", u"<a href=\"http://x.org/\">Home</a"_s,
            { u"\"http://x.org/\";\"Home</a\""_s } },
        { "unterminated quote takes the rest of the tag",
            u"<a href=\"http://x.org/ target=_blank>Home</a>"_s,
            { u"\"http://x.org/\";\"Home\""_s } },
        { "a > inside quotes ends the tag", u"<a title=\"x>y\" href=\"http://x.org/\">Home</a>"_s,
            {} },
        { "many tags sharing one >", u"<a <a <a href=http://x.org/>T"_s,
            { u"\"http://x.org/\";\"T\""_s, u"\"http://x.org/\";\"T\""_s,
                u"\"http://x.org/\";\"T\""_s } },
    };
    // In the script row the tag from "<n" ends at the ">" of "</script>", and the "<" of
    // "</script" inside it is the next tag, so the link text is what lies between, with its quotes
    // and ";" removed; an unterminated "</a" is no tag and stays in the text.
    for (const LinkCase &c : cases)
        expectLinks(c);
}

TEST(ButtonRowsFromLinkLines, appendsOneRowPerLineOfTwoOrMoreFields)
{
    const QStringList lines = {
        u"\"http://x.org/\";\"Home\""_s,
        u"http://y.org/;Edited by hand"_s,
        u"a single field"_s,
        QString(),
        u"\"http://z.org/a;b\";\"quoted ; kept\""_s,
        u"one;two;three"_s,
    };
    // A line is split at ";" outside double quotes and the quotes are stripped; lines with fewer
    // than two fields give no row, the first field is the address and the second the text, any
    // later field is dropped, and every row gets "none" as its third column.
    const ButtonList expected = {
        { u"Home"_s, u"http://x.org/"_s, u"none"_s },
        { u"Edited by hand"_s, u"http://y.org/"_s, u"none"_s },
        { u"quoted ; kept"_s, u"http://z.org/a;b"_s, u"none"_s },
        { u"two"_s, u"one"_s, u"none"_s },
    };
    EXPECT_EQ(ButtonRowsFromLinkLines(lines), expected);
    EXPECT_TRUE(ButtonRowsFromLinkLines({}).isEmpty());
}

TEST(ExtractLinksFromFile, readsThePageOrReportsThatItCannot)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"page.html"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<a href='http://x.org/'>X</a>\n");
    file.close();
    EXPECT_EQ(ExtractLinksFromFile(path), QStringList { u"\"http://x.org/\";\"X\""_s });
    for (const QString &unreadable : { dir.filePath(u"missing.html"_s), dir.path() }) {
        QString error;
        // Both a missing file and a folder give nullopt and leave a reason in the optional error
        // string.
        EXPECT_EQ(ExtractLinksFromFile(unreadable, {}, &error), std::nullopt);
        EXPECT_FALSE(error.isEmpty()) << "the reason is given";
    }
}

// Builds a page of count paragraphs with one anchor each, so ExtractLinks finds exactly count
// lines; it is passed through HtmlDocumentText like a loaded page.
QString manyLinks(int count)
{
    QString html;
    for (int i = 0; i < count; ++i)
        html += u"<p>Item <a href=\"http://x.org/"_s + QString::number(i) + u"\">Link "_s
            + QString::number(i) + u"</a></p>\n"_s;
    return HtmlDocumentText(html.toUtf8());
}

TEST(ExtractLinks, cancellingKeepsTheLinesFoundSoFar)
{
    const QString document = manyLinks(5000);
    const QStringList all = ExtractLinks(document);
    ASSERT_EQ(all.size(), 5000);

    int calls = 0;
    LinkScanHooks hooks;
    // The progress hook returns false on its first call, since ++calls makes 1, which is not below
    // 1, so the scan is cancelled at the first report.
    hooks.progress = [&](qsizetype, qsizetype) { return ++calls < 1; };
    const QStringList partial = ExtractLinks(document, hooks);
    // Exactly one report shows that the scan stops at once after a false return.
    EXPECT_EQ(calls, 1);
    EXPECT_LT(partial.size(), all.size());
    // The lines found before cancelling are the first lines of a full scan, in the same order.
    EXPECT_EQ(partial, all.first(partial.size()));
}

TEST(ExtractLinks, letsEventsBeProcessedAtMostEvery50MsAndReportsProgress)
{
    const QString document = manyLinks(100000);
    // A clock that advances one millisecond with each reading, so the pacing is exact whatever
    // else the machine is doing.
    qint64 clock = 0;
    QList<qint64> eventTimes;
    QList<qsizetype> scanned;
    LinkScanHooks hooks;
    hooks.elapsedMs = [&] { return ++clock; };
    // Each event processing records the clock at that moment, so the gaps between them can be
    // checked.
    hooks.processEvents = [&] { eventTimes << clock; };
    hooks.progress = [&](qsizetype done, qsizetype total) {
        EXPECT_EQ(total, document.size());
        scanned << done;
        return true;
    };
    const QStringList lines = ExtractLinks(document, hooks);
    // Hooks that never cancel must not change the result.
    EXPECT_EQ(lines, ExtractLinks(document));
    ASSERT_GT(eventTimes.size(), 1);
    // At most one event processing per 50 ms of clock, plus one; with the clock at 1000 that is
    // 21.
    EXPECT_LE(eventTimes.size(), clock / 50 + 1);
    for (qsizetype i = 1; i < eventTimes.size(); ++i)
        EXPECT_GE(eventTimes[i] - eventTimes[i - 1], 50);
    // Progress is reported once with each event processing, with counts that never go down and
    // never pass the document's length.
    EXPECT_EQ(scanned.size(), eventTimes.size());
    EXPECT_TRUE(std::is_sorted(scanned.begin(), scanned.end()));
    EXPECT_LE(scanned.back(), document.size());
}

TEST(ExtractLinks, matchesTheStraightforwardReadingOnARealMultiMegabytePage)
{
    // The page is stored compressed in Qt's qCompress format and unpacked with qUncompress.
    QFile file(QStringLiteral(TESSALY_TEST_DATA "/rust-reference-print.html.qz"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray page = qUncompress(file.readAll());
    // The size check makes sure the data really is the multi-megabyte page and not an empty or
    // truncated file.
    ASSERT_GT(page.size(), 4'000'000);
    const QString document = HtmlDocumentText(page);

    const QStringList lines = ExtractLinks(document);
    EXPECT_GT(lines.size(), 1000);
    EXPECT_EQ(lines, ReferenceExtractLinks(document));
}

// Small pages made of the characters the scan cares about, so that tags share their ">",
// quotes stay open and parameters merge in every way.
TEST(ExtractLinks, matchesTheStraightforwardReadingOnRandomPages)
{
    // Characters that matter appear more than once in the list, so "<", ">" and blanks are drawn
    // twice as often as the others; whole and broken schemes, references and brackets are mixed
    // in.
    const QStringList pieces = { u"<"_s, u"<"_s, u">"_s, u">"_s, u"\""_s, u"'"_s, u" "_s, u" "_s,
        u"a"_s, u"A"_s, u"/"_s, u"!"_s, u"="_s, u";"_s, u"\r\n"_s, u"\t"_s, u"http://"_s,
        u"HTTP:/"_s, u"src"_s, u"x"_s, u"\u00E9"_s, u"\u0130"_s, u"https:/"_s, u"/a"_s, u"img"_s,
        u"alt="_s, u"href="_s, u"&amp;"_s, u"&#x3B;"_s, u"&"_s, u"#"_s, u"("_s, u")"_s };
    // A fixed seed makes every run check the same 20000 pages.
    std::mt19937 random(20261216);
    std::uniform_int_distribution<qsizetype> piece(0, pieces.size() - 1);
    // Each page is 0 to 60 pieces long, so empty pages are tested too.
    std::uniform_int_distribution<int> length(0, 60);
    for (int round = 0; round < 20000; ++round) {
        QString document;
        for (int n = length(random); n > 0; --n)
            document += pieces[piece(random)];
        // Odd rounds take relative addresses of anchors, even rounds skip them.
        const bool relative = round % 2;
        const QStringList expected = ReferenceExtractLinks(document, relative);
        // ASSERT stops at the first mismatch and prints the page, so it can be made into a row of
        // the tests above.
        ASSERT_EQ(
            ExtractLinks(document, {}, relative ? RelativeLinks::Include : RelativeLinks::Skip),
            expected)
            << "document: " << document.toStdString();
    }
}

TEST(ExtractLinks, matchesTheStraightforwardReadingWhenHundredsOfTagsShareOneClose)
{
    // Each shape repeats a piece hundreds of times so that many "<" share one ">", quotes stay
    // open across tags or many addresses fall into one tag; each is checked with relative
    // addresses skipped and taken.
    const QString shapes[] = {
        u"<a "_s.repeated(500) + u"href=\"http://x.org/\">T"_s,
        u"<a \"x"_s.repeated(500) + u" href=http://x.org/>T"_s,
        u"<a x=\"http://x.org/ "_s.repeated(200) + u">T"_s,
        u"<aa"_s.repeated(500) + u" http://x.org/ "_s.repeated(50) + u">"_s,
        u"<b "_s.repeated(100) + u"href=x.html "_s.repeated(100) + u"<a href=y.html>T"_s,
    };
    for (const QString &shape : shapes) {
        const QString document = HtmlDocumentText(shape.toUtf8());
        EXPECT_EQ(ExtractLinks(document), ReferenceExtractLinks(document));
        EXPECT_EQ(ExtractLinks(document, {}, RelativeLinks::Include),
            ReferenceExtractLinks(document, true));
    }
}

} // namespace
