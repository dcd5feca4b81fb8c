#pragma once

#include <QString>

namespace tessaly {

// Stored and typed paths are split at the last "/" or "\", so that paths written on Windows
// still resolve.

// Everything after the last delimiter; the whole path when it has none.
QString fileNamePart(const QString &path);
// Everything up to and including the last delimiter; empty when the path has none.
QString folderPart(const QString &path);

} // namespace tessaly
