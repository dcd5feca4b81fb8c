// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace tessaly {

// The arithmetic behind a radio group's columns of buttons, kept apart from the widget so it can
// be checked without a window.

inline constexpr int MinRadioColumns = 1;
inline constexpr int MaxRadioColumns = 16;

// A column count kept within 1 to 16.
int clampRadioColumns(int columns);

// An item index kept within -1 (nothing selected) to count - 1.
int clampRadioIndex(int index, int count);

// The place of each of `count` buttons in a group of the given size, column by column: the
// first column is filled before the second. `textHeight` is the height of a line of the
// group's font; with right-to-left reading the columns run from the right edge.
QList<QRect> arrangeRadioButtons(
    int count, int columns, QSize groupSize, int textHeight, bool rightToLeft = false);

} // namespace tessaly
