#include "app/rememberedfolders.h"
#include "preview/browserdetection.h"
#include "preview/browserlist.h"
#include "projectfiles/inifile.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace tessaly;

namespace {

QStringList names(const BrowserList &list)
{
    QStringList result;
    for (const BrowserEntry &entry : list.entries())
        result.append(entry.name);
    return result;
}

class BrowsersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("tessaly.sss"));
    }

    QTemporaryDir m_dir;
    QString m_file;
};

TEST_F(BrowsersTest, addingKeepsOneRowPerFileNameSortedByName)
{
    struct AddCase
    {
        const char *name;
        QStringList added;
        QStringList names;
        QString firstFolder;
    };
    const AddCase cases[] = {
        { "rows sorted by file name, not by folder or order of adding",
            { "/usr/bin/opera", "/opt/b/Chromium", "/a/firefox" },
            { "Chromium", "firefox", "opera" }, "/opt/b/" },
        { "same name in another folder adds nothing, also for the first row",
            { "/usr/bin/firefox", "/usr/bin/opera", "/opt/firefox" }, { "firefox", "opera" },
            "/usr/bin/" },
        { "a name differing only in letter case adds nothing",
            { "C:\\Program Files\\Opera\\opera.exe", "D:\\OPERA.EXE" }, { "opera.exe" },
            "C:\\Program Files\\Opera\\" },
    };
    for (const AddCase &c : cases) {
        SCOPED_TRACE(c.name);
        BrowserList list;
        for (const QString &path : c.added)
            list.Add(path);
        EXPECT_EQ(names(list), c.names);
        EXPECT_EQ(list.entries().first().folder, c.firstFolder);
    }
}

TEST_F(BrowsersTest, savingWritesSortedOrderAndTheMenuFollowsIt)
{
    writeBytes(m_file, "[Files]\r\nlopbrw=/usr/bin/\r\n");
    BrowserList list;
    list.Add(QStringLiteral("/usr/bin/opera"));
    list.Add(QStringLiteral("/usr/bin/firefox"));
    ASSERT_TRUE(list.SaveTo(m_file));
    EXPECT_EQ(fileBytes(m_file),
        QByteArray("[Files]\r\nlopbrw=/usr/bin/\r\n[browsers]\r\ncount=2\r\n"
                   "F0=/usr/bin/firefox\r\nF1=/usr/bin/opera\r\n"));

    using Kind = BrowserMenuEntry::Kind;
    const QList<BrowserMenuEntry> menu = BrowserMenuEntries(m_file);
    const QList<BrowserMenuEntry> expected
        = { { Kind::AddBrowser, "Add Browser ...", -1 }, { Kind::Separator, "-", -1 },
              { Kind::Browser, "Firefox", 0 }, { Kind::Browser, "Opera", 1 } };
    EXPECT_EQ(menu, expected);
    EXPECT_EQ(ReadBrowserPath(m_file, 1), QStringLiteral("/usr/bin/opera"));
}

TEST_F(BrowsersTest, noBrowsersWritesCountZeroAndNoSeparator)
{
    ASSERT_TRUE(BrowserList().SaveTo(m_file));
    EXPECT_EQ(fileBytes(m_file), QByteArray("[browsers]\r\ncount=0\r\n"));
    EXPECT_EQ(BrowserMenuEntries(m_file).size(), 1);
    EXPECT_EQ(BrowserMenuEntries(m_dir.filePath(QStringLiteral("missing.sss"))).size(), 1);
}

TEST_F(BrowsersTest, readingTheList)
{
    struct ReadCase
    {
        const char *name;
        QByteArray text;
        QStringList paths;
    };
    const ReadCase cases[] = {
        { "section and keys in any letter case", "[Browsers]\r\nCOUNT=1\r\nf0=/x/lynx\r\n",
            { "/x/lynx" } },
        { "a missing F key reads as an empty path", "[browsers]\r\ncount=2\r\nF1=/x/b\r\n",
            { "", "/x/b" } },
        { "no count: no browsers", "[browsers]\r\nF0=/x/a\r\n", {} },
        { "a negative count: no browsers", "[browsers]\r\ncount=-4\r\nF0=/x/a\r\n", {} },
        { "a UTF-8 path", "[browsers]\r\ncount=1\r\nF0=/opt/n\xc3\xa4vi/b\r\n",
            { QStringLiteral("/opt/n\u00e4vi/b") } },
        { "an 8-bit path that is not UTF-8 reads as Windows-1252",
            "[browsers]\r\ncount=1\r\nF0=C:\\n\xe4vi\\b.exe\r\n",
            { QStringLiteral("C:\\n\u00e4vi\\b.exe") } },
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(m_file, c.text);
        EXPECT_EQ(ReadBrowserPaths(m_file), c.paths);
    }
}

