/*
 * Keeps a most-recent-first list of files and a list of their folders in one section of a UTF-8
 * INI file, and turns both into menu entries for the window. AddFile and the removal commands
 * change the lists and then go through saveAndRebuild, which writes the section and emits
 * menusChanged; the window then rebuilds its menus from fileMenuEntries and folderMenuEntries. A
 * chosen entry goes back through Trigger, which emits FileClick or FolderClick or runs the
 * matching command. setIniFile loads at once from the current section, so the section is set
 * before it.
 */
#include "mru.h"

#include "projectfiles/inifile.h"
#include "support/iniupdate.h"
#include "support/pathparts.h"

#include <QFileInfo>

#include <algorithm>

namespace tessaly {

namespace {

// INT_MAX minus one. It is the value that larger settings are lowered to.
constexpr quint32 LargestMaxItems = 2147483646;
// A damaged "Count" must not make loading append billions of entries.
constexpr int MostStoredEntries = 1'000'000;

// The first match ignoring case, so "C:/A.txt" and "c:/a.txt" are one entry.
qsizetype indexOf(const QStringList &list, const QString &text)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QStringList readList(
    const IniFile &ini, const QString &section, QStringView countKey, const QString &keyPrefix)
{
    // A negative or missing count gives an empty list. A huge count is capped.
    const int count = std::min(ini.readInteger(section, countKey, 0), MostStoredEntries);
    QStringList list;
    // A missing key reads as an empty string and stays in the list at its place.
    for (int i = 0; i < count; ++i)
        list.append(ini.readText(section, QString(keyPrefix + QString::number(i)), QString()));
    return list;
}

void writeList(IniFile &ini, const QString &section, QStringView countKey, const QString &keyPrefix,
    const QStringList &list)
{
    // Keys run F0 to Fn-1 after the count. SaveLists erases the section first, so keys of a longer
    // old list do not linger.
    ini.setValue(section, countKey, QString::number(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i)
        ini.setValue(section, QString(keyPrefix + QString::number(i)), list[i]);
}

// Commands have no list index, image or path.
MruMenuEntry command(MruMenuEntry::Kind kind, const QString &caption, bool checked = false)
{
    return { kind, caption, -1, -1, checked, QString() };
}

MruMenuEntry separator() { return command(MruMenuEntry::Kind::Separator, QStringLiteral("-")); }

} // namespace

TqorMRU::TqorMRU(QObject *parent)
    : QObject(parent)
{
}

// The save's result is ignored here.
TqorMRU::~TqorMRU() { SaveLists(); }

void TqorMRU::setMaxItems(quint32 value)
{
    if (value == m_maxItems)
        return;
    // Zero becomes 1 without cutting, so longer lists stay until the next AddFile cuts them.
    if (value == 0) {
        m_maxItems = 1;
        return;
    }
    // 2147483647 itself passes this test and is stored as it is.
    if (value > LargestMaxItems + 1) {
        m_maxItems = LargestMaxItems;
        return;
    }
    m_maxItems = value;
    // Only the file list is cut here; the folder list is cut when AddFile next adds to it.
    if (m_files.size() > qsizetype(m_maxItems)) {
        cutToMaxItems(m_files);
        Q_EMIT menusChanged();
    }
}

void TqorMRU::setShowFullPath(bool on)
{
    if (on == m_showFullPath)
        return;
    m_showFullPath = on;
    Q_EMIT menusChanged();
}

void TqorMRU::ToggleFullPath() { setShowFullPath(!m_showFullPath); }

void TqorMRU::setIniFile(const QString &path)
{
    if (path == m_iniFile)
        return;
    m_iniFile = path;
    LoadLists();
}

void TqorMRU::setCaptionRemoveAll(const QString &caption)
{
    m_captionRemoveAll = caption;
    Q_EMIT menusChanged();
}

void TqorMRU::setCaptionRemoveObsolete(const QString &caption)
{
    m_captionRemoveObsolete = caption;
    Q_EMIT menusChanged();
}

void TqorMRU::setCaptionShowFullPath(const QString &caption)
{
    m_captionShowFullPath = caption;
    Q_EMIT menusChanged();
}

void TqorMRU::setFileImageIndex(int index)
{
    m_fileImageIndex = index;
    Q_EMIT menusChanged();
}

void TqorMRU::setFolderImageIndex(int index)
{
    m_folderImageIndex = index;
    Q_EMIT menusChanged();
}

void TqorMRU::AddFile(const QString &path)
{
    if (path.isEmpty())
        return;
    addToTop(m_files, path);
    addToTop(m_folders, folderPart(path));
    saveAndRebuild();
}

bool TqorMRU::RemoveFile(const QString &path)
{
    const qsizetype index = indexOf(m_files, path);
    if (index < 0)
        return false;
    // The file's folder stays in the folder list.
    m_files.removeAt(index);
    saveAndRebuild();
    return true;
}

void TqorMRU::RemoveAllFiles(const Confirm &confirm)
{
    // A missing confirm counts as No.
    if (!confirm || !confirm(m_messageText))
        return;
    m_files.clear();
    saveAndRebuild();
}

void TqorMRU::RemoveAllFolders(const Confirm &confirm)
{
    if (!confirm || !confirm(m_messageText))
        return;
    m_folders.clear();
    saveAndRebuild();
}

void TqorMRU::RemoveObsoleteFiles()
{
    m_files.removeIf([](const QString &file) { return !QFileInfo(file).isFile(); });
    saveAndRebuild();
}

void TqorMRU::RemoveObsoleteFolders()
{
    m_folders.removeIf([](const QString &folder) { return !QFileInfo(folder).isDir(); });
    saveAndRebuild();
}

void TqorMRU::LoadLists()
{
    // Without a file or section the lists stay as they are and no signal is sent.
    if (m_iniFile.isEmpty() || m_section.isEmpty())
        return;
    tessaly::IniFile ini(tessaly::IniFile::Encoding::Utf8);
    ini.load(m_iniFile); // a missing file gives empty lists
    m_files = readList(ini, m_section, u"Count", QStringLiteral("F"));
    m_folders = readList(ini, m_section, u"CountFo", QStringLiteral("Fo"));
    m_showFullPath = ini.readFlag(m_section, u"wpath", false);
    Q_EMIT menusChanged();
}

bool TqorMRU::SaveLists() const
{
    if (m_iniFile.isEmpty() || m_section.isEmpty())
        return false;
    // The full-path flag is written only with a non-empty file list. With none, the next LoadLists
    // reads it as false.
    return updateIniFile(
        m_iniFile, tessaly::IniFile::Encoding::Utf8, [this](tessaly::IniFile &ini) {
            ini.eraseSection(m_section);
            if (!m_files.isEmpty()) {
                ini.setValue(m_section, u"wpath", m_showFullPath ? u"1" : u"0");
                writeList(ini, m_section, u"Count", QStringLiteral("F"), m_files);
            }
            if (!m_folders.isEmpty())
                writeList(ini, m_section, u"CountFo", QStringLiteral("Fo"), m_folders);
        });
}

// Doubling "&" keeps the menu from taking it as a mnemonic. For example, index 0 and "R&D.txt"
// give "1 - R&&D.txt".
QString TqorMRU::entryCaption(int index, const QString &text)
{
    QString shown = text;
    shown.replace(u'&', QStringLiteral("&&"));
    return QString::number(index + 1) + QStringLiteral(" - ") + shown;
}

QList<MruMenuEntry> TqorMRU::fileMenuEntries() const
{
    using Kind = MruMenuEntry::Kind;
    QList<MruMenuEntry> entries;
    for (int i = 0; i < int(m_files.size()); ++i) {
        const QString &file = m_files[i];
        const QString caption = entryCaption(i, m_showFullPath ? file : fileNamePart(file));
        // The tag is the list index, so it matches MenuList() only until the list next changes.
        entries.append({ Kind::File, caption, i, m_fileImageIndex, false, file });
    }
    // An empty list gives an empty menu, with no separators or commands.
    if (m_files.isEmpty())
        return entries;
    entries.append(separator());
    entries.append(command(Kind::ShowFullPath, m_captionShowFullPath, m_showFullPath));
    entries.append(separator());
    entries.append(command(Kind::RemoveObsoleteFiles, m_captionRemoveObsolete));
    entries.append(command(Kind::RemoveAllFiles, m_captionRemoveAll));
    return entries;
}

QList<MruMenuEntry> TqorMRU::folderMenuEntries() const
{
    using Kind = MruMenuEntry::Kind;
    QList<MruMenuEntry> entries;
    for (int i = 0; i < int(m_folders.size()); ++i) {
        const QString &folder = m_folders[i];
        // Folder captions always show the full text, whatever the full-path setting.
        entries.append(
            { Kind::Folder, entryCaption(i, folder), i, m_folderImageIndex, false, folder });
    }
    if (m_folders.isEmpty())
        return entries;
    entries.append(separator());
    entries.append(command(Kind::RemoveObsoleteFolders, m_captionRemoveObsolete));
    entries.append(command(Kind::RemoveAllFolders, m_captionRemoveAll));
    return entries;
}

void TqorMRU::Trigger(const MruMenuEntry &entry, const Confirm &confirm)
{
    using Kind = MruMenuEntry::Kind;
    // The confirm is used only by the two Remove All commands.
    switch (entry.kind) {
    case Kind::File:
        Q_EMIT FileClick(entry.path);
        return;
    case Kind::Folder:
        Q_EMIT FolderClick(entry.path);
        return;
    case Kind::Separator:
        return;
    case Kind::ShowFullPath:
        ToggleFullPath();
        return;
    case Kind::RemoveObsoleteFiles:
        RemoveObsoleteFiles();
        return;
    case Kind::RemoveAllFiles:
        RemoveAllFiles(confirm);
        return;
    case Kind::RemoveObsoleteFolders:
        RemoveObsoleteFolders();
        return;
    case Kind::RemoveAllFolders:
        RemoveAllFolders(confirm);
        return;
    }
}

// The old entry is removed before prepending, so the new spelling replaces a case-different old
// one. Then the oldest entries are dropped. For example, with MaxItems 3, [b, c, d] plus "C" gives
// [C, b, d].
void TqorMRU::addToTop(QStringList &list, const QString &text) const
{
    const qsizetype index = indexOf(list, text);
    if (index >= 0)
        list.removeAt(index);
    list.prepend(text);
    cutToMaxItems(list);
}

void TqorMRU::cutToMaxItems(QStringList &list) const
{
    // Keeps the first MaxItems entries, which are the most recent.
    if (list.size() > qsizetype(m_maxItems))
        list.resize(qsizetype(m_maxItems));
}

void TqorMRU::saveAndRebuild()
{
    // The save's result is ignored, so the menus are rebuilt even when the file could not be
    // written.
    SaveLists();
    Q_EMIT menusChanged();
}

} // namespace tessaly
