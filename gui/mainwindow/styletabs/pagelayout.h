// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QRect>

namespace tessaly::pagelayout {

// Layout of the style tab pages, in pixels. The left column holds the state's colour group, the
// middle one its border panels and the menu's margin, the right one the shared panel.
constexpr int LeftX = 5;
constexpr int LeftWidth = 337;
constexpr int BorderX = 346;
constexpr int BorderWidth = 266;
constexpr int SharedX = 616;
constexpr int SharedWidth = 121;
constexpr int AdvancedGroupHeight = 106;
constexpr int SimpleGroupHeight = 148;
constexpr int RowHeight = 21;

inline QLabel *makeLabel(
    const QString &text, const QString &name, QWidget *parent, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

} // namespace tessaly::pagelayout
