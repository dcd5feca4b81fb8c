// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/numbers.h"

#include <QString>

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace tessaly {
namespace {

// Only an optional '-' followed by ASCII digits is read, and leading zeros are fine. A plus sign,
// a blank, a point, an exponent, a hex prefix, digits of other scripts or anything beyond the int
// range give no value. The minimum is written -2147483647 - 1 so the expression stays an int.
TEST(Numbers, ParseInteger)
{
    const struct
    {
        const char *text;
        std::optional<int> expected;
    } cases[] = {
        { "0", 0 }, { "-0", 0 }, { "007", 7 }, { "2147483647", 2147483647 },
        { "-2147483648", -2147483647 - 1 }, { "2147483648", std::nullopt },
        { "-2147483649", std::nullopt }, { "99999999999999999999999", std::nullopt },
        { "+5", std::nullopt }, { "", std::nullopt }, { "-", std::nullopt },
        { "1.0", std::nullopt }, { "1e3", std::nullopt }, { "0x10", std::nullopt },
        { " 5", std::nullopt }, { "\u0663", std::nullopt }, // an Arabic-Indic digit
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseInteger(QString::fromUtf8(c.text)), c.expected);
    }
}

// Either sign may lead, and the whole or the fractional part may be missing, but not both. Only
// the given separator counts, and only once, so "9.75" with ',' and "1,2,3" fail.
TEST(Numbers, ParseDecimal)
{
    const struct
    {
        const char *text;
        char16_t separator;
        std::optional<double> expected;
    } cases[] = {
        { "9,75", u',', 9.75 }, { "9.75", u'.', 9.75 }, { "-0,5", u',', -0.5 }, { "+2", u'.', 2 },
        { ",5", u',', 0.5 }, { "5,", u',', 5 }, { "007", u'.', 7 }, { "9.75", u',', std::nullopt },
        { "1,2,3", u',', std::nullopt }, { ",", u',', std::nullopt }, { "", u'.', std::nullopt },
        { "-", u'.', std::nullopt }, { "1e3", u'.', std::nullopt }, { "1 000", u'.', std::nullopt },
        { " 1", u'.', std::nullopt }, { "\u0663", u'.', std::nullopt }, // an Arabic-Indic digit
        { "1\u066B5", u'\u066B', 1.5 }, // the Arabic decimal separator
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseDecimal(QString::fromUtf8(c.text), QChar(c.separator)), c.expected);
    }
}

// A number outside the double range is not refused: 400 nines exceed the largest double and give
// infinity, and a 1 after 400 zeros underflows to 0.
TEST(Numbers, ParseDecimalOutOfRangeGivesTheNearestDouble)
{
    const QString nines(400, u'9');
    EXPECT_EQ(parseDecimal(nines, u'.'), std::numeric_limits<double>::infinity());
    EXPECT_EQ(parseDecimal(QString(u'-' + nines), u'.'), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(parseDecimal(QString(QStringLiteral("0.") + QString(400, u'0') + u'1'), u'.'), 0.0);
}

} // namespace
} // namespace tessaly
