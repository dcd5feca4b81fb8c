// SPDX-License-Identifier: GPL-3.0-or-later
#include "settingsfile.h"

#include "projectfiles/iniupdate.h"
#include "support/paths.h"

#include <QFileInfo>

namespace tessaly {

namespace {

constexpr QStringView FilesSection = u"Files";

void setReason(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
}

} // namespace

SettingsFile::SettingsFile(const QString &path)
    : m_path(path)
{
    m_ini.load(path);
    m_ini.setEncoding(IniFile::Encoding::Utf16);
}

bool SettingsFile::readForStore(IniFile &current, QString *error) const
{
    if (m_replaceOnNextStore) {
        current = m_ini;
        return true;
    }
    QString reason;
    if (!current.load(m_path, &reason) && QFileInfo::exists(m_path)) {
        setReason(error, reason.isEmpty() ? QStringLiteral("Cannot read the file") : reason);
        return false;
    }
    current.setEncoding(IniFile::Encoding::Utf16);
    return true;
}

bool SettingsFile::update(const std::function<void(IniFile &)> &change, QString *error)
{
    IniFileLock lock(m_path);
    if (!lock.take(error))
        return false;
    IniFile current;
    if (!readForStore(current, error))
        return false;
    change(current);
    if (!current.save(m_path, error)) {
        change(m_ini);
        return false;
    }
    m_ini = std::move(current);
    m_replaceOnNextStore = false;
    return true;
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
