// SPDX-License-Identifier: GPL-3.0-or-later
#include "rememberedfolders.h"

#include "projectfiles/inifile.h"
#include "projectfiles/iniupdate.h"
#include "support/paths.h"

#include <QFileInfo>

namespace tessaly {

namespace {

const QString FilesSection = QStringLiteral("Files");

} // namespace

bool StoreFolderAnsi(const QString &path, const QString &key, const QString &browsersFile)
{
    if (path.isEmpty())
        return false;
    updateIniFile(browsersFile, IniFile::Encoding::Utf8,
        [&](IniFile &ini) { ini.setValue(FilesSection, key, folderPart(path)); });
    return true;
}

QString ReadRememberedAnsi(const QString &key, const QString &browsersFile)
{
    if (!QFileInfo::exists(browsersFile))
        IniFile(IniFile::Encoding::Utf8).save(browsersFile);
    IniFile ini;
    ini.load(browsersFile);
    return ini.readText(FilesSection, key, QString());
}

} // namespace tessaly
