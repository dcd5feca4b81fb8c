// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

namespace tessaly {

// A font as the settings file stores it. Plain data: the window converts it to and from QFont.
struct FontDescription
{
    // A colour value; the settings file of another system may hold a negative system-colour code,
    // which the window treats as the palette's text colour.
    qint32 colour = 0;
    int height = -11; // negative: pixels
    QString name;
    int pitch = 0; // 0 default, 1 variable, 2 fixed
    int pixelsPerInch = 96;
    int size = 8; // points
    int charset = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const FontDescription &) const = default;
};

// "colour|height|name|pitch|pixelsPerInch|size|charset|" and four "y"/"n" letters for bold,
// italic, underline and strike-out.
QString FontToText(const FontDescription &font);

// Reads a font text into `font`, field by field; setting the size sets the height from it. An
// empty text changes nothing; a number field that does not read stops the reading, leaving the
// fields before it set. Returns true when every field was read.
bool TextToFont(const QString &text, FontDescription &font);

} // namespace tessaly
