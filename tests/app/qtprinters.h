/*
 * Lets GoogleTest print QString, QByteArray and QStringList values readably, and is declared in
 * Qt's namespace so argument-dependent lookup finds it.
 */
#pragma once

// Readable failure messages for Qt values in GoogleTest expectations.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

QT_BEGIN_NAMESPACE

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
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
