// SPDX-License-Identifier: GPL-3.0-or-later
#include "recentprojects.h"

#include "dialogs/dialogservice.h"
#include "document/projectlifecycle.h"
#include "mainwindow/recentfilesmenu.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QStyle>

namespace tessaly {

// Ties the core list to the menu: each change of the list rebuilds the menu, each chosen file
// entry reaches MRUFileClick, and each project opened or saved under a new name is added to the
// list.
RecentProjects::RecentProjects(ProjectLifecycle *lifecycle, DialogService *dialogs, QMenu *menu,
    const QString &iniPath, QObject *parent)
    : QObject(parent)
    , m_lifecycle(lifecycle)
    , m_dialogs(dialogs)
    , m_menu(menu)
    , m_list(new RecentFiles(this))
{
    m_menu->setObjectName(QStringLiteral("MRU_Files"));
    m_menu->setIcon(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_list->setMaxItems(15);
    m_list->setShowFullPath(false);
    connect(m_list, &RecentFiles::menusChanged, this, &RecentProjects::rebuildMenu);
    connect(m_list, &RecentFiles::FileClick, this, &RecentProjects::MRUFileClick);
    connect(lifecycle, &ProjectLifecycle::projectOpened, m_list, &RecentFiles::AddFile);
    connect(lifecycle, &ProjectLifecycle::projectSavedAs, m_list, &RecentFiles::AddFile);
    setIniPath(iniPath);
    rebuildMenu();
}

void RecentProjects::setIniPath(const QString &path)
{
    m_list->setIniPath(path);
    rebuildMenu();
}

void RecentProjects::MRUFileClick(const QString &path)
{
    // A file that is gone is dropped before the question about unsaved changes, so the project in
    // use is never put at stake for an entry that cannot open.
    if (!QFileInfo::exists(path)) {
        m_list->RemoveFile(path);
        return;
    }
    // When AskSaveChanges returns false, the open project stays and the entry stays in the list.
    if (!m_lifecycle->AskSaveChanges())
        return;
    m_lifecycle->OpenProject(path);
}

void RecentProjects::rebuildMenu()
{
    // Captured by value, so the question callback each menu action holds needs only the dialog
    // service, not this object.
    DialogService *dialogs = m_dialogs;
    fillRecentFilesMenu(m_menu, m_list->fileMenuEntries(), m_list,
        QApplication::style()->standardIcon(QStyle::SP_FileIcon),
        [dialogs](const QString &question) { return dialogs->question(question); });
}

} // namespace tessaly
