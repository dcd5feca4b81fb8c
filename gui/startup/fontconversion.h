// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/fonttext.h"

#include <QColor>
#include <QFont>

namespace tessaly {

// The font of the button list as the settings file describes it; fields the description does
// not set (a size of 0, an empty name) keep the values of `base`.
QFont fontFromDescription(const FontDescription &description, const QFont &base);
// The description of a font drawn in `colour`.
FontDescription descriptionOfFont(const QFont &font, const QColor &colour);

// Colour values are stored as 0x00BBGGRR; a negative value names a system colour, which has no
// meaning here and reads as invalid.
QColor colourFromValue(qint32 value);
qint32 valueOfColour(const QColor &colour);

} // namespace tessaly
