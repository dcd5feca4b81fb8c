// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/folders.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace tessaly;

namespace {

// Lists regular files only, hidden ones included, sorted by name, so a subfolder such as
// "folder.png" never shows up in the comparisons.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Each file given as "name=content".
void writeFiles(const QString &folder, const QStringList &files)
{
    // The name is the text before the first '=' and the content is everything after it, so
    // "b.tsy=new b" writes "new b" into folder + "b.tsy"; the folder must end in '/' because it is
    // joined by plain concatenation.
    for (const QString &file : files)
        writeBytes(folder + file.section(u'=', 0, 0), file.section(u'=', 1).toUtf8());
}

// Each test gets a fresh temporary program folder, and the real user folder is wiped before and
// after so files from one test never reach the next.
class FoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must run before removeNormalFolder, so that normalUserFolder resolves inside the test
        // locations of QStandardPaths and not the user's real data folder.
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(m_program.isValid());
        // Ends in '/', as the program-folder paths that folderLayout and ApplyFolders return do,
        // so they compare equal as strings.
        m_programFolder = m_program.path() + u'/';
        removeNormalFolder();
    }

    void TearDown() override { removeNormalFolder(); }

    // The user folder is not a temporary directory, so nothing removes it unless this does.
    static void removeNormalFolder() { QDir(normalUserFolder()).removeRecursively(); }

    QTemporaryDir m_program;
    QString m_programFolder;
};

TEST_F(FoldersTest, layoutOfBothModes)
{
    const QString dataFolder
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    EXPECT_EQ(normalUserFolder(), dataFolder + QStringLiteral("/Orvandel/Tessaly/"));

    // The path is passed without a trailing slash, yet programFolder comes back with one, so
    // folderLayout adds the separator itself.
    const AppFolders normal = folderLayout(m_program.path(), false);
    EXPECT_EQ(normal.programFolder, m_programFolder);
    EXPECT_EQ(normal.userFolder, normalUserFolder());
    EXPECT_EQ(normal.imageFolder(), normal.userFolder);
    EXPECT_EQ(normal.settingsFile, normal.userFolder + QStringLiteral("tessaly.ini"));
    EXPECT_EQ(normal.recentFilesFile, normal.userFolder + QStringLiteral("mru.ini"));
    EXPECT_EQ(normal.previewFile, normal.userFolder + QStringLiteral("__testit__.html"));
    EXPECT_EQ(normal.browsersFile, normal.userFolder + QStringLiteral("tessaly.sss"));
    // The marker lives in the program folder whatever the mode, which is why the portable layout
    // at the end must give the same path.
    EXPECT_EQ(normal.portableMarkerFile, m_programFolder + QStringLiteral("_pini.dat"));

    const AppFolders portable = folderLayout(m_programFolder, true);
    EXPECT_EQ(portable.userFolder, m_programFolder);
    EXPECT_EQ(portable.settingsFile, m_programFolder + QStringLiteral("tessaly.ini"));
    EXPECT_EQ(portable.portableMarkerFile, normal.portableMarkerFile);
}

// Shows that a trailing slash is optional, that a missing folder under /usr still counts, that
// "/usrlocal" does not match "/usr" and that a symbolic link is resolved before deciding.
TEST_F(FoldersTest, foldersOfTheSystem)
{
    const QString link = m_programFolder + QStringLiteral("bin");
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/bin"), link));
    const std::pair<QString, bool> cases[] = {
        { "/usr/bin/", true },
        { "/usr/local/bin", true },
        { "/", true },
        { "/usr/lib/not-there/", true },
        { link, true }, // a link into the system is followed
        { m_programFolder, false },
        { "/opt/tessaly/", false }, // a portable copy unpacked there
        { "/usrlocal/bin/", false },
        { "/home/user/bin/", false },
    };
    for (const auto &[folder, system] : cases)
        EXPECT_EQ(isSystemFolder(folder), system) << qPrintable(folder);
}

