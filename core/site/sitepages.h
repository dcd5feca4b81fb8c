// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// The pages named on a command line: a file as it is, a folder's "*.htm", "*.html", "*.shtml"
// and "*.php" files in all its subfolders, sorted by path. A name that is neither goes to
// `missing`.
QStringList sitePages(const QStringList &names, QStringList *missing = nullptr);

// The folder site-relative links start from when none is given: the first folder named, or the
// current folder when only files are named.
QString defaultSiteRoot(const QStringList &names);

} // namespace tessaly
