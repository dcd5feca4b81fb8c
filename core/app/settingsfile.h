#pragma once

#include "projectfiles/inifile.h"

#include <QAnyStringView>
#include <QString>

#include <functional>

namespace tessaly {

// The settings file (tessaly.ini) while the program runs. It is read once, and every part of
// the program reads and stores through this one object instead of loading the file for each
// key; each store writes the whole file through at once, atomically, so nothing stored is lost
// when the program ends without its exit steps.
class SettingsFile final
{
public:
    // Reads the file; a missing file starts empty.
    explicit SettingsFile(const QString &path);

    const QString &path() const { return m_path; }
    // The user folder moved (portable mode): the held settings are written to the new file from
    // now on, replacing what an earlier run left there.
    void setPath(const QString &path)
    {
        m_path = path;
        m_unreadable.clear();
    }
    const IniFile &ini() const { return m_ini; }

    // Applies the change to the held text and writes the whole file. An existing file that could
    // not be read is never replaced by a text that lacks its content: nothing changes, and the
    // result is false with the reason in `error`.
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

    QString m_path;
    IniFile m_ini;
    QString m_unreadable; // why an existing file could not be read; empty when it was read
};

} // namespace tessaly
