#pragma once

#include <QString>

namespace tessaly {

// Replaces every occurrence of `find`, case-sensitive, left to right; the replacement is never
// searched again. An empty `find` leaves the text unchanged.
QString ReplaceAll(const QString &text, const QString &find, const QString &replacement);

} // namespace tessaly
