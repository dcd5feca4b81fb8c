// SPDX-License-Identifier: GPL-3.0-or-later
#include "clicommon.h"

#include "site/generatorinclude.h"
#include "support/text.h"

namespace tessaly::cli {

namespace {

// Joins the key of each SiteGenerators entry with ", " for the usage messages about --for.
QString generatorKeys()
{
    QStringList keys;
    for (const SiteGenerator generator : SiteGenerators)
        keys.append(siteGeneratorKey(generator));
    return keys.join(QStringLiteral(", "));
}

// Reads layoutLines' first two entries, the first shown for the layout's head and the second for
// where the menu goes, so that list needs at least two lines.
void printLayoutLines(SiteGenerator generator)
{
    const QStringList lines = layoutLines(generator);
    printLine(QStringLiteral("Add to the head of the site's layout:"));
    printLine(QStringLiteral("    ") + lines.at(0));
    printLine(QStringLiteral("and where the menu goes:"));
    printLine(QStringLiteral("    ") + lines.at(1));
}

} // namespace

// Returns ExitUsage for a missing or unknown --for key. It returns ExitFailure when reading fails,
// when an include cannot be written, or, under --check, when any include differs. Otherwise it
// returns ExitSuccess.
int runPartial(const QStringList &arguments)
{
    CommandParser command(QStringLiteral("partial"),
        QStringLiteral("Writes the menu and its style as includes of a Hugo, Jekyll or Eleventy "
                       "site,\nand prints the lines that call them from the site's layout."));
    QCommandLineParser &parser = command.parser();
    const QCommandLineOption forOption(QStringLiteral("for"),
        QStringLiteral("The site generator: hugo, jekyll or eleventy."), QStringLiteral("NAME"));
    const QCommandLineOption classOption(QStringLiteral("class"),
        QStringLiteral("The class name of the menu (default: menu)."), QStringLiteral("NAME"),
        QStringLiteral("menu"));
    const QCommandLineOption checkOption(QStringLiteral("check"),
        QStringLiteral("Changes nothing; names the includes that are out of date and fails when "
                       "there are any."));
    // --for has no default, so its absence is caught after parsing instead of by the parser.
    for (const QCommandLineOption &option : { forOption, classOption, checkOption })
        parser.addOption(option);
    ProjectReadOptions readOptions(parser);
    command.addPositional(QStringLiteral("project"), QStringLiteral("The project file."));
    command.addPositional(QStringLiteral("site"),
        QStringLiteral("The site's source folder, where its configuration is."));

    if (const std::optional<int> done = command.parse(arguments, 2))
        return *done;
    if (const std::optional<int> done = readOptions.resolve(command))
        return *done;
    // resolve runs first, so a bad read option is reported before a missing --for.
    if (!parser.isSet(forOption))
        return usageError(
            command.command(), QStringLiteral("--for is missing (") + generatorKeys() + u')');
    // An unknown key, for example "--for gatsby", is a usage error that lists the accepted keys.
    const std::optional<SiteGenerator> generator = siteGeneratorFromKey(parser.value(forOption));
    if (!generator)
        return usageError(command.command(),
            QStringLiteral("--for takes ") + generatorKeys() + QStringLiteral(", not '")
                + parser.value(forOption) + u'\'');
    const QString site = command.positionals().at(1);
    const bool check = parser.isSet(checkOption);

    const QString className = MakeClassName(parser.value(classOption));
    const std::variant<MenuFragments, int> generated
        = generateProjectMenu(command.positionals().front(), readOptions, className);
    if (const int *failed = std::get_if<int>(&generated))
        return *failed;

    // The check flag is passed on, and exportGeneratorIncludes reports one status for each include
    // file under the site folder.
    const GeneratorExport result
        = exportGeneratorIncludes(*generator, site, std::get<MenuFragments>(generated), check);
    // A non-empty error means the export failed as a whole, and the message adds that nothing was
    // changed.
    if (!result.error.isEmpty())
        return failure(u'\'' + site + QStringLiteral("' ") + result.error
            + QStringLiteral("; nothing was changed"));
    for (const GeneratorExport::File &file : result.files) {
        switch (file.status) {
        case GeneratorExport::Status::UpToDate:
            printLine(QStringLiteral("up to date: ") + file.path);
            break;
        case GeneratorExport::Status::Changed:
            // Under --check, a changed file is only named as out of date. Otherwise the same
            // status is printed as updated.
            printLine((check ? QStringLiteral("out of date: ") : QStringLiteral("updated: "))
                + file.path);
            break;
        case GeneratorExport::Status::Failed:
            // failure's return value is dropped so the loop still reports every file; the exit
            // code is decided after the loop.
            failure(
                QStringLiteral("cannot write '") + file.path + QStringLiteral("': ") + file.error);
            break;
        }
    }
    // Example: one UpToDate and one Changed file print two lines. With --check that returns
    // ExitFailure; without it, the layout lines follow and the result is ExitSuccess.
    if (result.failed() || (check && result.changed()))
        return ExitFailure;
    // The layout hints appear only after a run that wrote and had no failed file.
    if (!check)
        printLayoutLines(*generator);
    return ExitSuccess;
}

} // namespace tessaly::cli
