// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/filetypeassociation.h"
#include "testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "qtprinters.h"

#include <map>

#include <unistd.h>

using namespace tessaly;

namespace {

// Every file below `folder` with its bytes, by relative path.
std::map<QString, QByteArray> filesBelow(const QString &folder)
{
    // Keys are paths relative to `folder`, so two runs over the same root can be compared whole.
    // The map sorts them by path.
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = fileBytes(path);
    }
    return files;
}

// Returns the whole first line that starts with "Exec=", key included, or an empty text when there
// is none.
QString execLine(const QByteArray &desktopEntry)
{
    for (const QByteArray &line : desktopEntry.split('\n')) {
        if (line.startsWith("Exec="))
            return QString::fromUtf8(line);
    }
    return QString();
}

// The standard output of a tool, or an empty text when the tool is not installed.
QString toolOutput(const QString &tool, const QStringList &arguments, int *exitCode = nullptr)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return QString();
    QProcess process;
    // Error output is merged into the returned text, so a validator's complaints reach the failure
    // message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Waits at most 20 seconds. The exit code is written only when the tool was found, so a
    // caller's starting value shows a missing tool.
    process.waitForFinished(20000);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAll());
}

// A program path and the Exec value expected for it.
struct ExecCase
{
    const char *program;
    const char *exec; // as it stands in the desktop entry
};

