// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sitepages.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// What putting the menu into one page comes to.
struct PageUpdate
{
    enum class Status {
        UpToDate, // every marked region holds the menu already
        Changed, // `bytes` is the new page
        NoMarkers,
        Failed, // `line` (0: none) and `error` say why; the page must stay as it is
    };

    Status status = Status::UpToDate;
    QByteArray bytes;
    qsizetype line = 0;
    QString error;
};

// Puts a menu into the marked regions of a site's pages: the menu's HTML fragment with its
// site-relative links rewritten for each page's folder and the page's own link marked as
// current, and the menu's CSS fragment in a style element or a link to a stylesheet file.
// Everything outside the regions stays byte for byte; the inserted text takes the page's line
// ends and encoding (UTF-8, or Windows-1252 with character references for what it lacks).
class SiteMenu final
{
public:
    // The fragments as "Copy CSS/HTML code to Clipboard" gives them. `rootFolder` is the folder
    // site-relative links start from; with a `styleSheetPath` pages link to that file instead
    // of holding the rules.
    SiteMenu(const QString &htmlFragment, const QString &cssFragment, const QString &rootFolder,
        const QString &styleSheetPath = {});

    // The page's first name places it in the site. Its own link is marked wherever a menu link
    // names it by any of its names or reaches its file by another (a known file only: this
    // looks up the files of the menu links once); nothing else is read.
    PageUpdate update(const SitePage &sitePage, QByteArrayView page);
    // A page that has no other name.
    PageUpdate update(const QString &pagePath, QByteArrayView page)
    {
        return update(SitePage { { pagePath }, std::nullopt }, page);
    }

    // The stylesheet file's contents: the CSS fragment as it is (UTF-8, CR LF).
    QByteArray styleSheetBytes() const;

    // The absolute, clean path of the folder site-relative links start from.
    const QString &rootFolder() const { return m_root; }

    // The site-relative menu links, each once, that reach no file or folder under the root
    // folder: a broken link, or a root folder other than the one the links were written for.
    // Unlike update(), looks at the file system.
    QStringList unreachedLinks() const;

private:
    struct MenuLink
    {
        qsizetype line = 0;
        qsizetype hrefBegin = 0; // of the attribute value
        qsizetype hrefEnd = 0;
        QString href; // as the fragment writes it: percent-encoded, "&" as "&amp;"
        std::optional<QString> linkedPath; // site-relative links only, decoded
    };
    struct FolderMenu
    {
        QStringList menuLines;
        QStringList styleLines;
        QList<qsizetype> currentMarkAt; // per link: where aria-current goes into its line
    };

    QString sitePathOf(const QString &path) const;
    const FolderMenu &folderMenu(const QStringList &folder);
    const QList<std::optional<FileId>> &linkFiles();
    bool reachesPage(
        qsizetype link, const QStringList &sitePaths, const std::optional<FileId> &file);
    QStringList menuLinesFor(const SitePage &page, const QString &sitePath, const FolderMenu &menu);

    QString m_root;
    QString m_cssFragment;
    QString m_styleSheetPath;
    QStringList m_menuLines;
    QStringList m_styleLines;
    QList<MenuLink> m_links;
    QHash<QString, FolderMenu> m_folders;
    QList<std::optional<FileId>> m_linkFiles; // per link, once looked up
};

} // namespace tessaly
