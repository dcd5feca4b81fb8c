// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/folders.h"
#include "model/buttonrow.h"
#include "model/settings.h"
#include "projectfiles/inifile.h"

#include <QChar>
#include <QList>
#include <QString>

#include <array>

namespace tessaly {

class SettingsFile;

// Dock row and position of a toolbar in the top dock.
struct ToolbarPlace
{
    int row = 0;
    int position = 0;

    bool operator==(const ToolbarPlace &) const = default;
};

// The options of the settings file: sections [Options] and [toolbar]. Defaults are those of a
// first start.
struct AppOptions
{
    int userMode = 1; // 0 Simple, 1 Advanced; other values leave the mode as it is
    int left = 0;
    int top = 0;
    // The window's design size.
    int width = 745;
    int height = 550;
    // Maximised at the exit; the place and size above are then those of the normal window.
    bool maximized = false;
    QString listFont; // "FontLV", a font text; empty keeps the designed font
    std::array<int, 3> columnWidths { 200, 200, 200 };
    int increment = 0; // index into incrementItems()
    bool lastUsed = false;
    QString projectName; // ProjectPath at the last exit, possibly "[none]"
    QString menuClassName = QStringLiteral("menu");
    // "Main Toolbar", "Show Buttons Toolbar" and the code copy toolbar.
    std::array<ToolbarPlace, 3> toolbars { { { 0, 10 }, { 0, 195 }, { 0, 195 } } };

    bool operator==(const AppOptions &) const = default;
};

// A missing entry takes its default; an increment index outside the list reads as 0; the menu
// class name goes through MakeClassName as a typed one does.
AppOptions ReadAppOptions(const IniFile &settingsFile);
// Writes the entries in the order of the exit, each in place when the file already has it.
void WriteAppOptions(IniFile &settingsFile, const AppOptions &options);

// Stores [Options] "cProjectName" at once, so a run that ends without its exit still starts with
// the project it worked on; nothing is written when the file holds that path already.
bool StoreProjectName(SettingsFile &settingsFile, const QString &projectPath);

// The previous run, from the settings file as read at start: the options, then [Button] (with
// sizes) over `settings` and the button list of [Data] in place of `buttons`.
AppOptions ReadPreviousRun(const SettingsFile &settingsFile, const QString &imageFolder,
    QChar decimalSeparator, ProjectSettings &settings, ButtonList &buttons);

// The portable marker: [Options] "Portable"; a missing file or entry means normal mode.
bool ReadPortableFlag(const QString &markerFile);
bool WritePortableFlag(const QString &markerFile, bool portable, QString *error = nullptr);
// Stores the mode in the marker only where one is wanted: in portable mode, or over a marker that
// is there already (so that leaving portable mode sticks). A marker that holds the mode already is
// left alone, and none is ever made in a folder of the system (an installed program is shared by
// every user and its files belong to its package): false then, with the reason in `error`, as
// for a failed write.
bool StorePortableFlag(const QString &markerFile, bool portable, QString *error = nullptr);

struct IncrementStep
{
    double step = 0.01;
    QList<SettingId> boxes; // the em boxes that take this step
};

// The step of the increment entry, for the em boxes whose step follows the increment choice
// (the hover and visited padding keep their own). An index outside the list counts as 0.
IncrementStep ApplyIncrement(int index);

// What the exit stores of a run: the options, and the settings and buttons it shows.
struct RunState
{
    AppOptions options;
    ProjectSettings settings;
    ButtonList buttons;
};

// What the exit writes: the portable flag (StorePortableFlag), then into the settings file, under
// its lock and into the file as it is now, the entries of `now` that differ from `taken`, the
// state this copy of the program read or stored last: so the choices another running copy stored
// meanwhile stay. The settings and buttons go together, all or none, so the file never holds one
// run's settings with another's buttons. An entry the file lacks is written too. Then the
// preview file is deleted. The result says whether both files were written; when the settings
// file was not, `settingsError` gets the reason (the settings and buttons of the run are lost,
// which the user must hear of; a marker that is not written only loses the mode).
bool WriteExitState(const AppFolders &folders, SettingsFile &settingsFile, bool portable,
    const RunState &taken, const RunState &now, QString *settingsError = nullptr);

} // namespace tessaly
