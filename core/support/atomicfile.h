// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace tessaly {

// A file written in pieces into a temporary file beside the target, which replaces the target
// only when every byte reached the disk. Writes are unbuffered, so a write that fails (no
// space, quota, file size limit, I/O error) or stops short is seen when it happens, with its
// reason; a buffered QSaveFile loses that failure at commit and renames a truncated file over
// the target. A writer destroyed without a successful commit removes its temporary file and
// leaves the target as it was.
class AtomicFileWriter final
{
public:
    explicit AtomicFileWriter(const QString &path);

    bool open();
    // The mode the file has once it replaces the target; at open it takes the target's.
    bool setMode(QFileDevice::Permissions mode);
    bool write(QByteArrayView bytes);
    bool commit();
    // Why the last step failed.
    const QString &errorString() const { return m_error; }

private:
    bool fail(const QString &reason);

    QSaveFile m_file;
    qint64 m_written = 0;
    QString m_error;
};

// An existing file whose mode lacks the owner's write bit: read-only by its owner's choice, also
// for root, who could write it all the same.
bool isReadOnlyFile(const QString &path);

// Writes the bytes atomically through AtomicFileWriter. A read-only target is replaced and keeps
// its mode, as every target does; on failure the previous file is left whole, with its mode, and
// `error` (when given) says why.
bool writeFileAtomically(const QString &path, QByteArrayView bytes, QString *error = nullptr);

} // namespace tessaly
