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

QStringList linksOf(const QString &html) { return ExtractLinks(HtmlDocumentText(html.toUtf8())); }

struct LinkCase
{
    const char *name;
    QString html;
    QStringList lines;
};

void expectLinks(const LinkCase &c)
{
    SCOPED_TRACE(c.name);
    const QString document = HtmlDocumentText(c.html.toUtf8());
    EXPECT_EQ(ExtractLinks(document), c.lines);
    EXPECT_EQ(ReferenceExtractLinks(document), c.lines) << "the reading in the test agrees";
}

TEST(ExtractLinks, takesEveryParameterHoldingAPlainWebAddress)
{
    const LinkCase cases[] = {
        { "anchor: address without quotes, text up to the closing tag",
            u"<a href=\"http://example.com/\">Home</a>"_s,
            { u"\"http://example.com/\";\"Home\""_s } },
        { "secure scheme does not hold http:/", u"<a href=\"https://example.com/\">Home</a>"_s,
            {} },
        { "image: text up to the next tag", u"<img src=\"http://x.org/i.png\">Caption<br>"_s,
            { u"\"http://x.org/i.png\";\"Caption\""_s } },
        { "next tag follows directly", u"<img src=\"http://x.org/i.png\"><br>"_s,
            { u"\"http://x.org/i.png\";\"[no text]\""_s } },
        { "anchor whose first content is an image",
            u"<a href=\"http://x.org/\"><img src=\"p.png\">Home</a>"_s,
            { u"\"http://x.org/\";\"[no text]\""_s } },
        { "all capitals: only the scheme is lowered",
            u"<A HREF=\"HTTP://EXAMPLE.COM/INDEX.HTML\">HOME</A>"_s,
            { u"\"http://EXAMPLE.COM/INDEX.HTML\";\"HOME\""_s } },
        { "src and value are removed from the path too",
            u"<a href=\"http://x.org/srcdir/value.html\">S</a>"_s,
            { u"\"http://x.org/dir/.html\";\"S\""_s } },
        { "script parameter keeps its name and script text",
            u"<input type=\"button\" onclick=\"window.open('http://x.org/a.html')\" value=\"Go\">Go<br>"_s,
            { u"\"onclickwindow.openhttp://x.org/a.html\";\"Go\""_s } },
        { "form action", u"<form action=\"http://x.org/post\">Send</form>"_s,
            { u"\"http://x.org/post\";\"Send\""_s } },
        { "HTTP inside the address is lowered as well", u"<a href=\"http://x.org/HTTP/\">H</a>"_s,
            { u"\"http://x.org/http/\";\"H\""_s } },
        { "two tags give two lines in document order",
            u"<a href=\"http://one.org/\">One</a> <a href=\"http://two.org/\">Two</a>"_s,
            { u"\"http://one.org/\";\"One\""_s, u"\"http://two.org/\";\"Two\""_s } },
        { "two qualifying parameters of one tag repeat its text",
            u"<a href=\"http://x.org/\" title=\"http://y.org/\">T</a>"_s,
            { u"\"http://x.org/\";\"T\""_s, u"\"titlehttp://y.org/\";\"T\""_s } },
        { "a closing quote ends a parameter", u"<a href=\"http://x.org/\"target=\"_blank\">T</a>"_s,
            { u"\"http://x.org/\";\"T\""_s } },
        { "unquoted value, trimmed of characters below code 33 only",
            u"<a \thref=http://x.org/\u0001 b=http://y.org/\u00A0>T</a>"_s,
            { u"\"http://x.org/\";\"T\""_s, u"\"bhttp://y.org/\u00A0\";\"T\""_s } },
        { "a tab does not end the name", u"<a\thref=\"http://x.org/\">T</a>"_s, {} },
        { "names sorting before a are skipped, upper-case names are lowered first",
            u"<!-- <a> http://x --><!DOCTYPE x http://x></a http://x><?xml x=http://x?>"
            u"<1a x=http://x><_a x=http://x><Zoo x=http://z.org/>Z</Zoo>"_s,
            { u"\"xhttp://z.org/\";\"Z\""_s } },
    };
    for (const LinkCase &c : cases)
        expectLinks(c);
}

