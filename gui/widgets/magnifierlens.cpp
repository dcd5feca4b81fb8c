// SPDX-License-Identifier: GPL-3.0-or-later
#include "magnifierlens.h"

#include "colours/colourbox.h"
#include "widgets/colourcombobox.h"

#include <cmath>

namespace tessaly {

namespace {

// XOR with 0x00ffffff inverts red, green and blue and keeps alpha, so inverting twice restores the
// pixel.
void invertPixel(QImage &lens, int x, int y) { lens.setPixel(x, y, lens.pixel(x, y) ^ 0x00ffffff); }

void drawFrame(QImage &lens, QRgb colour)
{
    // The lens must be square: one index walks the top and bottom rows and the left and right
    // columns.
    const int last = lens.width() - 1;
    for (int i = 0; i <= last; ++i) {
        lens.setPixel(i, 0, colour);
        lens.setPixel(i, last, colour);
        lens.setPixel(0, i, colour);
        lens.setPixel(last, i, colour);
    }
}

// Four arms from the frame to the centre c, each stopping short of its end point, so the
// centre pixel keeps the colour under the pointer.
void drawCrossHair(QImage &lens)
{
    const int size = lens.width();
    const int c = size / 2;
    // With size 65, c is 32. The loops invert 1..31 and 33..63, which leaves the frame at 0 and 64
    // and the centre at 32 untouched.
    for (int i = 1; i < c; ++i) {
        invertPixel(lens, i, c);
        invertPixel(lens, c, i);
    }
    for (int i = c + 1; i < size - 1; ++i) {
        invertPixel(lens, i, c);
        invertPixel(lens, c, i);
    }
}

} // namespace

QRect lensSourceRect(QPoint point, const LensOptions &options)
{
    // With the defaults, sourceSide is 65 / 5 = 13 and zoomOffset is (65 - 13) / 2 - 32 = -6, so
    // the square runs from point - 6 to point + 6.
    const int offset = options.zoomOffset();
    return QRect(point + QPoint(offset, offset), QSize(options.sourceSide(), options.sourceSide()));
}

QImage renderLens(const QImage &image, QPoint point, const LensOptions &options)
{
    const int size = options.size;
    QImage lens(size, size, QImage::Format_RGB32);
    lens.fill(Qt::black);
    const QRect source = lensSourceRect(point, options);
    const QRect readable = source.intersected(image.rect());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Nearest-neighbour mapping: lens pixels 0..4 read source column 0, and lens pixel 32
            // reads 32 * 13 / 65 = 6, which is the point itself.
            const QPoint from
                = source.topLeft() + QPoint(x * source.width() / size, y * source.height() / size);
            // Forcing the alpha byte makes every copied pixel opaque.
            if (readable.contains(from))
                lens.setPixel(x, y, image.pixel(from) | 0xff000000);
        }
    }
    drawFrame(lens, options.borderColor.rgb());
    if (options.showCrossHair)
        drawCrossHair(lens);
    return lens;
}

QString htmlColourText(const QColor &colour)
{
    return ColourBox::ColorToHTMLcolor(toColourValue(colour));
}

std::optional<ScreenPixel> screenPixelAt(const QList<ScreenImage> &screens, QPoint desktopPoint)
{
    // Screens are tried in list order, and the first whose geometry holds the point wins.
    for (int i = 0; i < screens.size(); ++i) {
        const ScreenImage &screen = screens.at(i);
        if (!screen.geometry.contains(desktopPoint))
            continue;
        const QPoint logical = desktopPoint - screen.geometry.topLeft();
        // Example: 101 logical pixels into a screen with ratio 1.5 gives floor(151.5) = 151.
        const QPoint device(int(std::floor(logical.x() * screen.devicePixelRatio)),
            int(std::floor(logical.y() * screen.devicePixelRatio)));
        // Keeps the pixel inside the picture when the ratio times the offset lands at or past its
        // last column or row.
        const QPoint clamped(qBound(0, device.x(), screen.image.width() - 1),
            qBound(0, device.y(), screen.image.height() - 1));
        return ScreenPixel { i, clamped };
    }
    return std::nullopt;
}

} // namespace tessaly
