#include "browserdetection.h"

#include "projectfiles/inifile.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace tessaly {

namespace {

constexpr QStringView Entry = u"Desktop Entry";

// The escapes of every string value of a desktop entry.
QString unescapeValue(const QString &value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            text.append(value[i]);
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's':
            text.append(u' ');
            break;
        case 'n':
            text.append(u'\n');
            break;
        case 't':
            text.append(u'\t');
            break;
        case 'r':
            text.append(u'\r');
            break;
        default:
            text.append(next);
            break;
        }
    }
    return text;
}

bool isTrue(const IniFile &ini, QStringView key)
{
    return ini.readText(Entry, key, QString()).compare(u"true", Qt::CaseInsensitive) == 0;
}

std::optional<DetectedBrowser> browserOf(const QString &desktopFile)
{
    IniFile ini(IniFile::Encoding::Utf8);
    if (!ini.load(desktopFile) || ini.readText(Entry, u"Type", QString()) != u"Application"
        || isTrue(ini, u"NoDisplay") || isTrue(ini, u"Hidden"))
        return std::nullopt;
    const QStringList categories
        = ini.readText(Entry, u"Categories", QString()).split(u';', Qt::SkipEmptyParts);
    if (!categories.contains(u"WebBrowser"))
        return std::nullopt;
    QString program = desktopExecProgram(ini.readText(Entry, u"Exec", QString()));
    if (!program.isEmpty() && !QFileInfo(program).isAbsolute())
        program = QStandardPaths::findExecutable(program);
    if (program.isEmpty() || !QFileInfo(program).isExecutable())
        return std::nullopt;
    return DetectedBrowser { unescapeValue(ini.readText(
                                 Entry, u"Name", QFileInfo(desktopFile).completeBaseName())),
        unescapeValue(ini.readText(Entry, u"Icon", QString())), program };
}

} // namespace

QString desktopExecProgram(const QString &exec)
{
    const QString line = unescapeValue(exec).trimmed();
    if (!line.startsWith(u'"'))
        return line.section(u' ', 0, 0);
    // Inside quotes a backslash takes the next character literally.
    QString program;
    for (qsizetype i = 1; i < line.size(); ++i) {
        if (line[i] == u'"')
            return program;
        if (line[i] == u'\\' && i + 1 < line.size())
            ++i;
        program.append(line[i]);
    }
    return QString(); // no closing quote: not a usable entry
}

QList<DetectedBrowser> DetectBrowsers(const QStringList &applicationFolders)
{
    QSet<QString> seenEntries;
    QSet<QString> seenPrograms;
    QList<DetectedBrowser> browsers;
    for (const QString &folder : applicationFolders) {
        QDirIterator files(
            folder, { QStringLiteral("*.desktop") }, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // The entry's id is its path below the folder; the first folder that has it wins.
            const QString id = path.mid(folder.size());
            if (seenEntries.contains(id))
                continue;
            seenEntries.insert(id);
            std::optional<DetectedBrowser> browser = browserOf(path);
            if (!browser || seenPrograms.contains(browser->program))
                continue;
            seenPrograms.insert(browser->program);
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
