#include "dialogs/dialogservice.h"
#include "mainwindow/mainwindow.h"
#include "startup/startup.h"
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
    QApplication::setFont(windowFont());

    WidgetDialogService dialogs;
    const std::unique_ptr<ProgramSession> session
        = startProgram(runningProgramFolder(), QApplication::arguments().mid(1), &dialogs);
    dialogs.setParent(session->window.get());
    const int result = app.exec();
    // The window may end without a close event (the session of the desktop ends).
    exitProgram(*session, nullptr);
    return result;
}
