// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/textcodec.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace Qt::StringLiterals;

namespace tessaly {
namespace {

// Valid UTF-8 by Unicode's definition, byte by byte: the rule the decoder must follow.
bool isValidUtf8(QByteArrayView bytes)
{
    // Each pass reads one sequence: its lead byte sets the length and the allowed range of the
    // second byte, and every later byte must lie from 80 to BF.
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    for (qsizetype i = 0; i < bytes.size();) {
        const uchar lead = p[i];
        int length = 1;
        uchar low = 0x80;
        uchar high = 0xBF;
        // C2 to DF start two bytes; C0 and C1 could only give overlong forms, so they fall to the
        // rejection below.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After E0 the second byte must be A0 or more, ruling out overlong forms, and after ED
            // at most 9F, ruling out surrogates; E0 80 80 fails here.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // F0 needs 90 or more, again against overlong forms, and F4 at most 8F, keeping below
            // U+110000.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else if (lead >= 0x80) {
            return false;
        }
        // A sequence cut off by the end of the input is invalid.
        if (i + length > bytes.size())
            return false;
        if (length > 1 && (p[i + 1] < low || p[i + 1] > high))
            return false;
        for (int k = 2; k < length; ++k) {
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return false;
        }
        i += length;
    }
    return true;
}

// What text without a byte-order mark must read as, from Qt's own decoders.
QString expectedUnmarked(QByteArrayView bytes)
{
    // The whole input reads either as UTF-8 or as Windows-1252, never a mix of the two.
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    QStringDecoder windows1252("windows-1252");
    return windows1252.decode(bytes);
}

// Every line, the last one included, ended by CR LF.
QString expectedWithCrLf(const QString &text)
{
    // CR LF is tried first so it counts as one break. A trailing break leaves an empty last
    // element, which is dropped: "a\n" gives "a\r\n", "a\rb" gives "a\r\nb\r\n", and empty text
    // gives nothing.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    if (lines.back().isEmpty())
        lines.removeLast();
    QString result;
    for (const QString &line : lines)
        result += line + QStringLiteral("\r\n");
    return result;
}

void expectDecodedAsExpected(const QByteArray &bytes)
{
    // Text starting with a byte-order mark is left to MarkedTextAndLineBreaks, since
    // expectedUnmarked models only unmarked text.
    for (const char *mark : { "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF" }) {
        if (bytes.startsWith(mark))
            return;
    }
    const QString expected = expectedUnmarked(bytes);
    // On a mismatch in either mode, the bytes are reported as hex.
    if (decodeText(bytes) != expected
        || decodeText(bytes, LineBreaks::CrLfAfterEveryLine) != expectedWithCrLf(expected))
        ADD_FAILURE() << "bytes " << bytes.toHex(' ').constData();
}

TEST(DecodeText, UnmarkedTextIsUtf8WhenValidAndWindows1252Otherwise)
{
    ASSERT_TRUE(QStringDecoder("windows-1252").isValid()) << "Qt without ICU";
    // ASCII in front moves the sequences across the decoder's eight-byte steps; the line
    // breaks in it end lines of every kind.
    const QByteArray prefixes[] = { "", "\r\n\r\r\n", "abcdefg", "abc\ndefg", "abcdefgh\r" };
    // Second bytes sit on the edges of the ranges isValidUtf8 checks, plus line-break and control
    // bytes. Continuations lie just below, at both ends of, and just above 80 to BF.
    const uchar seconds[]
        = { 0x00, 0x0A, 0x0D, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF };
    const uchar continuations[] = { 0x0A, 0x7F, 0x80, 0xBF, 0xC0 };
    for (const QByteArray &prefix : prefixes) {
        // Every lead byte is tried alone and before "z\n". Leads from 80 on also get every second
        // byte, and leads from E0 on get third and fourth bytes from the sets above.
        for (int lead = 0; lead < 256; ++lead) {
            const QByteArray one = prefix + char(lead);
            expectDecodedAsExpected(one);
            expectDecodedAsExpected(one + "z\n");
            if (lead < 0x80)
                continue;
            for (int second = 0; second < 256; ++second)
                expectDecodedAsExpected(one + char(second) + "0123456789");
            // Leads below E0 start at most two bytes, which are already covered.
            if (lead < 0xE0)
                continue;
            for (uchar second : seconds) {
                for (uchar third : continuations) {
                    const QByteArray three = one + char(second) + char(third);
                    expectDecodedAsExpected(three);
                    for (uchar fourth : continuations)
                        expectDecodedAsExpected(three + char(fourth) + "\r");
                }
            }
        }
    }
}

TEST(DecodeText, MarkedTextAndLineBreaks)
{
    // Bytes holding a zero are built with an explicit length, as a plain literal would end at the
    // first zero byte.
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString asRead;
        QString crLf;
    } cases[] = {
        { "empty", "", "", "" },
        { "a line without a break gets one", "a", "a", "a\r\n" },
        { "every break becomes CR LF", "a\rb\nc\r\n\n\r", "a\rb\nc\r\n\n\r",
            "a\r\nb\r\nc\r\n\r\n\r\n" },
        { "invalid UTF-8 after its mark reads as U+FFFD, one for each byte",
            "\xEF\xBB\xBF\xE2\x82\n\xC3\xA9", u"\uFFFD\uFFFD\n\u00E9"_s,
            u"\uFFFD\uFFFD\r\n\u00E9\r\n"_s },
        { "UTF-16 little endian keeps a lone surrogate", QByteArray("\xFF\xFE\x00\xD8\r\x00", 6),
            u"\xD800\r"_s, u"\xD800\r\n"_s },
        { "UTF-16 big endian with an odd last byte", QByteArray("\xFE\xFF\x00\x61\x00", 5),
            u"a\uFFFD"_s, u"a\uFFFD\r\n"_s },
        { "a mark on its own is no line", "\xFF\xFE", "", "" },
        { "the Windows-1252 bytes that are not defined stay controls", "\x81\x8D\x8F\x90\x9D",
            u"\u0081\u008D\u008F\u0090\u009D"_s, u"\u0081\u008D\u008F\u0090\u009D\r\n"_s },
    };
    // After a UTF-8 mark, each invalid byte becomes U+FFFD, so the cut-off E2 82 gives two. UTF-16
    // keeps a lone surrogate but turns an odd last byte into U+FFFD, and a mark alone reads as
    // empty.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeText(c.bytes), c.asRead);
        EXPECT_EQ(decodeText(c.bytes, LineBreaks::CrLfAfterEveryLine), c.crLf);
    }
}

