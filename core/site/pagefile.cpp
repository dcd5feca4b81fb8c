#include "pagefile.h"

#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tessaly {

namespace {

// The mode bits alone; the "User" flags of QFile::permissions are the caller's rights.
constexpr QFileDevice::Permissions ModeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
    | QFileDevice::ExeOther;

bool failWith(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool replacePageFile(const QString &path, QByteArrayView bytes, QString *error)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return failWith(error, file.errorString());
    // A new file gets the mode an editor would give it, not the temporary file's private one.
    const QFileDevice::Permissions mode = QFile::exists(path) ? QFile::permissions(path) & ModeBits
                                                              : QFileDevice::ReadOwner
            | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush())
        return failWith(error, file.errorString());
    if (mode && !file.setPermissions(mode))
        return failWith(error, file.errorString());
    file.close();
    if (std::rename(
            QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData())
        != 0)
        return failWith(error, QString::fromLocal8Bit(std::strerror(errno)));
    file.setAutoRemove(false);
    return true;
}

} // namespace tessaly
