// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace tessaly {

// A colour value is laid out 0x00BBGGRR: red in the lowest byte.
using ColourValue = quint32;

// Each of red, green and blue lowered by `amount` (raised, for a negative amount), kept within
// 0 to 255.
ColourValue DarkenColor(ColourValue colour, int amount);

} // namespace tessaly
