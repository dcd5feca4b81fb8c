#include "codeoutput.h"

#include "support/textcodec.h"
#include "support/textutils.h"

namespace tessaly {

bool writeTextLines(const QString &path, const QStringList &lines, QString *error)
{
    return writeFileAtomically(path, textFileBytes(lines), error);
}

std::optional<QString> MarkedFragment(
    const QStringList &lines, const QString &startMarker, const QString &endMarker)
{
    qsizetype start = -1;
    qsizetype end = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView bare = trimBlanksAndControls(lines.at(i));
        if (bare == startMarker)
            start = i;
        if (bare == endMarker)
            end = i;
    }
    // A marker on the first line counts as missing, as it always has.
    if (start <= 0 || end < start)
        return std::nullopt;
    QString fragment;
    for (qsizetype i = start; i <= end; ++i)
        fragment += lines.at(i) + QStringLiteral("\r\n");
    return fragment;
}

} // namespace tessaly
