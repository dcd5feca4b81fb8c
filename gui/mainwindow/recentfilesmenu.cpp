// SPDX-License-Identifier: GPL-3.0-or-later
#include "recentfilesmenu.h"

#include "widgets/accessibility.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QSet>

#include <algorithm>

namespace tessaly {

namespace {

// Marks the actions this helper made, so a rebuild removes them and nothing else.
constexpr char EntryProperty[] = "recentFilesEntry";

// The last `count` names of a folder's path, or the whole path when it has no more.
QString folderEnd(const QStringList &names, qsizetype count)
{
    if (count >= names.size())
        return u'/' + names.join(u'/');
    return names.last(count).join(u'/');
}

// The shortest ends of the folders that tell them all apart.
QStringList distinctFolderEnds(const QList<QStringList> &folders)
{
    qsizetype longest = 0;
    for (const QStringList &names : folders)
        longest = std::max(longest, names.size());
    for (qsizetype count = 1;; ++count) {
        QStringList ends;
        for (const QStringList &names : folders)
            ends.append(folderEnd(names, count));
        if (QSet<QString>(ends.cbegin(), ends.cend()).size() == ends.size() || count >= longest)
            return ends;
    }
}

// File entries that show the same name get as much of the end of their folder as tells them
// apart: "demo.tsy (shop)", "demo.tsy (club)".
QList<RecentFilesEntry> withFoldersWhereNamesRepeat(QList<RecentFilesEntry> entries)
{
    QHash<QString, QList<qsizetype>> byName;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const RecentFilesEntry &entry = entries.at(i);
        if (entry.kind == RecentFilesEntry::Kind::File && entry.text != entry.path)
            byName[entry.text].append(i);
    }
    for (const QList<qsizetype> &same : std::as_const(byName)) {
        if (same.size() < 2)
            continue;
        QList<QStringList> folders;
        for (qsizetype i : same) {
            QString folder = entries.at(i).path.chopped(entries.at(i).text.size());
            folder.replace(u'\\', u'/');
            folders.append(folder.split(u'/', Qt::SkipEmptyParts));
        }
        const QStringList ends = distinctFolderEnds(folders);
        for (qsizetype k = 0; k < same.size(); ++k)
            entries[same.at(k)].text += QStringLiteral(" (") + ends.at(k) + u')';
    }
    return entries;
}

} // namespace

QString recentFilesCaption(const RecentFilesEntry &entry)
{
    using Kind = RecentFilesEntry::Kind;
    switch (entry.kind) {
    case Kind::File:
    case Kind::Folder:
        return QString::number(entry.index + 1) + QStringLiteral(" - ") + entry.text;
    case Kind::Separator:
        return QStringLiteral("-");
    case Kind::ShowFullPath:
        return QStringLiteral("Show with Full Path");
    case Kind::RemoveObsoleteFiles:
    case Kind::RemoveObsoleteFolders:
        return QStringLiteral("Remove obsolete Items");
    case Kind::RemoveAllFiles:
    case Kind::RemoveAllFolders:
        return QStringLiteral("Remove all Items");
    }
    return {};
}

void fillRecentFilesMenu(QMenu *menu, const QList<RecentFilesEntry> &entries, RecentFiles *list,
    const QIcon &fileIcon, const RecentFiles::Confirm &confirm)
{
    const QList<QAction *> old = menu->actions();
    for (QAction *action : old) {
        if (!action->property(EntryProperty).toBool())
            continue;
        menu->removeAction(action);
        // The menu may be rebuilt from within the triggered signal of this very action.
        action->deleteLater();
    }
    menu->setToolTipsVisible(true);
    for (const RecentFilesEntry &entry : withFoldersWhereNamesRepeat(entries)) {
        using Kind = RecentFilesEntry::Kind;
        const bool separator = entry.kind == Kind::Separator;
        // Some styles draw a separator that has text as a labelled section.
        QAction *action = menu->addAction(
            separator ? QString() : withFreeMnemonic(recentFilesCaption(entry), menu));
        action->setProperty(EntryProperty, true);
        action->setSeparator(separator);
        if (entry.kind == Kind::File || entry.kind == Kind::Folder)
            action->setToolTip(entry.path);
        if (entry.kind == Kind::File)
            action->setIcon(fileIcon);
        if (entry.kind == Kind::ShowFullPath) {
            action->setCheckable(true);
            action->setChecked(entry.checked);
        }
        QObject::connect(action, &QAction::triggered, list,
            [list, entry, confirm] { list->Trigger(entry, confirm); });
    }
}

} // namespace tessaly