TEST(ExtractLinks, cleansTheLinkText)
{
    const LinkCase cases[] = {
        { "lines of text joined by one blank each",
            u"<a href=\"http://x.org/\">Line one\nLine two</a>"_s,
            { u"\"http://x.org/\";\"Line one Line two\""_s } },
        { "one pass over pairs of blanks: four become two",
            u"<a href=\"http://x.org/\">a    b</a>"_s, { u"\"http://x.org/\";\"a  b\""_s } },
        { "tab and line break each a blank, then pairs halved",
            u"<a href=\"http://x.org/\">\ta\n b</a>"_s, { u"\"http://x.org/\";\" a  b\""_s } },
        { "double quotes and ; removed, not trimmed",
            u"<a href=\"http://x.org/\"> say \"hi\"; bye </a>"_s,
            { u"\"http://x.org/\";\" say hi bye \""_s } },
        { "text of only removed characters is empty, not [no text]",
            u"<a href=\"http://x.org/\">\";</a>"_s, { u"\"http://x.org/\";\"\""_s } },
        { "last tag: the rest of the document after it, with the final line break",
            u"<a href=\"http://x.org/\">Home"_s, { u"\"http://x.org/\";\"Home \""_s } },
        { "last tag at the end: at least a blank", u"<img src=\"http://x.org/i.png\">"_s,
            { u"\"http://x.org/i.png\";\" \""_s } },
        { "non-ASCII and NUL pass through",
            u"<a href=\"http://x.org/\u00FC\">Gr\u00FC\u00DFe\0!</a>"_s,
            { u"\"http://x.org/\u00FC\";\"Gr\u00FC\u00DFe\0!\""_s } },
    };
    for (const LinkCase &c : cases)
        expectLinks(c);
}

// Pages that a tag scanner finds hard. Each scan ends; the scanner goes on from the examined tag
// after looking at the next one (stepping back with PrevTag would land on the "<" inside the tag,
// or on an earlier tag, and find the examined tag again for ever).
TEST(ExtractLinks, endsAndStaysPredictableOnHostilePages)
{
    const LinkCase cases[] = {
        { "a < inside an attribute value",
            u"<p>x</p><a title=\"a<b\" href=\"http://x.org/\">Home</a><br>"_s,
            { u"\"http://x.org/\";\"a title=a\""_s, u"\"http://x.org/\";\"Home\""_s } },
        { "a < after the qualifying parameter",
            u"<a href=\"http://x.org/\" title=\"a<b\">Home</a>"_s,
            { u"\"http://x.org/\";\"a href=http://x.org/ title=a\""_s } },
        { "script comparing a<b",
            u"<script>if (a<b && c>d) go();</script><a href=\"http://x.org/\">Home</a>"_s,
            { u"\"http://x.org/\";\"Home\""_s } },
        { "script with a<b before an address",
            u"<script>if (i<n) location=\"http://x.org/\";</script>"_s,
            { u"\"locationhttp://x.org/\";\"n) location=http://x.org/\""_s } },
        { "unterminated last tag", u"<a href=\"http://x.org/\">Home</a"_s,
            { u"\"http://x.org/\";\"Home</a \""_s } },
        { "unterminated quote takes the rest of the tag",
            u"<a href=\"http://x.org/ target=_blank>Home</a>"_s,
            { u"\"http://x.org/ target_blank\";\"Home\""_s } },
        { "a > inside quotes ends the tag", u"<a title=\"x>y\" href=\"http://x.org/\">Home</a>"_s,
            {} },
        { "many tags sharing one >", u"<a <a <a href=http://x.org/>T"_s,
            { u"\"http://x.org/\";\"a \""_s, u"\"http://x.org/\";\"a \""_s,
                u"\"http://x.org/\";\"T \""_s } },
    };
    for (const LinkCase &c : cases)
        expectLinks(c);
}