// An empty old folder means there was no earlier user folder; the new one is created, but nothing
// is copied into it, although the program folder holds a.png.
TEST_F(FoldersTest, firstStartCreatesTheUserFolderAndCopiesNothing)
{
    writeBytes(m_programFolder + QStringLiteral("a.png"), "png");
    const FolderChange change
        = ApplyFolders(QString(), m_programFolder, false, QStringLiteral("[none]"));
    EXPECT_TRUE(QFileInfo(normalUserFolder()).isDir());
    EXPECT_EQ(change.folders, folderLayout(m_programFolder, false));
    EXPECT_EQ(change.projectPath, QStringLiteral("[none]"));
    EXPECT_FALSE(change.copyFailed());
    EXPECT_TRUE(filesIn(normalUserFolder()).isEmpty());
}

// Copies are chosen by extension without regard to case (b.BMP), hidden files are included, and
// settings files, other extensions, the bare name "png", "x.png.bak" and the folder "folder.png"
// stay behind.
TEST_F(FoldersTest, switchingModesCopiesOnlyImagesProjectsAndTemplates)
{
    const QString normal
        = ApplyFolders(QString(), m_programFolder, false, "[none]").folders.userFolder;
    const QStringList copied
        = { "a.png", "b.BMP", "c.gif", "d.tsy", "e.btt", ".hidden.tsy", "site.tsy" };
    const QStringList kept = { "tessaly.ini", "tessaly.sss", "mru.ini", "_pini.dat",
        "__testit__.html", "notes.txt", "png", "x.png.bak" };
    for (const QString &name : copied + kept)
        writeBytes(normal + name, name.toUtf8());
    QDir(normal).mkdir(QStringLiteral("folder.png"));
    writeBytes(m_programFolder + QStringLiteral("d.tsy"), "older project of that name");
    // a.png holds the same bytes on both sides, so it is no conflict, while d.tsy differs.
    writeBytes(m_programFolder + QStringLiteral("a.png"), "a.png");

    // The open project lies in the old folder and was copied, so its path is moved to the new
    // folder.
    const FolderChange on
        = ApplyFolders(normal, m_programFolder, true, normal + QStringLiteral("site.tsy"));
    EXPECT_FALSE(on.copyFailed());
    EXPECT_TRUE(on.message.isEmpty());
    EXPECT_EQ(on.folders.userFolder, m_programFolder);
    EXPECT_EQ(on.projectPath, m_programFolder + QStringLiteral("site.tsy"));
    QStringList expected = copied;
    expected.sort();
    // Only the copied names may appear; none of the kept files have leaked into the program
    // folder.
    EXPECT_EQ(filesIn(m_programFolder), expected);
    EXPECT_EQ(fileBytes(m_programFolder + QStringLiteral("d.tsy")),
        QByteArray("older project of that name"))
        << "without anyone to ask, a different file of the same name is kept";

    // And back: a file new in the program folder travels to the normal folder, and the
    // project copied along follows it.
    writeBytes(m_programFolder + QStringLiteral("new.btt"), "template");
    // Leaving portable mode uses the program folder as the old folder; site.tsy is identical on
    // both sides, yet the project path still moves back to the normal folder.
    const FolderChange off = ApplyFolders(
        m_programFolder, m_programFolder, false, m_programFolder + QStringLiteral("site.tsy"));
    EXPECT_FALSE(off.copyFailed());
    EXPECT_EQ(off.projectPath, normal + QStringLiteral("site.tsy"));
    EXPECT_EQ(fileBytes(normal + QStringLiteral("new.btt")), QByteArray("template"));
}

