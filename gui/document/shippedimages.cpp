// SPDX-License-Identifier: GPL-3.0-or-later
#include "shippedimages.h"

#include "support/atomicfile.h"

#include <QFile>
#include <QFileInfo>

namespace tessaly {

namespace {

bool copyShippedImage(const QString &name, const QString &target)
{
    // The image comes from the program's resources; false when that resource cannot be opened or
    // the target cannot be written.
    QFile source(QStringLiteral(":/images/") + name);
    return source.open(QIODevice::ReadOnly) && writeFileAtomically(target, source.readAll());
}

} // namespace

QStringList installShippedImages(const QString &userFolder)
{
    QStringList failed;
    for (const QString &name : ShippedImageNames) {
        // The name is appended directly, so userFolder needs its trailing "/": "C:/work/" gives
        // "C:/work/gray_button_up.gif".
        const QString target = userFolder + name;
        if (QFileInfo::exists(target))
            continue;
        if (!copyShippedImage(name, target))
            failed.append(name);
    }
    return failed;
}

} // namespace tessaly
