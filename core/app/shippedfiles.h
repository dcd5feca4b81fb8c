// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tessaly {

// The folder (ending in "/") of the files shipped with the program, the guide and the samples:
// beside the program when it runs from its build folder, <prefix>/share/tessaly/ when it runs
// installed as <prefix>/bin/tessaly.
QString shippedFilesFolder(const QString &programFolder);

// The user guide, Help/tessaly.html in the shipped files folder.
QString guideFile(const QString &programFolder);

// The folder (ending in "/") of the shipped themes: "themes/" beside the program (a build folder
// or a portable copy), else in the shipped files folder.
QString themesFolder(const QString &programFolder);

} // namespace tessaly
