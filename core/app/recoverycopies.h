// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/buttonrow.h"
#include "model/settings.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class QLockFile;

namespace tessaly {

// Copies of unsaved work, kept in the "recovery" folder of the user folder until the work is
// saved or dropped. A copy is a project file ([Button] and [Data]) that also names the project
// it belongs to in [Recovery] "ProjectPath" ("[none]" for work never saved); readers of project
// files pass over that section.
struct RecoveryCopy
{
    QString file;
    QString projectPath;
    QDateTime written; // the copy's modification time, local
};

// The user folder's "recovery/" folder.
QString recoveryFolder(const QString &userFolder);

// The copy's bytes for the work of the given project.
QByteArray recoveryCopyBytes(
    const ProjectSettings &settings, const ButtonList &buttons, const QString &projectPath);

// A file in `folder` that no copy uses yet, named after the project: "NAME.tsy", then
// "NAME (2).tsy" and so on; "[none].tsy" for work never saved.
QString unusedRecoveryFile(const QString &folder, const QString &projectPath);

// The copies in the user folder, newest first; a file that names no project is left out.
QList<RecoveryCopy> findRecoveryCopies(const QString &userFolder);

// The lock a running program holds on the copy it writes, so no other run offers or removes a
// copy that is still being written. Null when another running program holds it; a lock left by
// a program that ended without releasing it is taken over.
std::unique_ptr<QLockFile> lockRecoveryCopy(const QString &file);

} // namespace tessaly
