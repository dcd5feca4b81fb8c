// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/text.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

struct TextCase
{
    const char *name;
    QString input;
    QString expected;
};

// Runs the routine on every input and names the case in any failure message.
void checkAll(std::initializer_list<TextCase> cases, QString (*routine)(const QString &))
{
    for (const TextCase &c : cases)
        EXPECT_EQ(routine(c.input), c.expected) << c.name;
}

// Counts beyond the length clamp to the whole text, and negative ones to zero.
TEST(Text, LeftAndRightText)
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

// finds is a '|'-separated list, and each entry is replaced across the whole text in turn. In
// "later finds see earlier replacements", 'a' becomes "b", giving "bb", which the next find "bb"
// turns into "b". Empty entries, and an empty list, change nothing.
TEST(Text, ReplaceEach)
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

// Returns what comes before the first separator and leaves only what follows in text. With no
// separator, or an empty one, the whole text is returned and text is left empty.
TEST(Text, SplitFirst)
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

// Every character of the delimiter string counts as a delimiter. Leading ones are skipped, and the
// one ending the token stays at the start of the rest.
TEST(Text, NextToken)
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

// The first character is upper-cased and the rest lower-cased. A surrogate pair counts as one
// character, so a letter outside the Basic Multilingual Plane changes as a whole.
TEST(Text, CapitalizeFirst)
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

// Letters, digits, '-' and '_' stay, while blanks, markup characters and each unit of a surrogate
// pair become '_'. A leading digit gets '_' in front, and empty text gives "-empty-". The cut to
// 255 counts that prefix, so 255 ones keep only 254.
TEST(Text, MakeClassName)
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

} // namespace
} // namespace tessaly
