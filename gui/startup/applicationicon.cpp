// SPDX-License-Identifier: GPL-3.0-or-later
#include "applicationicon.h"

#include "app/filetypeassociation.h"

namespace tessaly {

QIcon applicationIcon()
{
    QIcon icon;
    // Adds one resource image per size in ApplicationIconSizes, so Qt can pick the closest size
    // for each use.
    for (const int size : ApplicationIconSizes) {
        icon.addFile(QStringLiteral(":/desktop/icons/%1/tessaly.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace tessaly
