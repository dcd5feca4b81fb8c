// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// Menu links of a site: a link with neither a scheme ("https:", "mailto:") nor a leading "/",
// "#" or "?" is taken relative to the site's root folder.
bool isSiteRelativeLink(const QString &link);

// The link an href value of the menu's fragment holds: the fragment writes each "&" of a link as
// "&amp;".
QString hrefLink(const QString &href);

// The root-relative folder of a page as path segments: {} for the root, {"shop"} for
// "shop/index.html".
QStringList folderSegments(const QString &sitePath);

// A site-relative link as written on a page in `folder` so that it reaches the same file:
// "about.html" becomes "../about.html" from {"shop"}, "shop/cart.html" becomes "cart.html".
// Query and fragment stay as they are; a link that climbs above the root is only prefixed.
QString linkFromFolder(const QString &link, const QStringList &folder);

// The root-relative path a site-relative link names, without query or fragment, ending in "/"
// for a folder ("" for the root folder); nothing for a link that climbs above the root.
std::optional<QString> linkedSitePath(const QString &link);

// Whether a path that linkedSitePath gave names the page at `sitePath`: a folder names its
// index page, so "shop/" and "shop/index.html" both name "shop/index.html".
bool namesPage(const QString &linkedPath, const QString &sitePath);

} // namespace tessaly
