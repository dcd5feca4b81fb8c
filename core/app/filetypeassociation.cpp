#include "filetypeassociation.h"

#include "support/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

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

QList<TargetFile> associationFiles(const QString &programPath)
{
    QList<TargetFile> files {
        { QStringLiteral("mime/packages/tessaly.xml"), resourceBytes(ShippedMimePackage) },
        { QStringLiteral("applications/") + DesktopEntryName, desktopEntryFor(programPath) },
        { QStringLiteral("icons/hicolor/scalable/apps/tessaly.svg"),
            resourceBytes(ShippedScalableIcon) },
    };
    for (const int size : ApplicationIconSizes) {
        const QString sizeName = QString::number(size);
        files.append({ QStringLiteral("icons/hicolor/%1x%1/apps/tessaly.png").arg(sizeName),
            resourceBytes(QStringLiteral(":/desktop/icons/%1/tessaly.png").arg(sizeName)) });
    }
    return files;
}

QString folderError(const QString &folder)
{
    return QStringLiteral("Cannot create key %1, the user account may not have the required "
                          "rights to create registry keys under HKEY_CLASSES_ROOT.")
        .arg(QDir::toNativeSeparators(folder));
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

FileTypeRegistration registerFileType(const QString &programPath, const QString &dataHome)
{
    FileTypeRegistration result;
    const QDir home(dataHome);
    for (const TargetFile &file : associationFiles(programPath)) {
        const QString path = home.filePath(file.relativePath);
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder)) {
            result.error = folderError(folder);
            return result;
        }
        // A folder that exists but takes no file (a full disk) is told apart by the reason.
        QString reason;
        if (!writeFileAtomically(path, file.bytes, &reason)) {
            result.error = folderError(folder) + u'\n' + reason;
            return result;
        }
        result.files.append(file.relativePath);
    }
    runToolIfInstalled(
        QStringLiteral("update-mime-database"), { home.filePath(QStringLiteral("mime")) });
    runToolIfInstalled(QStringLiteral("update-desktop-database"),
        { home.filePath(QStringLiteral("applications")) });
    runToolIfInstalled(QStringLiteral("xdg-mime"),
        { QStringLiteral("default"), DesktopEntryName, ProjectMimeType });
    return result;
}

} // namespace tessaly
