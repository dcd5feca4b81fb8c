// SPDX-License-Identifier: GPL-3.0-or-later
#include "fontconversion.h"

#include "widgets/colourcombobox.h"

#include <cmath>

namespace tessaly {

namespace {

constexpr int PointsPerInch = 72;
constexpr int ScreenPixelsPerInch = 96;
// Codes as stored in a description: only 2 means fixed pitch, and descriptions are always written
// with 1 as their charset.
constexpr int FixedPitch = 2;
constexpr int VariablePitch = 1;
constexpr int DefaultCharset = 1;

} // namespace

QFont fontFromDescription(const FontDescription &description, const QFont &base)
{
    QFont font = base;
    // An empty name keeps the family of base.
    if (!description.name.isEmpty())
        font.setFamily(description.name);
    // A positive size wins as points; otherwise a negative height is taken as pixels, -11 giving
    // 11; otherwise base's size stays.
    if (description.size > 0)
        font.setPointSize(description.size);
    else if (description.height < 0)
        font.setPixelSize(-description.height);
    // Any pitch other than FixedPitch reads as variable.
    font.setFixedPitch(description.pitch == FixedPitch);
    font.setBold(description.bold);
    font.setItalic(description.italic);
    font.setUnderline(description.underline);
    font.setStrikeOut(description.strikeOut);
    return font;
}

FontDescription descriptionOfFont(const QFont &font, const QColor &colour)
{
    FontDescription description;
    description.colour = valueOfColour(colour);
    description.name = font.family();
    description.pixelsPerInch = ScreenPixelsPerInch;
    // A font set in pixels (the window's own) is stored at the point size it has on screen.
    const double points = font.pointSizeF() > 0
        ? font.pointSizeF()
        : font.pixelSize() * double(PointsPerInch) / ScreenPixelsPerInch;
    description.size = int(std::lround(points));
    description.height = -int(std::lround(points * ScreenPixelsPerInch / PointsPerInch));
    description.pitch = font.fixedPitch() ? FixedPitch : VariablePitch;
    description.charset = DefaultCharset;
    description.bold = font.bold();
    description.italic = font.italic();
    description.underline = font.underline();
    description.strikeOut = font.strikeOut();
    return description;
}

QColor colourFromValue(qint32 value)
{
    // Negative values name system colours and become an invalid QColor.
    if (value < 0)
        return {};
    return toQColor(ColourValue(value));
}

qint32 valueOfColour(const QColor &colour) { return qint32(toColourValue(colour)); }

} // namespace tessaly
