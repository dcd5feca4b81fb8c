#include "shippedfiles.h"

#include <QDir>
#include <QFileInfo>

namespace tessaly {

namespace {

const QString GuidePath = QStringLiteral("Help/tessaly.html");

QString withSlash(const QString &folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

} // namespace

QString shippedFilesFolder(const QString &programFolder)
{
    const QString beside = withSlash(programFolder);
    if (QFileInfo::exists(beside + GuidePath))
        return beside;
    const QString installed = QDir::cleanPath(beside + QStringLiteral("../share/tessaly"));
    if (QFileInfo(installed).isDir())
        return withSlash(installed);
    return beside;
}

QString guideFile(const QString &programFolder)
{
    return shippedFilesFolder(programFolder) + GuidePath;
}

} // namespace tessaly
