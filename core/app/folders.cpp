#include "folders.h"

#include "support/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tessaly {

namespace {

bool isExistingFolder(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

bool isSameFolder(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    // A symbolic link can give one folder two names; nothing is to be copied then.
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

struct CopyResult
{
    QStringList copied;
    QString failed; // the first file that could not be copied, or empty
};

CopyResult copyUserFiles(const QString &from, const QString &to)
{
    CopyResult result;
    const QDir source(from);
    const QStringList names
        = source.entryList(userFilePatterns(), QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        if (!CopyFileOverwrite(source.filePath(name), to + name)) {
            result.failed = name;
            return result;
        }
        result.copied.append(name);
    }
    return result;
}

// Only a project that now has a copy in the new folder may follow it; a project kept
// elsewhere, or one whose copy failed, keeps its path.
bool projectFollows(const QString &projectPath, const QString &oldFolder, const CopyResult &copy)
{
    const QFileInfo project(projectPath);
    return isSameFolder(WithTrailingSlash(project.absolutePath()), WithTrailingSlash(oldFolder))
        && copy.copied.contains(project.fileName());
}

} // namespace

QString normalUserFolder()
{
    return WithTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        + QStringLiteral("Orvandel/Tessaly/");
}

QString runningProgramFolder() { return WithTrailingSlash(QCoreApplication::applicationDirPath()); }

AppFolders folderLayout(const QString &programFolder, bool portable)
{
    AppFolders folders;
    folders.programFolder = WithTrailingSlash(programFolder);
    folders.userFolder = portable ? folders.programFolder : normalUserFolder();
    folders.settingsFile = folders.userFolder + QStringLiteral("tessaly.ini");
    folders.recentFilesFile = folders.userFolder + QStringLiteral("mru.ini");
    folders.previewFile = folders.userFolder + QStringLiteral("__testit__.html");
    folders.browsersFile = folders.userFolder + QStringLiteral("tessaly.sss");
    folders.portableMarkerFile = folders.programFolder + QStringLiteral("_pini.dat");
    return folders;
}

QStringList userFilePatterns()
{
    return { QStringLiteral("*.png"), QStringLiteral("*.bmp"), QStringLiteral("*.gif"),
        QStringLiteral("*.tsy"), QStringLiteral("*.btt") };
}

QString copyFailureMessage(const QString &userFolder)
{
    return QStringLiteral("You don't have rights to copy files to:\n") + userFolder;
}

FolderChange ApplyFolders(const QString &oldUserFolder, const QString &programFolder, bool portable,
    const QString &projectPath)
{
    FolderChange change;
    change.folders = folderLayout(programFolder, portable);
    const QString &userFolder = change.folders.userFolder;
    if (!portable)
        QDir().mkpath(userFolder); // a failure shows later, when writes to it fail
    change.projectPath = projectPath;

    if (!isExistingFolder(oldUserFolder) || !isExistingFolder(userFolder)
        || isSameFolder(oldUserFolder, userFolder))
        return change;
    const CopyResult copy = copyUserFiles(WithTrailingSlash(oldUserFolder), userFolder);
    change.failedFile = copy.failed;
    if (change.copyFailed())
        change.message = copyFailureMessage(userFolder);
    if (projectPath != NoFile && projectFollows(projectPath, oldUserFolder, copy))
        change.projectPath = userFolder + QFileInfo(projectPath).fileName();
    return change;
}

} // namespace tessaly
