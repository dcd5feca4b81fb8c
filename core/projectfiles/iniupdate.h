// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "projectfiles/inifile.h"

#include <QString>

#include <functional>

namespace tessaly {

// Loads the INI file, applies the change and writes the whole file atomically in the given
// encoding. A missing file starts empty; an existing file that cannot be read is left alone
// rather than replaced by the change alone (false, with the reason in `error`).
bool updateIniFile(const QString &path, IniFile::Encoding encoding,
    const std::function<void(IniFile &)> &change, QString *error = nullptr);

} // namespace tessaly