// The path is one quoted argument; inside the quotes ", `, $ and \ take a backslash, % is doubled,
// and then every backslash is doubled once more as in every string value of the file. A path
// with % goes through env, unless env would take it for a variable.
const ExecCase ExecCases[] = {
    { "/usr/bin/tessaly", R"("/usr/bin/tessaly" %f)" },
    { "/home/a b/my apps/tessaly", R"("/home/a b/my apps/tessaly" %f)" },
    { R"(/opt/say "hi"/tessaly)", R"("/opt/say \\"hi\\"/tessaly" %f)" },
    { "/opt/100%/tessaly", R"(env "/opt/100%%/tessaly" %f)" },
    { "/opt/a=100%/tessaly", R"("/opt/a=100%%/tessaly" %f)" },
    { "/opt/$HOME/`x`/tessaly", R"("/opt/\\$HOME/\\`x\\`/tessaly" %f)" },
    { R"(/opt/back\slash/tessaly)", R"("/opt/back\\\\slash/tessaly" %f)" },
    { "/opt/it's;a&b|c/tessaly", R"("/opt/it's;a&b|c/tessaly" %f)" },
};

TEST(FileTypeAssociation, QuotesTheProgramPathInExec)
{
    for (const ExecCase &c : ExecCases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(desktopExecValue(QString::fromUtf8(c.program)), QString::fromUtf8(c.exec));
    }
}

// A user's data and config folders and a system data folder, all empty, in a temporary folder.
struct Folders
{
    // Only names the folders inside the temporary root; nothing is created, so each test starts
    // from empty folders.
    Folders()
    {
        EXPECT_TRUE(root.isValid());
        folders.dataHome = root.filePath(QStringLiteral("home/share"));
        folders.configHome = root.filePath(QStringLiteral("home/config"));
        folders.dataDirs = { root.filePath(QStringLiteral("system/share")) };
    }

    QString data(const QString &relative) const { return folders.dataHome + u'/' + relative; }
    QString system(const QString &relative) const
    {
        return folders.dataDirs.first() + u'/' + relative;
    }
    QString mimeapps() const { return folders.configHome + QStringLiteral("/mimeapps.list"); }
    // Writes a minimal tessaly.desktop under `folder`/applications, as an installed package would,
    // so the registration finds an installed entry.
    void install(const QString &folder) const
    {
        QDir().mkpath(folder + QStringLiteral("/applications"));
        writeBytes(folder + QStringLiteral("/applications/tessaly.desktop"),
            "[Desktop Entry]\nType=Application\nName=Tessaly\nExec=tessaly %f\n");
    }

    QTemporaryDir root;
    AssociationFolders folders;
};

// The blank in the path checks that Exec quotes it.
const QString Program = QStringLiteral("/opt/my programs/tessaly");

// With no installed entry, the association writes its own tessaly-user.desktop. A second run
// leaves every byte below the root the same.
TEST(FileTypeAssociation, NotInstalledWritesAnEntryOfItsOwnTheSameTwice)
{
    Folders f;
    const FileTypeRegistration first = registerFileType(Program, f.folders);
    ASSERT_TRUE(first.succeeded()) << first.error.toStdString();
    EXPECT_FALSE(first.installedEntry);
    EXPECT_EQ(first.entryId, QStringLiteral("tessaly-user.desktop"));
    const auto afterFirst = filesBelow(f.root.path());
    const FileTypeRegistration second = registerFileType(Program, f.folders);
    ASSERT_TRUE(second.succeeded());
    EXPECT_EQ(filesBelow(f.root.path()), afterFirst);

    // The mime package and the icons are the installed ones, byte for byte.
    const QDir shipped(QStringLiteral(TESSALY_DESKTOP_DATA));
    const QString home = QStringLiteral("home/share/");
    EXPECT_EQ(afterFirst.at(home + QStringLiteral("mime/packages/tessaly.xml")),
        fileBytes(shipped.filePath(QStringLiteral("tessaly-mime.xml"))));
    EXPECT_EQ(afterFirst.at(home + QStringLiteral("icons/hicolor/scalable/apps/tessaly.svg")),
        fileBytes(shipped.filePath(QStringLiteral("tessaly.svg"))));
    EXPECT_EQ(afterFirst.at(home + QStringLiteral("icons/hicolor/48x48/apps/tessaly.png")),
        fileBytes(shipped.filePath(QStringLiteral("icons/48/tessaly.png"))));
    // The count covers every file the registration reports writing.
    EXPECT_EQ(first.files.size(), 12) << "package, 9 icons, entry, mimeapps.list";
    // Its own entry never takes the installed entry's name.
    EXPECT_FALSE(QFileInfo::exists(f.data(QStringLiteral("applications/tessaly.desktop"))));

    const QByteArray entry
        = afterFirst.at(home + QStringLiteral("applications/tessaly-user.desktop"));
    EXPECT_EQ(execLine(entry), QStringLiteral(R"(Exec="/opt/my programs/tessaly" %f)"));
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-tessaly-project;\n"));
    EXPECT_TRUE(entry.contains("\nIcon=tessaly\n"));
    EXPECT_EQ(fileBytes(f.mimeapps()),
        QByteArray("[Default Applications]\napplication/x-tessaly-project=tessaly-user.desktop\n"));
}

TEST(FileTypeAssociation, InstalledTessalyKeepsItsLauncher)
{
    struct InstalledCase
    {
        const char *name;
        // When true, the installed tessaly.desktop is itself the user's entry and must stay.
        bool inDataHome; // installed into the user's own data folder
        QByteArray userEntry; // a tessaly.desktop in the user's folder before
        bool userEntryStays;
    };
    const InstalledCase cases[] = {
        { "installed for the system", false, {}, false },
        { "installed into the user's folder", true, {}, true },
        { "an entry the earlier association wrote goes", false, desktopEntryFor(Program), false },
        { "an entry the user wrote stays", false, "[Desktop Entry]\nType=Application\nExec=x\n",
            true },
    };
    for (const InstalledCase &c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        f.install(c.inDataHome ? f.folders.dataHome : f.folders.dataDirs.first());
        const QString userEntry = f.data(QStringLiteral("applications/tessaly.desktop"));
        if (!c.userEntry.isEmpty()) {
            QDir().mkpath(f.data(QStringLiteral("applications")));
            writeBytes(userEntry, c.userEntry);
        }
        // An own entry of a run before the installation goes too.
        QDir().mkpath(f.data(QStringLiteral("applications")));
        writeBytes(f.data(QStringLiteral("applications/tessaly-user.desktop")), "old");

        const FileTypeRegistration result = registerFileType(Program, f.folders);
        ASSERT_TRUE(result.succeeded()) << result.error.toStdString();
        EXPECT_TRUE(result.installedEntry);
        EXPECT_EQ(result.entryId, QStringLiteral("tessaly.desktop"));
        EXPECT_FALSE(
            QFileInfo::exists(f.data(QStringLiteral("applications/tessaly-user.desktop"))));
        // The user's tessaly.desktop survives when the user wrote it or when it is the installed
        // entry itself.
        EXPECT_EQ(QFileInfo::exists(userEntry), c.userEntryStays || c.inDataHome);
        EXPECT_TRUE(QFileInfo::exists(f.data(QStringLiteral("mime/packages/tessaly.xml"))));
        // With an installed entry, no icons are copied; the mime package is still written.
        EXPECT_FALSE(QFileInfo::exists(f.data(QStringLiteral("icons"))));
        EXPECT_EQ(fileBytes(f.mimeapps()),
            QByteArray("[Default Applications]\napplication/x-tessaly-project=tessaly.desktop\n"));
    }
}

TEST(FileTypeAssociation, RemovingTakesBackWhatTheAssociationWrote)
{
    // A mimeapps.list with a comment, a Tessaly line under Added Associations and three sections.
    // The association must keep all of it.
    const QByteArray others(
        "# mine\n[Added Associations]\napplication/x-tessaly-project=x.desktop\n"
        "\n[Default Applications]\ntext/html=firefox.desktop\n\n"
        "[Removed Associations]\nimage/png=y.desktop\n");
    struct RemoveCase
    {
        const char *name;
        bool installed;
        QByteArray defaultBefore; // the type's line in [Default Applications], if any
        QByteArray defaultAfter;
    };
    const RemoveCase cases[] = {
        { "own entry, package and icons", false, {}, {} },
        { "installed: the default and the package", true, {}, {} },
        { "another handler listed beside Tessaly stays", false,
            "application/x-tessaly-project=tessaly.desktop;other.desktop;\n",
            "application/x-tessaly-project=other.desktop\n" },
    };
    // The text of `others` with the line after the Default Applications section's last entry.
    auto withDefault = [&others](const QByteArray &line) {
        const QByteArray html("text/html=firefox.desktop\n");
        // An empty line leaves `others` unchanged. Any other line is inserted after the one entry
        // of Default Applications.
        return QByteArray(others).replace(html, QByteArray(html).append(line));
    };
    for (const RemoveCase &c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        if (c.installed)
            f.install(f.folders.dataDirs.first());
        QDir().mkpath(f.folders.configHome);
        writeBytes(f.mimeapps(), others);
        ASSERT_TRUE(registerFileType(Program, f.folders).succeeded());
        const QByteArray id = c.installed ? "tessaly.desktop" : "tessaly-user.desktop";
        EXPECT_EQ(fileBytes(f.mimeapps()),
            withDefault(QByteArray("application/x-tessaly-project=").append(id).append('\n')))
            << "set after the section's last entry, every other line kept";
        // Replaces Tessaly's default line with one that also lists another handler.
        if (!c.defaultBefore.isEmpty())
            writeBytes(f.mimeapps(), withDefault(c.defaultBefore));

        const FileTypeRegistration removed = unregisterFileType(Program, f.folders);
        ASSERT_TRUE(removed.succeeded()) << removed.error.toStdString();
        EXPECT_FALSE(removed.files.isEmpty());
        // Removal drops only Tessaly's id, so another handler's line keeps that handler, now
        // without a trailing separator. A line with Tessaly alone goes completely.
        EXPECT_EQ(fileBytes(f.mimeapps()), withDefault(c.defaultAfter));
        // What is left besides the databases the desktop tools made.
        QStringList left;
        for (const auto &[path, bytes] : filesBelow(f.root.path())) {
            // mimeinfo.cache files, and files directly in home/share/mime (three slashes in the
            // relative path), are databases the desktop tools write.
            const bool database = path.endsWith(u"mimeinfo.cache")
                || (path.startsWith(u"home/share/mime/") && path.count(u'/') == 3);
            if (!database)
                left.append(path);
        }
        const QStringList expected = c.installed ? QStringList { "home/config/mimeapps.list",
            "system/share/applications/tessaly.desktop" }
                                                 : QStringList { "home/config/mimeapps.list" };
        EXPECT_EQ(left, expected);
        // A second removal finds nothing more to undo and reports no files.
        EXPECT_TRUE(unregisterFileType(Program, f.folders).files.isEmpty()) << "nothing left";
    }
}

TEST(FileTypeAssociation, DesktopTakesTheTypeAndTheEntry)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    AssociationFolders folders;
    // Uses the environment's own user folders, so the desktop tools below read the same files.
    folders.dataHome = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    folders.configHome = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    // Blank, quotes, percent and dollar in the path: a program that records how it was started.
    const QString programFolder = folder.filePath(QStringLiteral(R"(it's "100%" $mine)"));
    const QString path = programFolder + QStringLiteral("/tessaly");
    const QString record = folder.filePath(QStringLiteral("started"));
    ASSERT_TRUE(QDir().mkpath(programFolder));
    // The script writes its own path and each argument on a line of their own into `record`, which
    // shows how the launcher split the Exec line.
    writeBytes(path, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + record.toUtf8() + "'\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    ASSERT_TRUE(registerFileType(path, folders).succeeded());
    const QString entry = folders.dataHome + QStringLiteral("/applications/tessaly-user.desktop");

    // GLib's launcher, as the desktop uses it, starts that program on a project.
    if (!QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty()) {
        const QString project = folder.filePath(QStringLiteral("my menu.tsy"));
        toolOutput(QStringLiteral("gio"), { QStringLiteral("launch"), entry, project });
        // Waits up to 5 seconds for the record, since gio may return before the program runs. The
        // extra 100 ms lets the script finish writing.
        for (int wait = 0; wait < 50 && !QFileInfo::exists(record); ++wait)
            QThread::msleep(100);
        QThread::msleep(100);
        // The program path must arrive intact, and the project path with its blank must arrive as
        // a single argument.
        EXPECT_EQ(QString::fromUtf8(fileBytes(record)), QString(path + u'\n' + project + u'\n'));
    }

    // Stays -1 when desktop-file-validate is not installed, which skips the check.
    int status = -1;
    const QString problems
        = toolOutput(QStringLiteral("desktop-file-validate"), { entry }, &status);
    if (status != -1) {
        EXPECT_EQ(status, 0) << problems.toStdString();
    }

    if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty()) {
        // The mime database built in the user's data folder maps *.tsy to the project type.
        EXPECT_TRUE(fileBytes(folders.dataHome + QStringLiteral("/mime/globs2")).contains("*.tsy"));
        EXPECT_EQ(QMimeDatabase()
                      .mimeTypeForFile(QStringLiteral("menu.tsy"), QMimeDatabase::MatchExtension)
                      .name(),
            ProjectMimeType);
    }
    // The desktop's own tool reads the default from the user's mimeapps.list.
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) {
        const QString handler = toolOutput(QStringLiteral("xdg-mime"),
            { QStringLiteral("query"), QStringLiteral("default"), ProjectMimeType });
        EXPECT_EQ(handler.trimmed(), OwnDesktopEntryName);
        ASSERT_TRUE(unregisterFileType(path, folders).succeeded());
        // After removal, the desktop tool reports no default for the type.
        EXPECT_EQ(toolOutput(QStringLiteral("xdg-mime"),
                      { QStringLiteral("query"), QStringLiteral("default"), ProjectMimeType })
                      .trimmed(),
            QString());
    }
}

