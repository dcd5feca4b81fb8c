#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// A slow, straightforward reading of the link scan, step by step as its rules are written:
// 1-based positions, searches one character at a time, the tag split character by character
// into growing parameters. With the two mends: after a qualifying parameter the scanner stands
// on the examined tag again, and addresses lose tabs and line breaks.
QStringList ReferenceExtractLinks(const QString &document);

} // namespace tessaly
