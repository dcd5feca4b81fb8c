// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fileid.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// One file of a site under all the names a run found for it (symbolic and hard links).
struct SitePage
{
    QStringList names; // the first places the page in the site
    std::optional<FileId> file; // nothing when the file could not be looked at
};

// The pages named on a command line: a file as it is, a folder's "*.htm", "*.html", "*.shtml"
// and "*.php" files in all its subfolders, sorted by path. A name that is neither goes to
// `missing`.
QStringList sitePages(const QStringList &names, QStringList *missing = nullptr);

// The pages as files: the names that reach one file are one page, in the place of its first name.
// The name that is no symbolic link comes first, the others in their order.
QList<SitePage> sitePageFiles(const QStringList &paths);

// The folder site-relative links start from when none is given: the first folder named, or the
// current folder when only files are named.
QString defaultSiteRoot(const QStringList &names);

} // namespace tessaly
