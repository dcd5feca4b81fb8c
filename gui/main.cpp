#include "app/appoptions.h"
#include "app/folders.h"
#include "app/settingsfile.h"
#include "dialogs/dialogservice.h"
#include "document/projectdocument.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/portablemode.h"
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

    const QString programFolder = runningProgramFolder();
    const bool portable = ReadPortableFlag(folderLayout(programFolder, false).portableMarkerFile);
    const AppFolders folders = folderLayout(programFolder, portable);
    QDir().mkpath(folders.userFolder);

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
    const int result = app.exec();
    // A mode switched during the run is the mode of the next start.
    WritePortableFlag(folders.portableMarkerFile, window.portableMode()->isPortable());
    return result;
}
