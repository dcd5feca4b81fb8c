// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "projectfiles/inifile.h"

#include <QAnyStringView>
#include <QString>

#include <functional>

namespace tessaly {

// The settings file (tessaly.ini) while the program runs. It is read once, and every part of
// the program reads and stores through this one object instead of loading the file for each
// key; each store is written through at once, atomically, so nothing stored is lost when the
// program ends without its exit steps. Another running copy of the program may store into the
// same file: each store takes the file's lock, reads the file again and writes only the keys it
// changes into it, so neither copy undoes what the other stored.
class SettingsFile final
{
public:
    // Reads the file; a missing file starts empty.
    explicit SettingsFile(const QString &path);

    const QString &path() const { return m_path; }
    // The user folder moved (portable mode): the next store writes the held settings whole to
    // the new file, replacing what an earlier run left there; later stores merge again.
    void setPath(const QString &path)
    {
        m_path = path;
        m_replaceOnNextStore = true;
    }
    // The settings as this copy last read or wrote them.
    const IniFile &ini() const { return m_ini; }

    // Under the file's lock, applies the change to the file as it is now and writes it; the held
    // settings become the file's. An existing file that cannot be read is never replaced by a
    // text that lacks its content, and a lock that another copy keeps longer than a few seconds
    // is not broken: nothing is written then, and the result is false with the reason in
    // `error`. A failed write still applies the change to the held settings.
    bool update(const std::function<void(IniFile &)> &change, QString *error = nullptr);

    // What file dialogs remember: folders, file names and filter indexes, one entry each in
    // section "Files". A store that cannot be written is not reported; the dialog's work is done.

    // The stored text, or the empty text.
    QString remembered(QAnyStringView key) const;
    // The stored index, or 0 (the dialog's first filter) when it is missing or not an integer.
    int filterIndex(QAnyStringView key) const;
    // Stores the file-name part of the path; false when the path is empty.
    bool storeFileName(const QString &path, QAnyStringView key);
    // Stores the folder part of the path with its trailing delimiter; false when the path is
    // empty.
    bool storeFolder(const QString &path, QAnyStringView key);
    // False when the index is -1 (no filter chosen).
    bool storeFilterIndex(int index, QAnyStringView key);

private:
    void storeText(QAnyStringView key, const QString &text);
    // The file as it is now: the held settings after setPath(), else the file read again.
    bool readForStore(IniFile &current, QString *error) const;

    QString m_path;
    IniFile m_ini;
    bool m_replaceOnNextStore = false;
};

} // namespace tessaly
