// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "projectfiles/inifile.h"

#include <QLockFile>
#include <QString>

#include <functional>

namespace tessaly {

// The lock that running copies of the program take around each read, change and write of a
// shared INI file (settings, recent files, browsers, the portable marker), so that no copy
// writes over a change another copy made in between.
class IniFileLock final
{
public:
    explicit IniFileLock(const QString &iniPath);

    // Waits for a copy that holds the lock; one whose process is gone is taken over. False, with
    // the reason, when a live copy keeps it longer than a few seconds. A folder where no lock can
    // be made is one where the file cannot be written either: the write then reports that itself.
    bool take(QString *error = nullptr);

private:
    QLockFile m_lock;
};

// Under the file's lock, loads the INI file, applies the change and writes the whole file
// atomically in the given encoding. A missing file starts empty; an existing file that cannot be
// read is left alone rather than replaced by the change alone (false, with the reason in
// `error`, and the change is not applied).
bool updateIniFile(const QString &path, IniFile::Encoding encoding,
    const std::function<void(IniFile &)> &change, QString *error = nullptr);

} // namespace tessaly
