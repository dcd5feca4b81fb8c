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

struct FileTypeRegistration
{
    QString error; // empty when every file was written
    QStringList files; // the files written, relative to the data folder

    bool succeeded() const { return error.isEmpty(); }
};

// Lets the desktop open project files with the program at `programPath`: writes the mime package,
// the desktop entry and the icons into `dataHome` (the user's XDG data folder), each file
// atomically, then refreshes the desktop's mime and application databases and makes the program
// the type's default with the desktop tools that are installed. A folder that cannot be created
// or written stops it with an error naming that folder (and, for a file that could not be
// written, a second line with the reason); files written before stay written.
// Writing the same program path again gives the same files.
FileTypeRegistration registerFileType(const QString &programPath, const QString &dataHome);

} // namespace tessaly
