// SPDX-License-Identifier: GPL-3.0-or-later
#include "portablemode.h"

#include "app/appoptions.h"
#include "app/settingsfile.h"
#include "dialogs/dialogservice.h"
#include "document/projectdocument.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace tessaly {

// m_portable starts from a comparison of the two folders: the same folder means portable mode, any
// other means normal mode.
PortableMode::PortableMode(ProjectDocument *document, SettingsFile *settings,
    DialogService *dialogs, const AppFolders &folders, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_folders(folders)
    , m_portable(folders.userFolder == folders.programFolder)
{
}

void PortableMode::Portable1Click()
{
    // The flag is flipped first, so ApplyFolders and storeMode are given the mode being switched
    // to.
    m_portable = !m_portable;
    const QString projectPath = m_document->projectPath();
    // ApplyFolders returns the new folders, a copy error message and where the open project now
    // lies; the lambda turns each conflict into a question whose answer decides that file.
    const FolderChange change = ApplyFolders(m_folders.userFolder, m_folders.programFolder,
        m_portable, projectPath, [this](const FileConflict &conflict) {
            return m_dialogs->fileConflict(conflictQuestion(conflict));
        });
    m_folders = change.folders;
    // The settings and recent-files files are not copied: the current ones are written anew.
    m_settings->setPath(m_folders.settingsFile);
    // A failed copy is only reported: the new folders and mode stay in force.
    if (change.copyFailed())
        m_dialogs->error(change.message);
    storeMode();
    Q_EMIT foldersChanged(m_folders);
    // The project's changed flag is passed on as it was, so only its path moves.
    if (change.projectPath != projectPath)
        m_document->setProjectState(m_document->projectChanged(), change.projectPath);
}

void PortableMode::storeMode()
{
    QString error;
    // On failure the call fills error, which the status message quotes.
    if (StorePortableFlag(m_folders.portableMarkerFile, m_portable, &error))
        return;
    Q_EMIT statusMessage(
        QStringLiteral("%1 mode cannot be stored in \"%2\": %3. The next start is in %4 mode.")
            .arg(m_portable ? QStringLiteral("Portable") : QStringLiteral("Normal"),
                QDir::toNativeSeparators(m_folders.portableMarkerFile), error,
                m_portable ? QStringLiteral("normal") : QStringLiteral("portable")));
}

void PortableMode::BrowseFolder()
{
    const QString folder = m_folders.imageFolder();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        m_dialogs->error(QStringLiteral("Cannot browse\n") + folder);
}

} // namespace tessaly