TEST(EncodeUtf8, LoneSurrogatesBecomeReplacementCharacters)
{
    // A lone low surrogate, a valid pair, then a lone high surrogate at the very end: each lone
    // unit becomes EF BF BD, and the pair becomes one four-byte sequence.
    const char16_t text[] = { u'a', 0xDC00, 0xD83D, 0xDE00, u'b', 0xD800 };
    EXPECT_EQ(encodeUtf8(QStringView(text, 6)),
        "a\xEF\xBF\xBD\xF0\x9F\x98\x80"
        "b\xEF\xBF\xBD");
}

TEST(EncodeUtf8, Lines)
{
    // Each line is encoded on its own, so halves of a pair split over two lines become two
    // replacement characters.
    const QString endsInHighSurrogate = QStringLiteral("x") + QChar(0xD83D);
    const QString startsWithLowSurrogate = QChar(0xDE00) + QStringLiteral("y");
    const struct
    {
        const char *name;
        QStringList lines;
        LastLine last;
        QByteArray bytes;
    } cases[] = {
        { "no lines", {}, LastLine::WithBreak, "" },
        { "one line without a break", { "caf\u00E9" }, LastLine::WithoutBreak, "caf\xC3\xA9" },
        { "breaks between the lines", { "a", "", "b" }, LastLine::WithoutBreak, "a\r\n\r\nb" },
        { "a break after every line", { "a", "b" }, LastLine::WithBreak, "a\r\nb\r\n" },
        { "halves of a pair on two lines are lone", { endsInHighSurrogate, startsWithLowSurrogate },
            LastLine::WithoutBreak, "x\xEF\xBF\xBD\r\n\xEF\xBF\xBDy" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Lines are joined by the given break, with one after the last line only for WithBreak; no
        // lines give no bytes either way.
        EXPECT_EQ(encodeUtf8Lines(c.lines, QLatin1StringView("\r\n"), c.last), c.bytes);
        if (c.last == LastLine::WithoutBreak) {
            // textFileBytes is checked only against the cases without a final break, all joined by
            // CR LF.
            EXPECT_EQ(textFileBytes(c.lines), c.bytes);
        }
    }
}

TEST(EncodeUtf16LeWithBom, WritesEveryUnitAsItIs)
{
    const char16_t text[] = { u'a', 0xD800, 0xFEFF };
    // The mark FF FE is followed by each unit low byte first, with a lone surrogate and U+FEFF
    // written unchanged. The length is given because the bytes hold zeros.
    EXPECT_EQ(encodeUtf16LeWithBom(QStringView(text, 3)),
        QByteArray("\xFF\xFE"
                   "a\x00\x00\xD8\xFF\xFE",
            8));
}

} // namespace
} // namespace tessaly