TEST_F(FoldersTest, aDifferentFileOfTheSameNameIsReplacedKeptBesideOrSkippedAsAnswered)
{
    const QString normal
        = ApplyFolders(QString(), m_programFolder, false, "[none]").folders.userFolder;
    using C = ConflictChoice;
    struct Case
    {
        const char *name;
        bool withResolver;
        QList<ConflictAnswer> answers;
        QStringList asked; // the files asked about
        QStringList files; // of the program folder afterwards, "name=content"
        // Compared at the check below: empty means the project stays at its path in the normal
        // folder.
        QString project; // the project's path afterwards, in the program folder; empty: stays
    };
    // The expected program folder when no conflict is resolved: the missing d.gif is copied in and
    // every differing file keeps its old content.
    const QStringList untouched = { "a.png=same", "b.tsy=old b", "c (2).btt=taken", "c.btt=old c",
        "d.gif=d", "site.tsy=old site" };
    // Only b.tsy, c.btt and site.tsy are asked about: a.png is identical and d.gif is missing. In
    // the two "for all" cases, an answer whose second field is true stands for every conflict
    // after it, so fewer questions come.
    const Case cases[] = {
        { "no one to ask: missing files copied, the others kept", false, {}, {}, untouched, {} },
        { "each answered Replace", true, { { C::Replace }, { C::Replace }, { C::Replace } },
            { "b.tsy", "c.btt", "site.tsy" },
            { "a.png=same", "b.tsy=new b", "c (2).btt=taken", "c.btt=new c", "d.gif=d",
                "site.tsy=new site" },
            "site.tsy" },
        { "Keep both, then Skip for all", true, { { C::KeepBoth }, { C::Skip, true } },
            { "b.tsy", "c.btt" },
            { "a.png=same", "b (2).tsy=new b", "b.tsy=old b", "c (2).btt=taken", "c.btt=old c",
                "d.gif=d", "site.tsy=old site" },
            {} },
        { "Keep both for all: the first free number each", true, { { C::KeepBoth, true } },
            { "b.tsy" },
            { "a.png=same", "b (2).tsy=new b", "b.tsy=old b", "c (2).btt=taken", "c (3).btt=new c",
                "c.btt=old c", "d.gif=d", "site (2).tsy=new site", "site.tsy=old site" },
            "site (2).tsy" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the program folder so each case starts from the same files; the normal folder's
        // five files are simply overwritten.
        for (const QString &name : filesIn(m_programFolder))
            QFile::remove(m_programFolder + name);
        writeFiles(
            normal, { "a.png=same", "b.tsy=new b", "c.btt=new c", "d.gif=d", "site.tsy=new site" });
        writeFiles(m_programFolder,
            { "a.png=same", "b.tsy=old b", "c.btt=old c", "c (2).btt=taken", "site.tsy=old site" });
        QList<ConflictAnswer> answers = c.answers;
        QStringList asked;
        QStringList questions;
        // Records each conflict and its question text, then hands out the scripted answers in
        // order, returning a default-constructed answer once they run out.
        const ConflictResolver resolve = [&](const FileConflict &conflict) {
            asked.append(conflict.fileName);
            questions.append(conflictQuestion(conflict));
            return answers.isEmpty() ? ConflictAnswer() : answers.takeFirst();
        };

        // An empty ConflictResolver stands for having no one to ask.
        const FolderChange change = ApplyFolders(normal, m_programFolder, true,
            normal + QStringLiteral("site.tsy"), c.withResolver ? resolve : ConflictResolver());
        EXPECT_FALSE(change.copyFailed());
        EXPECT_EQ(asked, c.asked);
        QStringList files;
        for (const QString &name : filesIn(m_programFolder))
            files.append(name + u'=' + QString::fromUtf8(fileBytes(m_programFolder + name)));
        EXPECT_EQ(files, c.files);
        EXPECT_EQ(change.projectPath,
            c.project.isEmpty() ? normal + QStringLiteral("site.tsy")
                                : m_programFolder + c.project);
        // The second question is about c.btt; it names the new folder before the old one, and
        // offers "c (3).btt" because "c (2).btt" is already taken, so the free number is found
        // before asking.
        if (asked.size() > 1) {
            EXPECT_EQ(questions[1],
                QStringLiteral(
                    "The folder\n%1\nalready holds a \"c.btt\" that differs from the one in\n%2\n\n"
                    "Replace it, keep both (the copy is named \"c (3).btt\"), or skip "
                    "this file?")
                    .arg(m_programFolder, normal));
        }
    }
}

// The project path moves only when that very file was copied: a file elsewhere, "[none]" and a
// named but never written file all keep their paths.
TEST_F(FoldersTest, onlyAProjectCopiedFromTheOldFolderFollowsIt)
{
    const QString normal
        = ApplyFolders(QString(), m_programFolder, false, "[none]").folders.userFolder;
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("site.tsy"));
    writeBytes(outside, "kept elsewhere");
    writeBytes(normal + QStringLiteral("site.tsy"), "in the user folder");
    struct Case
    {
        const char *name;
        QString project;
        QString expected;
    };
    const Case cases[] = {
        { "in the old folder", normal + QStringLiteral("site.tsy"),
            m_programFolder + QStringLiteral("site.tsy") },
        { "kept elsewhere", outside, outside },
        { "not saved yet", QStringLiteral("[none]"), QStringLiteral("[none]") },
        { "named in the old folder but never written", normal + QStringLiteral("gone.tsy"),
            normal + QStringLiteral("gone.tsy") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ApplyFolders(normal, m_programFolder, true, c.project).projectPath, c.expected);
    }
}

