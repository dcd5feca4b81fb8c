#include "startup.h"

#include "document/projectlifecycle.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/previewcontroller.h"

#include <QFileInfo>

namespace tessaly {

void openCommandLineProject(const QString &path, MainWindow &window)
{
    if (window.lifecycle()->LoadProject(QFileInfo(path).absoluteFilePath()))
        window.previewController()->btnLoadHTMLClick();
}

} // namespace tessaly
