#pragma once

#include "app/folders.h"

#include <QString>

namespace tessaly {

class ProjectDocument;
class MainWindow;

// Reads the project named on the command line into the window, then runs one Preview. A file
// that cannot be read or is no project is reported and leaves the window as it was.
void openCommandLineProject(const QString &path, MainWindow &window);

} // namespace tessaly