// A quoted value spanning lines put a line break into the address, which split its memo line
// in two so that "Add to Buttons" dropped the link.
TEST(ExtractLinks, addressOfAValueSpanningLinesLosesTabsAndLineBreaks)
{
    const QStringList lines = linksOf(u"<a href=\"http://x.org/\n\tpage.html\">Page</a>"_s);
    ASSERT_EQ(lines, QStringList { u"\"http://x.org/page.html\";\"Page\""_s });
    EXPECT_EQ(ButtonRowsFromLinkLines(lines),
        ButtonList { (ButtonRow { u"Page"_s, u"http://x.org/page.html"_s, u"none"_s }) });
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
        EXPECT_EQ(ExtractLinksFromFile(unreadable, {}, &error), std::nullopt);
        EXPECT_FALSE(error.isEmpty()) << "the reason is given";
    }
}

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
    hooks.progress = [&](qsizetype, qsizetype) { return ++calls < 1; };
    const QStringList partial = ExtractLinks(document, hooks);
    EXPECT_EQ(calls, 1);
    EXPECT_LT(partial.size(), all.size());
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
    hooks.processEvents = [&] { eventTimes << clock; };
    hooks.progress = [&](qsizetype done, qsizetype total) {
        EXPECT_EQ(total, document.size());
        scanned << done;
        return true;
    };
    const QStringList lines = ExtractLinks(document, hooks);
    EXPECT_EQ(lines, ExtractLinks(document));
    ASSERT_GT(eventTimes.size(), 1);
    EXPECT_LE(eventTimes.size(), clock / 50 + 1);
    for (qsizetype i = 1; i < eventTimes.size(); ++i)
        EXPECT_GE(eventTimes[i] - eventTimes[i - 1], 50);
    EXPECT_EQ(scanned.size(), eventTimes.size());
    EXPECT_TRUE(std::is_sorted(scanned.begin(), scanned.end()));
    EXPECT_LE(scanned.back(), document.size());
}

TEST(ExtractLinks, matchesTheStraightforwardReadingOnARealMultiMegabytePage)
{
    QFile file(QStringLiteral(TESSALY_TEST_DATA "/rust-reference-print.html.qz"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray page = qUncompress(file.readAll());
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
    const QStringList pieces = { u"<"_s, u"<"_s, u">"_s, u">"_s, u"\""_s, u"'"_s, u" "_s, u" "_s,
        u"a"_s, u"A"_s, u"/"_s, u"!"_s, u"="_s, u";"_s, u"\r\n"_s, u"\t"_s, u"http://"_s,
        u"HTTP:/"_s, u"src"_s, u"x"_s, u"\u00E9"_s, u"\u0130"_s };
    std::mt19937 random(20261216);
    std::uniform_int_distribution<qsizetype> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 60);
    for (int round = 0; round < 20000; ++round) {
        QString document;
        for (int n = length(random); n > 0; --n)
            document += pieces[piece(random)];
        const QStringList expected = ReferenceExtractLinks(document);
        ASSERT_EQ(ExtractLinks(document), expected) << "document: " << document.toStdString();
    }
}

TEST(ExtractLinks, matchesTheStraightforwardReadingWhenHundredsOfTagsShareOneClose)
{
    const QString shapes[] = {
        u"<a "_s.repeated(500) + u"href=\"http://x.org/\">T"_s,
        u"<a \"x"_s.repeated(500) + u" href=http://x.org/>T"_s,
        u"<a x=\"http://x.org/ "_s.repeated(200) + u">T"_s,
        u"<aa"_s.repeated(500) + u" http://x.org/ "_s.repeated(50) + u">"_s,
    };
    for (const QString &shape : shapes) {
        const QString document = HtmlDocumentText(shape.toUtf8());
        EXPECT_EQ(ExtractLinks(document), ReferenceExtractLinks(document));
    }
}

} // namespace
