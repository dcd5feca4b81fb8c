// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// A web browser installed on this machine, as its desktop entry describes it.
struct DetectedBrowser
{
    QString name;
    QString icon; // a theme icon name or a file path; may be empty
    QString entryFile; // the full path of the desktop entry, which is what gets registered
    QString command; // the entry's Exec value, unescaped, as the user may recognise it

    bool operator==(const DetectedBrowser &) const = default;
};

// The desktop entries of the application folders (in order of preference: an entry of an
// earlier folder hides one of the same name in a later folder) that are applications in the
// category WebBrowser, shown in menus, whose program is installed. Sorted by name; one entry
// per command.
QList<DetectedBrowser> DetectBrowsers(const QStringList &applicationFolders);

// The XDG application folders of this user, the most preferred first.
QStringList applicationFolders();

// The arguments of a desktop entry's Exec value, with the escapes of the desktop-entry format
// and its quoting undone; field codes stay. Empty when a quote is not closed.
QStringList desktopExecArguments(const QString &exec);

// The command that opens `file` with the application of the desktop entry at `entryFile`: its
// Exec arguments with the field codes replaced (the file for %f, %F, %u and %U, and after the
// last argument when there is none of them). Nothing when the file is no application entry.
std::optional<QStringList> desktopEntryCommand(const QString &entryFile, const QString &file);

// The Name of the desktop entry at `path`, or nothing when it is not one.
std::optional<QString> desktopEntryName(const QString &path);

// Whether a registered browser path names a desktop entry rather than a program.
bool isDesktopEntryPath(const QString &path);

// The command that opens the page with a registered browser: a program gets the page as its one
// argument; a desktop entry starts its whole command. Empty when the entry cannot be read.
QStringList browserCommand(const QString &registeredPath, const QString &page);

} // namespace tessaly
