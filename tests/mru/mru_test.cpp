// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/recentfiles.h"
#include "projectfiles/inifile.h"
#include "testfiles.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

#include <algorithm>
#include <memory>

using namespace tessaly;

namespace {

// Each test gets its own INI path inside a fresh temporary directory. QStandardPaths test mode
// keeps the code away from the user's real folders.
class MruTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Test mode applies to the whole process and is turned on before any RecentFiles is
        // created.
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(m_dir.isValid());
        m_ini = m_dir.filePath(QStringLiteral("mru.ini"));
    }

    // Sets the limit before the path, and setting the path reads the file. A later call therefore
    // sees whatever earlier instances saved, and a file holding more entries than the limit is
    // loaded uncut.
    std::unique_ptr<RecentFiles> makeMru(quint32 maxItems = 15)
    {
        auto mru = std::make_unique<RecentFiles>();
        mru->setMaxItems(maxItems);
        mru->setIniPath(m_ini);
        return mru;
    }

    QTemporaryDir m_dir;
    QString m_ini;
};

struct AddCase
{
    // Names the case in the trace.
    const char *name;
    // Paths given to AddFile, in this order.
    QStringList added;
    // The expected file list, newest first.
    QStringList files;
    // The expected folder list, newest first, each with its trailing separator.
    QStringList folders;
};

// Each file sits in its own folder, for example "/p3/f3.tsy", so the folder list grows with the
// file list.
QStringList numberedFiles(int count)
{
    QStringList files;
    for (int i = 0; i < count; ++i)
        files.append(QStringLiteral("/p%1/f%1.tsy").arg(i));
    return files;
}

// The folders of the newest keep files, newest first, each up to and including its last "/":
// "/p15/f15.tsy" gives "/p15/".
QStringList reversedFoldersOf(const QStringList &files, int keep)
{
    QStringList folders;
    for (auto it = files.crbegin(); it != files.crend() && folders.size() < keep; ++it)
        folders.append(it->left(it->lastIndexOf(u'/') + 1));
    return folders;
}

// Newest first, cut to the first keep entries.
QStringList reversed(QStringList list, int keep)
{
    std::reverse(list.begin(), list.end());
    return list.mid(0, keep);
}

TEST_F(MruTest, addFileMovesOrInsertsAtTheTopAndCutsBothLists)
{
    const QStringList sixteen = numberedFiles(16);
    const AddCase cases[] = {
        { "a listed file moves to the top, never twice", { "/w/a.tsy", "/w/b.tsy", "/w/a.tsy" },
            { "/w/a.tsy", "/w/b.tsy" }, { "/w/" } },
        { "letter case differs: two files, as Linux sees them",
            { "/w/Site.tsy", "/x/b.tsy", "/w/site.tsy" },
            { "/w/site.tsy", "/x/b.tsy", "/w/Site.tsy" }, { "/w/", "/x/" } },
        { "the same file written two ways is one entry, the new spelling kept",
            { "/w/x/../a.tsy", "/x/b.tsy", "/w/a.tsy" }, { "/w/a.tsy", "/x/b.tsy" },
            { "/w/", "/x/" } },
        { "a 16th file drops the oldest, the folder list is cut the same way", sixteen,
            reversed(sixteen, 15), reversedFoldersOf(sixteen, 15) },
        { "an empty path does nothing", { "/w/a.tsy", "" }, { "/w/a.tsy" }, { "/w/" } },
        { "a Windows path keeps its folder with the backslash", { "C:\\web\\menu.tsy" },
            { "C:\\web\\menu.tsy" }, { "C:\\web\\" } },
    };
    for (const AddCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no stored lists.
        QFile::remove(m_ini);
        auto mru = makeMru();
        for (const QString &path : c.added)
            mru->AddFile(path);
        EXPECT_EQ(mru->MenuList(), c.files);
        EXPECT_EQ(mru->FolderList(), c.folders);

        // Every change is saved: a new instance reads the same lists.
        auto reread = makeMru();
        EXPECT_EQ(reread->MenuList(), c.files);
        EXPECT_EQ(reread->FolderList(), c.folders);
    }
}

