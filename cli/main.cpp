// SPDX-License-Identifier: GPL-3.0-or-later
#include "clicommon.h"

#include "support/textcodec.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace tessaly::cli {

// Each command lives in its own file, <name>command.cpp, and takes the arguments after its name.
int runExport(const QStringList &arguments);
int runConvert(const QStringList &arguments);
int runLinks(const QStringList &arguments);
int runApply(const QStringList &arguments);
int runCheck(const QStringList &arguments);
int runPartial(const QStringList &arguments);
int runThemes(const QStringList &arguments);

namespace {

// One entry of the command table: the name typed after the program name, the summary shown in the
// program help, and the function that receives the remaining arguments.
struct Command
{
    const char *name;
    const char *summary;
    int (*run)(const QStringList &arguments);
};

// The help lists the commands in this order, and run searches the table by exact, case-sensitive
// name.
constexpr Command Commands[] = {
    { "export", "Generate the page and the stylesheet of a project.", runExport },
    { "convert", "Read a project and save it again.", runConvert },
    { "links", "Print the links of an HTML page as button lines.", runLinks },
    { "apply", "Put the menu into the marked places of a site's pages.", runApply },
    { "check", "Check a project's contrast, visited-link style and buttons.", runCheck },
    { "partial", "Write the menu as includes of a Hugo, Jekyll or Eleventy site.", runPartial },
    { "themes", "List the shipped themes: the name, a tab, the theme's file.", runThemes },
};

QString programHelp()
{
    QString text = QStringLiteral("Usage: tessaly-cli <command> [options] [arguments]\n"
                                  "       tessaly-cli --help | --version\n\n"
                                  "Generates the CSS and HTML of a Tessaly button menu without a "
                                  "window.\n\nCommands:\n");
    // Each name is padded to 10 characters so the summaries line up. leftJustified does not
    // truncate, so a longer name would run into its summary.
    for (const Command &command : Commands) {
        text += QStringLiteral("  ") + QString::fromLatin1(command.name).leftJustified(10)
            + QString::fromLatin1(command.summary) + u'\n';
    }
    text += QStringLiteral("\nRun 'tessaly-cli <command> --help' for the options of a command.\n");
    return text;
}

// Help and version are recognised only as the first argument, and anything else there must be a
// command name. Example: "export p.ini --css -" runs runExport with ["p.ini", "--css", "-"].
int run(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return usageError(QString(), QStringLiteral("missing command"));
    const QString &first = arguments.front();
    if (first == u"--help" || first == u"-h") {
        // The write result is ignored, so the help exits with ExitSuccess even when output fails.
        writeStandardOutput(encodeUtf8(programHelp()));
        return ExitSuccess;
    }
    if (first == u"--version" || first == u"-v") {
        writeStandardOutput(encodeUtf8(QString(
            QStringLiteral("tessaly-cli ") + QCoreApplication::applicationVersion() + u'\n')));
        return ExitSuccess;
    }
    const auto command = std::find_if(std::begin(Commands), std::end(Commands),
        [&](const Command &c) { return first == QLatin1StringView(c.name); });
    if (command == std::end(Commands))
        return usageError(QString(), QStringLiteral("unknown command '") + first + u'\'');
    // The command name itself is dropped, so each command's parser sees only its own options and
    // positionals.
    return command->run(arguments.sliced(1));
}

} // namespace

} // namespace tessaly::cli

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(tessaly::cli::ProgramName));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2"));
    // QCoreApplication must exist before arguments() is called. sliced(1) drops the program path,
    // and the version set above is what --version prints.
    return tessaly::cli::run(QCoreApplication::arguments().sliced(1));
}
