// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {

// A registered browser: a program or the desktop entry that starts one, by its file name (the
// key of the list) and its folder.
struct BrowserEntry
{
    QString name; // the "Browser" column
    QString folder; // the "File Path" column, ending in a delimiter unless empty

    QString fullPath() const { return folder + name; }

    bool operator==(const BrowserEntry &) const = default;
};

// The working copy of the browsers shown in the "Add Browser" dialog, sorted by file name.
// Only SaveTo() writes it to the browsers file.
class BrowserList final
{
public:
    // Adds the program unless one of the same file name (compared without regard to case) is
    // listed already, whatever its folder. True when a row was added.
    bool Add(const QString &fullPath);
    // Adds every browser of the file; rows already listed are skipped.
    void LoadFrom(const QString &browsersFile);
    // Drops the rows whose program file no longer exists.
    void RemoveObsolete();
    void RemoveAt(int row);

    const QList<BrowserEntry> &entries() const { return m_entries; }

    // Replaces section "browsers" with "count" and "F0" ... in list order, atomically; the
    // file's other sections stay.
    bool SaveTo(const QString &browsersFile, QString *error = nullptr) const;

private:
    QList<BrowserEntry> m_entries;
};

// The browser paths of the file, in file order (a missing "F" entry reads as the empty path).
QStringList ReadBrowserPaths(const QString &browsersFile);
// The path stored under "F" followed by the tag, read at the time of the click.
QString ReadBrowserPath(const QString &browsersFile, int tag);

// The program's file name without its extension, first character upper case, the rest lower
// case: firefox.exe reads Firefox.
QString BrowserMenuCaption(const QString &path);

// One entry of the "View" menu.
struct BrowserMenuEntry
{
    enum class Kind {
        AddBrowser, // bound to the "Add Browser ..." action
        Separator,
        Browser, // starts the browser of `tag`
    };

    Kind kind = Kind::Separator;
    QString caption;
    int tag = -1;

    bool operator==(const BrowserMenuEntry &) const = default;
};

// The whole "View" menu: the "Add Browser ..." entry, then, when browsers are registered, a
// separator and one entry per browser in file order. A browser registered by its desktop entry
// shows the entry's name.
QList<BrowserMenuEntry> BrowserMenuEntries(const QString &browsersFile);

} // namespace tessaly
