// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkimport/characterreferences.h"
#include "linkimport/namedreferences.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

#include <algorithm>
#include <cstring>

using namespace tessaly;
using namespace Qt::StringLiterals;

namespace {

// The lookup is a binary search: the generated table must stay sorted in byte order, and every
// name in it must be found.
TEST(NamedReferences, areSortedAndEachIsFound)
{
    // strcmp compares the raw bytes of the names, so every capital letter sorts before every small
    // one: "Zeta" comes before "alpha", whatever a case-blind order would say.
    EXPECT_TRUE(std::is_sorted(NamedReferences.begin(), NamedReferences.end(),
        [](const NamedReference &a, const NamedReference &b) {
            return std::strcmp(a.name, b.name) < 0;
        }));
    // Each entry must come back as the address of that very entry, not of an equal one; ASSERT
    // stops at the first name that fails and prints it.
    for (const NamedReference &reference : NamedReferences)
        ASSERT_EQ(FindNamedReference(QString::fromLatin1(reference.name)), &reference)
            << reference.name;
    // A name written with its closing semicolon is not found, letter case counts, and an empty
    // name finds nothing.
    EXPECT_EQ(FindNamedReference(u"amp;"), nullptr);
    EXPECT_EQ(FindNamedReference(u"Amp"), nullptr);
    EXPECT_EQ(FindNamedReference(u""), nullptr);
}

// The cases show a single pass over the text: "&amp;amp;" becomes "&amp;", not "&"; a name longer
// than a known one is not matched by that prefix; zero, surrogates and anything past U+10FFFF,
// however many digits, stay as written; and a named reference may stand for two characters.
TEST(DecodeCharacterReferences, decodesOnlyCompleteReferencesToCharacters)
{
    const struct
    {
        QString text;
        QString decoded;
    } cases[] = {
        { u"a&amp;b &AMP; &lt;&gt;"_s, u"a&b & <>"_s },
        { u"&#65;&#0065;&#x41;&#X41;&#x0041;"_s, u"AAAAA"_s },
        { u"&#x10FFFF; &#128512;"_s, u"\U0010FFFF \U0001F600"_s },
        { u"&#x110000; &#1114112; &#99999999999999999999; &#xFFFFFFFFFFFF;"_s,
            u"&#x110000; &#1114112; &#99999999999999999999; &#xFFFFFFFFFFFF;"_s },
        { u"&#0; &#x0; &#xD800; &#57343;"_s, u"&#0; &#x0; &#xD800; &#57343;"_s },
        { u"&amp &#65 &#x41 &# &#x &#; &#x; &#a; & ;"_s,
            u"&amp &#65 &#x41 &# &#x &#; &#x; &#a; & ;"_s },
        { u"&nosuchname; &Eacute; &eacute; &EACUTE;"_s, u"&nosuchname; \u00C9 \u00E9 &EACUTE;"_s },
        { u"&&amp;&amp;amp;"_s, u"&&&amp;"_s },
        { u"&CounterClockwiseContourIntegral;&CounterClockwiseContourIntegralX;"_s,
            u"\u2233&CounterClockwiseContourIntegralX;"_s },
        { u"&nvlt;&ThickSpace;"_s, u"<\u20D2\u205F\u200A"_s },
        { u"no references"_s, u"no references"_s },
        { u"&amp;"_s.repeated(3) + u'&', u"&&&&"_s },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeCharacterReferences(c.text), c.decoded) << c.text.toStdString();
}

} // namespace
