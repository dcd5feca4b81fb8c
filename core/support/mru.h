#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace tessaly {

// One entry of a recent-files pop-up menu, as the window shows it.
struct MruMenuEntry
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
    QString caption; // "&" is doubled so that the menu shows it instead of a mnemonic
    int tag = -1; // list index of a file or folder entry, -1 for separators and commands
    int imageIndex = -1;
    bool checked = false;
    QString path;

    bool operator==(const MruMenuEntry &) const = default;
};

// The list of recently used files and, beside it, the list of their folders, most recent first,
// kept in an INI file. The window owns the pop-up menus: it rebuilds them from fileMenuEntries()
// and folderMenuEntries() whenever menusChanged() is emitted, and passes a chosen entry back to
// Trigger().
class TqorMRU final : public QObject
{
    Q_OBJECT

public:
    // Asked before removing all entries; true means Yes.
    using Confirm = std::function<bool(const QString &question)>;

    explicit TqorMRU(QObject *parent = nullptr);
    // Saves the lists once more.
    ~TqorMRU() override;

    quint32 MaxItems() const { return m_maxItems; }
    // 0 becomes 1 without cutting; a value above the signed 32-bit range becomes 2147483646.
    // Otherwise the file list is cut to the new size (the folder list at the next AddFile).
    void setMaxItems(quint32 value);

    bool ShowFullPath() const { return m_showFullPath; }
    void setShowFullPath(bool on);
    void ToggleFullPath();

    QString IniFile() const { return m_iniFile; }
    // A different path loads the lists from it.
    void setIniFile(const QString &path);

    QString Section() const { return m_section; }
    void setSection(const QString &section) { m_section = section; }

    QString CaptionRemoveAll() const { return m_captionRemoveAll; }
    void setCaptionRemoveAll(const QString &caption);
    QString CaptionRemoveObsolete() const { return m_captionRemoveObsolete; }
    void setCaptionRemoveObsolete(const QString &caption);
    QString CaptionShowFullPath() const { return m_captionShowFullPath; }
    void setCaptionShowFullPath(const QString &caption);
    QString MessageText() const { return m_messageText; }
    void setMessageText(const QString &text) { m_messageText = text; }

    int FileImageIndex() const { return m_fileImageIndex; }
    void setFileImageIndex(int index);
    int FolderImageIndex() const { return m_folderImageIndex; }
    void setFolderImageIndex(int index);

    const QStringList &MenuList() const { return m_files; }
    const QStringList &FolderList() const { return m_folders; }

    // Moves or inserts the file at the top of the file list and its folder at the top of the
    // folder list (texts compared without regard to case), cuts both to MaxItems and saves.
    // An empty path does nothing.
    void AddFile(const QString &path);
    // True when the entry was listed; it is then removed and the lists saved.
    bool RemoveFile(const QString &path);
    // Ask MessageText first; on No nothing changes.
    void RemoveAllFiles(const Confirm &confirm);
    void RemoveAllFolders(const Confirm &confirm);
    // Drop the entries whose file (folder) no longer exists.
    void RemoveObsoleteFiles();
    void RemoveObsoleteFolders();

    void LoadLists();
    // Writes the section anew; the file's other sections stay. False when the file could not
    // be written (the component itself reports nothing).
    bool SaveLists() const;

    // The component's entries of each menu, in menu order: the numbered entries, then the
    // commands when the list is not empty.
    QList<MruMenuEntry> fileMenuEntries() const;
    QList<MruMenuEntry> folderMenuEntries() const;

    // Carries out a chosen entry: File and Folder entries emit FileClick / FolderClick with the
    // entry's path; commands run the operation of the same name.
    void Trigger(const MruMenuEntry &entry, const Confirm &confirm);

    // The caption of a numbered entry: "1 - " and the text, every "&" doubled.
    static QString entryCaption(int index, const QString &text);

Q_SIGNALS:
    // The lists or what the menus show changed: rebuild the menus.
    void menusChanged();
    void FileClick(const QString &path);
    void FolderClick(const QString &folder);

private:
    void addToTop(QStringList &list, const QString &text) const;
    void cutToMaxItems(QStringList &list) const;
    void saveAndRebuild();

    quint32 m_maxItems = 12;
    bool m_showFullPath = true;
    QString m_iniFile;
    QString m_section = QStringLiteral("MRU");
    QString m_captionRemoveAll = QStringLiteral("Remove all Items");
    QString m_captionRemoveObsolete = QStringLiteral("Remove obsolete Items");
    QString m_captionShowFullPath = QStringLiteral("Show with Full Path");
    QString m_messageText = QStringLiteral("Are you sure to remove all items");
    int m_fileImageIndex = -1;
    int m_folderImageIndex = -1;
    QStringList m_files;
    QStringList m_folders;
};

} // namespace tessaly
