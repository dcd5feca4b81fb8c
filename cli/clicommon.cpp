// SPDX-License-Identifier: GPL-3.0-or-later
#include "clicommon.h"

#include "app/folders.h"
#include "app/shippedfiles.h"
#include "projectfiles/projectfile.h"
#include "projectfiles/themes.h"
#include "support/numbers.h"
#include "support/textcodec.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <limits>

namespace tessaly::cli {

namespace {

QString programAndCommand(const QString &command)
{
    const QString program = QString::fromLatin1(ProgramName);
    return command.isEmpty() ? program : program + u' ' + command;
}

} // namespace

bool writeStandardOutput(const QByteArray &bytes)
{
    const bool written = std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout)
        == std::size_t(bytes.size());
    return std::fflush(stdout) == 0 && written;
}

void printLine(const QString &line) { writeStandardOutput(encodeUtf8(QString(line + u'\n'))); }

void printError(const QString &line)
{
    const QByteArray bytes = encodeUtf8(QString(line + u'\n'));
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

int usageError(const QString &command, const QString &message)
{
    const QString name = programAndCommand(command);
    printError(name + QStringLiteral(": ") + message);
    printError(QStringLiteral("Try '") + name + QStringLiteral(" --help' for more information."));
    return ExitUsage;
}

int failure(const QString &message)
{
    printError(QString::fromLatin1(ProgramName) + QStringLiteral(": ") + message);
    return ExitFailure;
}

CommandParser::CommandParser(const QString &command, const QString &description)
    : m_command(command)
    , m_helpOption({ QStringLiteral("h"), QStringLiteral("help") },
          QStringLiteral("Displays help on this command."))
{
    m_parser.setApplicationDescription(description);
    m_parser.addOption(m_helpOption);
}

void CommandParser::addPositional(const QString &name, const QString &description)
{
    m_parser.addPositionalArgument(name, description);
    m_positionalNames.append(name);
}

QString CommandParser::helpText() const
{
    // QCommandLineParser's usage line names the program as it was started and no command.
    const QString help = m_parser.helpText();
    return QStringLiteral("Usage: ") + programAndCommand(m_command) + QStringLiteral(" [options] ")
        + m_positionalNames.join(u' ') + help.sliced(help.indexOf(u'\n'));
}

std::optional<int> CommandParser::parse(const QStringList &arguments, int positionalCount)
{
    return parse(arguments, positionalCount, positionalCount);
}

std::optional<int> CommandParser::parseAtLeast(const QStringList &arguments, int minimumCount)
{
    return parse(arguments, minimumCount, std::numeric_limits<int>::max());
}

std::optional<int> CommandParser::parse(
    const QStringList &arguments, int minimumCount, int maximumCount)
{
    // The first element stands for the program, as QCommandLineParser expects.
    if (!m_parser.parse(QStringList(programAndCommand(m_command)) + arguments))
        return usageError(m_command, m_parser.errorText());
    if (m_parser.isSet(m_helpOption)) {
        writeStandardOutput(encodeUtf8(helpText()));
        return ExitSuccess;
    }
    const qsizetype given = m_parser.positionalArguments().size();
    if (given < minimumCount)
        return usageError(m_command, QStringLiteral("missing argument"));
    if (given > maximumCount)
        return usageError(m_command, QStringLiteral("too many arguments"));
    return std::nullopt;
}

ProjectReadOptions::ProjectReadOptions(QCommandLineParser &parser)
    : m_parser(parser)
    , m_separatorOption(QStringLiteral("decimal-separator"),
          QStringLiteral("The decimal separator of the number boxes (one character; "
                         "default: the system locale's)."),
          QStringLiteral("C"))
    , m_imageFolderOption(QStringLiteral("image-folder"),
          QStringLiteral("The folder stored image names are looked for in "
                         "(default: the user folder)."),
          QStringLiteral("DIR"))
{
    parser.addOption(m_separatorOption);
    parser.addOption(m_imageFolderOption);
}

std::optional<int> ProjectReadOptions::resolve(const CommandParser &command)
{
    m_decimalSeparator = systemDecimalSeparator();
    if (m_parser.isSet(m_separatorOption)) {
        const QString separator = m_parser.value(m_separatorOption);
        if (separator.size() != 1)
            return usageError(command.command(),
                QStringLiteral("--decimal-separator takes exactly one character"));
        m_decimalSeparator = separator.front();
    }
    m_imageFolder = m_parser.isSet(m_imageFolderOption) ? m_parser.value(m_imageFolderOption)
                                                        : normalUserFolder();
    if (!m_imageFolder.endsWith(u'/'))
        m_imageFolder += u'/';
    return std::nullopt;
}

QList<Theme> shippedThemes()
{
    return themesIn(themesFolder(QCoreApplication::applicationDirPath()));
}

std::optional<int> readProject(const QString &path, const ProjectReadOptions &options,
    MissingImages missingImages, ProjectSettings &settings, ButtonList &buttons)
{
    const QFileInfo info(path);
    if (!info.exists())
        return failure(QStringLiteral("cannot read '") + path + QStringLiteral("': no such file"));
    if (!info.isFile())
        return failure(
            QStringLiteral("cannot read '") + path + QStringLiteral("': not a regular file"));
    // Every image counts as present when images are kept, so none is dropped.
    const ImageExists imageExists = missingImages == MissingImages::Keep
        ? ImageExists([](const QString &) { return true; })
        : ImageExists(imageFileExists);
    settings = ProjectSettings::defaults(options.decimalSeparator());
    QString error;
    if (!ReadProjectFile(path, settings, buttons, options.imageFolder(), options.decimalSeparator(),
            &error, imageExists))
        return failure(QStringLiteral("cannot read '") + path + QStringLiteral("': ") + error);
    return std::nullopt;
}

std::variant<GeneratedPage, int> generateProjectPage(const QString &path,
    const ProjectReadOptions &options, const QString &className, const QString &themePath)
{
    ProjectSettings settings;
    ButtonList buttons;
    if (const std::optional<int> failed
        = readProject(path, options, MissingImages::Drop, settings, buttons))
        return *failed;
    QString error;
    if (!themePath.isEmpty()
        && !applyTheme(
            themePath, settings, options.imageFolder(), options.decimalSeparator(), &error))
        return failure(QStringLiteral("cannot read '") + themePath + QStringLiteral("': ") + error);
    GeneratedPage page = GeneratePage(settings, buttons, className,
        settings.integer(SettingId::UserMode), options.decimalSeparator());
    if (page.status == GeneratedPage::Status::EmptyButtonList) {
        for (const QString &line : nothingToShowLines())
            printError(line);
        return ExitFailure;
    }
    if (!page.ok())
        return failure(page.errorText);
    return page;
}

std::variant<MenuFragments, int> generateProjectMenu(
    const QString &path, const ProjectReadOptions &options, const QString &className)
{
    const std::variant<GeneratedPage, int> generated
        = generateProjectPage(path, options, className);
    if (const int *failed = std::get_if<int>(&generated))
        return *failed;
    const GeneratedPage &page = std::get<GeneratedPage>(generated);
    std::optional<MenuFragments> fragments
        = menuFragmentsOf(page.lines, page.cssLines(), className);
    if (!fragments)
        return failure(QStringLiteral("the generated code holds no menu"));
    return std::move(*fragments);
}

} // namespace tessaly::cli