// b.gif cannot be copied because a folder of that name holds its place. a.png, copied before it,
// stays; c.tsy after it is never written. The failure reports the bare file name and a message
// naming the destination folder.
TEST_F(FoldersTest, copyStopsAtTheFirstFailureAndReportsIt)
{
    const QString normal
        = ApplyFolders(QString(), m_programFolder, false, "[none]").folders.userFolder;
    for (const char *name : { "a.png", "b.gif", "c.tsy" })
        writeBytes(normal + QLatin1String(name), name);
    // A folder of the same name cannot be replaced by a file.
    QDir(m_programFolder).mkdir(QStringLiteral("b.gif"));

    // The project's copy is never reached, so the project keeps its path.
    const FolderChange change
        = ApplyFolders(normal, m_programFolder, true, normal + QStringLiteral("c.tsy"));
    EXPECT_TRUE(change.copyFailed());
    EXPECT_EQ(change.projectPath, normal + QStringLiteral("c.tsy"));
    EXPECT_EQ(change.failedFile, QStringLiteral("b.gif"));
    EXPECT_EQ(change.message,
        QStringLiteral("You don't have rights to copy files to:\n") + m_programFolder);
    EXPECT_EQ(fileBytes(m_programFolder + QStringLiteral("a.png")), QByteArray("a.png"));
    EXPECT_FALSE(QFile::exists(m_programFolder + QStringLiteral("c.tsy")));
}

TEST_F(FoldersTest, nothingIsCopiedWithoutTwoDistinctExistingFolders)
{
    const QString normal
        = ApplyFolders(QString(), m_programFolder, false, "[none]").folders.userFolder;
    writeBytes(normal + QStringLiteral("a.png"), "a");
    QTemporaryDir linkHolder;
    const QString link = linkHolder.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QFile::link(QDir(normal).absolutePath(), link));

    struct Case
    {
        const char *name;
        QString oldFolder;
        QString programFolder;
        bool portable;
    };
    const Case cases[] = {
        { "same folder", normal, m_programFolder, false },
        { "old folder missing", m_programFolder + QStringLiteral("gone/"), m_programFolder, false },
        { "new folder missing", normal, m_programFolder + QStringLiteral("gone/"), true },
        { "a link to the same folder", normal, link, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FolderChange change
            = ApplyFolders(c.oldFolder, c.programFolder, c.portable, "[none]");
        EXPECT_FALSE(change.copyFailed());
    }
    EXPECT_EQ(fileBytes(normal + QStringLiteral("a.png")), QByteArray("a"));
    EXPECT_TRUE(filesIn(m_programFolder).isEmpty());
}

} // namespace
