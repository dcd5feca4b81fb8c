#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// Writes generated lines (the page, the stylesheet) in the generated-text file form: UTF-8
// without byte-order mark, lines joined by CR LF, no line break after the last line. The file
// is replaced atomically; on failure the previous file is left whole and `error` says why.
bool writeTextLines(const QString &path, const QStringList &lines, QString *error = nullptr);

} // namespace tessaly
