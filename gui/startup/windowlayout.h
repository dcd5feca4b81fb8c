// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/appoptions.h"

#include <QRect>
#include <QSize>

class QWidget;

namespace tessaly {

class MainWindow;

// The window's part of the options: position, the font of the button list and its edit field,
// the column widths of the list, the increment entry and the toolbar lines.
//
// The settings file places each toolbar by a dock row and a pixel position in that row. Qt packs
// toolbars from the left of each line, so a row becomes a toolbar line (toolbars of the same row
// share one line, rows in increasing order), and the position only orders the toolbars of a
// line. Read back, a toolbar's row is the index of its line and its position its left edge.
//
// The stored size is limited to the available area of the screen and raised to the window's
// minimum; the window is moved onto the screen under its stored top left corner, or onto the
// nearest screen when that corner lies on none. A window maximised at the exit is shown
// maximised again, and the place and size stored for it are those it had before.
void applyWindowLayout(MainWindow &window, const AppOptions &options);
// What a window's frame may take before the window manager has drawn it: a title bar and the
// borders of common desktops, in device-independent pixels.
inline constexpr QSize UnknownFrameAllowance(16, 48);
// The size of a window without its frame that wants `wanted`: no larger than the available
// area of the screen leaves beside the frame, no smaller than the window's minimum.
QSize fittedWindowSize(
    const QSize &wanted, const QSize &minimum, const QSize &available, const QSize &frame);
// The stored place and size (of the window without its frame) applied within those limits; a
// window not yet shown has UnknownFrameAllowance for its frame.
void placeWindow(QWidget &window, const QRect &stored);
void readWindowLayout(const MainWindow &window, AppOptions &options);

} // namespace tessaly
