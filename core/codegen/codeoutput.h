// SPDX-License-Identifier: GPL-3.0-or-later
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
// through the first end marker after it, unchanged, each followed by CR LF. Markers are compared
// with the line's surrounding blanks and control characters removed. A start marker counts only
// when the line after it, trimmed the same way, begins with `openingLine`: the page's fixed
// rules carry the same markers, and a menu class named like one of them must not copy that rule.
// Nothing when a marker is missing, the start stands only on the first line, or no end follows
// the start.
std::optional<QString> MarkedFragment(const QStringList &lines, const QString &startMarker,
    const QString &endMarker, const QString &openingLine = {});

// The menu's fragments of "Copy CSS/HTML code to Clipboard", taken from the stylesheet lines or
// the page lines by MarkedFragment with the markers of `menuClassName`.
std::optional<QString> MenuCssFragment(const QStringList &cssLines, const QString &menuClassName);
std::optional<QString> MenuHtmlFragment(const QStringList &pageLines, const QString &menuClassName);

// Both fragments of a generated page; nothing when either is missing.
struct MenuFragments
{
    QString html;
    QString css;
};
std::optional<MenuFragments> menuFragmentsOf(
    const QStringList &pageLines, const QStringList &cssLines, const QString &menuClassName);

// A fragment's lines without their line ends.
QStringList fragmentLines(const QString &fragment);

} // namespace tessaly
