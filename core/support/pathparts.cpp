/*
 * Splits a path at its last "/" or "\" into file name and folder, both through one shared
 * delimiter search.
 */
#include "pathparts.h"

#include <algorithm>

namespace tessaly {

namespace {

qsizetype lastDelimiter(const QString &path)
{
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

} // namespace

QString fileNamePart(const QString &path) { return path.mid(lastDelimiter(path) + 1); }

QString folderPart(const QString &path) { return path.left(lastDelimiter(path) + 1); }

} // namespace tessaly
