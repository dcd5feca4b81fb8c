#pragma once

#include "app/folders.h"

#include <QString>

namespace tessaly {

class ProjectDocument;
class MainWindow;

// Reads the project named on the command line into the window as opening a project does:
// settings with sizes and the button list, then one Preview. A file that cannot be read leaves
// the defaults and an empty list.
void openCommandLineProject(const QString &path, MainWindow &window, const AppFolders &folders);

} // namespace tessaly
