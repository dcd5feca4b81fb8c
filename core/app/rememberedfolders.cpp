#include "rememberedfolders.h"

#include "projectfiles/inifile.h"
#include "projectfiles/iniupdate.h"
#include "support/paths.h"

#include <QFileInfo>

namespace tessaly {

namespace {

const QString FilesSection = QStringLiteral("Files");

void storeText(
    const QString &file, IniFile::Encoding encoding, const QString &key, const QString &text)
{
    updateIniFile(file, encoding, [&](IniFile &ini) { ini.setValue(FilesSection, key, text); });
}

QString readText(const QString &file, const QString &key)
{
    IniFile ini;
    ini.load(file);
    return ini.readText(FilesSection, key, QString());
}

} // namespace

bool StoreFileName(const QString &path, const QString &key, const QString &settingsFile)
{
    if (path.isEmpty())
        return false;
    storeText(settingsFile, IniFile::Encoding::Utf16, key, fileNamePart(path));
    return true;
}

bool StoreFolder(const QString &path, const QString &key, const QString &settingsFile)
{
    if (path.isEmpty())
        return false;
    storeText(settingsFile, IniFile::Encoding::Utf16, key, folderPart(path));
    return true;
}

bool StoreFilterIndex(int index, const QString &key, const QString &settingsFile)
{
    if (index == -1)
        return false;
    storeText(settingsFile, IniFile::Encoding::Utf16, key, QString::number(index));
    return true;
}

QString ReadRemembered(const QString &key, const QString &settingsFile)
{
    return readText(settingsFile, key);
}

int ReadFilterIndex(const QString &key, const QString &settingsFile)
{
    IniFile ini;
    ini.load(settingsFile);
    return ini.readInteger(FilesSection, key, 0);
}

bool StoreFolderAnsi(const QString &path, const QString &key, const QString &browsersFile)
{
    if (path.isEmpty())
        return false;
    storeText(browsersFile, IniFile::Encoding::Utf8, key, folderPart(path));
    return true;
}

QString ReadRememberedAnsi(const QString &key, const QString &browsersFile)
{
    if (!QFileInfo::exists(browsersFile))
        IniFile(IniFile::Encoding::Utf8).save(browsersFile);
    return readText(browsersFile, key);
}

} // namespace tessaly
