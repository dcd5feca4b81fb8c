// SPDX-License-Identifier: GPL-3.0-or-later
#include "folders.h"

#include "support/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include <algorithm>
#include <optional>

namespace tessaly {

namespace {

bool isExistingFolder(const QString &folder)
{
    // An empty path counts as no folder, so ApplyFolders copies nothing when no old user folder is
    // known.
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

bool isSameFolder(const QString &a, const QString &b)
{
    // Equal texts are decided without touching the file system.
    if (a == b)
        return true;
    // A symbolic link can give one folder two names; nothing is to be copied then.
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

bool sameContent(const QString &a, const QString &b)
{
    QFile first(a);
    QFile second(b);
    // Differing sizes settle it without reading either file; a file that cannot be opened counts
    // as different, so it goes on to the conflict question.
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly)
        || !second.open(QIODevice::ReadOnly))
        return false;
    return first.readAll() == second.readAll();
}

// Copies the user files of m_from into m_to, both ending in "/", and keeps the name each file got
// and the first that failed. m_resolve is held by reference, so the resolver must outlive the
// object, as the ApplyFolders parameter does.
class UserFileCopy
{
public:
    UserFileCopy(const QString &from, const QString &to, const ConflictResolver &resolve)
        : m_from(from)
        , m_to(to)
        , m_resolve(resolve)
    {
    }

    // Copies every user file; stops at the first that cannot be copied.
    void run()
    {
        // Hidden files are included, and the name order makes the copy order, and so which file
        // stops the run, the same each time.
        const QStringList names
            = QDir(m_from).entryList(userFilePatterns(), QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString &name : names) {
            if (!copy(name)) {
                failed = name;
                return;
            }
        }
    }

    // The name each copied file has in the new folder, by its name in the old one.
    QHash<QString, QString> placed;
    QString failed; // the first file that could not be copied, or empty

private:
    bool copy(const QString &name)
    {
        const QString target = m_to + name;
        // Anything but a file in the way makes the copy fail, which is reported.
        if (!QFileInfo(target).isFile())
            return place(name, name);
        // The file counts as placed under its own name without a copy, so an open project with
        // that name still follows to the new folder.
        if (sameContent(m_from + name, target)) {
            placed.insert(name, name);
            return true;
        }
        // The keep-both name is worked out before asking, because the question shows it.
        const FileConflict conflict { name, m_from, m_to, unusedFileName(m_to, name) };
        switch (choiceFor(conflict)) {
        case ConflictChoice::Replace:
            return place(name, name);
        case ConflictChoice::KeepBoth:
            return place(name, conflict.keepBothName);
        case ConflictChoice::Skip:
            return true;
        }
        // A choice outside the three enum values is treated as a skip.
        return true;
    }

    bool place(const QString &name, const QString &targetName)
    {
        if (!CopyFileOverwrite(m_from + name, m_to + targetName))
            return false;
        // Only a finished copy is recorded, so a project whose copy failed never follows.
        placed.insert(name, targetName);
        return true;
    }

    ConflictChoice choiceFor(const FileConflict &conflict)
    {
        // After one answer with forAll, the resolver is not asked again during this copy; a first
        // KeepBoth for all names every later conflict "name (N).ext".
        if (m_choiceForAll)
            return *m_choiceForAll;
        // Without a resolver, a differing file in the new folder stays and the old one is not
        // copied.
        if (!m_resolve)
            return ConflictChoice::Skip;
        const ConflictAnswer answer = m_resolve(conflict);
        if (answer.forAll)
            m_choiceForAll = answer.choice;
        return answer.choice;
    }

