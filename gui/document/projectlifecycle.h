// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/folders.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace tessaly {

class DialogService;
class ProjectDocument;
class SettingsFile;

// Ties the document to a project file: open, save, save as, close, the question before unsaved
// changes are replaced, the window's close query and dropped files. It announces what happened
// (projectOpened, projectClosed, projectSaved, …) and the window's areas follow. The document's
// setProjectState stays the one place that changes the flag and the path.
class ProjectLifecycle final : public QObject
{
    Q_OBJECT

public:
    // The dialogs start in the user folder and remember their filter in the settings file.
    ProjectLifecycle(ProjectDocument *document, SettingsFile *settings, DialogService *dialogs,
        const AppFolders &folders, QObject *parent = nullptr);

    // The dialogs and image names follow the user folder when it moves.
    void setFolders(const AppFolders &folders) { m_folders = folders; }

    // Offers to save unsaved changes; false when the user cancels, here or in the save, or the
    // save fails, and the calling operation must stop.
    bool AskSaveChanges();
    // Reads the project into the window; a file that cannot be read or is no project is
    // reported and changes nothing.
    bool OpenProject(const QString &path);
    // Reads a project as a drop or the command line does, after the question: it is not a
    // recent file, and the edit fields keep their text. False when nothing was read.
    bool LoadProject(const QString &path);
    // Reads unsaved work kept in a recovery copy: the project becomes the one the copy belongs to
    // (or none), with changes not yet saved. False when the copy could not be read (reported).
    bool RecoverProject(const QString &copyFile, const QString &projectPath);
    // Writes the project, after asking before a read-only file is saved over; false when
    // nothing was written (cancelled, refused or failed, the last reported).
    bool SaveProject();
    bool SaveProjectAs();

    // The commands of the File menu.
    void OpenCommand();
    // False when the user cancelled at the question or the save, and nothing was closed.
    bool CloseCommand();

    // Asked before the window closes; true when it may close.
    bool CloseQuery();
    // Files dropped onto the window from the shell.
    void DropFiles(const QStringList &paths);

Q_SIGNALS:
    // A project was opened through OpenProject (the recent-files list adds it, the preview
    // shows it, the edit fields empty).
    void projectOpened(const QString &path);
    // A project was read from a recovery copy; it belongs to `path` (or to no file).
    void projectRecovered(const QString &path);
    // The project was closed: the code views and the edit fields empty.
    void projectClosed();
    // The project was written to `path`.
    void projectSaved(const QString &path);
    // The project was written under a name chosen in the save dialog (a recent file too).
    void projectSavedAs(const QString &path);
    // A project was read and the code and the preview are to be generated for it.
    void projectRead();

private:
    // Asks whether to save the unsaved changes first; true when the operation may go on.
    bool saveIfAnswered(const QString &caption, const QString &question);
    bool readProject(const QString &path);
    bool writeProject(const QString &path);

    ProjectDocument *m_document;
    SettingsFile *m_settings;
    DialogService *m_dialogs;
    AppFolders m_folders;
};

} // namespace tessaly
