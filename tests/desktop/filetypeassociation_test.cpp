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

using namespace tessaly;

namespace {

// Every file below `folder` with its bytes, by relative path.
std::map<QString, QByteArray> filesBelow(const QString &folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = fileBytes(path);
    }
    return files;
}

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
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(20000);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAll());
}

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

TEST(FileTypeAssociation, WritesTheSameFilesTwiceForAProgramPathWithBlanks)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString program = QStringLiteral("/opt/my programs/tessaly");

    const FileTypeRegistration first = registerFileType(program, data.path());
    ASSERT_TRUE(first.succeeded()) << first.error.toStdString();
    const auto afterFirst = filesBelow(data.path());
    const FileTypeRegistration second = registerFileType(program, data.path());
    ASSERT_TRUE(second.succeeded());
    EXPECT_EQ(filesBelow(data.path()), afterFirst);

    // The mime package and the icons are the installed ones, byte for byte.
    const QDir shipped(QStringLiteral(TESSALY_DESKTOP_DATA));
    EXPECT_EQ(afterFirst.at(QStringLiteral("mime/packages/tessaly.xml")),
        fileBytes(shipped.filePath(QStringLiteral("tessaly-mime.xml"))));
    EXPECT_EQ(afterFirst.at(QStringLiteral("icons/hicolor/scalable/apps/tessaly.svg")),
        fileBytes(shipped.filePath(QStringLiteral("tessaly.svg"))));
    EXPECT_EQ(afterFirst.at(QStringLiteral("icons/hicolor/48x48/apps/tessaly.png")),
        fileBytes(shipped.filePath(QStringLiteral("icons/48/tessaly.png"))));
    EXPECT_EQ(first.files.size(), 11);

    const QByteArray entry = afterFirst.at(QStringLiteral("applications/tessaly.desktop"));
    EXPECT_EQ(execLine(entry), QStringLiteral(R"(Exec="/opt/my programs/tessaly" %f)"));
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-tessaly-project;\n"));
    EXPECT_TRUE(entry.contains("\nIcon=tessaly\n"));
}

TEST(FileTypeAssociation, DesktopTakesTheTypeAndTheEntry)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString dataHome = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    // Blank, quotes, percent and dollar in the path: a program that records how it was started.
    const QString programFolder = folder.filePath(QStringLiteral(R"(it's "100%" $mine)"));
    const QString path = programFolder + QStringLiteral("/tessaly");
    const QString record = folder.filePath(QStringLiteral("started"));
    ASSERT_TRUE(QDir().mkpath(programFolder));
    writeBytes(path, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + record.toUtf8() + "'\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    ASSERT_TRUE(registerFileType(path, dataHome).succeeded());
    const QString entry = dataHome + QStringLiteral("/applications/tessaly.desktop");

    // GLib's launcher, as the desktop uses it, starts that program on a project.
    if (!QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty()) {
        const QString project = folder.filePath(QStringLiteral("my menu.tsy"));
        toolOutput(QStringLiteral("gio"), { QStringLiteral("launch"), entry, project });
        for (int wait = 0; wait < 50 && !QFileInfo::exists(record); ++wait)
            QThread::msleep(100);
        QThread::msleep(100);
        EXPECT_EQ(QString::fromUtf8(fileBytes(record)), QString(path + u'\n' + project + u'\n'));
    }

    int status = -1;
    const QString problems
        = toolOutput(QStringLiteral("desktop-file-validate"), { entry }, &status);
    if (status != -1) {
        EXPECT_EQ(status, 0) << problems.toStdString();
    }

    if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty()) {
        EXPECT_TRUE(fileBytes(dataHome + QStringLiteral("/mime/globs2")).contains("*.tsy"));
        EXPECT_EQ(QMimeDatabase()
                      .mimeTypeForFile(QStringLiteral("menu.tsy"), QMimeDatabase::MatchExtension)
                      .name(),
            ProjectMimeType);
    }
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) {
        const QString handler = toolOutput(QStringLiteral("xdg-mime"),
            { QStringLiteral("query"), QStringLiteral("default"), ProjectMimeType });
        EXPECT_EQ(handler.trimmed(), DesktopEntryName);
    }
}

TEST(FileTypeAssociation, FolderThatCannotBeMadeNamesTheFolder)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // A file where the mime folder should be: the folder cannot be made, even by root.
    writeBytes(data.filePath(QStringLiteral("mime")), "in the way");

    const FileTypeRegistration result
        = registerFileType(QStringLiteral("/usr/bin/tessaly"), data.path());
    EXPECT_EQ(result.error,
        QStringLiteral("Cannot create key ") + data.filePath(QStringLiteral("mime/packages"))
            + QStringLiteral(", the user account may not have the required rights to create "
                             "registry keys under HKEY_CLASSES_ROOT."));
    EXPECT_TRUE(result.files.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(data.filePath(QStringLiteral("applications"))));
}

} // namespace
