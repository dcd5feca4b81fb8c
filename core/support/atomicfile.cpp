#include "atomicfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tessaly {

namespace {

// The mode bits alone; the "User" flags of QFile::permissions are the caller's rights, and
// setPermissions would turn them into owner bits.
constexpr QFileDevice::Permissions ModeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
    | QFileDevice::ExeOther;

bool saveBytes(const QString &path, QByteArrayView bytes, QString &error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

bool writeFileAtomically(const QString &path, QByteArrayView bytes, QString *error)
{
    // A read-only target is replaced rather than refused, as the user asked to save over it.
    // Read-only means the mode's owner write bit, so that it is the same for root.
    const QFileDevice::Permissions mode = QFile::permissions(path) & ModeBits;
    const bool madeWritable = QFileInfo::exists(path) && !(mode & QFileDevice::WriteOwner)
        && QFile::setPermissions(path, mode | QFileDevice::WriteOwner);
    QString reason;
    if (saveBytes(path, bytes, reason))
        return true;
    if (madeWritable)
        QFile::setPermissions(path, mode);
    if (error)
        *error = reason;
    return false;
}

} // namespace tessaly
