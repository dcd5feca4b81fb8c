// SPDX-License-Identifier: GPL-3.0-or-later
#include "recentfilesmenu.h"

#include <QAction>
#include <QMenu>

namespace tessaly {

namespace {

// Marks the actions this helper made, so a rebuild removes them and nothing else.
constexpr char EntryProperty[] = "recentFilesEntry";

} // namespace

QString recentFilesCaption(const RecentFilesEntry &entry)
{
    using Kind = RecentFilesEntry::Kind;
    switch (entry.kind) {
    case Kind::File:
    case Kind::Folder: {
        QString shown = entry.text;
        shown.replace(u'&', QStringLiteral("&&"));
        return QString::number(entry.index + 1) + QStringLiteral(" - ") + shown;
    }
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
    for (const RecentFilesEntry &entry : entries) {
        const bool separator = entry.kind == RecentFilesEntry::Kind::Separator;
        // Some styles draw a separator that has text as a labelled section.
        QAction *action = menu->addAction(separator ? QString() : recentFilesCaption(entry));
        action->setProperty(EntryProperty, true);
        action->setSeparator(separator);
        if (entry.kind == RecentFilesEntry::Kind::File)
            action->setIcon(fileIcon);
        if (entry.kind == RecentFilesEntry::Kind::ShowFullPath) {
            action->setCheckable(true);
            action->setChecked(entry.checked);
        }
        QObject::connect(action, &QAction::triggered, list,
            [list, entry, confirm] { list->Trigger(entry, confirm); });
    }
}

} // namespace tessaly
