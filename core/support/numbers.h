// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QStringView>

#include <optional>

namespace tessaly {

inline bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The value of an ASCII hexadecimal digit, -1 for any other character.
inline int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// Numbers are read strictly: no blanks, group separators, exponents or digits other than ASCII,
// so a text either is one number or is none.

// An optional "-" and ASCII digits within the range of int.
std::optional<int> parseInteger(QStringView text);

// An optional sign, ASCII digits and at most one decimal separator, with at least one digit.
// The result is the nearest double: an infinity beyond its range, zero below its precision.
std::optional<double> parseDecimal(QStringView text, QChar decimalSeparator);

// The decimal separator of the user's locale; "." when the locale's is not one UTF-16 unit.
QChar systemDecimalSeparator();

} // namespace tessaly
