// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers.h"

#include <QLocale>
#include <QString>

#include <limits>

namespace tessaly {

std::optional<int> parseInteger(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative ? text.sliced(1) : text;
    if (digits.isEmpty())
        return std::nullopt;
    // One past the largest int, so that the smallest int can be read as well.
    constexpr qint64 Limit = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 value = 0;
    for (QChar c : digits) {
        if (!isAsciiDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > Limit)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

std::optional<double> parseDecimal(QStringView text, QChar decimalSeparator)
{
    QString dotted;
    dotted.reserve(text.size());
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        dotted.append(text[i++]);
    bool anyDigit = false;
    bool seenSeparator = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isAsciiDigit(c)) {
            dotted.append(c);
            anyDigit = true;
        } else if (c == decimalSeparator && !seenSeparator) {
            dotted.append(u'.');
            seenSeparator = true;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    // The form is checked, so a failed conversion means out of range, for which
    // QString::toDouble gives the infinity or zero (QByteArray's would give zero for both).
    return dotted.toDouble();
}

QChar systemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 ? point.front() : QChar(u'.');
}

} // namespace tessaly
