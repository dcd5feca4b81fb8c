#include "colourtemplates.h"

#include "app/settingsfile.h"
#include "dialogs/dialogservice.h"
#include "document/projectdocument.h"
#include "document/projectlifecycle.h"
#include "mainwindow/appactions.h"
#include "mainwindow/mainwindow.h"
#include "projectfiles/projectfile.h"

#include <QAction>
#include <QCoreApplication>

namespace tessaly {

namespace {

const QStringList TemplateFilters = { QStringLiteral("Template File (*.btt)"),
    QStringLiteral("Text File (*.txt)"), QStringLiteral("All Files (*)") };

} // namespace

ColourTemplates::ColourTemplates(
    MainWindow *window, SettingsFile *settings, DialogService *dialogs, const AppFolders &folders)
    : QObject(window)
    , m_window(window)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_folders(folders)
{
    const AppActions *actions = window->actions();
    connect(actions->loadTemplate, &QAction::triggered, this, &ColourTemplates::LoadTemplate);
    connect(actions->saveTemplate, &QAction::triggered, this, &ColourTemplates::SaveTemplate);
}

void ColourTemplates::LoadTemplate()
{
    if (!m_window->lifecycle()->AskSaveChanges())
        return;
    FileDialogRequest request;
    request.title = QStringLiteral("Open Template");
    request.filters = TemplateFilters;
    request.filterIndex = m_settings->filterIndex("FI11");
    request.folder = m_folders.userFolder;
    request.defaultSuffix = QStringLiteral("btt");
    const FileDialogResult chosen = m_dialogs->openFileName(request);
    if (!chosen.accepted())
        return;
    ProjectDocument &document = *m_window->document();
    SuspendUpdates suspended(document);
    m_settings->storeFilterIndex(chosen.filterIndex, "FI11");
    // The dialog that chose the file disappears before the reading starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!readTemplate(chosen.path))
        return;
    document.setProjectState(true, document.projectPath());
    m_window->actions()->preview->trigger();
}

bool ColourTemplates::readTemplate(const QString &path)
{
    IniFile file;
    QString reason;
    if (!file.load(path, &reason)) {
        m_dialogs->error(QStringLiteral("Cannot open the file \"%1\":\n%2").arg(path, reason));
        return false;
    }
    // Reading a file without settings would reset the whole look to the defaults.
    if (!file.hasSection(ButtonSection)) {
        m_dialogs->error(QStringLiteral("The file \"%1\" is not a colour template: it holds no "
                                        "[Button] section.")
                             .arg(path));
        return false;
    }
    ProjectDocument &document = *m_window->document();
    ProjectSettings settings = document.settings();
    ReadProjectSettings(
        file, false, settings, m_folders.imageFolder(), document.decimalSeparator());
    // The document tells the window about the template's mode.
    document.replaceSettings(settings);
    return true;
}

void ColourTemplates::SaveTemplate()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save Template");
    request.filters = TemplateFilters;
    request.filterIndex = m_settings->filterIndex("FI111");
    request.folder = m_folders.userFolder;
    request.defaultSuffix = QStringLiteral("btt");
    const FileDialogResult chosen = m_dialogs->saveFileName(request);
    if (!chosen.accepted())
        return;
    m_settings->storeFilterIndex(chosen.filterIndex, "FI111");
    QString reason;
    if (!WriteProjectSettings(chosen.path, m_window->document()->settings(), &reason))
        m_dialogs->error(
            QStringLiteral("Cannot write the file \"%1\":\n%2").arg(chosen.path, reason));
}

} // namespace tessaly
