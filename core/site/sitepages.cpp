// SPDX-License-Identifier: GPL-3.0-or-later
#include "sitepages.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace tessaly {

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
        std::sort(found.begin(), found.end());
        pages += found;
    }
    pages.removeDuplicates();
    return pages;
}

QString defaultSiteRoot(const QStringList &names)
{
    const auto folder = std::find_if(
        names.begin(), names.end(), [](const QString &name) { return QFileInfo(name).isDir(); });
    return folder == names.end() ? QDir::currentPath() : *folder;
}

} // namespace tessaly
