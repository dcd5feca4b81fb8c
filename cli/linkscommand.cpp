// SPDX-License-Identifier: GPL-3.0-or-later
#include "clicommon.h"

#include "linkimport/htmlparser.h"
#include "linkimport/linkextractor.h"
#include "support/textcodec.h"

namespace tessaly::cli {

// Returns ExitFailure when the file cannot be read or standard output cannot be written, and
// ExitSuccess otherwise, even when the page has no links.
int runLinks(const QStringList &arguments)
{
    CommandParser command(QStringLiteral("links"),
        QStringLiteral("Prints the links a page offers as buttons, one line each "
                       "(\"address\";\"link text\") as the \"Parse HTML File\" tab shows "
                       "them, for every tag parameter that holds an http:// or https:// "
                       "address."));
    const QCommandLineOption relativeOption(QStringLiteral("relative"),
        QStringLiteral("Also take the relative addresses of the page's links (a href)."));
    command.parser().addOption(relativeOption);
    command.addPositional(QStringLiteral("htmlfile"), QStringLiteral("The page to scan."));
    if (const std::optional<int> done = command.parse(arguments, 1))
        return *done;

    const QString path = command.positionals().front();
    QString error;
    const std::optional<QString> document = ReadHtmlDocument(path, &error);
    if (!document)
        return failure(QStringLiteral("cannot read '") + path + QStringLiteral("': ") + error);
    // Without --relative, relative addresses are skipped; with it, they are added to the absolute
    // ones.
    const RelativeLinks relative
        = command.parser().isSet(relativeOption) ? RelativeLinks::Include : RelativeLinks::Skip;
    // The lines are encoded as UTF-8, joined by "\n", with a break after the last line too, so the
    // output always ends in a newline.
    const QByteArray text = encodeUtf8Lines(
        ExtractLinks(*document, {}, relative), QLatin1StringView("\n"), LastLine::WithBreak);
    if (!writeStandardOutput(text))
        return failure(QStringLiteral("cannot write to standard output"));
    return ExitSuccess;
}

} // namespace tessaly::cli
