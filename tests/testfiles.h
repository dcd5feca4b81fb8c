// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/textcodec.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace tessaly {

// The whole content of a file; empty when it cannot be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The mode bits of a file alone: QFile::permissions adds the calling user's rights, which differ
// for root.
inline QFileDevice::Permissions modeOf(const QString &path)
{
    constexpr QFileDevice::Permissions Mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
        | QFileDevice::ExeOther;
    return QFile::permissions(path) & Mode;
}

// Read access for all, nothing else.
constexpr QFileDevice::Permissions ReadOnlyMode
    = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// A text as the bytes of a file saved in UTF-16 (little endian, with the byte order mark).
inline QByteArray utf16File(const QString &text) { return encodeUtf16LeWithBom(text); }

} // namespace tessaly
