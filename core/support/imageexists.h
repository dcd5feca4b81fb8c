// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

namespace tessaly {

// Asks whether an image path names an existing regular file. The generator and the project
// reader touch the file system through this alone, so tests can answer it.
using ImageExists = std::function<bool(const QString &path)>;
bool imageFileExists(const QString &path);

} // namespace tessaly
