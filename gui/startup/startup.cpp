// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "app/appoptions.h"
#include "app/recoverycopies.h"
#include "app/settingsfile.h"
#include "dialogs/dialogservice.h"
#include "document/projectdocument.h"
#include "document/projectlifecycle.h"
#include "document/recoverywriter.h"
#include "document/shippedimages.h"
#include "mainwindow/mainstatusbar.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/portablemode.h"
#include "startup/windowlayout.h"
#include "support/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>

namespace tessaly {

namespace {

// The previous run's settings and buttons replace the document's without a refresh.
AppOptions restorePreviousRun(ProgramSession &session)
{
    // session.taken keeps the settings, buttons and options read at start; exitProgram hands it,
    // with the state at exit, to WriteExitState.
    ProjectDocument &document = *session.document;
    RunState &taken = session.taken;
    // The document's current settings are the starting point that ReadPreviousRun receives.
    taken.settings = document.settings();
    taken.options = ReadPreviousRun(*session.settings, session.folders.imageFolder(),
        document.decimalSeparator(), taken.settings, taken.buttons);
    document.replaceSettings(taken.settings);
    document.replaceButtons(taken.buttons);
    document.setMenuClassName(taken.options.menuClassName);
    return taken.options;
}

// The project of the command line, then the last used one; without either no file is open.
void openStartProject(ProgramSession &session, const QStringList &arguments)
{
    ProjectLifecycle &lifecycle = *session.window->lifecycle();
    ProjectDocument &document = *session.document;
    // Only the first argument is used, made absolute before loading.
    const bool commandLine = !arguments.isEmpty()
        && lifecycle.LoadProject(QFileInfo(arguments.constFirst()).absoluteFilePath());
    // Read after any command-line load, so it names the project that load set, or else the last
    // used project set in startProgram.
    const QString path = document.projectPath();
    if (session.window->startWithLastUsed() && path != NoFile && QFileInfo(path).isFile()) {
        lifecycle.OpenProject(path);
        return;
    }
    // Without a loaded command-line project, a missing or unset last project leaves the document
    // with no file.
    if (!commandLine)
        document.setProjectState(false, NoFile);
}

// Hours and minutes in the user's form; a copy from an earlier day comes with its date.
QString copyTimeText(const QDateTime &written)
{
    const QLocale locale = QLocale::system();
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // Strips the seconds and the one separator before them, so "h:mm:ss AP" becomes "h:mm AP".
    format.remove(QRegularExpression(QStringLiteral("[^hHm]?s+")));
    if (written.date() != QDate::currentDate())
        format.prepend(locale.dateFormat(QLocale::ShortFormat) + u' ');
    return locale.toString(written, format);
}

enum class RecoveryAnswer { Recover, Discard, Later };

RecoveryAnswer askRecovery(DialogService &dialogs, const RecoveryCopy &copy)
{
    const QString name = copy.projectPath == NoFile ? NoFile : fileNamePart(copy.projectPath);
    const QString question = QStringLiteral("Recover the unsaved changes of %1 from %2?")
                                 .arg(name, copyTimeText(copy.written));
    const QStringList buttons
        = { QStringLiteral("Recover"), QStringLiteral("Discard"), QStringLiteral("Later") };
    // The cast relies on the buttons keeping the enum's order: Recover, Discard, Later.
    return static_cast<RecoveryAnswer>(
        dialogs.choice(QStringLiteral("Tessaly"), question, buttons));
}

void offerRecovery(ProgramSession &session, DialogService &dialogs)
{
    for (const RecoveryCopy &copy :
        findRecoveryCopies(session.window->portableMode()->folders().userFolder)) {
        // Without the lock, the copy is skipped; with it, the lock is released at the end of this
        // pass unless adopted below.
        std::unique_ptr<QLockFile> lock = lockRecoveryCopy(copy.file);
        if (!lock)
            continue; // another running program writes it
        switch (askRecovery(dialogs, copy)) {
        case RecoveryAnswer::Recover:
            // A failed recovery keeps the copy on disk and moves on to the next copy.
            if (!session.window->lifecycle()->RecoverProject(copy.file, copy.projectPath))
                break;
            // The writer takes over the copy and its lock, so later recovery copies go to this
            // file.
            session.recovery->adopt(copy.file, std::move(lock));
            // At most one copy is recovered per start; later copies wait for the next run.
            return;
        case RecoveryAnswer::Discard:
            QFile::remove(copy.file);
            break;
        case RecoveryAnswer::Later:
            break;
        }
    }
}

void keepRecoveryCopies(ProgramSession &session)
{
    MainWindow *window = session.window.get();
    // The writer follows folder switches of the portable mode, and its failures show for 8 seconds
    // in the status bar.
    session.recovery
        = std::make_unique<RecoveryWriter>(session.document.get(), session.folders.userFolder);
    RecoveryWriter *recovery = session.recovery.get();
    QObject::connect(window->portableMode(), &PortableMode::foldersChanged, recovery,
        [recovery](const AppFolders &folders) { recovery->setUserFolder(folders.userFolder); });
    QObject::connect(recovery, &RecoveryWriter::writeFailed, window->mainStatusBar(),
        [bar = window->mainStatusBar()](const QString &text) { bar->showMessage(text, 8000); });
}

} // namespace

ProgramSession::ProgramSession() = default;
ProgramSession::~ProgramSession() = default;

std::unique_ptr<ProgramSession> startProgram(
    const QString &programFolder, const QStringList &arguments, DialogService *dialogs)
{
    auto session = std::make_unique<ProgramSession>();
    // The portable flag is read from the program folder's layout before the real folders are
    // known, because they depend on it.
    session->portable = ReadPortableFlag(folderLayout(programFolder, false).portableMarkerFile);
    session->folders = ApplyFolders(QString(), programFolder, session->portable, NoFile).folders;
    // Runs before the window is built, so the shipped images are in place when the window is made.
    installShippedImages(session->folders.userFolder);
    session->settings = std::make_unique<SettingsFile>(session->folders.settingsFile);
    session->document = std::make_unique<ProjectDocument>();
    ProjectDocument &document = *session->document;
    session->window = std::make_unique<MainWindow>(
        &document, session->settings.get(), dialogs, session->folders);
    MainWindow *window = session->window.get();
    {
        // The block bounds the lifetime of suspended, so everything up to opening the start
        // project runs inside it.
        SuspendUpdates suspended(document);
        const AppOptions options = restorePreviousRun(*session);
        applyWindowLayout(*window, options);
        window->setStartWithLastUsed(options.lastUsed);
        // Records the last project without opening it; openStartProject reads it back as
        // projectPath.
        document.setProjectState(false, options.projectName);
        window->ApplyUserMode(options.userMode);
        // From here on the open project is stored as soon as it changes.
        QObject::connect(&document, &ProjectDocument::projectStateChanged, window,
            [raw = session.get()](bool, const QString &path) {
                if (StoreProjectName(*raw->settings, path))
                    raw->taken.options.projectName = path;
            });
        keepRecoveryCopies(*session);
        openStartProject(*session, arguments);
    }
    window->show();
    // Shown, the window knows its frame, which has to fit on the screen too.
    if (!window->isMaximized())
        placeWindow(*window, QRect(window->pos(), window->size()));
    // The close path writes the exit state with dialogs; runProgram calls exitProgram again after
    // the loop, which then returns at once.
    QObject::connect(window, &MainWindow::closeAccepted, window,
        [raw = session.get(), dialogs] { exitProgram(*raw, dialogs); });
    // Asked once the window is up, so the question has the window as its parent.
    QTimer::singleShot(
        0, window, [raw = session.get(), dialogs] { offerRecovery(*raw, *dialogs); });
    return session;
}

bool exitProgram(ProgramSession &session, DialogService *dialogs)
{
    // exitWritten makes each later call return true without writing again.
    if (session.exitWritten)
        return true;
    session.exitWritten = true;
    MainWindow &window = *session.window;
    ProjectDocument &document = *session.document;
    // The state at exit is gathered from the document and window, next to the one taken at start.
    RunState now { {}, document.settings(), document.buttons() };
    AppOptions &options = now.options;
    readWindowLayout(window, options);
    options.lastUsed = window.startWithLastUsed();
    options.projectName = document.projectPath();
    options.userMode = document.userMode();
    options.menuClassName = document.menuClassName();
    QString error;
    // The mode and folders may have been switched during the run.
    const PortableMode &mode = *window.portableMode();
    WriteExitState(
        mode.folders(), *session.settings, mode.isPortable(), session.taken, now, &error);
    // Once the settings are written, the recovery copy is no longer needed.
    if (error.isEmpty()) {
        session.recovery->removeCopy();
        return true;
    }
    // The recovery copy is all that is left of the unsaved work.
    session.recovery->writeCopy();
    const QString message = QStringLiteral("The settings could not be saved to \"%1\": %2\nThe "
                                           "settings and buttons of this session are lost.")
                                .arg(QDir::toNativeSeparators(session.settings->path()), error);
    std::fprintf(stderr, "tessaly: %s\n", qPrintable(message));
    // The message always goes to stderr, and a dialog only when a dialog service is given and the
    // window is still visible.
    if (dialogs && window.isVisible())
        dialogs->error(message);
    return false;
}

} // namespace tessaly
