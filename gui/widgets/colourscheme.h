// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

class QAbstractButton;
class QWidget;

namespace tessaly {

// The interface colour of the main window and the caption colour of its groups.
inline const QColor InterfaceColour(0xDE, 0xDD, 0xE1);
inline const QColor GroupCaptionColour(0x31, 0x62, 0x93);
inline const QColor LabelColour(0x74, 0x74, 0x74);

// Colours the window's panels, page controls, labels, group boxes, radio groups, buttons,
// toolbars and status bar. Labels whose name begins with "LL" and the screen picker's panel
// keep their own colours.
void ApplyColourScheme(QWidget *window);

// The dialog theme's button: a gradient from white to the darkened interface colour, reversed
// while the pointer is over it, with a grey border.
void applyButtonTheme(QAbstractButton *button);

} // namespace tessaly
