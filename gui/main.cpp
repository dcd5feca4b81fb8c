#include "app/folders.h"
#include "app/settingsfile.h"
#include "dialogs/dialogservice.h"
#include "document/projectdocument.h"
#include "mainwindow/mainwindow.h"
#include "startup/shippedimages.h"
#include "startup/startup.h"
#include "startup/webenginesetup.h"
#include "startup/windowfont.h"

#include <QApplication>
#include <QDir>

using namespace tessaly;

int main(int argc, char *argv[])
{
    prepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    QApplication::setApplicationVersion(QStringLiteral("1.2"));
    QApplication::setFont(windowFont());

    const AppFolders folders = folderLayout(runningProgramFolder(), false);
    QDir().mkpath(folders.userFolder);
    installShippedImages(folders.userFolder);

    SettingsFile settings(folders.settingsFile);
    ProjectDocument document;
    WidgetDialogService dialogs;
    MainWindow window(&document, &settings, &dialogs, folders);
    dialogs.setParent(&window);
    document.setProjectState(false, NoFile);
    window.show();

    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        openCommandLineProject(arguments.at(1), window);
    return app.exec();
}
