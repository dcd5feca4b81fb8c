#include "startup.h"

#include "app/appoptions.h"
#include "app/settingsfile.h"
#include "dialogs/dialogservice.h"
#include "document/projectdocument.h"
#include "document/projectlifecycle.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/portablemode.h"
#include "startup/shippedimages.h"
#include "startup/windowlayout.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace tessaly {

namespace {

// The previous run's settings and buttons replace the document's without a refresh.
AppOptions restorePreviousRun(ProgramSession &session)
{
    ProjectDocument &document = *session.document;
    ProjectSettings settings = document.settings();
    ButtonList buttons;
    const AppOptions options = ReadPreviousRun(*session.settings, session.folders.imageFolder(),
        document.decimalSeparator(), settings, buttons);
    document.replaceSettings(settings);
    document.replaceButtons(buttons);
    document.setMenuClassName(options.menuClassName);
    return options;
}

// The project of the command line, then the last used one; without either no file is open.
void openStartProject(ProgramSession &session, const QStringList &arguments)
{
    ProjectLifecycle &lifecycle = *session.window->lifecycle();
    ProjectDocument &document = *session.document;
    const bool commandLine = !arguments.isEmpty()
        && lifecycle.LoadProject(QFileInfo(arguments.constFirst()).absoluteFilePath());
    const QString path = document.projectPath();
    if (session.window->startWithLastUsed() && path != NoFile && QFileInfo(path).isFile()) {
        lifecycle.OpenProject(path);
        return;
    }
    if (!commandLine)
        document.setProjectState(false, NoFile);
}

} // namespace

ProgramSession::ProgramSession() = default;
ProgramSession::~ProgramSession() = default;

std::unique_ptr<ProgramSession> startProgram(
    const QString &programFolder, const QStringList &arguments, DialogService *dialogs)
{
    auto session = std::make_unique<ProgramSession>();
    session->portable = ReadPortableFlag(folderLayout(programFolder, false).portableMarkerFile);
    session->folders = ApplyFolders(QString(), programFolder, session->portable, NoFile).folders;
    installShippedImages(session->folders.userFolder);
    session->settings = std::make_unique<SettingsFile>(session->folders.settingsFile);
    session->document = std::make_unique<ProjectDocument>();
    ProjectDocument &document = *session->document;
    session->window = std::make_unique<MainWindow>(
        &document, session->settings.get(), dialogs, session->folders);
    MainWindow *window = session->window.get();
    {
        SuspendUpdates suspended(document);
        const AppOptions options = restorePreviousRun(*session);
        applyWindowLayout(*window, options);
        window->setStartWithLastUsed(options.lastUsed);
        document.setProjectState(false, options.projectName);
        window->ApplyUserMode(options.userMode);
        openStartProject(*session, arguments);
    }
    window->show();
    // Shown, the window knows its frame, which has to fit on the screen too.
    if (!window->isMaximized())
        placeWindow(*window, QRect(window->pos(), window->size()));
    QObject::connect(window, &MainWindow::closeAccepted, window,
        [raw = session.get(), dialogs] { exitProgram(*raw, dialogs); });
    return session;
}

bool exitProgram(ProgramSession &session, DialogService *dialogs)
{
    if (session.exitWritten)
        return true;
    session.exitWritten = true;
    MainWindow &window = *session.window;
    ProjectDocument &document = *session.document;
    AppOptions options;
    readWindowLayout(window, options);
    options.lastUsed = window.startWithLastUsed();
    options.projectName = document.projectPath();
    options.userMode = document.userMode();
    options.menuClassName = document.menuClassName();
    QString error;
    // The mode and folders may have been switched during the run.
    const PortableMode &mode = *window.portableMode();
    WriteExitState(mode.folders(), *session.settings, mode.isPortable(), options,
        document.settings(), document.buttons(), &error);
    if (error.isEmpty())
        return true;
    const QString message = QStringLiteral("The settings could not be saved to \"%1\": %2\nThe "
                                           "settings and buttons of this session are lost.")
                                .arg(QDir::toNativeSeparators(session.settings->path()), error);
    std::fprintf(stderr, "tessaly: %s\n", qPrintable(message));
    if (dialogs && window.isVisible())
        dialogs->error(message);
    return false;
}

} // namespace tessaly
