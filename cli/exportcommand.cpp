// SPDX-License-Identifier: GPL-3.0-or-later
#include "clicommon.h"

#include "codegen/codeoutput.h"
#include "codegen/pagegenerator.h"
#include "support/text.h"
#include "support/textcodec.h"

namespace tessaly::cli {

namespace {

// "-" as a target means standard output, for both --html and --css.
const QString StandardOutput = QStringLiteral("-");

// Writes generated lines to a file, or to standard output for "-".
std::optional<int> writeLines(const QString &target, const QStringList &lines)
{
    // Standard output gets all lines as one byte block from textFileBytes, while a file target
    // goes through writeTextLines, which supplies the error text. Returns nullopt on success and
    // ExitFailure after the message otherwise.
    if (target == StandardOutput) {
        if (!writeStandardOutput(textFileBytes(lines)))
            return failure(QStringLiteral("cannot write to standard output"));
        return std::nullopt;
    }
    QString error;
    if (!writeTextLines(target, lines, &error))
        return failure(QStringLiteral("cannot write '") + target + QStringLiteral("': ") + error);
    return std::nullopt;
}

} // namespace

// Example: with neither --html nor --css, the page goes to standard output and no stylesheet is
// written. With only --css out.css, only the stylesheet is written, to out.css.
int runExport(const QStringList &arguments)
{
    CommandParser command(QStringLiteral("export"),
        QStringLiteral("Generates the demonstration page and its stylesheet "
                       "from a project file."));
    QCommandLineParser &parser = command.parser();
    const QCommandLineOption htmlOption(QStringLiteral("html"),
        QStringLiteral("Writes the page to FILE (\"-\": standard "
                       "output, the default)."),
        QStringLiteral("FILE"));
    const QCommandLineOption cssOption(QStringLiteral("css"),
        QStringLiteral("Writes the stylesheet to FILE (\"-\": "
                       "standard output)."),
        QStringLiteral("FILE"));
    const QCommandLineOption classOption(QStringLiteral("class"),
        QStringLiteral("The class name of the menu (default: "
                       "menu)."),
        QStringLiteral("NAME"), QStringLiteral("menu"));
    const QCommandLineOption themeOption(QStringLiteral("theme"),
        QStringLiteral("Exports the project in the look of the shipped theme NAME (tessaly-cli "
                       "themes lists them); its buttons stay."),
        QStringLiteral("NAME"));
    parser.addOption(htmlOption);
    parser.addOption(cssOption);
    parser.addOption(classOption);
    parser.addOption(themeOption);
    // The shared read options join the same parser, so they must be added before parse runs.
    ProjectReadOptions readOptions(parser);
    command.addPositional(QStringLiteral("project"), QStringLiteral("The project file to export."));

    if (const std::optional<int> done = command.parse(arguments, 1))
        return *done;
    if (const std::optional<int> done = readOptions.resolve(command))
        return *done;
    QString htmlTarget = parser.value(htmlOption);
    const QString cssTarget = parser.value(cssOption);
    // The default applies only when both targets are empty, so giving --css alone leaves the page
    // unwritten.
    if (htmlTarget.isEmpty() && cssTarget.isEmpty())
        htmlTarget = StandardOutput;
    // Both texts would land interleaved on one stream, so this pair is a usage error.
    if (htmlTarget == StandardOutput && cssTarget == StandardOutput)
        return usageError(command.command(),
            QStringLiteral("the page and the stylesheet cannot both go to standard "
                           "output"));

    QString themePath;
    // The name is looked up among the shipped themes and only its file path is passed on. An empty
    // path keeps the project's own look.
    if (parser.isSet(themeOption)) {
        const std::optional<Theme> theme = findTheme(shippedThemes(), parser.value(themeOption));
        if (!theme)
            return usageError(command.command(),
                QStringLiteral("no theme is called '") + parser.value(themeOption)
                    + QStringLiteral("'; 'tessaly-cli themes' lists them"));
        themePath = theme->path;
    }
    const std::variant<GeneratedPage, int> generated
        = generateProjectPage(command.positionals().front(), readOptions,
            MakeClassName(parser.value(classOption)), themePath);
    // A failure from reading or generating has already been reported, and its exit code is
    // returned unchanged.
    if (const int *failed = std::get_if<int>(&generated))
        return *failed;
    const GeneratedPage &page = std::get<GeneratedPage>(generated);

    // The page is written before the stylesheet, and if the page write fails the stylesheet is not
    // attempted.
    if (!htmlTarget.isEmpty()) {
        if (const std::optional<int> failed = writeLines(htmlTarget, page.lines))
            return *failed;
    }
    if (!cssTarget.isEmpty()) {
        if (const std::optional<int> failed = writeLines(cssTarget, page.cssLines()))
            return *failed;
    }
    return ExitSuccess;
}

} // namespace tessaly::cli
