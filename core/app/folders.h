// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tessaly {

// The folders and files of the running program. Folders end in "/".
struct AppFolders
{
    QString programFolder; // the folder of the executable
    QString userFolder; // normal mode: the per-user data folder; portable: programFolder
    QString settingsFile; // userFolder + "tessaly.ini"
    QString recentFilesFile; // userFolder + "mru.ini"
    QString previewFile; // userFolder + "__testit__.html"
    QString browsersFile; // the settings file with ".sss"
    QString portableMarkerFile; // programFolder + "_pini.dat"

    // Stored image file names are looked for here.
    QString imageFolder() const { return userFolder; }

    bool operator==(const AppFolders &) const = default;
};

// The user folder of normal mode: the generic data location + "Orvandel/Tessaly/".
QString normalUserFolder();
// The folder of the running executable; needs a QCoreApplication.
QString runningProgramFolder();

// A folder of the operating system or of installed packages (/usr, /etc, ...), followed through
// symbolic links; the program never makes a file of its own there.
bool isSystemFolder(const QString &folder);

// The folders and file paths of a mode, computed only; nothing is created.
AppFolders folderLayout(const QString &programFolder, bool portable);

// The files that follow the user to a new user folder: images, projects and templates.
QStringList userFilePatterns();

// "You don't have rights to copy files to:", a line break and the folder.
QString copyFailureMessage(const QString &userFolder);

// A user's file that the new user folder already holds under its name, with other content.
struct FileConflict
{
    QString fileName;
    QString fromFolder;
    QString toFolder;
    QString keepBothName; // the first free "name (N).ext" in toFolder
};

enum class ConflictChoice { Replace, KeepBoth, Skip };

struct ConflictAnswer
{
    ConflictChoice choice = ConflictChoice::Skip;
    bool forAll = false; // the same choice for every later conflict of this copy
};

// Asks what to do with one conflict.
using ConflictResolver = std::function<ConflictAnswer(const FileConflict &)>;

// The question for a conflict: replace, keep both or skip.
QString conflictQuestion(const FileConflict &conflict);

struct FolderChange
{
    AppFolders folders;
    // The open project's path: moved into the new user folder only when the project lay in the
    // old user folder and the new folder now holds it (copied, kept as both under a new name, or
    // there already with the same content); otherwise (and "[none]") as it was.
    QString projectPath;
    // The first file that could not be copied (nothing after it was tried); empty when every
    // copy succeeded or nothing had to be copied.
    QString failedFile;
    // copyFailureMessage() when a copy failed, else empty.
    QString message;

    bool copyFailed() const { return !failedFile.isEmpty(); }
};

// Works out the folders for the mode and creates the normal-mode user folder when missing.
// When the user folder changed (and old and new both exist), the user's files of the old folder
// that match userFilePatterns() and are missing in the new one are copied into it; a file that is
// there with the same content is left alone, and one with other content is replaced, kept beside
// the copy or skipped as `resolve` answers (skipped without a resolver). Each copy is written
// atomically, so a failed copy leaves no partial file behind. The settings file, the recent-files
// file and the marker are not copied.
FolderChange ApplyFolders(const QString &oldUserFolder, const QString &programFolder, bool portable,
    const QString &projectPath, const ConflictResolver &resolve = {});

} // namespace tessaly
