// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/folders.h"

#include <QObject>

namespace tessaly {

class DialogService;
class ProjectDocument;
class SettingsFile;

// Where the program keeps the user's files while it runs: the per-user folder, or the program
// folder in portable mode. Toggling the mode moves the user folder at once and carries the
// user's images, projects and templates along, asking before one replaces a different file of
// its name, and stores the mode in the marker file beside the program.
class PortableMode final : public QObject
{
    Q_OBJECT

public:
    // Portable mode is on when the given user folder is the program folder.
    PortableMode(ProjectDocument *document, SettingsFile *settings, DialogService *dialogs,
        const AppFolders &folders, QObject *parent = nullptr);

    bool isPortable() const { return m_portable; }
    const AppFolders &folders() const { return m_folders; }

    // The "Portable" menu item.
    void Portable1Click();
    // Opens the image folder in the desktop's file window.
    void BrowseFolder();

Q_SIGNALS:
    // The user folder and the files in it changed; emitted before the project path moves.
    void foldersChanged(const tessaly::AppFolders &folders);
    // The mode could not be stored: the next start is in the other mode.
    void statusMessage(const QString &text);

private:
    void storeMode();

    ProjectDocument *m_document;
    SettingsFile *m_settings;
    DialogService *m_dialogs;
    AppFolders m_folders;
    bool m_portable;
};

} // namespace tessaly
