#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {

// A web browser installed on this machine, as its desktop entry describes it.
struct DetectedBrowser
{
    QString name;
    QString icon; // a theme icon name or a file path; may be empty
    QString program; // the full path of the program file

    bool operator==(const DetectedBrowser &) const = default;
};

// The desktop entries of the application folders (in order of preference: an entry of an
// earlier folder hides one of the same name in a later folder) that are applications in the
// category WebBrowser, shown in menus, whose program is installed. Sorted by name; one entry
// per program.
QList<DetectedBrowser> DetectBrowsers(const QStringList &applicationFolders);

// The XDG application folders of this user, the most preferred first.
QStringList applicationFolders();

// The program of a desktop entry's Exec value: its first argument, unquoted, with the
// escapes of the desktop-entry format undone.
QString desktopExecProgram(const QString &exec);

} // namespace tessaly
