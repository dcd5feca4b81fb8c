// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

namespace tessaly {

// The look of the picker's magnifying lens.
struct LensOptions
{
    int size = 65; // side of the square lens, in pixels
    int zoomFactor = 5; // the lens shows size / zoomFactor source pixels a side
    QColor borderColor = Qt::red; // the one-pixel frame
    bool showCrossHair = true; // inverted arms that leave the centre pixel as it is

    // Where the source square starts, relative to the point under the pointer.
    int zoomOffset() const { return (size - size / zoomFactor) / 2 - size / 2; }
    int sourceSide() const { return size / zoomFactor; }
};

// The square of source pixels the lens magnifies around `point`, before clipping.
QRect lensSourceRect(QPoint point, const LensOptions &options);

// The lens for `point` of `image`: the source square stretched over the whole lens, the frame,
// then the cross-hair. Source pixels outside the image are left black, so a pointer at an edge
// never reads outside the image; the lens centre always shows the pixel at `point`.
QImage renderLens(const QImage &image, QPoint point, const LensOptions &options);

// "#" and the red, green and blue parts as two upper-case hexadecimal digits each.
QString htmlColourText(const QColor &colour);

// One screen as the picker saw it when the pick began: its place on the desktop in logical
// pixels and its picture in device pixels.
struct ScreenImage
{
    QRect geometry;
    qreal devicePixelRatio = 1.0;
    QImage image;
};

struct ScreenPixel
{
    int screen; // index into the screen list
    QPoint pixel; // in device pixels of that screen's picture
};

// The device pixel under a desktop point (logical pixels); none when no screen holds the point.
std::optional<ScreenPixel> screenPixelAt(const QList<ScreenImage> &screens, QPoint desktopPoint);

} // namespace tessaly
