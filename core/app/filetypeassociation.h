// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// The MIME type of project files, as the shared-mime-info package names it.
inline const QString ProjectMimeType = QStringLiteral("application/x-tessaly-project");
inline const QString DesktopEntryName = QStringLiteral("tessaly.desktop");
// The sizes of the application icon's pictures (data/icons/SIZE/tessaly.png), embedded as
// ":/desktop/icons/SIZE/tessaly.png".
inline constexpr int ApplicationIconSizes[] = { 16, 22, 24, 32, 48, 64, 128, 256 };

// The Exec value of a desktop entry that opens one file with the program at `programPath`: the
// path in double quotes with the characters a desktop entry reserves escaped, then "%f"; a path
// with "%" is started through env.
QString desktopExecValue(const QString &programPath);

// The desktop entry the program installs, with its Exec line starting `programPath`.
QByteArray desktopEntryFor(const QString &programPath);

// Where the association of one user lives.
struct AssociationFolders
{
    QString dataHome; // the user's XDG data folder, where the association writes its files
    QString configHome; // the user's XDG config folder, with mimeapps.list
    QStringList dataDirs; // the system's XDG data folders, where an installed Tessaly has its entry

    // The folders of this user and system, from the XDG environment.
    static AssociationFolders ofThisUser();
};

// The desktop entry id of the association's own entry, written when Tessaly is not installed;
// its own id, so it never hides the entry an installation brings.
inline const QString OwnDesktopEntryName = QStringLiteral("tessaly-user.desktop");

struct FileTypeRegistration
{
    QString error; // empty when everything was written or removed
    QString failedFolder; // the folder that could not be written, with an error
    QString entryId; // the desktop entry that opens project files now; empty after a removal
    bool installedEntry = false; // entryId is the entry of an installed Tessaly
    QStringList files; // the files written or removed, as absolute paths

    bool succeeded() const { return error.isEmpty(); }
};

// Lets the desktop open project files with Tessaly for this user. When Tessaly is installed (an
// application folder of `folders` holds its entry), the type goes to that entry and no entry is
// written; otherwise an entry of its own id starts the program at `programPath`, with the
// program's icons. Either way the mime package is written into the data folder and the entry
// made the type's default in mimeapps.list, each file atomically; then the desktop's mime and
// application databases are refreshed with the tools that are installed. An own entry left from
// before, or an entry an earlier version wrote under the installed entry's id, goes when an
// installed entry takes over. A folder that cannot be written stops it with an error naming that
// folder; files written before stay written. Doing it again gives the same files.
FileTypeRegistration registerFileType(
    const QString &programPath, const AssociationFolders &folders);

// Undoes registerFileType: removes the own entry, the mime package and icons it wrote (unless
// an installation in the data folder owns them) and the type's default in mimeapps.list when it
// names Tessaly. The installed entry stays. A file that cannot be removed stops it with an error
// naming its folder.
FileTypeRegistration unregisterFileType(
    const QString &programPath, const AssociationFolders &folders);

} // namespace tessaly
