// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QHashFunctions>
#include <QString>

#include <optional>

#include <sys/stat.h>

namespace tessaly {

// A file as the system knows it, whichever of its names reached it.
struct FileId
{
    dev_t device = 0;
    ino_t inode = 0;

    friend bool operator==(const FileId &, const FileId &) = default;
};

inline size_t qHash(const FileId &file, size_t seed = 0)
{
    return qHashMulti(seed, file.device, file.inode);
}

inline FileId fileIdOf(const struct stat &info) { return { info.st_dev, info.st_ino }; }

// The file at `path`, symbolic links followed; nothing when it cannot be looked at.
inline std::optional<FileId> fileIdOf(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return fileIdOf(info);
}

} // namespace tessaly