// The other section and CRLF line ends have to survive. The new file goes to F0 ahead of the old
// entry, the flag is written as wpath=0, and the folder keys follow the file keys.
TEST_F(MruTest, storeIsUtf8IniTextKeepingOtherSections)
{
    writeBytes(m_ini, "[Other]\r\nkeep=1\r\n[MRU]\r\nCount=1\r\nF0=/gone.tsy\r\n");
    {
        auto mru = makeMru();
        mru->setShowFullPath(false);
        mru->AddFile(QStringLiteral("/home/zoë/menu.tsy"));
    }
    EXPECT_EQ(QString::fromUtf8(fileBytes(m_ini)),
        QString::fromUtf8("[Other]\r\nkeep=1\r\n[MRU]\r\nwpath=0\r\nCount=2\r\n"
                          "F0=/home/zo\xc3\xab/menu.tsy\r\nF1=/gone.tsy\r\n"
                          "CountFo=1\r\nFo0=/home/zo\xc3\xab/\r\n"));
}

TEST_F(MruTest, loadingReadsCountKeysAndFlag)
{
    struct LoadCase
    {
        const char *name;
        QByteArray text;
        QStringList files;
        bool showFullPath;
    };
    // The cases expect a missing F1 to read as "", key and section names to be matched without
    // case (f2, [mru]), three entries kept despite a limit of 2, and a huge Count capped at
    // 1,000,000 entries.
    const LoadCase cases[] = {
        { "no file: empty lists, full path off", {}, {}, false },
        { "a missing F key reads as an empty entry",
            "[MRU]\r\nwpath=1\r\nCount=3\r\nF0=a\r\nf2=c\r\n", { "a", "", "c" }, true },
        { "lists are not cut to MaxItems while loading",
            "[mru]\r\nCount=3\r\nF0=a\r\nF1=b\r\nF2=c\r\n", { "a", "b", "c" }, false },
        { "a damaged count is bounded", "[MRU]\r\nCount=2147483647\r\n", {}, false },
    };
    for (const LoadCase &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_ini);
        if (!c.text.isEmpty())
            writeBytes(m_ini, c.text);
        auto mru = makeMru(2);
        // Only the damaged-count case is checked by size, since comparing a million entries is
        // pointless.
        if (QByteArray(c.name).startsWith("a damaged")) {
            EXPECT_EQ(mru->MenuList().size(), 1'000'000);
            // An empty path stops the destructor from writing a million entries into the temporary
            // file.
            mru->setIniPath({}); // nothing to save at destruction
            continue;
        }
        EXPECT_EQ(mru->MenuList(), c.files);
        EXPECT_EQ(mru->ShowFullPath(), c.showFullPath);
    }
}

// Removing the last file removes the Count and wpath keys while the folder count stays, so the
// flag set to true reads back as false.
TEST_F(MruTest, emptyFileListWritesNoFullPathFlag)
{
    {
        auto mru = makeMru();
        EXPECT_FALSE(mru->ShowFullPath()); // read from the missing file
        mru->setShowFullPath(true);
        mru->AddFile(QStringLiteral("/w/a.tsy"));
        // Removal compares with case, so "/W/A.tsy" is another file; it returns false when nothing
        // was removed.
        EXPECT_FALSE(mru->RemoveFile(QStringLiteral("/W/A.tsy"))) << "another file";
        EXPECT_TRUE(mru->RemoveFile(QStringLiteral("/w/a.tsy")));
        EXPECT_FALSE(mru->RemoveFile(QStringLiteral("/w/a.tsy")));
    }
    const IniFile ini = IniFile::fromBytes(fileBytes(m_ini), IniFile::Encoding::Utf8);
    EXPECT_FALSE(ini.value(u"MRU", u"wpath").has_value());
    EXPECT_FALSE(ini.value(u"MRU", u"Count").has_value());
    EXPECT_EQ(ini.value(u"MRU", u"CountFo"), QStringLiteral("1"));
    EXPECT_FALSE(makeMru()->ShowFullPath());
}

