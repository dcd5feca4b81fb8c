// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonttext.h"

#include "support/numbers.h"
#include "support/text.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

namespace tessaly {

namespace {

constexpr int PointsPerInch = 72;

// The pixel height of a font of `size` points, negative as the font text stores it: the size
// times the resolution over 72, rounded half away from zero.
int heightForSize(int size, int pixelsPerInch)
{
    // The product is taken in 64 bits so that a large size cannot overflow before the clamp.
    const qint64 product = qint64(size) * pixelsPerInch;
    // Adding 36 before dividing by 72 rounds. For example, 8 points at 96 ppi is 768, and (768 +
    // 36) / 72 = 11, which is stored as -11. 10 points at 96 ppi gives (960 + 36) / 72 = 13.
    const qint64 pixels = (std::abs(product) + PointsPerInch / 2) / PointsPerInch;
    // A negative product gives a positive height, mirroring the sign rule.
    const qint64 height = product < 0 ? pixels : -pixels;
    return int(std::clamp<qint64>(
        height, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

// The letters follow the charset's "|" with no separator. The default description gives
// "0|-11||0|96|8|0|nnnn".
QString FontToText(const FontDescription &font)
{
    const auto flag = [](bool on) { return on ? u'y' : u'n'; };
    return QString::number(font.colour) + u'|' + QString::number(font.height) + u'|' + font.name
        + u'|' + QString::number(font.pitch) + u'|' + QString::number(font.pixelsPerInch) + u'|'
        + QString::number(font.size) + u'|' + QString::number(font.charset) + u'|' + flag(font.bold)
        + flag(font.italic) + flag(font.underline) + flag(font.strikeOut);
}

bool TextToFont(const QString &text, FontDescription &font)
{
    if (text.isEmpty())
        return false;
    const QString delimiter = QStringLiteral("|");
    QString rest = text;
    // The field is assigned only when its token parses, so a failed number keeps the field's
    // previous value.
    const auto readNumber = [&](int &field) {
        const std::optional<int> value = parseInteger(NextToken(delimiter, rest));
        if (value)
            field = *value;
        return value.has_value();
    };

    // The stored height is read but then replaced at the size step by the value computed from size
    // and resolution.
    if (!readNumber(font.colour) || !readNumber(font.height))
        return false;
    font.name = NextToken(delimiter, rest);
    if (!readNumber(font.pitch) || !readNumber(font.pixelsPerInch) || !readNumber(font.size))
        return false;
    // The height is set before the charset is read, so a text whose charset fails still leaves a
    // height matching the new size.
    font.height = heightForSize(font.size, font.pixelsPerInch);
    if (!readNumber(font.charset))
        return false;

    // What is left starts with the "|" after the character set.
    const auto styleLetter
        = [&rest](int position) { return position < rest.size() && rest.at(position) == u'y'; };
    font.bold = styleLetter(1);
    font.italic = styleLetter(2);
    font.underline = styleLetter(3);
    font.strikeOut = styleLetter(4);
    return true;
}

} // namespace tessaly
