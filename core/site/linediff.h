// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly {

// A unified diff of two versions of a file (three lines of context), headed "--- a/NAME" and
// "+++ b/NAME" ("--- NAME" for an absolute name); empty when they are equal. Lines end at LF and
// keep their own line ends.
QByteArray unifiedDiff(const QString &name, QByteArrayView before, QByteArrayView after);

} // namespace tessaly
