// SPDX-License-Identifier: GPL-3.0-or-later
#include "browserdetection.h"

#include "projectfiles/inifile.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <functional>
#include <utility>

namespace tessaly {

namespace {

constexpr QStringView Entry = u"Desktop Entry";

// The text with each `marker` and the character after it replaced by what `replacement` gives
// for that character; a marker at the end stays.
QString replaceMarked(
    const QString &text, QChar marker, const std::function<QString(QChar)> &replacement)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != marker || i + 1 == text.size())
            result.append(text[i]);
        else
            result.append(replacement(text[++i]));
    }
    return result;
}

// The escapes of every string value of a desktop entry.
QString unescapeValue(const QString &value)
{
    return replaceMarked(value, u'\\', [](QChar next) {
        switch (next.unicode()) {
        case 's':
            return QStringLiteral(" ");
        case 'n':
            return QStringLiteral("\n");
        case 't':
            return QStringLiteral("\t");
        case 'r':
            return QStringLiteral("\r");
        default:
            return QString(next);
        }
    });
}

bool isTrue(const IniFile &ini, QStringView key)
{
    return ini.readText(Entry, key, QString()).compare(u"true", Qt::CaseInsensitive) == 0;
}

std::optional<IniFile> loadApplicationEntry(const QString &desktopFile)
{
    IniFile ini(IniFile::Encoding::Utf8);
    if (!ini.load(desktopFile) || ini.readText(Entry, u"Type", QString()) != u"Application")
        return std::nullopt;
    return ini;
}

QString entryName(const IniFile &ini, const QString &desktopFile)
{
    return unescapeValue(ini.readText(Entry, u"Name", QFileInfo(desktopFile).completeBaseName()));
}

// The program of the command as the launcher finds it, or nothing when it is not installed.
QString installedProgram(const QString &program)
{
    const QString found
        = QFileInfo(program).isAbsolute() ? program : QStandardPaths::findExecutable(program);
    return !found.isEmpty() && QFileInfo(found).isExecutable() ? found : QString();
}

std::optional<DetectedBrowser> browserOf(const QString &desktopFile)
{
    const std::optional<IniFile> ini = loadApplicationEntry(desktopFile);
    if (!ini || isTrue(*ini, u"NoDisplay") || isTrue(*ini, u"Hidden"))
        return std::nullopt;
    const QStringList categories
        = ini->readText(Entry, u"Categories", QString()).split(u';', Qt::SkipEmptyParts);
    if (!categories.contains(u"WebBrowser"))
        return std::nullopt;
    const QString exec = ini->readText(Entry, u"Exec", QString());
    const QStringList arguments = desktopExecArguments(exec);
    if (arguments.isEmpty() || installedProgram(arguments.first()).isEmpty())
        return std::nullopt;
    return DetectedBrowser { entryName(*ini, desktopFile),
        unescapeValue(ini->readText(Entry, u"Icon", QString())), desktopFile, unescapeValue(exec) };
}

// The argument with its field codes replaced; `fileUsed` tells whether the file went in.
QString expandFieldCodes(const QString &argument, const QString &file, const QString &name,
    const QString &entryFile, bool *fileUsed)
{
    return replaceMarked(argument, u'%', [&](QChar code) {
        switch (code.unicode()) {
        case '%':
            return QStringLiteral("%");
        case 'f':
        case 'F':
        case 'u':
        case 'U':
            *fileUsed = true;
            return file;
        case 'c':
            return name;
        case 'k':
            return entryFile;
        default: // deprecated and unknown codes are dropped
            return QString();
        }
    });
}

// The desktop entries below the folder, in the order of their paths, so that of two entries
// with one command always the same one is kept.
QStringList entriesBelow(const QString &folder)
{
    QStringList paths;
    QDirIterator files(
        folder, { QStringLiteral("*.desktop") }, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        paths.append(files.next());
    paths.sort();
    return paths;
}

} // namespace

QStringList desktopExecArguments(const QString &exec)
{
    const QString line = unescapeValue(exec);
    QStringList arguments;
    QString argument;
    bool inArgument = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inArgument)
                arguments.append(std::exchange(argument, QString()));
            inArgument = false;
            continue;
        }
        inArgument = true;
        if (c != u'"') {
            argument.append(c);
            continue;
        }
        // Inside quotes a backslash takes the next character literally.
        for (++i; i < line.size() && line[i] != u'"'; ++i) {
            if (line[i] == u'\\' && i + 1 < line.size())
                ++i;
            argument.append(line[i]);
        }
        if (i == line.size())
            return {}; // no closing quote: not a usable entry
    }
    if (inArgument)
        arguments.append(argument);
    return arguments;
}

std::optional<QStringList> desktopEntryCommand(const QString &entryFile, const QString &file)
{
    const std::optional<IniFile> ini = loadApplicationEntry(entryFile);
    if (!ini)
        return std::nullopt;
    const QStringList arguments = desktopExecArguments(ini->readText(Entry, u"Exec", QString()));
    if (arguments.isEmpty())
        return std::nullopt;
    const QString name = entryName(*ini, entryFile);
    const QString icon = unescapeValue(ini->readText(Entry, u"Icon", QString()));
    QStringList command;
    bool fileUsed = false;
    for (const QString &argument : arguments) {
        if (argument == u"%i") {
            if (!icon.isEmpty())
                command << QStringLiteral("--icon") << icon;
            continue;
        }
        const QString expanded = expandFieldCodes(argument, file, name, entryFile, &fileUsed);
        // An argument that was a dropped field code alone goes with it.
        if (!expanded.isEmpty() || !argument.startsWith(u'%'))
            command.append(expanded);
    }
    // A browser whose entry takes no file still gets the page.
    if (!fileUsed)
        command.append(file);
    return command;
}

std::optional<QString> desktopEntryName(const QString &path)
{
    if (!isDesktopEntryPath(path))
        return std::nullopt;
    const std::optional<IniFile> ini = loadApplicationEntry(path);
    if (!ini)
        return std::nullopt;
    return entryName(*ini, path);
}

bool isDesktopEntryPath(const QString &path)
{
    return path.endsWith(QStringLiteral(".desktop"), Qt::CaseInsensitive);
}

QStringList browserCommand(const QString &registeredPath, const QString &page)
{
    if (!isDesktopEntryPath(registeredPath))
        return { registeredPath, page };
    return desktopEntryCommand(registeredPath, page).value_or(QStringList());
}

QList<DetectedBrowser> DetectBrowsers(const QStringList &applicationFolders)
{
    QSet<QString> seenEntries;
    QSet<QString> seenCommands;
    QList<DetectedBrowser> browsers;
    for (const QString &folder : applicationFolders) {
        for (const QString &path : entriesBelow(folder)) {
            // The entry's id is its path below the folder; the first folder that has it wins.
            const QString id = path.mid(folder.size());
            if (seenEntries.contains(id))
                continue;
            seenEntries.insert(id);
            std::optional<DetectedBrowser> browser = browserOf(path);
            if (!browser || seenCommands.contains(browser->command))
                continue;
            seenCommands.insert(browser->command);
            browsers.append(std::move(*browser));
        }
    }
    std::sort(browsers.begin(), browsers.end(), [](const auto &a, const auto &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return browsers;
}

QStringList applicationFolders()
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

} // namespace tessaly
