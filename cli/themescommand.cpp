// SPDX-License-Identifier: GPL-3.0-or-later
#include "clicommon.h"

#include "support/textcodec.h"

namespace tessaly::cli {

// Each shipped theme becomes one "name<TAB>path" line, and all lines are written as a single UTF-8
// block.
int runThemes(const QStringList &arguments)
{
    CommandParser command(QStringLiteral("themes"),
        QStringLiteral("Lists the themes shipped with Tessaly, one a line: the name, a tab and "
                       "the theme's file, which 'check' checks and the window applies."));
    // Zero positionals are allowed, so any extra argument is a usage error.
    if (const std::optional<int> done = command.parse(arguments, 0))
        return *done;
    QString text;
    for (const Theme &theme : shippedThemes())
        text += theme.name + u'\t' + theme.path + u'\n';
    if (!writeStandardOutput(encodeUtf8(text)))
        return failure(QStringLiteral("cannot write to standard output"));
    return ExitSuccess;
}

} // namespace tessaly::cli
