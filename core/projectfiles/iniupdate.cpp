// SPDX-License-Identifier: GPL-3.0-or-later
#include "iniupdate.h"

#include <QFileInfo>

namespace tessaly {

bool updateIniFile(const QString &path, IniFile::Encoding encoding,
    const std::function<void(IniFile &)> &change, QString *error)
{
    IniFile ini(encoding);
    if (!ini.load(path, error) && QFileInfo::exists(path))
        return false;
    ini.setEncoding(encoding);
    change(ini);
    return ini.save(path, error);
}

} // namespace tessaly
