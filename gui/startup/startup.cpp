#include "startup.h"

#include "document/projectdocument.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/previewcontroller.h"
#include "projectfiles/projectfile.h"

#include <QFileInfo>

namespace tessaly {

void openCommandLineProject(const QString &path, MainWindow &window, const AppFolders &folders)
{
    ProjectDocument &document = *window.document();
    ProjectSettings settings = document.settings();
    ButtonList buttons;
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    {
        SuspendUpdates suspended(document);
        ReadProjectFile(
            fullPath, settings, buttons, folders.imageFolder(), document.decimalSeparator());
        document.replaceSettings(settings);
        document.replaceButtons(buttons);
    }
    document.setProjectState(false, fullPath);
    window.previewController()->btnLoadHTMLClick();
}

} // namespace tessaly
