#include "app/folders.h"
#include "app/settingsfile.h"
#include "dialogservice.h"
#include "mainform.h"
#include "projectdocument.h"
#include "startup.h"
#include "webenginesetup.h"
#include "windowfont.h"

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

    SettingsFile settings(folders.settingsFile);
    ProjectDocument document;
    WidgetDialogService dialogs;
    TMainForm window(&document, &settings, &dialogs, folders);
    dialogs.setParent(&window);
    document.setProjectState(false, NoFile);
    window.show();

    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        openCommandLineProject(arguments.at(1), window, folders);
    return app.exec();
}
