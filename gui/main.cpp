#include "dialogs/dialogservice.h"
#include "mainwindow/mainwindow.h"
#include "startup/applicationicon.h"
#include "startup/startup.h"
#include "startup/terminationsignal.h"
#include "startup/webenginesetup.h"
#include "startup/windowfont.h"

#include <QApplication>

using namespace tessaly;

int main(int argc, char *argv[])
{
    prepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    QApplication::setApplicationVersion(QStringLiteral("1.2"));
    QApplication::setWindowIcon(applicationIcon());
    // Ties the window to the installed desktop entry (its name and icon in the task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral("tessaly"));
    QApplication::setFont(windowFont());
    // Before the start-up, so a SIGTERM sent meanwhile closes the window once it is up.
    TerminationSignal termination;

    WidgetDialogService dialogs;
    const std::unique_ptr<ProgramSession> session
        = startProgram(runningProgramFolder(), QApplication::arguments().mid(1), &dialogs);
    dialogs.setParent(session->window.get());
    // The close asks about unsaved work as any close does, then the exit stores the state.
    QObject::connect(
        &termination, &TerminationSignal::received, session->window.get(), &QWidget::close);
    const int result = app.exec();
    // The window may end without a close event (the session of the desktop ends).
    exitProgram(*session, nullptr);
    return result;
}
