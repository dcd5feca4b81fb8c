// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/dialogservice.h"
#include "mainwindow/mainwindow.h"
#include "startup/runprogram.h"
#include "startup/webenginesetup.h"

#include <QApplication>

using namespace tessaly;

// prepareWebEngine runs before the QApplication is built; the callback then makes the finished
// MainWindow the QObject parent of the stack-based dialog service.
int main(int argc, char *argv[])
{
    prepareWebEngine();
    QApplication app(argc, argv);
    WidgetDialogService dialogs;
    return runProgram(&dialogs, [&dialogs](MainWindow &window) { dialogs.setParent(&window); });
}
