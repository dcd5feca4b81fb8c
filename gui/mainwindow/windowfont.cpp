// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowfont.h"

#include <QFontDatabase>
#include <QStringList>

namespace tessaly {

QFont windowFont()
{
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        return QFont(QStringLiteral("Tahoma"), 8);
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    // Tahoma 8 is 11 pixels high at 96 dots per inch.
    font.setPixelSize(11);
    return font;
}

} // namespace tessaly
