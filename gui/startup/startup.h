// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/appoptions.h"
#include "app/folders.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace tessaly {

class DialogService;
class MainWindow;
class ProjectDocument;
class RecoveryWriter;
class SettingsFile;

// One run of the program: its folders, the settings file, the project and the window.
struct ProgramSession
{
    ProgramSession();
    ~ProgramSession();

    AppFolders folders;
    bool portable = false;
    bool exitWritten = false;
    // The state as read from the settings file at the start, and as stored since: the exit
    // writes only what differs from it.
    RunState taken;
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<ProjectDocument> document;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<RecoveryWriter> recovery;
};

// Creates and shows the window in the order of the start-up: the portable marker, the folders,
// the window layout and the previous run's settings and buttons from the settings file, the mode,
// then the project named by the first of `arguments` (the program's arguments without its name),
// then the last used project. No preview runs for a command-line project; the first look at the
// preview makes it. Once the message loop runs, each recovery copy of unsaved work that no
// running program writes is offered, newest first, until one is recovered. When the window has
// agreed to close, exitProgram runs.
std::unique_ptr<ProgramSession> startProgram(
    const QString &programFolder, const QStringList &arguments, DialogService *dialogs);

// The exit: the portable marker, the options, the previous run's settings and buttons and the
// remembered image names into the settings file (what this run changed), then the preview file
// is deleted. A settings
// file that cannot be written is reported on standard error and, while the window is visible, in
// a message box, and the recovery copy is kept up to date; otherwise the copy is removed. Runs
// once; false when the settings file was not written.
bool exitProgram(ProgramSession &session, DialogService *dialogs);

} // namespace tessaly
