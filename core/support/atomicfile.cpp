// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomicfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace tessaly {

namespace {

// The mode bits alone; the "User" flags of QFile::permissions are the caller's rights, and
// setPermissions would turn them into owner bits.
constexpr QFileDevice::Permissions ModeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
    | QFileDevice::ExeOther;

QFileDevice::Permissions modeOf(const QString &path) { return QFile::permissions(path) & ModeBits; }

QString reasonOf(const QFileDevice &file)
{
    return file.error() == QFileDevice::NoError
        ? QStringLiteral("The file system accepted no more bytes")
        : file.errorString();
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const QString &path)
    : m_file(path)
{
}

bool AtomicFileWriter::open()
{
    return m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || fail(reasonOf(m_file));
}

bool AtomicFileWriter::setMode(QFileDevice::Permissions mode)
{
    return m_file.setPermissions(mode) || fail(reasonOf(m_file));
}

bool AtomicFileWriter::write(QByteArrayView bytes)
{
    // A write may stop short (near a file size limit or a full disk); writing the rest then
    // either goes on or fails with the reason.
    while (!bytes.isEmpty()) {
        const qint64 written = m_file.write(bytes.data(), bytes.size());
        if (written <= 0)
            return fail(reasonOf(m_file));
        m_written += written;
        bytes = bytes.sliced(written);
    }
    return true;
}

bool AtomicFileWriter::commit()
{
    if (m_file.size() != m_written) {
        return fail(QStringLiteral("Only %1 of %2 bytes reached the file")
                        .arg(m_file.size())
                        .arg(m_written));
    }
    // QSaveFile syncs before its rename but ignores the result, and some file systems report
    // a failed write (a quota, a network disk) only here.
    if (::fsync(m_file.handle()) != 0 && errno != EINVAL)
        return fail(qt_error_string(errno));
    return m_file.commit() || fail(reasonOf(m_file));
}

bool AtomicFileWriter::fail(const QString &reason)
{
    m_error = reason;
    m_file.cancelWriting();
    return false;
}

bool isReadOnlyFile(const QString &path)
{
    return QFileInfo(path).isFile() && !(modeOf(path) & QFileDevice::WriteOwner);
}

bool writeFileAtomically(const QString &path, QByteArrayView bytes, QString *error)
{
    // The caller decided to save over a read-only target. QSaveFile refuses a target it cannot
    // write, so the target is writable while the new file is written, and the new file gets
    // the old mode back.
    const QFileDevice::Permissions mode = modeOf(path);
    const bool madeWritable
        = isReadOnlyFile(path) && QFile::setPermissions(path, mode | QFileDevice::WriteOwner);
    AtomicFileWriter file(path);
    if (file.open() && (!madeWritable || file.setMode(mode)) && file.write(bytes) && file.commit())
        return true;
    if (madeWritable)
        QFile::setPermissions(path, mode);
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace tessaly
