// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tessaly {

// The folders that the browsers file (8-bit INI text) remembers, one entry each in section
// "Files". Each routine reads or writes its one entry and leaves the file closed; failures while
// saving are not reported. The settings file has its owner object, SettingsFile.

bool StoreFolderAnsi(const QString &path, const QString &key, const QString &browsersFile);
// The stored text, or the empty text. A browsers file that does not exist yet is created,
// empty; an existing one is never rewritten by a read.
QString ReadRememberedAnsi(const QString &key, const QString &browsersFile);

} // namespace tessaly
