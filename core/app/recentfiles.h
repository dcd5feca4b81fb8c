// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace tessaly {

class IniFile;

// One entry of a recent-files pop-up menu. The window gives it its caption and icon.
struct RecentFilesEntry
{
    enum class Kind {
        File, // chooses `path`
        Folder, // chooses `path`
        Separator,
        ShowFullPath, // checkable; `checked` says whether full paths are shown
        RemoveObsoleteFiles,
        RemoveAllFiles,
        RemoveObsoleteFolders,
        RemoveAllFolders,
    };

    Kind kind = Kind::Separator;
    int index = -1; // list index of a file or folder entry, -1 for separators and commands
    QString text; // what a file or folder entry shows: the path, or the file name alone
    QString path;
    bool checked = false;

    bool operator==(const RecentFilesEntry &) const = default;
};

// The list of recently used files and, beside it, the list of their folders, most recent first,
// kept in an INI file. The window owns the pop-up menus: it rebuilds them from fileMenuEntries()
// and folderMenuEntries() whenever menusChanged() is emitted, and passes a chosen entry back to
// Trigger(). Another running copy of the program may keep its list in the same file: each change
// takes the file's lock, reads the lists again and makes only this change to them, so neither
// copy drops what the other added.
class RecentFiles final : public QObject
{
    Q_OBJECT

public:
    // Asked before removing all entries; true means Yes.
    using Confirm = std::function<bool(const QString &question)>;

    explicit RecentFiles(QObject *parent = nullptr);
    // Saves the lists once more.
    ~RecentFiles() override;

    quint32 MaxItems() const { return m_maxItems; }
    // 0 becomes 1 without cutting; a value above the signed 32-bit range becomes 2147483646.
    // Otherwise the file list is cut to the new size (the folder list at the next AddFile).
    void setMaxItems(quint32 value);

    bool ShowFullPath() const { return m_showFullPath; }
    void setShowFullPath(bool on);
    void ToggleFullPath();

    QString iniPath() const { return m_iniPath; }
    // A different path loads the lists from it.
    void setIniPath(const QString &path);

    QString Section() const { return m_section; }
    void setSection(const QString &section) { m_section = section; }

    QString MessageText() const { return m_messageText; }
    void setMessageText(const QString &text) { m_messageText = text; }

    const QStringList &MenuList() const { return m_files; }
    const QStringList &FolderList() const { return m_folders; }

    // Moves or inserts the file at the top of the file list and its folder at the top of the
    // folder list (paths compared exactly, after making them absolute), cuts both to MaxItems
    // and saves. An empty path does nothing.
    void AddFile(const QString &path);
    // True when the entry was listed (in the file as it is now); it is then removed and the lists
    // saved.
    bool RemoveFile(const QString &path);
    // Ask MessageText first; on No nothing changes.
    void RemoveAllFiles(const Confirm &confirm);
    void RemoveAllFolders(const Confirm &confirm);
    // Drop the entries whose file (folder) no longer exists.
    void RemoveObsoleteFiles();
    void RemoveObsoleteFolders();

    void LoadLists();
    // Writes the changes not stored yet into the lists as the file holds them now: the file list
    // cut to MaxItems, and the full-path choice when it was changed here. The file's other
    // sections stay. False when the file could not be written (the component itself reports
    // nothing).
    bool SaveLists();

    // The component's entries of each menu, in menu order: the numbered entries, then the
    // commands when the list is not empty.
    QList<RecentFilesEntry> fileMenuEntries() const;
    QList<RecentFilesEntry> folderMenuEntries() const;

    // Carries out a chosen entry: File and Folder entries emit FileClick / FolderClick with the
    // entry's path; commands run the operation of the same name.
    void Trigger(const RecentFilesEntry &entry, const Confirm &confirm);

Q_SIGNALS:
    // The lists or what the menus show changed: rebuild the menus.
    void menusChanged();
    void FileClick(const QString &path);
    void FolderClick(const QString &folder);

private:
    void addToTop(QStringList &list, const QString &text) const;
    void cutToMaxItems(QStringList &list) const;
    // Under the file's lock, takes the lists from the file, applies `change` to them and writes
    // them back. When the file cannot be read the change is made to the lists held. The menus
    // are rebuilt either way; false when nothing was written.
    bool store(const std::function<void()> &change);
    void takeLists(const IniFile &ini);
    void writeLists(IniFile &ini);

    quint32 m_maxItems = 12;
    bool m_showFullPath = true;
    // "wpath" as last read or written; a full-path choice that differs is this copy's to store.
    bool m_storedShowFullPath = false;
    QString m_iniPath;
    QString m_section = QStringLiteral("MRU");
    QString m_messageText = QStringLiteral("Are you sure to remove all items");
    QStringList m_files;
    QStringList m_folders;
};

} // namespace tessaly
