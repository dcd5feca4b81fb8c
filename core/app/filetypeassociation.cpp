// SPDX-License-Identifier: GPL-3.0-or-later
#include "filetypeassociation.h"

#include "support/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <functional>

namespace tessaly {

namespace {

// The files shipped with the program (data/ of the source tree), embedded by the build.
const QString ShippedMimePackage = QStringLiteral(":/desktop/tessaly-mime.xml");
const QString ShippedDesktopEntry = QStringLiteral(":/desktop/tessaly.desktop");
const QString ShippedScalableIcon = QStringLiteral(":/desktop/tessaly.svg");

// Each tool gets this long; a desktop tool that hangs must not hang the window.
constexpr int ToolTimeoutMs = 10000;

QByteArray resourceBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct TargetFile
{
    QString relativePath; // below the data folder
    QByteArray bytes;
};

QString applicationsFolder(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/applications");
}

QString installedEntryIn(const QString &dataFolder)
{
    return applicationsFolder(dataFolder) + u'/' + DesktopEntryName;
}

QString ownEntryIn(const QString &dataFolder)
{
    return applicationsFolder(dataFolder) + u'/' + OwnDesktopEntryName;
}

// The mime package, then the icons when asked for: the files that make the type and its picture
// known, below the data folder.
QList<TargetFile> typeFiles(bool withIcons)
{
    QList<TargetFile> files {
        { QStringLiteral("mime/packages/tessaly.xml"), resourceBytes(ShippedMimePackage) },
    };
    if (!withIcons)
        return files;
    files.append({ QStringLiteral("icons/hicolor/scalable/apps/tessaly.svg"),
        resourceBytes(ShippedScalableIcon) });
    for (const int size : ApplicationIconSizes) {
        const QString sizeName = QString::number(size);
        files.append({ QStringLiteral("icons/hicolor/%1x%1/apps/tessaly.png").arg(sizeName),
            resourceBytes(QStringLiteral(":/desktop/icons/%1/tessaly.png").arg(sizeName)) });
    }
    return files;
}

bool isInstalled(const AssociationFolders &folders)
{
    for (const QString &folder : QStringList { folders.dataHome } + folders.dataDirs) {
        if (QFileInfo::exists(installedEntryIn(folder)))
            return true;
    }
    return false;
}

const QString NotAssociated = QStringLiteral(".tsy files were not associated with Tessaly.");
const QString NotRemoved = QStringLiteral("the association of .tsy files was not removed.");

void fail(FileTypeRegistration &result, const QString &path, const QString &what)
{
    result.failedFolder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    result.error
        = QStringLiteral("Cannot write into the folder %1, so %2").arg(result.failedFolder, what);
}

bool writeFile(FileTypeRegistration &result, const QString &path, const QByteArray &bytes)
{
    QString reason;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())
        || !writeFileAtomically(path, bytes, &reason)) {
        fail(result, path, NotAssociated);
        // A folder that exists but takes no file (a full disk) is told apart by the reason.
        if (!reason.isEmpty())
            result.error += u'\n' + reason;
        return false;
    }
    result.files.append(path);
    return true;
}

bool removeFile(FileTypeRegistration &result, const QString &path, const QString &what)
{
    if (!QFileInfo(path).isFile())
        return true;
    if (!QFile::remove(path)) {
        fail(result, path, what);
        return false;
    }
    result.files.append(path);
    return true;
}

// Removes the entry that an earlier version of the association wrote under the installed entry's
// id, which hides the installed one; only when it is byte for byte what that version wrote.
bool removeEarlierEntry(FileTypeRegistration &result, const QString &programPath,
    const AssociationFolders &folders, const QString &what)
{
    const QString path = installedEntryIn(folders.dataHome);
    QFile file(path);
    const bool earlier
        = file.open(QIODevice::ReadOnly) && file.readAll() == desktopEntryFor(programPath);
    file.close();
    return !earlier || removeFile(result, path, what);
}

// The key of an entry line; empty for headers, comments and blank lines.
QString keyOf(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u'#') || trimmed.startsWith(u'['))
        return QString();
    return trimmed.section(u'=', 0, 0).trimmed();
}

// The mimeapps.list text with the project type's entry of [Default Applications] changed:
// `change` gets the desktop entry ids it lists and returns the new ones (none drops the line).
// Every other line stays as it is.
QByteArray changedDefaultApplication(
    const QByteArray &mimeapps, const std::function<QStringList(QStringList)> &change)
{
    const QString section = QStringLiteral("[Default Applications]");
    QStringList lines = QString::fromUtf8(mimeapps).split(u'\n');
    if (lines.constLast().isEmpty())
        lines.removeLast(); // the final line break, or the empty text
    qsizetype sectionStart = -1;
    qsizetype sectionEnd = lines.size();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].trimmed().startsWith(u'['))
            continue;
        if (sectionStart >= 0) {
            sectionEnd = i;
            break;
        }
        if (lines[i].trimmed() == section)
            sectionStart = i;
    }
    qsizetype entry = -1;
    for (qsizetype i = sectionStart + 1; sectionStart >= 0 && i < sectionEnd && entry < 0; ++i) {
        if (keyOf(lines[i]).compare(ProjectMimeType, Qt::CaseInsensitive) == 0)
            entry = i;
    }
    QStringList listed;
    if (entry >= 0) {
        for (const QString &id : lines[entry].section(u'=', 1).split(u';', Qt::SkipEmptyParts))
            listed.append(id.trimmed());
    }
    const QStringList ids = change(listed);
    const QString line = ProjectMimeType + u'=' + ids.join(u';');
    if (entry >= 0 && ids.isEmpty()) {
        lines.removeAt(entry);
    } else if (entry >= 0) {
        lines[entry] = line;
    } else if (!ids.isEmpty()) {
        if (sectionStart < 0) {
            lines.append(section);
            sectionStart = lines.size() - 1;
            sectionEnd = lines.size();
        }
        // After the section's last line that is not blank.
        qsizetype at = sectionEnd;
        while (at - 1 > sectionStart && lines[at - 1].trimmed().isEmpty())
            --at;
        lines.insert(at, line);
    }
    return lines.isEmpty() ? QByteArray() : (lines.join(u'\n') + u'\n').toUtf8();
}

