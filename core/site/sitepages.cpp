// SPDX-License-Identifier: GPL-3.0-or-later
#include "sitepages.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace tessaly {

namespace {

// Moves the first name that is not a symbolic link to the front, and rotating up to and including
// it keeps the names before it in their order. When every name is a link, nothing moves.
void putOwnNameFirst(QStringList &names)
{
    const auto own = std::find_if(names.begin(), names.end(),
        [](const QString &name) { return !QFileInfo(name).isSymLink(); });
    if (own != names.end())
        std::rotate(names.begin(), own, own + 1);
}

} // namespace

// Named files come first in command-line order, and each folder's finds follow in that place.
// Paths pass through cleanPath, so "a/./b.html" and "a/b.html" count as one name.
QStringList sitePages(const QStringList &names, QStringList *missing)
{
    static const QStringList PagePatterns = { QStringLiteral("*.htm"), QStringLiteral("*.html"),
        QStringLiteral("*.shtml"), QStringLiteral("*.php") };
    QStringList pages;
    for (const QString &name : names) {
        const QFileInfo info(name);
        if (info.isFile()) {
            pages.append(QDir::cleanPath(name));
            continue;
        }
        if (!info.isDir()) {
            if (missing)
                missing->append(name);
            continue;
        }
        QStringList found;
        QDirIterator it(name, PagePatterns, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(QDir::cleanPath(it.next()));
        // Sorting is per folder, so "z/" named before "a/" keeps its pages ahead of those of "a/".
        std::sort(found.begin(), found.end());
        pages += found;
    }
    // A path named twice keeps only its first place.
    pages.removeDuplicates();
    return pages;
}

// A hash maps each file id to its page's index, so later names of the same file join that page. A
// path whose file could not be looked at gets a page of its own and is never merged. Example:
// a.html, l.html (link to a.html), b.html gives [a.html, l.html] and [b.html].
QList<SitePage> sitePageFiles(const QStringList &paths)
{
    QList<SitePage> pages;
    QHash<FileId, qsizetype> pageOfFile;
    for (const QString &path : paths) {
        const std::optional<FileId> file = fileIdOf(path);
        if (file) {
            const auto found = pageOfFile.constFind(*file);
            if (found != pageOfFile.constEnd()) {
                pages[*found].names.append(path);
                continue;
            }
            pageOfFile.insert(*file, pages.size());
        }
        pages.append({ { path }, file });
    }
    for (SitePage &page : pages) {
        if (page.names.size() > 1)
            putOwnNameFirst(page.names);
    }
    return pages;
}

QString defaultSiteRoot(const QStringList &names)
{
    const auto folder = std::find_if(
        names.begin(), names.end(), [](const QString &name) { return QFileInfo(name).isDir(); });
    // The folder is returned as named, without cleaning.
    return folder == names.end() ? QDir::currentPath() : *folder;
}

} // namespace tessaly