TEST_F(BrowsersTest, menuCaptions)
{
    const std::pair<const char *, const char *> cases[] = {
        { "C:\\Programs\\firefox.exe", "Firefox" },
        { "C:\\x\\NEW.BROWSER.EXE", "New.browser" },
        { "C:\\b\\my.exe.old.exe", "My.exe.old" },
        { "/usr/bin/google-chrome-stable", "Google-chrome-stable" },
        { "/usr/bin/ópera", "Ópera" },
    };
    for (const auto &[path, caption] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(BrowserMenuCaption(QString::fromUtf8(path)), QString::fromUtf8(caption));
    }
}

TEST_F(BrowsersTest, deletingOnlyReachesTheFileOnSave)
{
    BrowserList saved;
    saved.Add(QStringLiteral("/usr/bin/firefox"));
    saved.Add(QStringLiteral("/usr/bin/opera"));
    ASSERT_TRUE(saved.SaveTo(m_file));
    const QByteArray before = fileBytes(m_file);

    BrowserList cancelled;
    cancelled.LoadFrom(m_file);
    cancelled.RemoveAt(0);
    EXPECT_EQ(names(cancelled), QStringList { QStringLiteral("opera") });
    // Loading again (the dialog activated anew) brings back only the removed row.
    cancelled.LoadFrom(m_file);
    EXPECT_EQ(names(cancelled), (QStringList { "firefox", "opera" }));
    EXPECT_EQ(fileBytes(m_file), before);

    BrowserList confirmed;
    confirmed.LoadFrom(m_file);
    confirmed.RemoveAt(0);
    confirmed.RemoveAt(7); // no such row
    ASSERT_TRUE(confirmed.SaveTo(m_file));
    EXPECT_EQ(ReadBrowserPaths(m_file), QStringList { QStringLiteral("/usr/bin/opera") });
    EXPECT_EQ(BrowserMenuEntries(m_file).last().caption, QStringLiteral("Opera"));
}

TEST_F(BrowsersTest, removeObsoleteDropsProgramsThatAreGone)
{
    const QString present = m_dir.filePath(QStringLiteral("present"));
    writeBytes(present, "#!/bin/sh\n");
    QDir(m_dir.path()).mkdir(QStringLiteral("afolder"));
    BrowserList list;
    list.Add(present);
    list.Add(m_dir.filePath(QStringLiteral("removed")));
    list.Add(m_dir.filePath(QStringLiteral("afolder"))); // a folder is no program
    list.RemoveObsolete();
    EXPECT_EQ(names(list), QStringList { QStringLiteral("present") });
}

TEST_F(BrowsersTest, rememberedBrowserFolder)
{
    // The first read creates the missing file, empty.
    EXPECT_EQ(ReadRememberedAnsi(QStringLiteral("lopbrw"), m_file), QString());
    ASSERT_TRUE(QFile::exists(m_file));
    EXPECT_EQ(fileBytes(m_file), QByteArray());

    EXPECT_FALSE(StoreFolderAnsi(QString(), QStringLiteral("lopbrw"), m_file));
    EXPECT_TRUE(
        StoreFolderAnsi(QStringLiteral("/opt/zo\u00eb/browser"), QStringLiteral("lopbrw"), m_file));
    EXPECT_EQ(fileBytes(m_file), QByteArray("[Files]\r\nlopbrw=/opt/zo\xc3\xab/\r\n"));

    // Reading an existing file never rewrites it, whatever its layout.
    const QByteArray handWritten("[files]\nLOPBRW = /usr/bin/ \n[browsers]\ncount=0");
    writeBytes(m_file, handWritten);
    EXPECT_EQ(ReadRememberedAnsi(QStringLiteral("lopbrw"), m_file), QStringLiteral("/usr/bin/"));
    EXPECT_EQ(fileBytes(m_file), handWritten);

    // Saving the list keeps the remembered folder.
    BrowserList list;
    list.Add(QStringLiteral("/usr/bin/firefox"));
    ASSERT_TRUE(list.SaveTo(m_file));
    EXPECT_EQ(ReadRememberedAnsi(QStringLiteral("lopbrw"), m_file), QStringLiteral("/usr/bin/"));
}