bool changeDefaultApplication(FileTypeRegistration &result, const AssociationFolders &folders,
    const QString &what, const std::function<QStringList(QStringList)> &change)
{
    const QString path = folders.configHome + QStringLiteral("/mimeapps.list");
    QFile file(path);
    const QByteArray before = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    const QByteArray after = changedDefaultApplication(before, change);
    if (after == before)
        return true;
    if (!QDir().mkpath(folders.configHome) || !writeFileAtomically(path, after)) {
        fail(result, path, what);
        return false;
    }
    result.files.append(path);
    return true;
}

// Runs a desktop tool when it is installed; its outcome changes nothing for the caller.
void runToolIfInstalled(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(ToolTimeoutMs))
        process.kill();
}

// The quoting of one argument inside an Exec value's double quotes.
QString quotedExecArgument(const QString &argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
        if (c == u'%')
            quoted += u'%';
    }
    return quoted + u'"';
}

// The escapes every string value of a desktop entry takes, applied over the quoting.
QString escapedStringValue(const QString &value)
{
    QString escaped;
    for (const QChar c : value) {
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else
            escaped += c;
    }
    return escaped;
}

void refreshDesktopDatabases(const QString &dataHome)
{
    const QDir home(dataHome);
    runToolIfInstalled(
        QStringLiteral("update-mime-database"), { home.filePath(QStringLiteral("mime")) });
    runToolIfInstalled(QStringLiteral("update-desktop-database"),
        { home.filePath(QStringLiteral("applications")) });
}

} // namespace

QString desktopExecValue(const QString &programPath)
{
    // GLib looks for the first word of Exec as a file before it turns "%%" back into "%", and
    // would drop the entry; a program whose path holds "%" is therefore started through env.
    // env takes a word with "=" for a variable, so such a path keeps the plain form.
    const bool throughEnv = programPath.contains(u'%') && !programPath.contains(u'=');
    const QString program = escapedStringValue(quotedExecArgument(programPath));
    return (throughEnv ? QStringLiteral("env ") : QString()) + program + QStringLiteral(" %f");
}

QByteArray desktopEntryFor(const QString &programPath)
{
    const QString shipped = QString::fromUtf8(resourceBytes(ShippedDesktopEntry));
    QStringList lines = shipped.split(u'\n');
    for (QString &line : lines) {
        if (line.startsWith(QStringLiteral("Exec=")))
            line = QStringLiteral("Exec=") + desktopExecValue(programPath);
    }
    return lines.join(u'\n').toUtf8();
}

AssociationFolders AssociationFolders::ofThisUser()
{
    AssociationFolders folders;
    folders.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    folders.configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    folders.dataDirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    folders.dataDirs.removeAll(folders.dataHome);
    return folders;
}

FileTypeRegistration registerFileType(const QString &programPath, const AssociationFolders &folders)
{
    FileTypeRegistration result;
    if (!removeEarlierEntry(result, programPath, folders, NotAssociated))
        return result;
    result.installedEntry = isInstalled(folders);
    result.entryId = result.installedEntry ? DesktopEntryName : OwnDesktopEntryName;
    const QDir home(folders.dataHome);
    for (const TargetFile &file : typeFiles(!result.installedEntry)) {
        if (!writeFile(result, home.filePath(file.relativePath), file.bytes))
            return result;
    }
    const QString ownEntry = ownEntryIn(folders.dataHome);
    const bool entryDone = result.installedEntry
        ? removeFile(result, ownEntry, NotAssociated)
        : writeFile(result, ownEntry, desktopEntryFor(programPath));
    if (!entryDone)
        return result;
    const QString id = result.entryId;
    if (!changeDefaultApplication(result, folders, NotAssociated,
            [&id](const QStringList &) { return QStringList { id }; }))
        return result;
    refreshDesktopDatabases(folders.dataHome);
    return result;
}

FileTypeRegistration unregisterFileType(
    const QString &programPath, const AssociationFolders &folders)
{
    FileTypeRegistration result;
    if (!removeEarlierEntry(result, programPath, folders, NotRemoved)
        || !removeFile(result, ownEntryIn(folders.dataHome), NotRemoved))
        return result;
    // An installation into the data folder brought the same files; they stay with it.
    if (!QFileInfo::exists(installedEntryIn(folders.dataHome))) {
        const QDir home(folders.dataHome);
        for (const TargetFile &file : typeFiles(true)) {
            if (!removeFile(result, home.filePath(file.relativePath), NotRemoved))
                return result;
        }
    }
    const auto withoutTessaly = [](QStringList ids) {
        ids.removeAll(DesktopEntryName);
        ids.removeAll(OwnDesktopEntryName);
        return ids;
    };
    if (!changeDefaultApplication(result, folders, NotRemoved, withoutTessaly))
        return result;
    refreshDesktopDatabases(folders.dataHome);
    return result;
}

} // namespace tessaly
