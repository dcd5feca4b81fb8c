// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkimport/htmlparser.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace tessaly;
using namespace Qt::StringLiterals;

namespace {

// Chooses whether a step calls NextTag or PrevTag.
enum class Move { Next, Prev };

// The state the parser must be in after one move; cursor is the index of the "<" of the tag found,
// or where the walk stands when none is found (12 after the last tag going forward, 0 before the
// first going back).
struct Step
{
    Move move;
    bool found;
    QString tagText;
    QString between;
    qsizetype cursor;
};

// x<b>Home</b>y: positions 0 x, 1 <, 3 >, 4-7 Home, 8 <, 11 >, 12 y.
TEST(TjHtmlParser, walksForwardAndBackThroughTheTagsAndTheTextBetween)
{
    TjHtmlParser parser(QStringLiteral("x<b>Home</b>y"));
    const Step steps[] = {
        { Move::Next, true, u"b"_s, u"x"_s, 1 }, { Move::Next, true, u"/b"_s, u"Home"_s, 8 },
        { Move::Next, false, QString(), u"y"_s, 12 }, // the rest after the last tag
        { Move::Prev, true, u"/b"_s, u"y"_s, 8 }, // no current tag: searches from the cursor
        { Move::Prev, true, u"b"_s, u"Home"_s, 1 }, { Move::Prev, false, QString(), u"x"_s, 0 },
        { Move::Next, true, u"b"_s, u"x"_s, 1 }, // no current tag: the cursor is not moved on
    };
    int index = 0;
    for (const Step &step : steps) {
        // Failures are labelled with the step's index, counted from 0.
        SCOPED_TRACE(index++);
        const bool found = step.move == Move::Next ? parser.NextTag() : parser.PrevTag();
        EXPECT_EQ(found, step.found);
        // HasTag must agree with what the last move returned, so a failed move also leaves no
        // current tag.
        EXPECT_EQ(parser.HasTag(), step.found);
        EXPECT_EQ(parser.CurrentTagText().toString(), step.tagText);
        // Going forward this is the text from the previous position up to the tag found; going
        // back it is the text after the tag found up to where the walk stood, so the first move
        // back gives "y" and the second "Home".
        EXPECT_EQ(parser.TextBetween(), step.between);
        EXPECT_EQ(parser.Cursor(), step.cursor);
    }
}

TEST(TjHtmlParser, findsTagsAsTheirAngleBracketsSay)
{
    struct Case
    {
        const char *name;
        QString document;
        QStringList tags;
        QStringList between;
        QString rest;
    };
    // Quotes are not honoured and the search goes on from just after the "<" of the tag found: in
    // "<a t="x<y">z" the "<" inside the value starts a second tag, "y"", that ends at the same
    // ">". The text passed over starts after the last ">" in it, so "a>b<p>" gives "b".
    const Case cases[] = {
        { "empty document has no tag", QString(), {}, {}, QString() },
        { "text without tags is all rest", u"plain"_s, {}, {}, u"plain"_s },
        { "a < inside a tag starts a tag ending at the same >", u"<a t=\"x<y\">z"_s,
            { u"a t=\"x<y\""_s, u"y\""_s }, { QString(), u"a t=\"x"_s }, u"z"_s },
        { "a > inside quotes ends the tag", u"<a t=\"x>y\">z"_s, { u"a t=\"x"_s }, { QString() },
            u"y\">z"_s },
        { "a < without > is no tag; the rest starts after the last tag", u"<p>a<b"_s, { u"p"_s },
            { QString() }, u"a<b"_s },
        { "a stray > ends the text passed over", u"a>b<p>"_s, { u"p"_s }, { u"b"_s }, QString() },
        { "empty tag", u"<>x"_s, { QString() }, { QString() }, u"x"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TjHtmlParser parser(c.document);
        QStringList tags;
        QStringList between;
        while (parser.NextTag()) {
            tags << parser.CurrentTagText().toString();
            between << parser.TextBetween();
        }
        EXPECT_EQ(tags, c.tags);
        EXPECT_EQ(between, c.between);
        // Once no tag is found, TextBetween gives the rest of the document after the last tag, or
        // all of it when there was none.
        EXPECT_EQ(parser.TextBetween(), c.rest);
        EXPECT_FALSE(parser.NextTag()) << "stays at the end";
    }
}

TEST(SplitTag, splitsTheNameAndTheParametersAtBlanksOutsideQuotes)
{
    struct Case
    {
        const char *name;
        QString inner;
        ScannedTag tag;
    };
    // The name is turned to capitals while parameters keep their case; every character below code
    // 33 outside quotes separates parts, runs of them give no empty part, and a quote of either
    // kind protects the other kind and blanks until its match, which also ends the part.
    const Case cases[] = {
        { "a quoted blank does not split", u"a href=\"x y\" target=_blank"_s,
            { u"A"_s, { u"href=\"x y\""_s, u"target=_blank"_s } } },
        { "name alone", u"img"_s, { u"IMG"_s, {} } },
        { "runs of blanks give no empty parameters", u"a  b   c "_s,
            { u"A"_s, { u"b"_s, u"c"_s } } },
        { "a single quote inside double quotes is text", u"a x=\"it's\" y"_s,
            { u"A"_s, { u"x=\"it's\""_s, u"y"_s } } },
        { "a double quote inside single quotes is text", u"a x='say \"hi\"' y"_s,
            { u"A"_s, { u"x='say \"hi\"'"_s, u"y"_s } } },
        { "an unbalanced quote makes the rest one parameter", u"a x=\"open y z"_s,
            { u"A"_s, { u"x=\"open y z"_s } } },
        { "a closing quote ends a parameter", u"a x=\"1\"y='2'z"_s,
            { u"A"_s, { u"x=\"1\""_s, u"y='2'"_s, u"z"_s } } },
        { "a tab ends the name", u"a\tb c"_s, { u"A"_s, { u"b"_s, u"c"_s } } },
        { "a line break ends the name and splits", u"A\r\nHREF=\"x\"\r\nid=y"_s,
            { u"A"_s, { u"HREF=\"x\""_s, u"id=y"_s } } },
        { "a control character splits, a quoted one does not", u"a x\u0001y='\t'"_s,
            { u"A"_s, { u"x"_s, u"y='\t'"_s } } },
        { "trimmed of every character below code 33, not of other blanks",
            u"a \u0001x\t \u00A0y\u00A0 \r\n"_s, { u"A"_s, { u"x"_s, u"\u00A0y\u00A0"_s } } },
        { "empty", QString(), { QString(), {} } },
        { "leading space gives an empty name", u" x"_s, { QString(), { u"x"_s } } },
        { "a leading line break gives an empty name", u"\nx"_s, { QString(), { u"x"_s } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitTag(c.inner), c.tag);
    }
}

TEST(TjHtmlParser, currentTagIsTheSplitOfTheTagFound)
{
    TjHtmlParser parser(u"<a href=\"x\">"_s);
    // Before any tag is found the current tag is a default ScannedTag; after NextTag it is
    // SplitTag of the text between the brackets.
    EXPECT_EQ(parser.CurrentTag(), ScannedTag());
    ASSERT_TRUE(parser.NextTag());
    EXPECT_EQ(parser.CurrentTag(), (ScannedTag { u"A"_s, { u"href=\"x\""_s } }));
}

TEST(HtmlDocumentText, endsEveryLineWithCrLfAndDecodesAsAnEightBitFile)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString document;
    };
    // Every line end, CR LF, a lone CR or a lone LF, becomes CR LF and a last line without one
    // gets it; a byte order mark picks UTF-8 or UTF-16 and is dropped, and bytes that are not
    // valid UTF-8 are read as Windows-1252, so 0x80 gives the euro sign.
    const Case cases[] = {
        { "empty file has no lines", QByteArray(), QString() },
        { "the last line gets CR LF", "a", u"a\r\n"_s },
        { "a final line break is not doubled", "a\n", u"a\r\n"_s },
        { "CR LF, CR and LF each end a line", "a\rb\n\nc\r\nd", u"a\r\nb\r\n\r\nc\r\nd\r\n"_s },
        { "CR CR LF is two lines", "\r\r\n", u"\r\n\r\n"_s },
        { "NUL stays", QByteArray("a\0b", 3), u"a\0b\r\n"_s },
        { "UTF-8 mark dropped", "\xEF\xBB\xBF\xC3\xA9", u"\u00E9\r\n"_s },
        { "UTF-16 little endian",
            QByteArray("\xFF\xFE"
                       "a\0\n\0",
                6),
            u"a\r\n"_s },
        { "invalid UTF-8 reads as Windows-1252", "caf\xE9 \x80", u"caf\u00E9 \u20AC\r\n"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HtmlDocumentText(c.bytes), c.document);
    }
}

TEST(ReadHtmlDocument, readsFilesAndRefusesWhatCannotBeRead)
{
    // Test mode makes QStandardPaths point at test folders instead of the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString page = dir.filePath(u"page.htm"_s);
    const QString empty = dir.filePath(u"empty.htm"_s);
    // Each QFile is closed when it goes out of scope at the end of its iteration, so both files
    // are written out before they are read.
    for (const auto &[path, bytes] :
        { std::pair { page, QByteArray("<a>\n") }, std::pair { empty, QByteArray() } }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    EXPECT_EQ(ReadHtmlDocument(page), u"<a>\r\n"_s);
    // An empty but readable file gives an empty string, kept apart from the nullopt of a file that
    // cannot be read.
    EXPECT_EQ(ReadHtmlDocument(empty), QString()) << "an empty file is readable";
    EXPECT_EQ(ReadHtmlDocument(dir.filePath(u"missing.htm"_s)), std::nullopt);
    EXPECT_EQ(ReadHtmlDocument(dir.path()), std::nullopt) << "a folder";

    TjHtmlParser parser(u"<kept>"_s);
    // A failed load leaves the parser's document as it was.
    EXPECT_FALSE(parser.LoadFromFile(dir.path()));
    EXPECT_EQ(parser.Document(), u"<kept>"_s);
    // A tag is found first so that the check below shows a successful load dropping it.
    ASSERT_TRUE(parser.NextTag());
    EXPECT_TRUE(parser.LoadFromFile(page));
    EXPECT_EQ(parser.Document(), u"<a>\r\n"_s);
    EXPECT_FALSE(parser.HasTag()) << "loading resets the scanner";
}

TEST(ReadHtmlDocument, refusesAFileWithoutReadPermission)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"locked.htm"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Only the owner's write permission is left, which removes read permission.
    ASSERT_TRUE(file.setPermissions(QFileDevice::WriteOwner));
    // Some users, such as an administrator, can open the file anyway; the test is skipped then, as
    // the refusal cannot be seen.
    if (QFile locked(path); locked.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with permission to read any file";
    EXPECT_EQ(ReadHtmlDocument(path), std::nullopt);
}

} // namespace
