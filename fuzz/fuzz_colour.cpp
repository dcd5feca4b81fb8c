// SPDX-License-Identifier: GPL-3.0-or-later
// Colour box state under any sequence of texts, values and picks. Operations are separated by
// NUL: "!hex" sets a colour value, "@n" picks entry n, "~" rebuilds the list, anything else is
// given to SetHTMLcolor. Bit 1 of the first byte chooses the swatch-only kind.
#include "colours/colourbox.h"
#include "fuzzcheck.h"

#include <algorithm>

using namespace tessaly;

namespace {

bool isSafeHtmlColour(const ColourBox &box)
{
    const QString &html = box.HTMLcolor();
    if (box.kind() == ColourBoxKind::Css && html == QLatin1StringView("transparent"))
        return box.ColorValue() == ColourBox::TransparentMarker;
    const QStringView digits = html.startsWith(u'#') ? QStringView(html).mid(1) : QStringView(html);
    return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
    });
}

void checkState(const ColourBox &box, int entryCount)
{
    FUZZ_CHECK(box.entryCount() == entryCount);
    FUZZ_CHECK(box.selectedIndex() >= 0 && box.selectedIndex() < entryCount);
    FUZZ_CHECK(box.ColorValue() <= 0xFFFFFF);
    FUZZ_CHECK(box.HTMLcolor().size() <= ColourBox::MaxHtmlColorLength);
    FUZZ_CHECK(isSafeHtmlColour(box));
}

// Only the custom entry ever changes.
void checkFixedEntries(const ColourBox &box)
{
    for (int i = 0; i < box.customEntryIndex(); ++i)
        FUZZ_CHECK(box.entryColour(i) == box.tableColour(i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    unsigned flags = 0;
    const QString text = fuzz::textFromBytes(data, size, &flags);
    ColourBox box((flags & 1) ? ColourBoxKind::Ex : ColourBoxKind::Css);
    const int entryCount = box.entryCount();

    for (const QString &operation : text.split(QChar(u'\0'))) {
        const ColourBox before = box;
        if (operation.startsWith(u'!')) {
            bool ok = false;
            const uint value = operation.mid(1).toUInt(&ok, 16);
            if (ok && box.SetColorValue(value)) {
                FUZZ_CHECK(box.ColorValue() == value);
                FUZZ_CHECK(box.entryColour(box.selectedIndex()) == value);
                FUZZ_CHECK(box.HTMLcolor() == ColourBox::ColorToHTMLcolor(value)
                    || box.HTMLcolor() == QLatin1StringView("transparent"));
            } else if (ok) {
                FUZZ_CHECK(box == before);
            }
        } else if (operation.startsWith(u'@')) {
            box.pickEntry(operation.mid(1).toInt());
        } else if (operation == QLatin1StringView("~")) {
            box.rebuildEntries();
            FUZZ_CHECK(box.selectedIndex() == 0);
        } else if (!box.SetHTMLcolor(operation)) {
            FUZZ_CHECK(box == before);
        }
        checkState(box, entryCount);
    }
    checkFixedEntries(box);
    return 0;
}
