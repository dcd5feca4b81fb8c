// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/recentfiles.h"

#include <QObject>

class QMenu;

namespace tessaly {

class DialogService;
class ProjectLifecycle;

// The "Open Recent Used File" menu: the core's recent-files list of opened projects, shown in
// `menu` (the File menu's submenu and the main toolbar's context menu).
class RecentProjects final : public QObject
{
    Q_OBJECT

public:
    // The list is kept in `iniPath` (mru.ini in the user folder).
    RecentProjects(ProjectLifecycle *lifecycle, DialogService *dialogs, QMenu *menu,
        const QString &iniPath, QObject *parent = nullptr);

    RecentFiles *list() const { return m_list; }
    QMenu *menu() const { return m_menu; }

    // The user folder moved: the list is read from the file there.
    void setIniPath(const QString &path);

    // A file entry was chosen: open it after the question about unsaved changes; an entry whose
    // file is gone is dropped without a message.
    void MRUFileClick(const QString &path);

private:
    void rebuildMenu();

    ProjectLifecycle *m_lifecycle;
    DialogService *m_dialogs;
    QMenu *m_menu;
    RecentFiles *m_list;
};

} // namespace tessaly