TEST_F(MruTest, maxItemsSetter)
{
    struct MaxCase
    {
        const char *name;
        quint32 value;
        quint32 stored;
        qsizetype filesLeft;
    };
    // The cases expect 0 to become 1, a smaller limit to cut the file list at once, and any value
    // above 2147483647 to be stored as 2147483646, while 2147483647 itself is kept.
    const MaxCase cases[] = {
        { "0 becomes 1 without cutting", 0, 1, 5 },
        { "a smaller value cuts the file list", 3, 3, 3 },
        { "the same value changes nothing", 15, 15, 5 },
        { "above the signed range", 4294967295u, 2147483646, 5 },
        { "the largest signed value is kept", 2147483647, 2147483647, 5 },
    };
    for (const MaxCase &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_ini);
        auto mru = makeMru(15);
        for (const QString &file : numberedFiles(5))
            mru->AddFile(file);
        mru->setMaxItems(c.value);
        EXPECT_EQ(mru->MaxItems(), c.stored);
        EXPECT_EQ(mru->MenuList().size(), c.filesLeft);
        // The folder list keeps all five entries here.
        EXPECT_EQ(mru->FolderList().size(), 5); // cut only at the next AddFile
    }
}

TEST_F(MruTest, fileMenuEntries)
{
    using Kind = RecentFilesEntry::Kind;
    auto mru = makeMru();
    EXPECT_TRUE(mru->fileMenuEntries().isEmpty());
    EXPECT_TRUE(mru->folderMenuEntries().isEmpty());

    mru->AddFile(QStringLiteral("/web/a&b.tsy"));
    mru->AddFile(QStringLiteral("/web/menu.tsy"));
    mru->setShowFullPath(true);
    const QList<RecentFilesEntry> full = mru->fileMenuEntries();
    // Files newest first, then a separator, the full-path toggle, a separator, and the two removal
    // commands: seven entries for two files.
    ASSERT_EQ(full.size(), 7);
    EXPECT_EQ(full[0], (RecentFilesEntry { Kind::File, 0, "/web/menu.tsy", "/web/menu.tsy" }));
    EXPECT_EQ(full[1], (RecentFilesEntry { Kind::File, 1, "/web/a&b.tsy", "/web/a&b.tsy" }));
    EXPECT_EQ(full[2].kind, Kind::Separator);
    EXPECT_EQ(full[3], (RecentFilesEntry { Kind::ShowFullPath, -1, {}, {}, true }));
    EXPECT_EQ(full[4].kind, Kind::Separator);
    EXPECT_EQ(full[5], (RecentFilesEntry { Kind::RemoveObsoleteFiles, -1, {}, {} }));
    EXPECT_EQ(full[6], (RecentFilesEntry { Kind::RemoveAllFiles, -1, {}, {} }));

    int changes = 0;
    QObject::connect(mru.get(), &RecentFiles::menusChanged, [&] { ++changes; });
    // Triggering the toggle emits menusChanged once, and the file entries then show the name
    // without its folder.
    mru->Trigger(full[3], nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(mru->fileMenuEntries()[0].text, QStringLiteral("menu.tsy"));
    EXPECT_FALSE(mru->fileMenuEntries()[3].checked);

    QStringList clicked;
    QObject::connect(
        mru.get(), &RecentFiles::FileClick, [&](const QString &path) { clicked.append(path); });
    // A file entry emits FileClick with the full path; the "&" is passed on unchanged.
    mru->Trigger(mru->fileMenuEntries()[1], nullptr);
    EXPECT_EQ(clicked, QStringList { QStringLiteral("/web/a&b.tsy") });

    const QList<RecentFilesEntry> folders = mru->folderMenuEntries();
    ASSERT_EQ(folders.size(), 4);
    EXPECT_EQ(folders[0], (RecentFilesEntry { Kind::Folder, 0, "/web/", "/web/" }));
    EXPECT_EQ(folders[2].kind, Kind::RemoveObsoleteFolders);
    EXPECT_EQ(folders[3].kind, Kind::RemoveAllFolders);
}

TEST_F(MruTest, removeAllAsksFirst)
{
    auto mru = makeMru();
    mru->AddFile(QStringLiteral("/w/a.tsy"));
    const QByteArray saved = fileBytes(m_ini);
    QString asked;
    // Builds a question callback that records the question asked and returns the given answer.
    auto answer = [&](bool yes) {
        return [&asked, yes](const QString &question) {
            asked = question;
            return yes;
        };
    };

    // A "no" changes neither the list nor the saved file.
    mru->RemoveAllFiles(answer(false));
    EXPECT_EQ(asked, QStringLiteral("Are you sure to remove all items"));
    EXPECT_EQ(mru->MenuList().size(), 1);
    EXPECT_EQ(fileBytes(m_ini), saved);

    mru->RemoveAllFiles(answer(true));
    EXPECT_TRUE(mru->MenuList().isEmpty());
    // Removing all files leaves the folder list alone; folders are cleared separately, and that
    // clearing is saved.
    EXPECT_EQ(mru->FolderList().size(), 1);
    mru->RemoveAllFolders(answer(true));
    EXPECT_TRUE(makeMru()->FolderList().isEmpty());
}

TEST_F(MruTest, removeObsoleteKeepsWhatExists)
{
    const QString kept = m_dir.filePath(QStringLiteral("kept.tsy"));
    writeBytes(kept, "x");
    auto mru = makeMru();
    mru->AddFile(m_dir.filePath(QStringLiteral("gone/old.tsy")));
    mru->AddFile(kept);
    mru->AddFile(m_dir.path()); // a folder is no file
    mru->RemoveObsoleteFiles();
    EXPECT_EQ(mru->MenuList(), QStringList { kept });
    mru->RemoveObsoleteFolders();
    // A folder added as a file is dropped from the files. Its parent folder stays, being the
    // newest, followed by the directory holding kept.tsy, while the folder of "gone/old.tsy" goes
    // because it does not exist.
    EXPECT_EQ(mru->FolderList(),
        QStringList { m_dir.path().left(m_dir.path().lastIndexOf(u'/') + 1) }
            + QStringList { m_dir.path() + u'/' });
    EXPECT_EQ(makeMru()->MenuList(), QStringList { kept });
}

TEST_F(MruTest, destructionSavesTheLists)
{
    {
        auto mru = makeMru();
        mru->AddFile(QStringLiteral("/w/a.tsy"));
        mru->AddFile(QStringLiteral("/w/b.tsy"));
        // The cut is not saved at once: another instance still reads both files until this one is
        // destroyed.
        mru->setMaxItems(1); // cuts without saving
        EXPECT_EQ(makeMru(15)->MenuList().size(), 2);
    }
    // Destruction saves the cut list, which keeps only the newest file, b.
    EXPECT_EQ(makeMru(15)->MenuList(), QStringList { QStringLiteral("/w/b.tsy") });
}

TEST_F(MruTest, twoCopiesOnOneFileKeepEachOthersEntriesAndChoices)
{
    // Both copies read the file at their start, with one entry in it.
    writeBytes(m_ini, "[MRU]\r\nwpath=0\r\nCount=1\r\nF0=/w/old.tsy\r\n");
    auto first = makeMru();
    auto second = makeMru();
    // Each AddFile reads the file first, so the second copy's entry reaches the first copy's list.
    second->AddFile(QStringLiteral("/w/b.tsy"));
    first->AddFile(QStringLiteral("/w/a.tsy"));
    EXPECT_EQ(first->MenuList(), (QStringList { "/w/a.tsy", "/w/b.tsy", "/w/old.tsy" }))
        << "an addition goes into the list as the file holds it now";
    first->ToggleFullPath(); // stored with the next change, here the exit
    second->AddFile(QStringLiteral("/w/old.tsy")); // a move to the top
    second->RemoveFile(QStringLiteral("/w/b.tsy"));
    first.reset();
    // The second copy exits after the first stored wpath=1; its save keeps that flag and still
    // applies its own move and removal.
    second.reset(); // the last exit keeps what the other copy stored

    const auto next = makeMru();
    EXPECT_EQ(next->MenuList(), (QStringList { "/w/old.tsy", "/w/a.tsy" }));
    EXPECT_EQ(next->FolderList(), QStringList { "/w/" });
    EXPECT_TRUE(next->ShowFullPath()) << "the first copy's choice";
}

} // namespace
