#include "linkfolder.h"

#include "projectfiles/inifile.h"

#include <QDir>
#include <QFileInfo>

namespace tessaly {

namespace {

// Symbolic links may lead a folder back into itself.
constexpr int DeepestFolder = 32;

// The link of one file; nullopt for a file that is no link.
std::optional<Favourite> linkFile(const QFileInfo &file)
{
    IniFile ini(IniFile::Encoding::Utf8);
    if (!ini.load(file.filePath()))
        return std::nullopt;
    const QString suffix = file.suffix().toLower();
    if (suffix == u"url") {
        const QString url = ini.readText(u"InternetShortcut", u"URL", QString());
        if (!url.isEmpty())
            return Favourite::link(file.completeBaseName(), url);
        return std::nullopt;
    }
    constexpr QStringView Entry = u"Desktop Entry";
    const QString url = ini.readText(Entry, u"URL", QString());
    if (suffix != u"desktop" || ini.readText(Entry, u"Type", QString()) != u"Link" || url.isEmpty())
        return std::nullopt;
    return Favourite::link(ini.readText(Entry, u"Name", file.completeBaseName()), url);
}

QList<Favourite> folderEntries(const QString &path, int depth)
{
    QList<Favourite> entries;
    if (depth > DeepestFolder)
        return entries;
    const QFileInfoList files
        = QDir(path).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
            QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files) {
        if (file.isDir()) {
            entries.append(
                Favourite::folder(file.fileName(), folderEntries(file.filePath(), depth + 1)));
        } else if (std::optional<Favourite> link = linkFile(file)) {
            entries.append(std::move(*link));
        }
    }
    return entries;
}

} // namespace

std::optional<QList<Favourite>> LinkFolder::read(QString *error) const
{
    const QFileInfo folder(path());
    if (!folder.isDir() || !folder.isReadable()) {
        *error = QStringLiteral("not a readable folder");
        return std::nullopt;
    }
    return folderEntries(path(), 0);
}

} // namespace tessaly
