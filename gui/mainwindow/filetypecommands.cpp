// SPDX-License-Identifier: GPL-3.0-or-later
#include "filetypecommands.h"

#include "app/filetypeassociation.h"
#include "dialogs/dialogservice.h"

#include <QApplication>

#include <functional>

namespace tessaly {

namespace {

// `installedEntry` picks the message; both forms insert the entry's id.
QString associatedText(const FileTypeRegistration &result)
{
    if (result.installedEntry)
        return QStringLiteral(".tsy files now open with the installed Tessaly (%1)")
            .arg(result.entryId);
    return QStringLiteral(".tsy files now open with this Tessaly, through %1 in your applications "
                          "folder")
        .arg(result.entryId);
}

// The desktop tools the change runs take a moment.
FileTypeRegistration whileWaiting(const std::function<FileTypeRegistration()> &change)
{
    // The wait cursor is set before the change and restored after it in the same call, so the
    // cursor stack stays balanced.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const FileTypeRegistration result = change();
    QApplication::restoreOverrideCursor();
    return result;
}

} // namespace

FileTypeCommands::FileTypeCommands(
    DialogService *dialogs, const QString &programPath, QObject *parent)
    : QObject(parent)
    , m_dialogs(dialogs)
    , m_programPath(programPath)
{
}

void FileTypeCommands::associate()
{
    // Registration uses only this user's association folders.
    const FileTypeRegistration result = whileWaiting(
        [this] { return registerFileType(m_programPath, AssociationFolders::ofThisUser()); });
    report(result, associatedText(result));
}

void FileTypeCommands::removeAssociation()
{
    const FileTypeRegistration result = whileWaiting(
        [this] { return unregisterFileType(m_programPath, AssociationFolders::ofThisUser()); });
    // An empty `files` list means there was nothing to remove. `report` still lets a failure's
    // error box take precedence over either message.
    report(result,
        result.files.isEmpty()
            ? QStringLiteral(".tsy files were not associated with Tessaly: nothing to remove")
            : QStringLiteral(".tsy files are no longer associated with Tessaly"));
}

void FileTypeCommands::report(const FileTypeRegistration &result, const QString &done)
{
    // Success shows up only as a status message. A failure opens an error box with the result's
    // error text.
    if (result.succeeded())
        Q_EMIT statusMessage(done);
    else
        m_dialogs->error(result.error);
}

} // namespace tessaly