    QString m_from;
    QString m_to;
    const ConflictResolver &m_resolve;
    std::optional<ConflictChoice> m_choiceForAll;
};

// Only a project that the new folder now holds may follow it; a project kept elsewhere, one
// skipped, or one whose copy failed keeps its path.
QString followingProjectPath(const QString &projectPath, const QString &oldFolder,
    const QString &newFolder, const UserFileCopy &copy)
{
    const QFileInfo project(projectPath);
    if (projectPath == NoFile
        || !isSameFolder(WithTrailingSlash(project.absolutePath()), WithTrailingSlash(oldFolder))
        || !copy.placed.contains(project.fileName()))
        return projectPath;
    // For example, /old/a.tsy kept as both becomes newFolder + "a (1).tsy"; a plain copy keeps
    // "a.tsy".
    return newFolder + copy.placed.value(project.fileName());
}

} // namespace

QString normalUserFolder()
{
    return WithTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        + QStringLiteral("Orvandel/Tessaly/");
}

// /opt is left out: a portable copy is often unpacked there.
bool isSystemFolder(const QString &folder)
{
    static const QStringList systemRoots
        = { QStringLiteral("/usr"), QStringLiteral("/bin"), QStringLiteral("/sbin"),
              QStringLiteral("/lib"), QStringLiteral("/lib32"), QStringLiteral("/lib64"),
              QStringLiteral("/libx32"), QStringLiteral("/etc"), QStringLiteral("/boot") };
    // A path that does not exist has no canonical form, so the cleaned path as given is judged;
    // "/usr/../home/x" cleans to "/home/x", not a system folder.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QString path = QDir::cleanPath(canonical.isEmpty() ? folder : canonical);
    if (path == QStringLiteral("/"))
        return true;
    // The root itself or a path below a root counts; "/usr/share" matches, "/usrx" does not,
    // because of the added "/".
    return std::any_of(systemRoots.begin(), systemRoots.end(),
        [&path](const QString &root) { return path == root || path.startsWith(root + u'/'); });
}

QString runningProgramFolder() { return WithTrailingSlash(QCoreApplication::applicationDirPath()); }

AppFolders folderLayout(const QString &programFolder, bool portable)
{
    AppFolders folders;
    folders.programFolder = WithTrailingSlash(programFolder);
    // In portable mode the user's files live beside the executable.
    folders.userFolder = portable ? folders.programFolder : normalUserFolder();
    folders.settingsFile = folders.userFolder + QStringLiteral("tessaly.ini");
    folders.recentFilesFile = folders.userFolder + QStringLiteral("mru.ini");
    folders.previewFile = folders.userFolder + QStringLiteral("__testit__.html");
    folders.browsersFile = folders.userFolder + QStringLiteral("tessaly.sss");
    // The marker always sits in the program folder, so it can be read before the mode, and with it
    // the user folder, is known.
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

QString conflictQuestion(const FileConflict &conflict)
{
    return QStringLiteral(
        "The folder\n%1\nalready holds a \"%2\" that differs from the one in\n%3\n\n"
        "Replace it, keep both (the copy is named \"%4\"), or skip this file?")
        .arg(conflict.toFolder, conflict.fileName, conflict.fromFolder, conflict.keepBothName);
}

FolderChange ApplyFolders(const QString &oldUserFolder, const QString &programFolder, bool portable,
    const QString &projectPath, const ConflictResolver &resolve)
{
    FolderChange change;
    change.folders = folderLayout(programFolder, portable);
    const QString &userFolder = change.folders.userFolder;
    // A portable user folder is the program folder, which already exists, so only normal mode
    // creates one.
    if (!portable)
        QDir().mkpath(userFolder); // a failure shows later, when writes to it fail
    change.projectPath = projectPath;

    // Nothing is copied when either folder is missing or both name the same folder, and the
    // project path then stays as given.
    if (!isExistingFolder(oldUserFolder) || !isExistingFolder(userFolder)
        || isSameFolder(oldUserFolder, userFolder))
        return change;
    const QString oldFolder = WithTrailingSlash(oldUserFolder);
    UserFileCopy copy(oldFolder, userFolder, resolve);
    copy.run();
    change.failedFile = copy.failed;
    if (change.copyFailed())
        change.message = copyFailureMessage(userFolder);
    // Worked out even after a failure, so files placed before the failing one still let the
    // project follow.
    change.projectPath = followingProjectPath(projectPath, oldFolder, userFolder, copy);
    return change;
}

} // namespace tessaly
