// SPDX-License-Identifier: GPL-3.0-or-later
#include "radiogrouplayout.h"

#include <algorithm>

namespace tessaly {

int clampRadioColumns(int columns) { return std::clamp(columns, MinRadioColumns, MaxRadioColumns); }

int clampRadioIndex(int index, int count) { return std::clamp(index, -1, std::max(count, 0) - 1); }

QList<QRect> arrangeRadioButtons(
    int count, int columns, QSize groupSize, int textHeight, bool rightToLeft)
{
    QList<QRect> places;
    if (count <= 0)
        return places;
    columns = clampRadioColumns(columns);
    const int perColumn = (count + columns - 1) / columns;
    const int width = (groupSize.width() - 10) / columns;
    const int freeHeight = groupSize.height() - textHeight - 5;
    const int height = freeHeight / perColumn;
    // The height that does not divide evenly is shared above and below the buttons; the
    // remainder of a negative height (a group too small for its font) is treated as none.
    const int topMargin = textHeight + 1 + std::max(freeHeight % perColumn, 0) / 2;
    places.reserve(count);
    for (int i = 0; i < count; ++i) {
        int left = (i / perColumn) * width + 8;
        if (rightToLeft)
            left = groupSize.width() - left - width;
        places.append(QRect(left, (i % perColumn) * height + topMargin, width, height));
    }
    return places;
}

} // namespace tessaly
