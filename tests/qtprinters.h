// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Readable failure messages for Qt values and our rows in GoogleTest expectations.

#include "model/buttonrow.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

QT_BEGIN_NAMESPACE

// UTF-8, with control characters escaped so that line breaks and NULs show.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"';
    for (QChar c : text) {
        if (c.unicode() < 32)
            *out << "\\x" << std::hex << int(c.unicode()) << std::dec;
        else
            *out << QString(c).toUtf8().constData();
    }
    *out << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << '"' << bytes.toPercentEncoding(" []=|/\\.,;:_-").toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << '{';
    for (const QString &text : list) {
        PrintTo(text, out);
        *out << ' ';
    }
    *out << '}';
}

QT_END_NAMESPACE

namespace tessaly {

inline void PrintTo(const ButtonRow &row, std::ostream *out)
{
    *out << '{';
    ::PrintTo(row.caption, out);
    *out << ", ";
    ::PrintTo(row.link, out);
    *out << ", ";
    ::PrintTo(row.target, out);
    *out << '}';
}

} // namespace tessaly
