// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkfolder.h"

#include "projectfiles/inifile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace tessaly {

namespace {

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

bool isInside(const QString &realPath, const QString &realFolder)
{
    return realPath == realFolder || realPath.startsWith(realFolder + u'/');
}

// Walks the folders below the top folder, entering each real folder once: symbolic links may
// lead back into a folder already walked, or out to a large tree such as the home folder.
class FolderWalk
{
public:
    explicit FolderWalk(const QString &top)
        : m_top(QFileInfo(top).canonicalFilePath())
    {
        m_visited.insert(m_top);
    }

    QList<Favourite> folderEntries(const QString &path, const QString &realPath)
    {
        QList<Favourite> entries;
        const QFileInfoList files
            = QDir(path).entryInfoList({ QStringLiteral("*.url"), QStringLiteral("*.desktop") },
                QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot,
                QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &file : files) {
            if (!file.isDir()) {
                if (std::optional<Favourite> link = linkFile(file))
                    entries.append(std::move(*link));
                continue;
            }
            const QString real = file.canonicalFilePath();
            if (enter(file, real, realPath))
                entries.append(
                    Favourite::folder(file.fileName(), folderEntries(file.filePath(), real)));
        }
        return entries;
    }

    const QString &top() const { return m_top; }

private:
    bool enter(const QFileInfo &folder, const QString &real, const QString &realParent)
    {
        if (real.isEmpty() || m_visited.contains(real))
            return false;
        // A folder of the favourites is listed under its own name, not under a link's.
        const bool throughLink = real != realParent + u'/' + folder.fileName();
        if (throughLink && isInside(real, m_top))
            return false;
        m_visited.insert(real);
        return true;
    }

    QString m_top;
    QSet<QString> m_visited;
};

} // namespace

std::optional<QList<Favourite>> LinkFolder::read(QString *error) const
{
    const QFileInfo folder(path());
    if (!folder.isDir() || !folder.isReadable()) {
        *error = QStringLiteral("not a readable folder");
        return std::nullopt;
    }
    FolderWalk walk(path());
    return walk.folderEntries(path(), walk.top());
}

} // namespace tessaly
