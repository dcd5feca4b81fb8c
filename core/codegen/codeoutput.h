#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// Writes generated lines (the page, the stylesheet) in the generated-text file form: UTF-8
// without byte-order mark, lines joined by CR LF, no line break after the last line. The file
// is replaced atomically; on failure the previous file is left whole and `error` says why.
bool writeTextLines(const QString &path, const QStringList &lines, QString *error = nullptr);

// The clipboard text of "Copy CSS/HTML code to Clipboard": the lines from the last start marker
// through the last end marker, unchanged, each followed by CR LF. Markers are compared with the
// line's surrounding blanks and control characters removed. Nothing when a marker is missing,
// stands only on the first line, or the end comes before the start.
std::optional<QString> MarkedFragment(
    const QStringList &lines, const QString &startMarker, const QString &endMarker);

} // namespace tessaly
