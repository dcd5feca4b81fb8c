// SPDX-License-Identifier: GPL-3.0-or-later
#include "sitelinks.h"

#include "support/linkscheme.h"

namespace tessaly {

namespace {

struct SplitLink
{
    QString path;
    QString suffix; // from the first "?" or "#" on
};

// The cut is at the earlier of the first "?" and the first "#". "a.html#x?y" gives the path
// "a.html" and the suffix "#x?y".
SplitLink splitLink(const QString &link)
{
    qsizetype cut = link.size();
    for (const char16_t mark : { u'?', u'#' }) {
        const qsizetype at = link.indexOf(QChar(mark));
        if (at >= 0 && at < cut)
            cut = at;
    }
    return { link.first(cut), link.sliced(cut) };
}

struct ResolvedPath
{
    QStringList segments; // folders, then the file unless `folder`
    bool folder = false;
};

// The path's segments from the root with "." and ".." worked out; nothing when it climbs above.
std::optional<ResolvedPath> resolve(const QString &path)
{
    // Empty parts and "." are dropped, and ".." removes the last kept segment. Only the last part
    // decides `folder`: "shop/" gives {"shop"} as a folder, "shop/.." gives the root folder, ""
    // gives the root folder, and "../a" gives nothing.
    ResolvedPath resolved;
    const QStringList parts = path.split(u'/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        const bool last = i + 1 == parts.size();
        resolved.folder = last && (part.isEmpty() || part == u"." || part == u"..");
        if (part == u"..") {
            if (resolved.segments.isEmpty())
                return std::nullopt;
            resolved.segments.removeLast();
        } else if (!part.isEmpty() && part != u".") {
            resolved.segments.append(part);
        }
    }
    return resolved;
}

} // namespace

bool isSiteRelativeLink(const QString &link)
{
    // A backslash start is refused as well, along with any link that has a scheme.
    if (link.isEmpty() || !linkScheme(link).isEmpty())
        return false;
    const QChar first = link.front();
    return first != u'/' && first != u'#' && first != u'?' && first != u'\\';
}

QString hrefLink(const QString &href)
{
    // Only "&amp;" is undone; any other entity stays as written.
    return QString(href).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

QStringList folderSegments(const QString &sitePath)
{
    // Empty parts are skipped, then the last segment, the page's file name, is dropped:
    // "shop//cart.html" gives {"shop"}.
    QStringList segments = sitePath.split(u'/', Qt::SkipEmptyParts);
    if (!segments.isEmpty())
        segments.removeLast();
    return segments;
}

QString linkFromFolder(const QString &link, const QStringList &folder)
{
    if (folder.isEmpty())
        return link;
    const SplitLink split = splitLink(link);
    const std::optional<ResolvedPath> target = resolve(split.path);
    // Such a link gets one "../" for each folder, and its text after that is left as written.
    if (!target)
        return QStringLiteral("../").repeated(folder.size()) + link;
    // The file name is left out of the count, so a file is never matched against a folder of the
    // same name.
    const qsizetype targetFolders = target->segments.size() - (target->folder ? 0 : 1);
    qsizetype common = 0;
    while (common < folder.size() && common < targetFolders
        && folder.at(common) == target->segments.at(common))
        ++common;
    // From {"shop"}, "shop/" has one segment in common. That leaves an empty path with no trailing
    // "/", so the link becomes "./".
    QString path = QStringLiteral("../").repeated(folder.size() - common)
        + target->segments.sliced(common).join(u'/');
    if (target->folder && target->segments.size() > common)
        path += u'/';
    if (path.isEmpty())
        path = QStringLiteral("./");
    return path + split.suffix;
}

std::optional<QString> linkedSitePath(const QString &link)
{
    const std::optional<ResolvedPath> target = resolve(splitLink(link).path);
    if (!target)
        return std::nullopt;
    // "shop/./a/../" gives "shop/", and a link resolving to the root gives "".
    QString path = target->segments.join(u'/');
    if (target->folder && !path.isEmpty())
        path += u'/';
    return path;
}

bool namesPage(const QString &linkedPath, const QString &sitePath)
{
    // A file path must equal the page's path exactly. A folder path, "" being the root, names a
    // page in exactly that folder whose file name starts with "index.", so "" names "index.htm".
    if (!linkedPath.isEmpty() && !linkedPath.endsWith(u'/'))
        return linkedPath == sitePath;
    const qsizetype nameAt = sitePath.lastIndexOf(u'/') + 1;
    return QStringView(sitePath).first(nameAt) == linkedPath
        && QStringView(sitePath).sliced(nameAt).startsWith(u"index.");
}

} // namespace tessaly
