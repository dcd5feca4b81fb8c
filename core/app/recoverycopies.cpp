// SPDX-License-Identifier: GPL-3.0-or-later
#include "recoverycopies.h"

#include "projectfiles/projectfile.h"
#include "support/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace tessaly {

namespace {

constexpr QStringView RecoverySection = u"Recovery";
constexpr QStringView ProjectPathKey = u"ProjectPath";

QString recoveryBaseName(const QString &projectPath)
{
    if (projectPath == NoFile)
        return NoFile;
    return QFileInfo(fileNamePart(projectPath)).completeBaseName();
}

} // namespace

QString recoveryFolder(const QString &userFolder)
{
    return userFolder + QStringLiteral("recovery/");
}

QByteArray recoveryCopyBytes(
    const ProjectSettings &settings, const ButtonList &buttons, const QString &projectPath)
{
    IniFile file;
    WriteProjectSettings(file, settings);
    WriteButtonList(file, buttons, DataSection);
    file.setValue(RecoverySection, ProjectPathKey, projectPath);
    return file.toBytes();
}

QString unusedRecoveryFile(const QString &folder, const QString &projectPath)
{
    return folder + unusedFileName(folder, recoveryBaseName(projectPath) + QStringLiteral(".tsy"));
}

QList<RecoveryCopy> findRecoveryCopies(const QString &userFolder)
{
    QList<RecoveryCopy> copies;
    const QFileInfoList files
        = QDir(recoveryFolder(userFolder))
              .entryInfoList({ QStringLiteral("*.tsy") }, QDir::Files, QDir::Time);
    for (const QFileInfo &info : files) {
        IniFile file;
        if (!file.load(info.filePath()))
            continue;
        const std::optional<QString> projectPath = file.value(RecoverySection, ProjectPathKey);
        if (!projectPath || projectPath->isEmpty())
            continue;
        copies.append({ info.filePath(), *projectPath, info.lastModified() });
    }
    return copies;
}

std::unique_ptr<QLockFile> lockRecoveryCopy(const QString &file)
{
    auto lock = std::make_unique<QLockFile>(file + QStringLiteral(".lock"));
    // Only a holder that is no longer running makes a lock stale, however old it is.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

} // namespace tessaly
