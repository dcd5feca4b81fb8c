/*
 * Copies each image named in ShippedImageNames from the program's resources into the user folder
 * unless a file of that name is already there, and returns the names it could not copy.
 */
#include "shippedimages.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tessaly {

namespace {

bool copyShippedImage(const QString &name, const QString &target)
{
    QFile source(QStringLiteral(":/images/") + name);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(source.readAll());
    // QSaveFile puts the target in place only on commit, so a failed write leaves no partial
    // image.
    return file.commit();
}

} // namespace

QStringList installShippedImages(const QString &userFolder)
{
    QStringList failed;
    for (const QString &name : ShippedImageNames) {
        const QString target = userFolder + name;
        // An existing file, possibly changed by the user, is never overwritten.
        if (QFileInfo::exists(target))
            continue;
        if (!copyShippedImage(name, target))
            failed.append(name);
    }
    return failed;
}

} // namespace tessaly
