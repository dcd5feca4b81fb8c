#include "support/textutils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

struct TextCase
{
    const char *name;
    QString input;
    QString expected;
};

void checkAll(std::initializer_list<TextCase> cases, QString (*routine)(const QString &))
{
    for (const TextCase &c : cases)
        EXPECT_EQ(routine(c.input), c.expected) << c.name;
}

TEST(TextUtils, LeftAndRightText)
{
    const struct
    {
        const char *name;
        qsizetype n;
        const char *left;
        const char *right;
    } cases[] = {
        { "part of the text", 2, "ab", "cd" },
        { "exactly the length", 4, "abcd", "abcd" },
        { "more than the length", 9, "abcd", "abcd" },
        { "zero", 0, "", "" },
        { "negative counts as zero", -1, "", "" },
    };
    const QString text = QStringLiteral("abcd");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LeftText(text, c.n), QLatin1StringView(c.left));
        EXPECT_EQ(RightText(text, c.n), QLatin1StringView(c.right));
    }
}

TEST(TextUtils, ReplaceEach)
{
    const struct
    {
        const char *name;
        QString text, finds, replacement, expected;
    } cases[] = {
        { "each find in turn", "a;bxc", ";|x", "", "abc" },
        { "later finds see earlier replacements", "ab", "a|bb", "b", "b" },
        { "empty list", "a|b", "", "-", "a|b" },
        { "empty finds in the list are skipped", "a-b", "||-|", "+", "a+b" },
        { "long text", QString(5000, u'x'), "x", "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReplaceEach(c.text, c.finds, c.replacement), c.expected) << c.name;
}

TEST(TextUtils, SplitFirst)
{
    const struct
    {
        const char *name;
        QString text, separator, first, rest;
    } cases[] = {
        { "first of three", "a|b|c", "|", "a", "b|c" },
        { "no separator", "abc", "|", "abc", "" },
        { "empty text", "", "|", "", "" },
        { "empty separator", "a|b", "", "a|b", "" },
        { "separator of several characters", "a::b::c", "::", "a", "b::c" },
        { "separator at the start", "|a", "|", "", "a" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString text = c.text;
        EXPECT_EQ(SplitFirst(text, c.separator), c.first);
        EXPECT_EQ(text, c.rest);
    }
}

TEST(TextUtils, NextToken)
{
    const struct
    {
        const char *name;
        QString delimiters, text, token, rest;
    } cases[] = {
        { "leading delimiters skipped, ending one kept", "|", "||x|y", "x", "|y" },
        { "last token", "|", "y", "y", "" },
        { "only delimiters", "|", "|||", "", "" },
        { "several delimiter characters", " ,", " ,a b", "a", " b" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString text = c.text;
        EXPECT_EQ(NextToken(c.delimiters, text), c.token);
        EXPECT_EQ(text, c.rest);
    }
}

TEST(TextUtils, CapitalizeFirst)
{
    checkAll(
        {
            { "browser name", "fIREFOX", "Firefox" },
            { "empty", "", "" },
            { "non-ASCII letters", QString::fromUtf8("éCOLE"), QString::fromUtf8("École") },
            { "a surrogate pair is one character", QString::fromUtf8("\U00010428\U00010400"),
                QString::fromUtf8("\U00010400\U00010428") },
        },
        CapitalizeFirst);
}

TEST(TextUtils, MakeClassName)
{
    checkAll(
        {
            { "leading digit and blank", "9 lives", "_9_lives" },
            { "empty", "", "-empty-" },
            { "blanks are not trimmed here", "   ", "___" },
            { "allowed characters kept", "Menu-top_2", "Menu-top_2" },
            { "each UTF-16 code unit of a surrogate pair", QString::fromUtf8("a\U0001F600"),
                "a__" },
            { "markup characters", "x\"><script>", "x___script_" },
            { "cut to 255", QString(300, u'a'), QString(255, u'a') },
            { "cut after the digit prefix", QString(255, u'1'), u'_' + QString(254, u'1') },
        },
        MakeClassName);
}

TEST(TextUtils, FileNameWithoutExt)
{
    checkAll(
        {
            { "only the last extension", "C:\\b\\a.exe.exe", "a.exe" },
            { "several dots", "C:\\b\\my.exe.old.exe", "my.exe.old" },
            { "no extension", "C:\\b\\readme", "readme" },
            { "Linux path", "/usr/bin/firefox-esr", "firefox-esr" },
            { "dot in a folder name only", "/opt/app.d/chromium", "chromium" },
            { "mixed delimiters", "/home/u\\x.y/z.sh", "z" },
            { "hidden file", "/home/u/.profile", "" },
        },
        FileNameWithoutExt);
}

TEST(TextUtils, TrailingDelimiters)
{
    const struct
    {
        const char *name;
        QString path, stripped, withOne;
    } cases[] = {
        { "doubled backslash", "C:\\dir\\\\", "C:\\dir", "C:\\dir/" },
        { "no delimiter", "C:\\dir", "C:\\dir", "C:\\dir/" },
        { "Linux folder", "/home/u/", "/home/u", "/home/u/" },
        { "mixed delimiters", "/home/u/\\/", "/home/u", "/home/u/" },
        { "root stays root", "/", "", "/" },
        { "empty", "", "", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StripTrailingBackslashes(c.path), c.stripped);
        EXPECT_EQ(WithTrailingBackslash(c.path), c.withOne);
    }
}

TEST(TextUtils, CopyFileOverwrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const auto read = [&dir](const QString &name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    const QByteArray content(3 << 20, 'c'); // more than one chunk
    write(QStringLiteral("source"), content);
    write(QStringLiteral("target"), "old");

    EXPECT_TRUE(CopyFileOverwrite(dir.filePath("source"), dir.filePath("target")));
    EXPECT_EQ(read("target"), content);
    EXPECT_TRUE(CopyFileOverwrite(dir.filePath("source"), dir.filePath("new")));
    EXPECT_EQ(read("new"), content);
    EXPECT_TRUE(CopyFileOverwrite(dir.filePath("source"), dir.filePath("source")));
    EXPECT_EQ(read("source"), content);

    write(QStringLiteral("target"), "old");
    EXPECT_FALSE(CopyFileOverwrite(dir.filePath("missing"), dir.filePath("target")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    EXPECT_FALSE(CopyFileOverwrite(dir.filePath("folder"), dir.filePath("target")));
    EXPECT_EQ(read("target"), "old");
    EXPECT_FALSE(CopyFileOverwrite(dir.filePath("source"), dir.filePath("no/such/folder/t")));
    EXPECT_FALSE(CopyFileOverwrite(dir.filePath("source"), dir.filePath("folder")));
}

TEST(TextUtils, DarkenColor)
{
    const struct
    {
        const char *name;
        ColourValue colour;
        int amount;
        ColourValue expected;
    } cases[] = {
        { "interface colour #DEDDE1", 0xE1DDDE, 50, 0xAFABAC },
        { "dark grey stops at black", 0x202020, 50, 0 },
        { "each part on its own", 0x0040FF, 0x30, 0x0010CF },
        { "negative amount stops at white", 0xF01020, -32, 0xFF3040 },
        { "extreme amounts do not overflow", 0x808080, std::numeric_limits<int>::min(), 0xFFFFFF },
        { "a top byte is dropped", 0x7F000000, 0, 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DarkenColor(c.colour, c.amount), c.expected) << c.name;
}

TEST(FontText, WritesTheStoredForm)
{
    FontDescription font;
    font.name = QStringLiteral("Tahoma");
    EXPECT_EQ(FontToText(font), QStringLiteral("0|-11|Tahoma|0|96|8|0|nnnn"));
    font.colour = -16777208; // a system colour of another platform
    font.bold = font.strikeOut = true;
    EXPECT_EQ(FontToText(font), QStringLiteral("-16777208|-11|Tahoma|0|96|8|0|ynny"));
}

TEST(FontText, RoundTrip)
{
    FontDescription font;
    font.colour = 0x123456;
    font.name = QString::fromUtf8("DejaVu Sans Condensed Ä");
    font.pitch = 2;
    font.pixelsPerInch = 120;
    font.size = 13;
    font.height = -22; // 13 pt at 120 dpi is 21.67 pixels
    font.charset = 238;
    font.italic = font.underline = true;
    FontDescription read;
    EXPECT_TRUE(TextToFont(FontToText(font), read));
    EXPECT_EQ(read, font);
}

struct FontCase
{
    const char *name;
    QString text;
    bool complete;
    FontDescription expected;
};

FontDescription font(qint32 colour, int height, const char *name, int pitch, int ppi, int size,
    int charset, const char *style = "nnnn")
{
    FontDescription f { colour, height, QString::fromUtf8(name), pitch, ppi, size, charset };
    f.bold = style[0] == 'y';
    f.italic = style[1] == 'y';
    f.underline = style[2] == 'y';
    f.strikeOut = style[3] == 'y';
    return f;
}

TEST(FontText, TextToFont)
{
    // Reading starts from a font that differs from every field read.
    const FontDescription start = font(7, -99, "Start", 1, 72, 99, 9, "yyyy");
    const FontCase cases[] = {
        { "empty text changes nothing", "", false, start },
        { "the size decides the height", "255|-40|Verdana|0|96|8|0|ynyn", true,
            font(255, -11, "Verdana", 0, 96, 8, 0, "ynyn") },
        { "only a lower-case y sets a style", "0|-11|Arial|0|96|8|0|Yyxy", true,
            font(0, -11, "Arial", 0, 96, 8, 0, "nyny") },
        { "missing style letters are off", "0|-11|Arial|0|96|8|0|y", true,
            font(0, -11, "Arial", 0, 96, 8, 0, "ynnn") },
        { "no style field", "0|-11|Arial|0|96|8|0", true, font(0, -11, "Arial", 0, 96, 8, 0) },
        { "a bad number stops: fields before it stay", "5|-13|Courier|x|96|8|0|yyyy", false,
            font(5, -13, "Courier", 1, 72, 99, 9, "yyyy") },
        { "a bad colour stops at once", "+5|-13|Courier|0|96|8|0|nnnn", false, start },
        { "numbers beyond 32 bits do not read", "0|2147483648|Courier|0|96|8|0|nnnn", false,
            font(0, -99, "Start", 1, 72, 99, 9, "yyyy") },
        { "a bad character set keeps the size read", "0|-11|Arial|0|96|10|x|nnnn", false,
            font(0, -13, "Arial", 0, 96, 10, 9, "yyyy") },
        { "an empty name field is skipped like any delimiter run", "0|-11||0|96|8|0|nnnn", false,
            font(0, 0, "0", 96, 8, 0, 9, "yyyy") },
        { "huge size and resolution clamp the height", "0|0|A|0|2147483647|2147483647|0|nnnn", true,
            font(0, std::numeric_limits<int>::min(), "A", 0, 2147483647, 2147483647, 0) },
    };
    for (const FontCase &c : cases) {
        SCOPED_TRACE(c.name);
        FontDescription f = start;
        EXPECT_EQ(TextToFont(c.text, f), c.complete);
        EXPECT_EQ(f, c.expected);
        EXPECT_EQ(FontToText(f), FontToText(c.expected));
    }
}

} // namespace
} // namespace tessaly
