// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "codegen/codeoutput.h"
#include "codegen/pagegenerator.h"
#include "model/buttonrow.h"
#include "model/settings.h"
#include "projectfiles/themes.h"

#include <QByteArray>
#include <QChar>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace tessaly::cli {

enum ExitCode : int {
    ExitSuccess = 0,
    ExitFailure = 1,
    ExitUsage = 2,
};

inline constexpr auto ProgramName = "tessaly-cli";

// Standard output and standard error take raw bytes; messages are UTF-8 lines.
bool writeStandardOutput(const QByteArray &bytes);
void printError(const QString &line);
// One line on standard output.
void printLine(const QString &line);

// Reports a usage error of `command` (empty for the program itself) and returns ExitUsage.
int usageError(const QString &command, const QString &message);
// Reports a failure as one line and returns ExitFailure.
int failure(const QString &message);

// A parser for one command: its help option, the usage line of its own and `description`.
class CommandParser final
{
public:
    CommandParser(const QString &command, const QString &description);

    QCommandLineParser &parser() { return m_parser; }
    void addPositional(const QString &name, const QString &description);

    // Parses the command's arguments (without the program and command names). Returns an exit
    // code when the command is done already: its help shown, or a usage error reported.
    std::optional<int> parse(const QStringList &arguments, int positionalCount);
    // The same for a command that takes `minimumCount` or more positional arguments.
    std::optional<int> parseAtLeast(const QStringList &arguments, int minimumCount);
    QStringList positionals() const { return m_parser.positionalArguments(); }
    const QString &command() const { return m_command; }

private:
    QString helpText() const;
    std::optional<int> parse(const QStringList &arguments, int minimumCount, int maximumCount);

    QString m_command;
    QStringList m_positionalNames;
    QCommandLineParser m_parser;
    QCommandLineOption m_helpOption;
};

// The options every command that reads a project takes.
class ProjectReadOptions final
{
public:
    explicit ProjectReadOptions(QCommandLineParser &parser);

    // Checks the options' values after parsing; reports a usage error through `command`.
    std::optional<int> resolve(const CommandParser &command);

    QChar decimalSeparator() const { return m_decimalSeparator; }
    const QString &imageFolder() const { return m_imageFolder; }

private:
    QCommandLineParser &m_parser;
    QCommandLineOption m_separatorOption;
    QCommandLineOption m_imageFolderOption;
    QChar m_decimalSeparator;
    QString m_imageFolder;
};

// What reading does with a background image that is not in the image folder.
enum class MissingImages {
    Drop, // as the window does: the image and its use are switched off
    Keep, // every image name and use flag stays as stored
};

// The themes shipped with the program.
QList<Theme> shippedThemes();

// Reads a project as opening it does, starting from the settings of a first start: the
// settings with their sizes, then the button list of [Data]; missing images are dropped or kept
// as asked (a conversion must not lose them). A path that is not a readable
// regular file is reported (the result is then ExitFailure).
std::optional<int> readProject(const QString &path, const ProjectReadOptions &options,
    MissingImages missingImages, ProjectSettings &settings, ButtonList &buttons);

// Reads a project (dropping missing images, as the window does) and generates its page with the
// menu class `className`, in the look of the theme file `themePath` when one is given. A project
// or theme that cannot be read, a project without buttons or one that gives no valid page is
// reported; the result is then the exit status.
std::variant<GeneratedPage, int> generateProjectPage(const QString &path,
    const ProjectReadOptions &options, const QString &className, const QString &themePath = {});

// The same, then the menu's fragments of "Copy CSS/HTML code to Clipboard"; a page without them
// is reported too.
std::variant<MenuFragments, int> generateProjectMenu(
    const QString &path, const ProjectReadOptions &options, const QString &className);

} // namespace tessaly::cli
