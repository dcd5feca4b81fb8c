// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// A slow, straightforward reading of the link scan, step by step as its rules are written:
// 1-based positions, searches one character at a time, the tag split character by character
// into growing parameters, every tag's extent marked out when an anchor's text is read.
QStringList ReferenceExtractLinks(const QString &document, bool relative = false);

} // namespace tessaly
