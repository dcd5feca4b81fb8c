// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/rememberedfolders.h"
#include "preview/browserdetection.h"
#include "preview/browserlaunch.h"
#include "preview/browserlist.h"
#include "projectfiles/inifile.h"
#include "testfiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace tessaly;

namespace {

// Tests the browser list kept in a project settings file: adding, sorting and saving rows, reading
// them back as paths and menu entries, and the remembered browser folder stored beside them.
// Further tests cover reading desktop entries, which means splitting their Exec lines, building
// the command that opens a page, and detecting installed browsers in application folders. Other
// tests start real processes through BrowserLaunch and check the failures it reports. The fixture
// gives each test a fresh temporary folder and a settings file path there that does not exist yet.
// All launches share one QCoreApplication that is created on the first launch.
QStringList names(const BrowserList &list)
{
    QStringList result;
    for (const BrowserEntry &entry : list.entries())
        result.append(entry.name);
    return result;
}

// Each test gets its own QTemporaryDir, so files written by one test never reach another. m_file
// is only a path; the fixture does not create the file.
class BrowsersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt's test mode points the standard locations at test folders, so the tests cannot read
        // or write the user's real application data.
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(m_dir.isValid());
        // The file is left missing on purpose: rememberedBrowserFolder relies on the first read
        // creating it.
        m_file = m_dir.filePath(QStringLiteral("tessaly.sss"));
    }

    QTemporaryDir m_dir;
    QString m_file;
};

TEST_F(BrowsersTest, addingKeepsOneRowPerFileNameSortedByName)
{
    // added is fed to Add in order; names is the expected row order; firstFolder is the folder of
    // the first row after sorting, with its trailing separator.
    struct AddCase
    {
        const char *name;
        QStringList added;
        QStringList names;
        QString firstFolder;
    };
    // In the second case "/opt/firefox" comes after "/usr/bin/firefox", so the existing row stays
    // and the first folder remains "/usr/bin/". The third case shows that "OPERA.EXE" on another
    // drive counts as the same name as "opera.exe".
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
        // A new list for each case, so rows from one case cannot hide or duplicate rows in the
        // next.
        BrowserList list;
        for (const QString &path : c.added)
            list.Add(path);
        EXPECT_EQ(names(list), c.names);
        // Every case adds at least one path, so first() always has a row to return.
        EXPECT_EQ(list.entries().first().folder, c.firstFolder);
    }
}

TEST_F(BrowsersTest, savingWritesSortedOrderAndTheMenuFollowsIt)
{
    // An existing [Files] section with the remembered folder shows that saving keeps other
    // sections and puts [browsers] after them.
    writeBytes(m_file, "[Files]\r\nlopbrw=/usr/bin/\r\n");
    BrowserList list;
    list.Add(QStringLiteral("/usr/bin/opera"));
    list.Add(QStringLiteral("/usr/bin/firefox"));
    // opera was added before firefox, but the file lists firefox as F0, so rows are written in
    // sorted order, with CRLF line ends and count first.
    ASSERT_TRUE(list.SaveTo(m_file));
    EXPECT_EQ(fileBytes(m_file),
        QByteArray("[Files]\r\nlopbrw=/usr/bin/\r\n[browsers]\r\ncount=2\r\n"
                   "F0=/usr/bin/firefox\r\nF1=/usr/bin/opera\r\n"));

    using Kind = BrowserMenuEntry::Kind;
    // The menu starts with the add item and a separator, followed by one item per row. Each
    // browser item carries its F index, and the other items carry -1. The caption is the file name
    // with its first letter in upper case.
    const QList<BrowserMenuEntry> menu = BrowserMenuEntries(m_file);
    const QList<BrowserMenuEntry> expected
        = { { Kind::AddBrowser, "Add Browser ...", -1 }, { Kind::Separator, "-", -1 },
              { Kind::Browser, "Firefox", 0 }, { Kind::Browser, "Opera", 1 } };
    EXPECT_EQ(menu, expected);
    // Index 1 reads the F1 key, which holds opera after sorting.
    EXPECT_EQ(ReadBrowserPath(m_file, 1), QStringLiteral("/usr/bin/opera"));
}

