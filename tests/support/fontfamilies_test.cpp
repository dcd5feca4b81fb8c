// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtprinters.h"
#include "support/fontfamilies.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// Only a trailing bracketed foundry after a family name is dropped; a bracket in the middle, a
// name that is nothing but a bracket, or no bracket at all leaves the text as it is.
TEST(FontFamilies, PlainFamilyDropsTheFoundry)
{
    const std::pair<const char *, const char *> cases[] = {
        { "C059 [urw]", "C059" },
        { "Nimbus Sans [UKWN]", "Nimbus Sans" },
        { "DejaVu Sans", "DejaVu Sans" },
        { "[urw]", "[urw]" }, // nothing but a foundry is no family to strip
        { "Odd [name] Sans", "Odd [name] Sans" },
        { "", "" },
    };
    for (const auto &[listed, plain] : cases)
        EXPECT_EQ(plainFontFamily(QString::fromUtf8(listed)), QString::fromUtf8(plain)) << listed;
}

TEST(FontFamilies, PlainFamiliesAreListedOnceInFirstOrder)
{
    // "C059 [gsf]" becomes "C059", already listed, and the second "Arial" repeats the first, so
    // both are dropped while the rest keep their order.
    EXPECT_EQ(plainFontFamilies({ "Arial", "C059 [urw]", "C059 [gsf]", "Bitstream Charter", "Arial",
                  "DejaVu Serif [PfEd]" }),
        (QStringList { "Arial", "C059", "Bitstream Charter", "DejaVu Serif" }));
}

} // namespace
} // namespace tessaly
