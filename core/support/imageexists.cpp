// SPDX-License-Identifier: GPL-3.0-or-later
#include "imageexists.h"

#include <QFileInfo>

namespace tessaly {

// An empty path gives false without asking QFileInfo, and so does a folder.
bool imageFileExists(const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

} // namespace tessaly
