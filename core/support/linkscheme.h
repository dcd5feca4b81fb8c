// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace tessaly {

// The scheme of a link in lower case ("https", "mailto", "javascript"), read as leniently as
// browsers read it: blanks and control characters before the ":" are left out, so
// "java\tscript:" is "javascript". Empty when the link has none: a relative link, "#top",
// "page.html?next=javascript:x".
QString linkScheme(QStringView link);

} // namespace tessaly
