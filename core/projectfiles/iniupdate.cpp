// SPDX-License-Identifier: GPL-3.0-or-later
#include "iniupdate.h"

#include <QFileInfo>

namespace tessaly {

namespace {

// A writer holds the lock for milliseconds. A lock file older than this was left by a copy that
// could not remove it (one whose process is known to be gone is taken over at once).
constexpr int StaleLockMs = 10'000;
constexpr int LockWaitMs = 15'000;

} // namespace

IniFileLock::IniFileLock(const QString &iniPath)
    : m_lock(iniPath + QStringLiteral(".lock"))
{
    m_lock.setStaleLockTime(StaleLockMs);
}

bool IniFileLock::take(QString *error)
{
    if (m_lock.tryLock(LockWaitMs) || m_lock.error() != QLockFile::LockFailedError)
        return true;
    if (error)
        *error = QStringLiteral("another running copy of Tessaly keeps the file locked");
    return false;
}

bool updateIniFile(const QString &path, IniFile::Encoding encoding,
    const std::function<void(IniFile &)> &change, QString *error)
{
    IniFileLock lock(path);
    if (!lock.take(error))
        return false;
    IniFile ini(encoding);
    if (!ini.load(path, error) && QFileInfo::exists(path))
        return false;
    ini.setEncoding(encoding);
    change(ini);
    return ini.save(path, error);
}

} // namespace tessaly
