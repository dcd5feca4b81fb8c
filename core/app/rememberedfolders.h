#pragma once

#include <QString>

namespace tessaly {

// The folders, file names and filter indexes that file dialogs remember, one entry each in
// section "Files". Each routine reads or writes its one entry and leaves the file closed;
// failures while saving are not reported.

// Routines on the settings file (UTF-16 INI text).

// Writes the file-name part of the path under the key; false when the path is empty.
bool StoreFileName(const QString &path, const QString &key, const QString &settingsFile);
// Writes the folder part of the path (with its trailing delimiter); false when the path is
// empty.
bool StoreFolder(const QString &path, const QString &key, const QString &settingsFile);
// Writes the filter index; false when it is -1 (no filter chosen).
bool StoreFilterIndex(int index, const QString &key, const QString &settingsFile);
// The stored text, or the empty text.
QString ReadRemembered(const QString &key, const QString &settingsFile);
// The stored index, or 0 (the dialog's first filter) when it is missing or not an integer.
int ReadFilterIndex(const QString &key, const QString &settingsFile);

// Routines on the browsers file (8-bit INI text).

bool StoreFolderAnsi(const QString &path, const QString &key, const QString &browsersFile);
// The stored text, or the empty text. A browsers file that does not exist yet is created,
// empty; an existing one is never rewritten by a read.
QString ReadRememberedAnsi(const QString &key, const QString &browsersFile);

} // namespace tessaly
