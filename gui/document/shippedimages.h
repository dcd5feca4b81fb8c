// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// The button faces the Hybride preset names, shipped with the program.
inline const QStringList ShippedImageNames
    = { QStringLiteral("gray_button_up.gif"), QStringLiteral("gray_button_down.gif") };

// Copies each shipped image into the user folder (ending in "/") where no file of that name is
// there yet; a file the user already has is never replaced. Returns the names that could not be
// written.
QStringList installShippedImages(const QString &userFolder);

} // namespace tessaly
