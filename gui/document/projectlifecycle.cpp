// SPDX-License-Identifier: GPL-3.0-or-later
#include "projectlifecycle.h"

#include "app/settingsfile.h"
#include "dialogs/dialogservice.h"
#include "dialogs/projectfiledialog.h"
#include "document/projectdocument.h"
#include "projectfiles/projectfile.h"
#include "support/paths.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tessaly {

namespace {

// The dialogs offer these filters in this order; "tsy" goes to the dialog description separately
// from the filter list.
const QStringList ProjectFilters = { QStringLiteral("CSS Button File (*.tsy)"),
    QStringLiteral("Text File (*.txt)"), QStringLiteral("All Files (*)") };

ProjectFileDialog projectDialog(const QString &title, const char *filterKey)
{
    return { title, ProjectFilters, QStringLiteral("tsy"), QLatin1StringView(filterKey) };
}

} // namespace

ProjectLifecycle::ProjectLifecycle(ProjectDocument *document, SettingsFile *settings,
    DialogService *dialogs, const AppFolders &folders, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_folders(folders)
{
}

// An unchanged project needs no question, so the calling operation goes on without a dialog.
bool ProjectLifecycle::AskSaveChanges()
{
    if (!m_document->projectChanged())
        return true;
    return saveIfAnswered(
        QStringLiteral("Confirm"), QStringLiteral("Save Changes to Project or New Project"));
}

// Yes saves through SaveProject, which falls back to SaveProjectAs for a project without a file,
// so a cancelled save dialog or a failed write also returns false and stops the caller. No goes on
// without saving, and Cancel falls through to false.
bool ProjectLifecycle::saveIfAnswered(const QString &caption, const QString &question)
{
    switch (m_dialogs->questionWithCancel(caption, question)) {
    case DialogService::Answer::Yes:
        return SaveProject();
    case DialogService::Answer::No:
        return true;
    case DialogService::Answer::Cancel:
        break;
    }
    return false;
}

bool ProjectLifecycle::OpenProject(const QString &path)
{
    // The dialog that chose the file disappears before the reading starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The path and the changed flag are set only after a successful read, so a failed open leaves
    // the previous project's state as it was. The state is set before projectOpened, so listeners
    // already see the new path.
    if (!readProject(path))
        return false;
    m_document->setProjectState(false, path);
    Q_EMIT projectOpened(path);
    return true;
}

bool ProjectLifecycle::readProject(const QString &path)
{
    // A file that cannot be loaded is reported with the reason load gave, and the document is not
    // touched.
    IniFile file;
    QString reason;
    if (!file.load(path, &reason)) {
        m_dialogs->error(cannotFileMessage(QStringLiteral("open"), path, reason));
        return false;
    }
    // Only a file lacking both sections is refused; a file with either one of them is read.
    if (!file.hasSection(ButtonSection) && !file.hasSection(DataSection)) {
        m_dialogs->error(
            QStringLiteral("The file \"%1\" is not a project: it holds neither a [Button] nor "
                           "a [Data] section.")
                .arg(path));
        return false;
    }
    ProjectDocument &document = *m_document;
    // The settings are read into a copy of the current record and the rows into a fresh list, so
    // the document changes only at the two replace calls below.
    ProjectSettings settings = document.settings();
    ReadProjectSettings(file, true, settings, m_folders.imageFolder(), document.decimalSeparator());
    ButtonList buttons;
    ReadButtonList(file, DataSection, buttons);
    // Controls re-reading the new values must not refresh or mark the project on the way.
    {
        // The guard restores the previous suspension state at the closing brace, before
        // projectRead is emitted, so the one refresh that signal leads to runs with updates as
        // they were.
        SuspendUpdates suspended(document);
        document.replaceSettings(settings);
        document.replaceButtons(buttons);
    }
    // One refresh stands for the refreshes of each setting read.
    Q_EMIT projectRead();
    return true;
}

bool ProjectLifecycle::LoadProject(const QString &path)
{
    // Unlike OpenProject, this asks about unsaved changes first and emits no projectOpened. The
    // read runs only when the question allows it.
    if (!AskSaveChanges() || !readProject(path))
        return false;
    m_document->setProjectState(false, path);
    return true;
}

bool ProjectLifecycle::RecoverProject(const QString &copyFile, const QString &projectPath)
{
    // No question is asked. The state becomes changed, with the path the copy belongs to, so a
    // later save goes to that project file rather than to the copy, or to the save dialog when
    // that path is NoFile.
    if (!readProject(copyFile))
        return false;
    m_document->setProjectState(true, projectPath);
    Q_EMIT projectRecovered(projectPath);
    return true;
}

bool ProjectLifecycle::SaveProject()
{
    const QString path = m_document->projectPath();
    // A project never saved has no name yet, so the save dialog chooses one.
    if (path == NoFile)
        return SaveProjectAs();
    return writeProject(path);
}

bool ProjectLifecycle::SaveProjectAs()
{
    const QString current = m_document->projectPath();
    // The dialog starts in the folder userFileFolder gives for the current path and proposes the
    // current file name; a project without a file gets no proposed name.
    const QString path = chooseProjectFile(*m_dialogs, *m_settings,
        projectDialog(QStringLiteral("Save project File"), "FI2"), FileDialogKind::Save,
        userFileFolder(QString(), current), current == NoFile ? QString() : current);
    // An empty path ends the save with false and no message. projectSavedAs comes after the
    // projectSaved that writeProject already emitted, so one save-as emits both.
    if (path.isEmpty() || !writeProject(path))
        return false;
    Q_EMIT projectSavedAs(path);
    return true;
}

bool ProjectLifecycle::writeProject(const QString &path)
{
    if (!maySaveOver(*m_dialogs, path))
        return false;
    QString reason;
    // On a failed write the state is left alone, so the project still counts as changed.
    if (!WriteProjectFile(path, m_document->settings(), m_document->buttons(), &reason)) {
        m_dialogs->error(cannotFileMessage(QStringLiteral("write"), path, reason));
        return false;
    }
    // Setting the project to unchanged makes the history's present step the saved one.
    m_document->setProjectState(false, path);
    Q_EMIT projectSaved(path);
    return true;
}

void ProjectLifecycle::OpenCommand()
{
    if (!AskSaveChanges())
        return;
    // An empty path means nothing was chosen. A false from OpenProject needs no handling, because
    // it has already reported the problem.
    const QString path = chooseProjectFile(*m_dialogs, *m_settings,
        projectDialog(QStringLiteral("Open project File"), "FI1"), FileDialogKind::Open,
        m_folders.userFolder);
    if (!path.isEmpty())
        OpenProject(path);
}

bool ProjectLifecycle::CloseCommand()
{
    // Closing needs no dialog beyond the question; the project only loses its path and changed
    // flag.
    if (!AskSaveChanges())
        return false;
    // Without a file the history starts over.
    m_document->setProjectState(false, NoFile);
    Q_EMIT projectClosed();
    return true;
}

bool ProjectLifecycle::CloseQuery()
{
    const ProjectDocument &document = *m_document;
    if (!document.projectChanged())
        return true;
    // The question names a new project when there is no file yet. Answering No lets the window
    // close without the changes.
    const QString question = document.projectPath() == NoFile
        ? QStringLiteral("Save Data to New Project")
        : QStringLiteral("Save Changes to Current Project");
    return saveIfAnswered(QStringLiteral("Tessaly"), question);
}

void ProjectLifecycle::DropFiles(const QStringList &paths)
{
    // Several files are refused before an empty list is checked, so an empty drop is ignored
    // silently.
    if (paths.size() > 1) {
        m_dialogs->warning(QStringLiteral("Drop only one file at a time"));
        return;
    }
    if (paths.isEmpty())
        return;
    const QString path = paths.constFirst();
    // The suffix is compared in lower case, so "menu.TSY" is loaded while "menu.txt" is refused.
    if (QFileInfo(path).suffix().toLower() != u"tsy") {
        m_dialogs->warning(QStringLiteral("Cannot run this file"));
        return;
    }
    // LoadProject asks about unsaved changes and reports read failures itself.
    LoadProject(path);
}

} // namespace tessaly
