// SPDX-License-Identifier: GPL-3.0-or-later
#include "colourtemplates.h"

#include "app/settingsfile.h"
#include "dialogs/dialogservice.h"
#include "dialogs/projectfiledialog.h"
#include "document/projectdocument.h"
#include "document/projectlifecycle.h"
#include "projectfiles/projectfile.h"

#include <QCoreApplication>

namespace tessaly {

namespace {

ProjectFileDialog templateDialog(const QString &title, const char *filterKey)
{
    return { title,
        { QStringLiteral("Template File (*.btt)"), QStringLiteral("Text File (*.txt)"),
            QStringLiteral("All Files (*)") },
        QStringLiteral("btt"), QLatin1StringView(filterKey) };
}

} // namespace

ColourTemplates::ColourTemplates(ProjectDocument *document, ProjectLifecycle *lifecycle,
    SettingsFile *settings, DialogService *dialogs, const AppFolders &folders, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_lifecycle(lifecycle)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_folders(folders)
{
}

void ColourTemplates::LoadTemplate()
{
    if (!m_lifecycle->AskSaveChanges())
        return;
    const QString path = chooseProjectFile(*m_dialogs, *m_settings,
        templateDialog(QStringLiteral("Open Template"), "FI11"), FileDialogKind::Open,
        m_folders.userFolder);
    if (path.isEmpty())
        return;
    // The dialog that chose the file disappears before the reading starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!readTemplate(path))
        return;
    Q_EMIT templateLoaded();
}

bool ColourTemplates::readTemplate(const QString &path)
{
    IniFile file;
    QString reason;
    if (!file.load(path, &reason)) {
        m_dialogs->error(cannotFileMessage(QStringLiteral("open"), path, reason));
        return false;
    }
    // Reading a file without settings would reset the whole look to the defaults.
    if (!file.hasSection(ButtonSection)) {
        m_dialogs->error(QStringLiteral("The file \"%1\" is not a colour template: it holds no "
                                        "[Button] section.")
                             .arg(path));
        return false;
    }
    ProjectSettings settings = m_document->settings();
    ReadProjectSettings(
        file, false, settings, m_folders.imageFolder(), m_document->decimalSeparator());
    // The document tells the window about the template's mode.
    m_document->replaceProject(QStringLiteral("Load Template"), settings);
    return true;
}

void ColourTemplates::SaveTemplate()
{
    const QString path = chooseProjectFile(*m_dialogs, *m_settings,
        templateDialog(QStringLiteral("Save Template"), "FI111"), FileDialogKind::Save,
        m_folders.userFolder);
    if (path.isEmpty() || !maySaveOver(*m_dialogs, path))
        return;
    QString reason;
    if (!WriteProjectSettings(
            path, m_document->settings(), &reason, SettingsSection::ColourTemplate))
        m_dialogs->error(cannotFileMessage(QStringLiteral("write"), path, reason));
}

} // namespace tessaly
