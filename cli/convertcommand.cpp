// SPDX-License-Identifier: GPL-3.0-or-later
#include "clicommon.h"

#include "projectfiles/projectfile.h"

namespace tessaly::cli {

// Returns the help's or a usage error's code from parsing, ExitFailure when reading or writing
// fails, and ExitSuccess otherwise.
int runConvert(const QStringList &arguments)
{
    CommandParser command(QStringLiteral("convert"),
        QStringLiteral("Reads a project file and saves it as this version "
                       "saves projects, keeping the target's other sections."));
    ProjectReadOptions readOptions(command.parser());
    command.addPositional(QStringLiteral("in"), QStringLiteral("The project file to read."));
    command.addPositional(QStringLiteral("out"), QStringLiteral("The project file to write."));

    // parse demands exactly two positionals, so paths[0] and paths[1] below always exist.
    if (const std::optional<int> done = command.parse(arguments, 2))
        return *done;
    if (const std::optional<int> done = readOptions.resolve(command))
        return *done;

    const QStringList paths = command.positionals();
    ProjectSettings settings;
    ButtonList buttons;
    // Keep, not Drop: images absent from the image folder stay as stored, so a conversion loses no
    // image name or use flag.
    if (const std::optional<int> failed
        = readProject(paths[0], readOptions, MissingImages::Keep, settings, buttons))
        return *failed;
    QString error;
    if (!WriteProjectFile(paths[1], settings, buttons, &error))
        return failure(QStringLiteral("cannot write '") + paths[1] + QStringLiteral("': ") + error);
    return ExitSuccess;
}

} // namespace tessaly::cli
