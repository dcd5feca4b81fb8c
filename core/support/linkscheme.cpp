// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkscheme.h"

#include "support/text.h"

namespace tessaly {

namespace {

// OR-ing 0x20 folds "A"–"Z" onto "a"–"z". No other code unit lands in that range.
bool isAsciiLetter(char16_t c) { return (c | 0x20) >= u'a' && (c | 0x20) <= u'z'; }

bool isSchemeCharacter(char16_t c, bool first)
{
    if (isAsciiLetter(c))
        return true;
    return !first && ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.');
}

} // namespace

QString linkScheme(QStringView link)
{
    QString scheme;
    for (const QChar c : link) {
        if (c == u':')
            return scheme;
        // A skipped character does not end the first position, so "\t1x:" still fails on the
        // digit.
        if (isBlankOrControl(c))
            continue;
        if (!isSchemeCharacter(c.unicode(), scheme.isEmpty()))
            return {};
        // Only ASCII letters are lowered. Digits, "+", "-" and "." pass unchanged.
        scheme.append(QChar(c.unicode() | (isAsciiLetter(c.unicode()) ? 0x20 : 0)));
    }
    // A link with no ":" has no scheme.
    return {};
}

} // namespace tessaly