TEST_F(BrowsersTest, noBrowsersWritesCountZeroAndNoSeparator)
{
    // An empty list still writes the section with count=0.
    ASSERT_TRUE(BrowserList().SaveTo(m_file));
    EXPECT_EQ(fileBytes(m_file), QByteArray("[browsers]\r\ncount=0\r\n"));
    // With no browsers the menu has only the add item and no separator, whether the file holds
    // count=0 or does not exist.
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
    // count decides how many paths are read: count=2 with only F1 gives two paths, the first one
    // empty. Without a count, or with a negative one, F0 is ignored. The bytes c3 a4 decode as
    // UTF-8 "ä", and a lone e4 falls back to Windows-1252, which also gives "ä".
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
        // Every case overwrites the same file, so nothing from an earlier case is read.
        writeBytes(m_file, c.text);
        EXPECT_EQ(ReadBrowserPaths(m_file), c.paths);
    }
}

TEST_F(BrowsersTest, menuCaptions)
{
    // Only a last ".exe" is cut, in any letter case. The rest is lowered and its first letter
    // raised: "NEW.BROWSER.EXE" gives "New.browser", and "my.exe.old.exe" keeps its inner ".exe".
    // A name without a suffix stays whole, and a non-ASCII first letter is raised too ("ó" to
    // "Ó").
    const std::pair<const char *, const char *> cases[] = {
        { "C:\\Programs\\firefox.exe", "Firefox" },
        { "C:\\x\\NEW.BROWSER.EXE", "New.browser" },
        { "C:\\b\\my.exe.old.exe", "My.exe.old" },
        { "/usr/bin/google-chrome-stable", "Google-chrome-stable" },
        { "/usr/bin/ópera", "Ópera" },
    };
    for (const auto &[path, caption] : cases) {
        SCOPED_TRACE(path);
        // The literals are decoded as UTF-8 so that "ó" reaches the function as a single
        // character.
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

    // A dialog that is cancelled: rows are removed in memory only.
    BrowserList cancelled;
    cancelled.LoadFrom(m_file);
    cancelled.RemoveAt(0);
    EXPECT_EQ(names(cancelled), QStringList { QStringLiteral("opera") });
    // Loading again (the dialog activated anew) brings back only the removed row.
    cancelled.LoadFrom(m_file);
    EXPECT_EQ(names(cancelled), (QStringList { "firefox", "opera" }));
    // RemoveAt without SaveTo leaves the file byte for byte as it was.
    EXPECT_EQ(fileBytes(m_file), before);

    BrowserList confirmed;
    confirmed.LoadFrom(m_file);
    confirmed.RemoveAt(0);
    // An index past the end is ignored and leaves the remaining opera row in place.
    confirmed.RemoveAt(7); // no such row
    ASSERT_TRUE(confirmed.SaveTo(m_file));
    EXPECT_EQ(ReadBrowserPaths(m_file), QStringList { QStringLiteral("/usr/bin/opera") });
    // The last menu item is the only browser left, so the menu reads the file as rewritten.
    EXPECT_EQ(BrowserMenuEntries(m_file).last().caption, QStringLiteral("Opera"));
}

TEST_F(BrowsersTest, removeObsoleteDropsProgramsThatAreGone)
{
    // Three rows: an existing file, a path that was never created, and a folder.
    const QString present = m_dir.filePath(QStringLiteral("present"));
    writeBytes(present, "#!/bin/sh\n");
    QDir(m_dir.path()).mkdir(QStringLiteral("afolder"));
    BrowserList list;
    list.Add(present);
    list.Add(m_dir.filePath(QStringLiteral("removed")));
    list.Add(m_dir.filePath(QStringLiteral("afolder"))); // a folder is no program
    // Only the existing regular file survives; both the missing path and the folder are dropped.
    list.RemoveObsolete();
    EXPECT_EQ(names(list), QStringList { QStringLiteral("present") });
}

TEST_F(BrowsersTest, rememberedBrowserFolder)
{
    // The first read creates the missing file, empty.
    EXPECT_EQ(ReadRememberedAnsi(QStringLiteral("lopbrw"), m_file), QString());
    // The read creates the file with zero bytes and does not write an empty section.
    ASSERT_TRUE(QFile::exists(m_file));
    EXPECT_EQ(fileBytes(m_file), QByteArray());

    // An empty folder is refused and reported as false.
    EXPECT_FALSE(StoreFolderAnsi(QString(), QStringLiteral("lopbrw"), m_file));
    // The last path part is dropped: "/opt/zoë/browser" is stored as "/opt/zoë/" with its trailing
    // slash, written as UTF-8 (c3 ab) under [Files] with CRLF.
    EXPECT_TRUE(
        StoreFolderAnsi(QStringLiteral("/opt/zo\u00eb/browser"), QStringLiteral("lopbrw"), m_file));
    EXPECT_EQ(fileBytes(m_file), QByteArray("[Files]\r\nlopbrw=/opt/zo\xc3\xab/\r\n"));

    // Reading an existing file never rewrites it, whatever its layout.
    const QByteArray handWritten("[files]\nLOPBRW = /usr/bin/ \n[browsers]\ncount=0");
    // A lower-case section, an upper-case key, spaces around "=", LF line ends and no final
    // newline are all still read, and the value comes back trimmed.
    writeBytes(m_file, handWritten);
    EXPECT_EQ(ReadRememberedAnsi(QStringLiteral("lopbrw"), m_file), QStringLiteral("/usr/bin/"));
    EXPECT_EQ(fileBytes(m_file), handWritten);

    // Saving the list keeps the remembered folder.
    BrowserList list;
    list.Add(QStringLiteral("/usr/bin/firefox"));
    // Saving into the hand-written file must not lose the Files key, even though the browsers
    // section is rewritten.
    ASSERT_TRUE(list.SaveTo(m_file));
    EXPECT_EQ(ReadRememberedAnsi(QStringLiteral("lopbrw"), m_file), QStringLiteral("/usr/bin/"));
}

TEST_F(BrowsersTest, argumentsOfADesktopEntry)
{
    // Runs of spaces separate like one space, and a double-quoted part stays one argument. In the
    // fourth case the Exec text holds backslash-backslash-quote, which ends as a plain quote,
    // because both levels of escaping are removed. "\s" in the Exec value splits like a space. An
    // unclosed quote or an empty line gives no arguments at all.
    const std::pair<const char *, QStringList> cases[] = {
        { "firefox %u", { "firefox", "%u" } },
        { "/usr/bin/chromium  --incognito %U", { "/usr/bin/chromium", "--incognito", "%U" } },
        { "\"/opt/my browser/run\" %u", { "/opt/my browser/run", "%u" } },
        { "\"/opt/say \\\\\"hi\\\\\"/b\" %u", { "/opt/say \"hi\"/b", "%u" } },
        { "env BAMF_DESKTOP_FILE_HINT=/var/lib/snapd/desktop/applications/firefox_firefox.desktop "
          "/snap/bin/firefox %u",
            { "env",
                "BAMF_DESKTOP_FILE_HINT=/var/lib/snapd/desktop/applications/"
                "firefox_firefox.desktop",
                "/snap/bin/firefox", "%u" } },
        { "a\\sb c", { "a", "b", "c" } },
        { "\"/opt/unclosed %u", {} },
        { "", {} },
    };
    for (const auto &[exec, arguments] : cases) {
        SCOPED_TRACE(exec);
        EXPECT_EQ(desktopExecArguments(QString::fromUtf8(exec)), arguments);
    }
}

TEST_F(BrowsersTest, commandOfADesktopEntryOpensThePage)
{
    // The page path contains a space to show that it stays a single argument in every command.
    const QString page = QStringLiteral("/tmp/my pages/__testit__.html");
    struct CommandCase
    {
        const char *name;
        const char *exec;
        QStringList command;
    };
    // The entry path is what %k expands to in the third case.
    const QString entry = m_dir.filePath(QStringLiteral("b.desktop"));
    // %u and %U become the page. %i becomes two arguments, "--icon" and the Icon value. %c becomes
    // Name and %k the entry path, and %% becomes a single %. %d, %N and %m are removed. Without
    // any file code, the page is appended at the end.
    const CommandCase cases[] = {
        { "snap: the whole command after env", "env VAR=x /snap/bin/firefox %u",
            { "env", "VAR=x", "/snap/bin/firefox", page } },
        { "Flatpak: the page between the forwarding marks",
            "/usr/bin/flatpak run --branch=stable --file-forwarding org.example.Web @@u %U @@",
            { "/usr/bin/flatpak", "run", "--branch=stable", "--file-forwarding", "org.example.Web",
                "@@u", page, "@@" } },
        { "icon, name, entry file and a percent sign", "web %i --class=%c --from=%k 100%% %f",
            { "web", "--icon", "webicon", "--class=Web Browser", "--from=" + entry, "100%",
                page } },
        { "deprecated codes are dropped", "web %d %N %m %u", { "web", page } },
        { "no file code: the page goes last", "web --new-window", { "web", "--new-window", page } },
    };
    for (const CommandCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes the same Name and Icon, so only Exec changes between cases.
        writeBytes(entry,
            QByteArray("[Desktop Entry]\nType=Application\nName=Web Browser\nIcon=webicon\nExec=")
                + c.exec + "\n");
        // For an application entry, desktopEntryCommand and browserCommand must give the same
        // list.
        EXPECT_EQ(desktopEntryCommand(entry, page), std::optional<QStringList>(c.command));
        EXPECT_EQ(browserCommand(entry, page), c.command);
    }

    // A program gets the page alone; an entry that is no application opens nothing.
    EXPECT_EQ(browserCommand(QStringLiteral("/usr/bin/opera"), page),
        (QStringList { "/usr/bin/opera", page }));
    // A Link entry gives nullopt from desktopEntryCommand and an empty command from
    // browserCommand; a missing .desktop file also gives an empty command.
    writeBytes(entry, "[Desktop Entry]\nType=Link\nURL=https://tessaly.example/\n");
    EXPECT_EQ(desktopEntryCommand(entry, page), std::nullopt);
    EXPECT_TRUE(browserCommand(entry, page).isEmpty());
    EXPECT_TRUE(browserCommand(m_dir.filePath(QStringLiteral("gone.desktop")), page).isEmpty());
}

TEST_F(BrowsersTest, menuShowsTheNameOfARegisteredDesktopEntry)
{
    const QString entry = m_dir.filePath(QStringLiteral("firefox_firefox.desktop"));
    // The menu shows the entry's Name, "Firefox Web", and not a caption built from its file name.
    writeBytes(entry, "[Desktop Entry]\nType=Application\nName=Firefox Web\nExec=env A=b ff %u\n");
    BrowserList list;
    list.Add(entry);
    // This entry does not exist, so its caption falls back to the file name without ".desktop",
    // first letter raised: "Gone_gone".
    list.Add(m_dir.filePath(QStringLiteral("gone_gone.desktop")));
    ASSERT_TRUE(list.SaveTo(m_file));
    QStringList captions;
    for (const BrowserMenuEntry &item : BrowserMenuEntries(m_file))
        captions.append(item.caption);
    EXPECT_EQ(captions, (QStringList { "Add Browser ...", "-", "Firefox Web", "Gone_gone" }));
}

TEST_F(BrowsersTest, detectingInstalledBrowsers)
{
    const QDir dir(m_dir.path());
    // "sub" sits below the user folder to show that subfolders are searched. The space in "my b"
    // makes every Exec line quote its program.
    for (const char *folder : { "user/applications/sub", "system/applications", "programs/my b" })
        dir.mkpath(QLatin1String(folder));
    // Writes a shell script that only its owner may read, write and run; detection only lists
    // entries whose program exists.
    auto program = [&](const char *name) {
        const QString path = dir.filePath(QStringLiteral("programs/my b/") + QLatin1String(name));
        writeBytes(path, "#!/bin/sh\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    };
    const QString zeta = program("zeta");
    const QString alpha = program("alpha");
    const QString hidden = program("hidden");
    // Writes a .desktop file under the temporary folder, with the group header put in front of the
    // body.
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
    // Found although it lies in a subfolder; its Exec differs from zeta.desktop, so both are kept.
    entry("user/applications/sub/zeta-private.desktop",
        QStringLiteral("Type=Application\nName=Zeta private\nCategories=WebBrowser;\nExec=\"%1\" "
                       "--private %u\n")
            .arg(zeta));
    // The entries from here on are all left out: NoDisplay=true, a category other than WebBrowser,
    // a program that does not exist, and an entry of Type=Link.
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

    // Snap browsers all start through env: each is a browser of its own, but an entry with the
    // very command of another adds nothing.
    const QString snap = QStringLiteral("Type=Application\nName=%1\nCategories=WebBrowser;\n"
                                        "Exec=env BAMF_DESKTOP_FILE_HINT=/x/%2.desktop %3 %u\n");
    entry("system/applications/snap_a.desktop", snap.arg("Snap A", "a", zeta));
    entry("system/applications/snap_b.desktop", snap.arg("Snap B", "b", alpha));
    // Same Exec line as snap_b, differing only in Name, so it adds no row.
    entry("system/applications/snap_b_again.desktop", snap.arg("Snap B again", "b", alpha));

    // The user folder comes first, so its alpha.desktop hides the system entry of the same file
    // name.
    const QList<DetectedBrowser> found
        = DetectBrowsers({ dir.filePath(QStringLiteral("user/applications")),
            dir.filePath(QStringLiteral("system/applications")) });
    QStringList foundNames;
    for (const DetectedBrowser &browser : found)
        foundNames.append(browser.name);
    // The order ignores letter case: "Zeta private" comes before "Zeta Web" because p sorts before
    // w. "Alpha\sBrowser" is read with its \s turned into a space.
    EXPECT_EQ(foundNames,
        (QStringList { "Alpha Browser", "Snap A", "Snap B", "Zeta private", "Zeta Web" }));
    ASSERT_EQ(found.size(), 5);
    // The Exec line is kept as written in the file, quotes and %u included, and is not split into
    // arguments.
    EXPECT_EQ(found[0],
        (DetectedBrowser { "Alpha Browser", "/icons/a.png",
            dir.filePath(QStringLiteral("user/applications/alpha.desktop")),
            QStringLiteral("\"%1\" %u").arg(alpha) }));
    EXPECT_EQ(found[4].entryFile, dir.filePath(QStringLiteral("system/applications/zeta.desktop")));
    // A folder that does not exist gives an empty result rather than a failure.
    EXPECT_TRUE(DetectBrowsers({ dir.filePath(QStringLiteral("missing")) }).isEmpty());
}

// A program file with the given shell script, executable.
QString script(const QString &path, const QByteArray &body)
{
    // Returns an empty string if the file cannot be opened or written. The permissions are set
    // only after close, so the script is complete before it becomes runnable.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body) < 0)
        return QString();
    file.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// failures collects every failed signal in order; watched records that the watched signal arrived.
struct LaunchOutcome
{
    QStringList failures;
    bool watched = false;
};

// Starts the command and runs the event loop until the launch has watched it.
LaunchOutcome launch(const QStringList &command)
{
    // The static locals create the application once, on the first launch, and keep it for the rest
    // of the run. Qt needs argc and argv to stay valid for as long as the application object
    // exists.
    static int argc = 1;
    static char name[] = "browsers_test";
    static char *argv[] = { name, nullptr };
    static QCoreApplication application(argc, argv);
    LaunchOutcome outcome;
    // Allocated on the heap and not deleted in this function.
    auto *started = new BrowserLaunch(command);
    QEventLoop loop;
    QObject::connect(started, &BrowserLaunch::failed,
        [&](const QString &reason) { outcome.failures.append(reason); });
    QObject::connect(started, &BrowserLaunch::watched, &loop, [&] {
        outcome.watched = true;
        loop.quit();
    });
    // Ten watch periods at most: a launch that never reports watched ends the loop with watched
    // false, which the caller's EXPECT catches instead of hanging.
    QTimer::singleShot(BrowserLaunch::WatchMs * 10, &loop, &QEventLoop::quit);
    started->start();
    // watched can arrive inside start(), for example when the program cannot start. A quit()
    // before exec() would be lost, and exec() would then wait for the timer, so the loop is
    // skipped in that case.
    if (!outcome.watched)
        loop.exec();
    return outcome;
}

TEST_F(BrowsersTest, launchReportsABrowserThatFailsAtOnce)
{
    // Writes two lines to stderr and exits with 1; the expected failure quotes only the last line.
    const QString failing = script(m_dir.filePath(QStringLiteral("chromium")),
        "echo starting >&2\necho 'Running as root without --no-sandbox is not supported.' >&2\n"
        "exit 1\n");
    // The script kills itself with SIGSEGV, which is reported as "crashed" with no exit code.
    const QString crashing = script(m_dir.filePath(QStringLiteral("crash")), "kill -SEGV $$\n");
    const QString handingOver = script(m_dir.filePath(QStringLiteral("firefox")), "exit 0\n");
    const QString stayed = m_dir.filePath(QStringLiteral("stayed"));
    // Sleeps for WatchMs in whole seconds plus two, so it outlives the watch, then creates the
    // stayed file and exits with 3. An exit after the watch is not reported.
    const QString staying = script(m_dir.filePath(QStringLiteral("staying")),
        "echo 'still here' >&2\nsleep " + QByteArray::number(BrowserLaunch::WatchMs / 1000 + 2)
            + "\n: > '" + stayed.toUtf8() + "'\nexit 3\n");
    const QString text = m_dir.filePath(QStringLiteral("notes.txt"));
    writeBytes(text, "just text");
    struct LaunchCase
    {
        const char *name;
        QStringList command;
        QStringList failures;
    };
    const LaunchCase cases[] = {
        { "exit code and the last line of the error output", { failing, "page.html" },
            { failing
                + " exited with code 1:\nRunning as root without --no-sandbox is not "
                  "supported." } },
        { "a crash", { crashing }, { crashing + " crashed" } },
        { "a browser that hands the page over and exits 0", { handingOver }, {} },
        { "a browser that keeps running past the watch", { staying }, {} },
        { "a missing program", { "/nowhere/firefox", "page.html" },
            { "/nowhere/firefox cannot be started: " } },
        { "a file that is no program", { text }, { text + " cannot be started: " } },
        { "a folder", { m_dir.path() }, { m_dir.path() + " cannot be started: " } },
    };
    for (const LaunchCase &c : cases) {
        SCOPED_TRACE(c.name);
        const LaunchOutcome outcome = launch(c.command);
        // Every case reports watched, including programs that never started.
        EXPECT_TRUE(outcome.watched);
        ASSERT_EQ(outcome.failures.size(), c.failures.size());
        // A program that cannot start gets the system's reason after the fixed part.
        for (qsizetype i = 0; i < c.failures.size(); ++i) {
            // The operating system's reason after ": " varies, so such expectations are compared
            // as prefixes only.
            if (c.failures[i].endsWith(u": "))
                EXPECT_TRUE(outcome.failures[i].startsWith(c.failures[i]))
                    << outcome.failures[i].toStdString();
            else
                EXPECT_EQ(outcome.failures[i], c.failures[i]);
        }
    }
    // The browser that stayed ends on its own, and its process object goes with it (a leak
    // otherwise, to the leak checker).
    QDeadlineTimer deadline(BrowserLaunch::WatchMs * 5);
    // Waits up to five watch periods for the staying script to create its file, which it does just
    // before it exits.
    while (!QFileInfo::exists(stayed) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QDeadlineTimer ending(BrowserLaunch::WatchMs);
    // For one more watch period, the loop delivers pending events and deferred deletions, so the
    // objects of the finished launch can be destroyed before the test ends.
    while (!ending.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(BrowsersTest, snapAndFlatpakEntriesStartTheirWholeCommand)
{
    // A fake flatpak on the path, and a browser that records its arguments and environment.
    const QDir dir(m_dir.path());
    dir.mkpath(QStringLiteral("bin"));
    const QString record = dir.filePath(QStringLiteral("record"));
    // The recording script writes each argument on its own line, then the value of VAR. It writes
    // to a .part file and renames it at the end, so the record file only ever appears complete.
    const QByteArray recording = "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
        + record.toUtf8() + ".part'\necho \"VAR=$VAR\" >> '" + record.toUtf8() + ".part'\nmv '"
        + record.toUtf8() + ".part' '" + record.toUtf8() + "'\n";
    const QString browser = script(dir.filePath(QStringLiteral("bin/web")), recording);
    // A fake flatpak that records in the same way, found through PATH.
    script(dir.filePath(QStringLiteral("bin/flatpak")), recording);
    const QByteArray path = qgetenv("PATH");
    // The fake bin folder goes in front of PATH so that "flatpak" and "web" resolve to the
    // scripts; the old PATH is put back after the loop.
    qputenv("PATH", QFile::encodeName(dir.filePath(QStringLiteral("bin"))) + ':' + path);

    const QString page = dir.filePath(QStringLiteral("my page.html"));
    const QString entry = dir.filePath(QStringLiteral("web.desktop"));
    // env sets VAR=x for the browser, so the record ends with VAR=x. The flatpak case gets its
    // arguments with the page between the @@u and @@ marks, and VAR is empty because nothing sets
    // it.
    const std::pair<QString, QByteArray> cases[] = {
        { "env VAR=x " + browser + " %u", page.toUtf8() + "\nVAR=x\n" },
        { "flatpak run --branch=stable --file-forwarding org.example.Web @@u %u @@",
            "run\n--branch=stable\n--file-forwarding\norg.example.Web\n@@u\n" + page.toUtf8()
                + "\n@@\nVAR=\n" },
    };
    for (const auto &[exec, recorded] : cases) {
        SCOPED_TRACE(exec.toStdString());
        // Removes the last case's record so a leftover file cannot pass as this case's result.
        QFile::remove(record);
        writeBytes(entry, "[Desktop Entry]\nType=Application\nName=Web\nExec=" + exec.toUtf8());
        const LaunchOutcome outcome = launch(browserCommand(entry, page));
        EXPECT_TRUE(outcome.failures.isEmpty()) << outcome.failures.join(u'|').toStdString();
        EXPECT_EQ(fileBytes(record), recorded);
    }
    qputenv("PATH", path);
}

} // namespace