TEST(FileTypeAssociation, FolderThatCannotBeWrittenIsNamed)
{
    struct FaultCase
    {
        const char *name;
        const char *inTheWay; // a file where a folder should be: not even root can make it
        const char *folder;
    };
    const FaultCase cases[] = {
        { "the mime folder", "home/share/mime", "home/share/mime/packages" },
        { "the config folder", "home/config", "home/config" },
    };
    for (const FaultCase &c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        // The parent is made first, then a plain file is put where a folder is needed, so making
        // that folder must fail.
        QDir().mkpath(QFileInfo(f.root.filePath(QLatin1String(c.inTheWay))).absolutePath());
        writeBytes(f.root.filePath(QLatin1String(c.inTheWay)), "in the way");
        const FileTypeRegistration result = registerFileType(Program, f.folders);
        // In the mime case the failing folder lies under the blocking file, so the folder named is
        // the packages folder, not the file.
        EXPECT_EQ(result.failedFolder, f.root.filePath(QLatin1String(c.folder)));
        EXPECT_EQ(result.error,
            QStringLiteral("Cannot write into the folder ")
                + f.root.filePath(QLatin1String(c.folder))
                + QStringLiteral(", so .tsy files were not associated with Tessaly."));
    }
}

TEST(FileTypeAssociation, EntryThatCannotBeRemovedIsNamed)
{
    // chattr +i needs root, so the test is skipped without it or without the tool.
    if (geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("chattr")).isEmpty())
        GTEST_SKIP() << "needs root and chattr";
    Folders f;
    ASSERT_TRUE(registerFileType(Program, f.folders).succeeded());
    const QString entry = f.data(QStringLiteral("applications/tessaly-user.desktop"));
    // An immutable entry: not even root can remove it.
    if (QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("+i"), entry }) != 0)
        GTEST_SKIP() << "the file system has no immutable files";
    const FileTypeRegistration result = unregisterFileType(Program, f.folders);
    // The flag is cleared before any expectation, so the temporary folder can still be deleted
    // whatever the result.
    QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), entry });
    EXPECT_EQ(result.error,
        QStringLiteral("Cannot write into the folder ") + f.data(QStringLiteral("applications"))
            + QStringLiteral(", so the association of .tsy files was not removed."));
    // The failed removal leaves the entry in place.
    EXPECT_TRUE(QFileInfo::exists(entry));
}

} // namespace
