/*
 * Teaches GoogleTest to print a QString as quoted UTF-8, with control characters as \x plus hex,
 * and a ButtonRow as its three quoted fields in braces.
 */
#pragma once

#include "model/buttonrow.h"

#include <QString>

#include <ostream>

// Readable failure messages: texts as UTF-8 with control characters escaped.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"';
    // Hex is written without padding, so a tab appears as \x9 and a line feed as \xa.
    for (QChar c : text) {
        if (c.unicode() < 32)
            *os << "\\x" << std::hex << int(c.unicode()) << std::dec;
        else
            *os << QString(c).toUtf8().constData();
    }
    *os << '"';
}

namespace tessaly {
inline void PrintTo(const ButtonRow &row, std::ostream *os)
{
    *os << "{";
    ::PrintTo(row.caption, os);
    *os << ", ";
    ::PrintTo(row.link, os);
    *os << ", ";
    ::PrintTo(row.target, os);
    *os << "}";
}
} // namespace tessaly
