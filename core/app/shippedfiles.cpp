// SPDX-License-Identifier: GPL-3.0-or-later
#include "shippedfiles.h"

#include "support/paths.h"

#include <QDir>
#include <QFileInfo>

namespace tessaly {

namespace {

const QString GuidePath = QStringLiteral("Help/tessaly.html");
const QString ThemesName = QStringLiteral("themes/");

} // namespace

QString shippedFilesFolder(const QString &programFolder)
{
    const QString beside = WithTrailingSlash(programFolder);
    if (QFileInfo::exists(beside + GuidePath))
        return beside;
    const QString installed = QDir::cleanPath(beside + QStringLiteral("../share/tessaly"));
    if (QFileInfo(installed).isDir())
        return WithTrailingSlash(installed);
    return beside;
}

QString guideFile(const QString &programFolder)
{
    return shippedFilesFolder(programFolder) + GuidePath;
}

QString themesFolder(const QString &programFolder)
{
    const QString beside = WithTrailingSlash(programFolder) + ThemesName;
    if (QFileInfo(beside).isDir())
        return beside;
    return shippedFilesFolder(programFolder) + ThemesName;
}

} // namespace tessaly
