// SPDX-License-Identifier: GPL-3.0-or-later
#include "codeoutput.h"

#include "support/atomicfile.h"
#include "support/text.h"
#include "support/textcodec.h"

namespace tessaly {

bool writeTextLines(const QString &path, const QStringList &lines, QString *error)
{
    return writeFileAtomically(path, textFileBytes(lines), error);
}

std::optional<QString> MarkedFragment(const QStringList &lines, const QString &startMarker,
    const QString &endMarker, const QString &openingLine)
{
    const auto bare = [&lines](qsizetype i) { return trimBlanksAndControls(lines.at(i)); };
    qsizetype start = -1;
    // Each candidate needs a following line to check, so the loop stops one line early. Later
    // matches overwrite `start`, so the last qualifying marker wins. With an empty `openingLine`,
    // every line starts with it, so any start marker qualifies.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (bare(i) == startMarker && bare(i + 1).startsWith(openingLine))
            start = i;
    }
    // A marker on the first line counts as missing, as it always has.
    if (start <= 0)
        return std::nullopt;
    // The search for the end begins after the start line, so the start marker's own line can never
    // close the fragment.
    qsizetype end = start + 1;
    while (end < lines.size() && bare(end) != endMarker)
        ++end;
    // Running off the end means no end marker follows the chosen start.
    if (end == lines.size())
        return std::nullopt;
    QString fragment;
    for (qsizetype i = start; i <= end; ++i)
        fragment += lines.at(i) + QStringLiteral("\r\n");
    return fragment;
}

std::optional<QString> MenuCssFragment(const QStringList &cssLines, const QString &menuClassName)
{
    // The menu's rules open with its division's rule; a fixed rule of the same name does not.
    return MarkedFragment(cssLines,
        QStringLiteral("/* begin ") + menuClassName + QStringLiteral(" */"),
        QStringLiteral("} /* end ") + menuClassName + QStringLiteral(" */"),
        QStringLiteral("div.") + menuClassName);
}

std::optional<QString> MenuHtmlFragment(const QStringList &pageLines, const QString &menuClassName)
{
    // No opening line is given here, so any line may follow the HTML start marker.
    return MarkedFragment(pageLines,
        QStringLiteral("<!-- begin class ") + menuClassName + QStringLiteral(" -->"),
        QStringLiteral("<!-- end class ") + menuClassName + QStringLiteral(" -->"));
}

std::optional<MenuFragments> menuFragmentsOf(
    const QStringList &pageLines, const QStringList &cssLines, const QString &menuClassName)
{
    std::optional<QString> html = MenuHtmlFragment(pageLines, menuClassName);
    std::optional<QString> css = MenuCssFragment(cssLines, menuClassName);
    // A page missing either fragment yields nothing, even when the other was found.
    if (!html || !css)
        return std::nullopt;
    return MenuFragments { std::move(*html), std::move(*css) };
}

QStringList fragmentLines(const QString &fragment)
{
    QStringList lines = fragment.split(QStringLiteral("\r\n"));
    // The CR LF closing the last line leaves one empty piece after the split; dropping it gives
    // back exactly the lines MarkedFragment joined. An empty fragment gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace tessaly
