// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// Qt lists a family that several foundries provide once per foundry, as "Family [Foundry]".
// Browsers match family names only, so the stylesheet must get the plain name.

// The family name without a trailing " [Foundry]".
QString plainFontFamily(const QString &listedName);
// The plain names of a font list, each once, in the order of their first appearance.
QStringList plainFontFamilies(const QStringList &listedNames);

} // namespace tessaly
