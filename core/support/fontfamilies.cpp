// SPDX-License-Identifier: GPL-3.0-or-later
#include "fontfamilies.h"

namespace tessaly {

QString plainFontFamily(const QString &listedName)
{
    // The last " [" is taken, so "Foo [Bar] [Baz]" gives "Foo [Bar]". A bracket at position 0, or
    // a name not ending in "]", is returned whole.
    const qsizetype foundry = listedName.lastIndexOf(QStringLiteral(" ["));
    if (foundry <= 0 || !listedName.endsWith(u']'))
        return listedName;
    return listedName.left(foundry);
}

QStringList plainFontFamilies(const QStringList &listedNames)
{
    QStringList families;
    families.reserve(listedNames.size());
    for (const QString &name : listedNames)
        families.append(plainFontFamily(name));
    // Keeps the first of equal plain names.
    families.removeDuplicates();
    return families;
}

} // namespace tessaly
