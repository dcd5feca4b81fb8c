// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a font text: no crash, and whatever reads completely writes back to the same font.
#include "fuzzcheck.h"
#include "support/fonttext.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzz::textFromBytes(data, size);
    FontDescription font;
    if (!TextToFont(text, font))
        return 0;
    FUZZ_CHECK(!font.name.contains(u'|'));
    FontDescription again;
    FUZZ_CHECK(TextToFont(FontToText(font), again));
    FUZZ_CHECK(again == font);
    return 0;
}
