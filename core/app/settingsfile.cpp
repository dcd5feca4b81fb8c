#include "settingsfile.h"

#include "support/paths.h"

#include <QFileInfo>

namespace tessaly {

namespace {

constexpr QStringView FilesSection = u"Files";

} // namespace

SettingsFile::SettingsFile(const QString &path)
    : m_path(path)
{
    QString error;
    if (!m_ini.load(path, &error) && QFileInfo::exists(path))
        m_unreadable = error.isEmpty() ? QStringLiteral("Cannot read the file") : error;
    m_ini.setEncoding(IniFile::Encoding::Utf16);
}

bool SettingsFile::update(const std::function<void(IniFile &)> &change, QString *error)
{
    if (!m_unreadable.isEmpty()) {
        if (error)
            *error = m_unreadable;
        return false;
    }
    change(m_ini);
    return m_ini.save(m_path, error);
}

QString SettingsFile::remembered(QAnyStringView key) const
{
    return m_ini.readText(FilesSection, key, QString());
}

int SettingsFile::filterIndex(QAnyStringView key) const
{
    return m_ini.readInteger(FilesSection, key, 0);
}

bool SettingsFile::storeFileName(const QString &path, QAnyStringView key)
{
    if (path.isEmpty())
        return false;
    storeText(key, fileNamePart(path));
    return true;
}

bool SettingsFile::storeFolder(const QString &path, QAnyStringView key)
{
    if (path.isEmpty())
        return false;
    storeText(key, folderPart(path));
    return true;
}

bool SettingsFile::storeFilterIndex(int index, QAnyStringView key)
{
    if (index == -1)
        return false;
    storeText(key, QString::number(index));
    return true;
}

void SettingsFile::storeText(QAnyStringView key, const QString &text)
{
    update([&](IniFile &ini) { ini.setValue(FilesSection, key, text); });
}

} // namespace tessaly
