// SPDX-License-Identifier: GPL-3.0-or-later
#include "colourvalue.h"

#include <algorithm>

namespace tessaly {

ColourValue DarkenColor(ColourValue colour, int amount)
{
    ColourValue result = 0;
    // The shifts 0, 8 and 16 take red, green and blue. Anything above bit 23 is dropped.
    for (int shift : { 0, 8, 16 }) {
        // Working in qint64 keeps the subtraction from overflowing for any int amount. Red 0x10
        // with amount 0x20 gives -16, which clamps to 0.
        const qint64 part = qint64((colour >> shift) & 0xFF) - amount;
        result |= ColourValue(std::clamp<qint64>(part, 0, 255)) << shift;
    }
    return result;
}

} // namespace tessaly
