// SPDX-License-Identifier: GPL-3.0-or-later
#include "recentfiles.h"

#include "projectfiles/inifile.h"
#include "projectfiles/iniupdate.h"
#include "support/paths.h"

#include <QFileInfo>

#include <algorithm>

namespace tessaly {

namespace {

constexpr quint32 LargestMaxItems = 2147483646;
// A damaged "Count" must not make loading append billions of entries.
constexpr int MostStoredEntries = 1'000'000;

// Paths name the same file when their absolute forms are equal, letter case included: on
// Linux "Site.tsy" and "site.tsy" are two files.
qsizetype indexOf(const QStringList &list, const QString &text)
{
    const QString wanted = QFileInfo(text).absoluteFilePath();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (QFileInfo(list[i]).absoluteFilePath() == wanted)
            return i;
    }
    return -1;
}

QStringList readList(
    const IniFile &ini, const QString &section, QStringView countKey, const QString &keyPrefix)
{
    const int count = std::min(ini.readInteger(section, countKey, 0), MostStoredEntries);
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(ini.readText(section, QString(keyPrefix + QString::number(i)), QString()));
    return list;
}

void writeList(IniFile &ini, const QString &section, QStringView countKey, const QString &keyPrefix,
    const QStringList &list)
{
    ini.setValue(section, countKey, QString::number(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i)
        ini.setValue(section, QString(keyPrefix + QString::number(i)), list[i]);
}

RecentFilesEntry command(RecentFilesEntry::Kind kind, bool checked = false)
{
    return { kind, -1, QString(), QString(), checked };
}

RecentFilesEntry separator() { return command(RecentFilesEntry::Kind::Separator); }

} // namespace

RecentFiles::RecentFiles(QObject *parent)
    : QObject(parent)
{
}

RecentFiles::~RecentFiles()
{
    // No menu is rebuilt from a list that is going away.
    blockSignals(true);
    SaveLists();
}

void RecentFiles::setMaxItems(quint32 value)
{
    if (value == m_maxItems)
        return;
    if (value == 0) {
        m_maxItems = 1;
        return;
    }
    if (value > LargestMaxItems + 1) {
        m_maxItems = LargestMaxItems;
        return;
    }
    m_maxItems = value;
    if (m_files.size() > qsizetype(m_maxItems)) {
        cutToMaxItems(m_files);
        Q_EMIT menusChanged();
    }
}

void RecentFiles::setShowFullPath(bool on)
{
    if (on == m_showFullPath)
        return;
    m_showFullPath = on;
    Q_EMIT menusChanged();
}

void RecentFiles::ToggleFullPath() { setShowFullPath(!m_showFullPath); }

void RecentFiles::setIniPath(const QString &path)
{
    if (path == m_iniPath)
        return;
    m_iniPath = path;
    LoadLists();
}

void RecentFiles::AddFile(const QString &path)
{
    if (path.isEmpty())
        return;
    store([&] {
        addToTop(m_files, path);
        addToTop(m_folders, folderPart(path));
    });
}

bool RecentFiles::RemoveFile(const QString &path)
{
    bool listed = false;
    store([&] {
        const qsizetype index = indexOf(m_files, path);
        listed = index >= 0;
        if (listed)
            m_files.removeAt(index);
    });
    return listed;
}

void RecentFiles::RemoveAllFiles(const Confirm &confirm)
{
    if (!confirm || !confirm(m_messageText))
        return;
    store([this] { m_files.clear(); });
}

void RecentFiles::RemoveAllFolders(const Confirm &confirm)
{
    if (!confirm || !confirm(m_messageText))
        return;
    store([this] { m_folders.clear(); });
}

void RecentFiles::RemoveObsoleteFiles()
{
    store([this] {
        m_files.removeIf([](const QString &file) { return !QFileInfo(file).isFile(); });
    });
}

void RecentFiles::RemoveObsoleteFolders()
{
    store([this] {
        m_folders.removeIf([](const QString &folder) { return !QFileInfo(folder).isDir(); });
    });
}

void RecentFiles::LoadLists()
{
    if (m_iniPath.isEmpty() || m_section.isEmpty())
        return;
    IniFile ini(IniFile::Encoding::Utf8);
    ini.load(m_iniPath); // a missing file gives empty lists
    takeLists(ini);
    m_showFullPath = m_storedShowFullPath;
    Q_EMIT menusChanged();
}

bool RecentFiles::SaveLists()
{
    return store([this] { cutToMaxItems(m_files); });
}

void RecentFiles::takeLists(const IniFile &ini)
{
    m_files = readList(ini, m_section, u"Count", QStringLiteral("F"));
    m_folders = readList(ini, m_section, u"CountFo", QStringLiteral("Fo"));
    const bool changedHere = m_showFullPath != m_storedShowFullPath;
    m_storedShowFullPath = ini.readFlag(m_section, u"wpath", false);
    if (!changedHere)
        m_showFullPath = m_storedShowFullPath;
}

void RecentFiles::writeLists(IniFile &ini)
{
    ini.eraseSection(m_section);
    // Without files there is no flag: the next start reads it as off.
    m_storedShowFullPath = false;
    if (!m_files.isEmpty()) {
        ini.setValue(m_section, u"wpath", m_showFullPath ? u"1" : u"0");
        writeList(ini, m_section, u"Count", QStringLiteral("F"), m_files);
        m_storedShowFullPath = m_showFullPath;
    }
    if (!m_folders.isEmpty())
        writeList(ini, m_section, u"CountFo", QStringLiteral("Fo"), m_folders);
}

bool RecentFiles::store(const std::function<void()> &change)
{
    bool taken = false;
    const bool saved = !m_iniPath.isEmpty() && !m_section.isEmpty()
        && updateIniFile(m_iniPath, IniFile::Encoding::Utf8, [&](IniFile &ini) {
               taken = true;
               takeLists(ini);
               change();
               writeLists(ini);
           });
    if (!taken)
        change();
    Q_EMIT menusChanged();
    return saved;
}

QList<RecentFilesEntry> RecentFiles::fileMenuEntries() const
{
    using Kind = RecentFilesEntry::Kind;
    QList<RecentFilesEntry> entries;
    for (int i = 0; i < int(m_files.size()); ++i) {
        const QString &file = m_files[i];
        entries.append({ Kind::File, i, m_showFullPath ? file : fileNamePart(file), file });
    }
    if (m_files.isEmpty())
        return entries;
    entries.append(separator());
    entries.append(command(Kind::ShowFullPath, m_showFullPath));
    entries.append(separator());
    entries.append(command(Kind::RemoveObsoleteFiles));
    entries.append(command(Kind::RemoveAllFiles));
    return entries;
}

QList<RecentFilesEntry> RecentFiles::folderMenuEntries() const
{
    using Kind = RecentFilesEntry::Kind;
    QList<RecentFilesEntry> entries;
    for (int i = 0; i < int(m_folders.size()); ++i) {
        const QString &folder = m_folders[i];
        entries.append({ Kind::Folder, i, folder, folder });
    }
    if (m_folders.isEmpty())
        return entries;
    entries.append(separator());
    entries.append(command(Kind::RemoveObsoleteFolders));
    entries.append(command(Kind::RemoveAllFolders));
    return entries;
}

void RecentFiles::Trigger(const RecentFilesEntry &entry, const Confirm &confirm)
{
    using Kind = RecentFilesEntry::Kind;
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

void RecentFiles::addToTop(QStringList &list, const QString &text) const
{
    const qsizetype index = indexOf(list, text);
    if (index >= 0)
        list.removeAt(index);
    list.prepend(text);
    cutToMaxItems(list);
}

void RecentFiles::cutToMaxItems(QStringList &list) const
{
    if (list.size() > qsizetype(m_maxItems))
        list.resize(qsizetype(m_maxItems));
}

} // namespace tessaly
