// SPDX-License-Identifier: GPL-3.0-or-later
#include "characterreferences.h"

#include "linkimport/forwardfinder.h"
#include "linkimport/namedreferences.h"
#include "support/numbers.h"

#include <algorithm>
#include <optional>

namespace tessaly {

namespace {

// The longest name of the table ("CounterClockwiseContourIntegral") has 31 characters.
constexpr qsizetype LongestName = 31;

// Only ASCII letters and digits; any other character ends a name.
bool isAsciiAlphanumeric(QChar c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDecodable(char32_t code)
{
    return code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

// What the reference at `at` (an "&") stands for and where the text goes on after it; nothing
// when it stays as written.
struct Decoded
{
    // A named reference may stand for two codes; a single code leaves the second 0, which
    // appendCode skips.
    std::array<char32_t, 2> codes {};
    qsizetype next = 0;
};

std::optional<Decoded> numericReference(QStringView text, qsizetype at)
{
    // `at` is the "&" and at + 1 the "#"; the digits, or the x before them, follow.
    qsizetype i = at + 2;
    const bool hex = i < text.size() && (text[i] == u'x' || text[i] == u'X');
    if (hex)
        ++i;
    const int base = hex ? 16 : 10;
    const qsizetype digitsStart = i;
    char32_t code = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigitValue(text[i]);
        // A digit beyond the base ends the digits: "&#1a;" stops at "a" and, with no ";" there,
        // stays as written.
        if (digit < 0 || digit >= base)
            break;
        // Anything beyond U+10FFFF stays as written however large it grows.
        code = std::min<char32_t>(code * base + char32_t(digit), 0x110000);
    }
    if (i == digitsStart || i >= text.size() || text[i] != u';' || !isDecodable(code))
        return std::nullopt;
    return Decoded { { code, 0 }, i + 1 };
}

std::optional<Decoded> namedReference(QStringView text, qsizetype at)
{
    qsizetype i = at + 1;
    // A run longer than the longest name cannot match: the scan stops at the limit, where no ";"
    // follows.
    const qsizetype limit = std::min(text.size(), at + 1 + LongestName);
    while (i < limit && isAsciiAlphanumeric(text[i]))
        ++i;
    if (i == at + 1 || i >= text.size() || text[i] != u';')
        return std::nullopt;
    const NamedReference *reference = FindNamedReference(text.sliced(at + 1, i - at - 1));
    if (!reference)
        return std::nullopt;
    return Decoded { reference->codes, i + 1 };
}

void appendCode(QString &text, char32_t code)
{
    if (code == 0)
        return;
    const char32_t codes[] = { code };
    text.append(QString::fromUcs4(codes, 1));
}

} // namespace

const NamedReference *FindNamedReference(QStringView name)
{
    // lower_bound needs NamedReferences sorted by this case-sensitive comparison; "AMP" and "amp"
    // are different names.
    const auto before = [](const NamedReference &reference, QStringView key) {
        return QLatin1StringView(reference.name).compare(key) < 0;
    };
    const auto *found
        = std::lower_bound(NamedReferences.begin(), NamedReferences.end(), name, before);
    if (found == NamedReferences.end() || QLatin1StringView(found->name) != name)
        return nullptr;
    return found;
}

QString DecodeCharacterReferences(QStringView text)
{
    qsizetype ampersand = findChar(text, u'&', 0);
    if (ampersand < 0)
        return text.toString();
    QString decoded;
    decoded.reserve(text.size());
    qsizetype copied = 0;
    for (; ampersand >= 0; ampersand = findChar(text, u'&', ampersand + 1)) {
        // "&#" starts a numeric reference, anything else a named one; an "&" as the last character
        // matches neither.
        const bool numeric = ampersand + 1 < text.size() && text[ampersand + 1] == u'#';
        const std::optional<Decoded> reference
            = numeric ? numericReference(text, ampersand) : namedReference(text, ampersand);
        if (!reference)
            continue;
        // The text since the last reference goes in unchanged.
        decoded.append(text.sliced(copied, ampersand - copied));
        for (char32_t code : reference->codes)
            appendCode(decoded, code);
        copied = reference->next;
        // The loop's step searches on from `copied`, so decoded text is never scanned again:
        // "&amp;lt;" becomes "&lt;".
        ampersand = copied - 1;
    }
    decoded.append(text.sliced(copied));
    return decoded;
}

} // namespace tessaly