TEST_F(BrowsersTest, programOfADesktopEntry)
{
    const std::pair<const char *, const char *> cases[] = {
        { "firefox %u", "firefox" },
        { "/usr/bin/chromium --incognito %U", "/usr/bin/chromium" },
        { "\"/opt/my browser/run\" %u", "/opt/my browser/run" },
        { "\"/opt/say \\\\\"hi\\\\\"/b\" %u", "/opt/say \"hi\"/b" },
        { "\"/opt/unclosed %u", "" },
        { "", "" },
    };
    for (const auto &[exec, program] : cases) {
        SCOPED_TRACE(exec);
        EXPECT_EQ(desktopExecProgram(QString::fromUtf8(exec)), QString::fromUtf8(program));
    }
}

TEST_F(BrowsersTest, detectingInstalledBrowsers)
{
    const QDir dir(m_dir.path());
    for (const char *folder : { "user/applications/sub", "system/applications", "programs/my b" })
        dir.mkpath(QLatin1String(folder));
    auto program = [&](const char *name) {
        const QString path = dir.filePath(QStringLiteral("programs/my b/") + QLatin1String(name));
        writeBytes(path, "#!/bin/sh\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    };
    const QString zeta = program("zeta");
    const QString alpha = program("alpha");
    const QString hidden = program("hidden");
    auto entry = [&](const char *file, const QString &body) {
        writeBytes(dir.filePath(QLatin1String(file)),
            QStringLiteral("[Desktop Entry]\n").append(body).toUtf8());
    };
    const QString quoted = QStringLiteral("Exec=\"%1\" %u\n");
    entry("system/applications/zeta.desktop",
        QStringLiteral(
            "Type=Application\nName=Zeta Web\nIcon=zeta\nCategories=Network;WebBrowser;\n")
            + quoted.arg(zeta));
    entry("system/applications/alpha.desktop",
        QStringLiteral("Type=Application\nName=Old Alpha\nCategories=WebBrowser;\n")
            + quoted.arg(alpha));
    // The user's own entry of the same name hides the system's.
    entry("user/applications/alpha.desktop",
        QStringLiteral("Type=Application\nName=Alpha\\sBrowser\nIcon=/icons/"
                       "a.png\nCategories=Network;WebBrowser\n")
            + quoted.arg(alpha));
    entry("user/applications/sub/zeta-private.desktop",
        QStringLiteral("Type=Application\nName=Zeta private\nCategories=WebBrowser;\nExec=\"%1\" "
                       "--private %u\n")
            .arg(zeta));
    entry("system/applications/hidden.desktop",
        QStringLiteral("Type=Application\nName=Hidden\nNoDisplay=true\nCategories=WebBrowser;\n")
            + quoted.arg(hidden));
    entry("system/applications/editor.desktop",
        QStringLiteral("Type=Application\nName=Editor\nCategories=TextEditor;\n")
            + quoted.arg(alpha));
    entry("system/applications/gone.desktop",
        QStringLiteral(
            "Type=Application\nName=Gone\nCategories=WebBrowser;\nExec=/nowhere/gone %u\n"));
    entry("system/applications/link.desktop",
        QStringLiteral(
            "Type=Link\nName=Site\nCategories=WebBrowser;\nURL=https://tessaly.example/\n"));

    const QList<DetectedBrowser> found
        = DetectBrowsers({ dir.filePath(QStringLiteral("user/applications")),
            dir.filePath(QStringLiteral("system/applications")) });
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0], (DetectedBrowser { "Alpha Browser", "/icons/a.png", alpha }));
    EXPECT_EQ(found[1].program, zeta);
    EXPECT_TRUE(DetectBrowsers({ dir.filePath(QStringLiteral("missing")) }).isEmpty());
}

} // namespace
