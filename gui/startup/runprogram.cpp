// SPDX-License-Identifier: GPL-3.0-or-later
#include "runprogram.h"

#include "mainwindow/mainwindow.h"
#include "mainwindow/windowfont.h"
#include "startup/applicationicon.h"
#include "startup/startup.h"
#include "startup/terminationsignal.h"
#include "widgets/accessibility.h"

#include <QApplication>

namespace tessaly {

int runProgram(DialogService *dialogs, const std::function<void(MainWindow &)> &windowUp)
{
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    QApplication::setApplicationVersion(QStringLiteral("1.2"));
    QApplication::setWindowIcon(applicationIcon());
    // Ties the window to the installed desktop entry (its name and icon in the task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral("tessaly"));
    QApplication::setFont(windowFont());
    // Before any control exists: a screen reader may ask for them while the window is built.
    installAccessibleComboBoxes();
    // Before the start-up, so a SIGTERM sent meanwhile closes the window once it is up.
    TerminationSignal termination;

    const std::unique_ptr<ProgramSession> session
        = startProgram(runningProgramFolder(), QApplication::arguments().mid(1), dialogs);
    windowUp(*session->window);
    // The close asks about unsaved work as any close does, then the exit stores the state.
    QObject::connect(
        &termination, &TerminationSignal::received, session->window.get(), &QWidget::close);
    const int result = QApplication::exec();
    // The window may end without a close event (the session of the desktop ends).
    exitProgram(*session, nullptr);
    return result;
}

} // namespace tessaly
