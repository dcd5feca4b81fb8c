// SPDX-License-Identifier: GPL-3.0-or-later
#include "browserlist.h"

#include "preview/browserdetection.h"
#include "projectfiles/inifile.h"
#include "projectfiles/iniupdate.h"
#include "support/paths.h"
#include "support/text.h"

#include <QFileInfo>

#include <algorithm>

namespace tessaly {

namespace {

// Read as "Browsers", written as "browsers": the same section, as names ignore case.
constexpr QStringView BrowsersSection = u"browsers";
// A damaged "count" must not make a reader walk billions of keys.
constexpr int MostBrowsers = 1'000'000;

// Builds the key of the browser at `index`: 0 gives "F0" and 12 gives "F12". SaveTo and both
// readers build keys this one way, so a saved list reads back under the same keys.
QString pathKey(int index) { return QStringLiteral("F") + QString::number(index); }

// Compares file names without regard to case, the same way Add tests for a duplicate, so the sort
// order and the duplicate test agree.
bool lessByName(const BrowserEntry &a, const BrowserEntry &b)
{
    return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
}

} // namespace

bool BrowserList::Add(const QString &fullPath)
{
    BrowserEntry entry { fileNamePart(fullPath), folderPart(fullPath) };
    // A row whose file name matches without regard to case counts as listed, whatever its folder:
    // once one folder's Firefox.exe is listed, another folder's firefox.exe is refused.
    const bool listed = std::any_of(m_entries.cbegin(), m_entries.cend(),
        [&](const auto &row) { return row.name.compare(entry.name, Qt::CaseInsensitive) == 0; });
    if (listed)
        return false;
    // upper_bound keeps the rows sorted by lessByName and puts the new row after any row that
    // compares equal.
    const auto place = std::upper_bound(m_entries.begin(), m_entries.end(), entry, lessByName);
    m_entries.insert(place, std::move(entry));
    return true;
}

void BrowserList::LoadFrom(const QString &browsersFile)
{
    // Going through Add keeps the rows sorted and skips any path whose file name is already
    // listed, whether it came from this file or was added before.
    for (const QString &path : ReadBrowserPaths(browsersFile))
        Add(path);
}

void BrowserList::RemoveObsolete()
{
    // A row is dropped unless its full path is an existing regular file, so a path that now names
    // a folder goes too.
    m_entries.removeIf([](const BrowserEntry &row) { return !QFileInfo(row.fullPath()).isFile(); });
}

void BrowserList::RemoveAt(int row)
{
    // A negative or too large row is ignored.
    if (row >= 0 && row < m_entries.size())
        m_entries.removeAt(row);
}

bool BrowserList::SaveTo(const QString &browsersFile, QString *error) const
{
    return updateIniFile(
        browsersFile, IniFile::Encoding::Utf8,
        [this](IniFile &ini) {
            // Erasing first drops every section spelled "browsers" in any case, together with keys
            // left by a longer list, such as F5 after six rows shrink to three.
            ini.eraseSection(BrowsersSection);
            ini.setValue(BrowsersSection, u"count", QString::number(m_entries.size()));
            for (int i = 0; i < int(m_entries.size()); ++i)
                ini.setValue(BrowsersSection, pathKey(i), m_entries[i].fullPath());
        },
        error);
}

QStringList ReadBrowserPaths(const QString &browsersFile)
{
    IniFile ini(IniFile::Encoding::Utf8);
    ini.load(browsersFile);
    // A missing or non-integer count reads as 0 and gives no paths. A negative count gives none
    // either, because the loop never runs.
    const int count = std::min(ini.readInteger(BrowsersSection, u"count", 0), MostBrowsers);
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths.append(ini.readText(BrowsersSection, pathKey(i), QString()));
    return paths;
}

QString ReadBrowserPath(const QString &browsersFile, int tag)
{
    IniFile ini(IniFile::Encoding::Utf8);
    ini.load(browsersFile);
    // The tag is the index BrowserMenuEntries gave the entry. Reading the file at the click
    // returns whatever path is stored under that index now.
    return ini.readText(BrowsersSection, pathKey(tag), QString());
}

QString BrowserMenuCaption(const QString &path)
{
    return CapitalizeFirst(FileNameWithoutExt(path));
}

QList<BrowserMenuEntry> BrowserMenuEntries(const QString &browsersFile)
{
    using Kind = BrowserMenuEntry::Kind;
    // The "Add Browser ..." entry always comes first, with tag -1, which names no browser.
    QList<BrowserMenuEntry> entries { { Kind::AddBrowser, QStringLiteral("Add Browser ..."), -1 } };
    const QStringList paths = ReadBrowserPaths(browsersFile);
    // With no browsers there is no separator, so the menu never ends in one.
    if (paths.isEmpty())
        return entries;
    entries.append({ Kind::Separator, QStringLiteral("-"), -1 });
    // Each tag is the file index i, which ReadBrowserPath turns back into "F" followed by i. A
    // desktop entry's Name is preferred over the caption built from the file name.
    for (int i = 0; i < int(paths.size()); ++i)
        entries.append({ Kind::Browser,
            desktopEntryName(paths[i]).value_or(BrowserMenuCaption(paths[i])), i });
    return entries;
}

} // namespace tessaly
