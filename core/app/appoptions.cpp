// SPDX-License-Identifier: GPL-3.0-or-later
#include "appoptions.h"

#include "app/settingsfile.h"
#include "projectfiles/iniupdate.h"
#include "projectfiles/projectfile.h"
#include "support/paths.h"
#include "support/text.h"

#include <QFile>
#include <QFileInfo>

namespace tessaly {

namespace {

// Most option keys live in the Options section, and the toolbar dock places live in the toolbar
// section.
constexpr QStringView Options = u"Options";
constexpr QStringView Toolbar = u"toolbar";

// Column keys count from zero (Col0 to Col2), while dock keys count toolbars from one: toolbar 0
// is stored as DockRow1 and DockPos1.
QString columnKey(int column) { return QStringLiteral("Col") + QString::number(column); }

QString dockRowKey(int toolbar) { return QStringLiteral("DockRow") + QString::number(toolbar + 1); }

QString dockPosKey(int toolbar) { return QStringLiteral("DockPos") + QString::number(toolbar + 1); }

// Flags are stored as "1" or "0".
QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// Serialises the options into a fresh IniFile so two option sets can be compared entry by entry.
IniFile optionEntries(const AppOptions &options)
{
    IniFile ini;
    WriteAppOptions(ini, options);
    return ini;
}

// Serialises the settings plus the [Data] button list into a fresh IniFile, used only to tell
// whether the project changed.
IniFile projectEntries(const RunState &state)
{
    IniFile ini;
    WriteProjectSettings(ini, state.settings);
    WriteButtonList(ini, state.buttons, DataSection);
    return ini;
}

// The options this run changed, and those the file lacks; the rest may be another copy's.
void writeChangedOptions(IniFile &file, const AppOptions &taken, const AppOptions &now)
{
    const IniFile before = optionEntries(taken);
    const IniFile after = optionEntries(now);
    for (const QString &section : after.sectionNames()) {
        for (const IniEntry &entry : after.entries(section)) {
            // An entry is written when this run changed it since start, or when the file lacks it.
            // An unchanged value already in the file is left alone. Example: width taken as 800
            // and still 800 while the file holds 1024 keeps 1024.
            if (before.value(section, entry.key) != entry.value || !file.value(section, entry.key))
                file.setValue(section, entry.key, entry.value);
        }
    }
}

// The settings and buttons of one run, or none: never one copy's settings with another's buttons.
void writeChangedProject(IniFile &file, const RunState &taken, const RunState &now)
{
    // Compares the whole serialised text, so any change to a setting or a button rewrites both
    // together.
    const bool changed = projectEntries(taken).lines() != projectEntries(now).lines();
    // An unchanged project is skipped only when both sections are present; a missing ButtonSection
    // or DataSection forces a full write of this run's project.
    if (!changed && file.hasSection(ButtonSection) && file.hasSection(DataSection))
        return;
    WriteProjectSettings(file, now.settings);
    WriteButtonList(file, now.buttons, DataSection);
}

} // namespace

AppOptions ReadAppOptions(const IniFile &ini)
{
    const AppOptions defaults;
    AppOptions options;
    // Every key falls back to the value of a default-constructed AppOptions when absent.
    options.userMode = ini.readInteger(Options, u"UserMode", defaults.userMode);
    options.left = ini.readInteger(Options, u"Left", defaults.left);
    options.top = ini.readInteger(Options, u"Top", defaults.top);
    options.width = ini.readInteger(Options, u"Width", defaults.width);
    options.height = ini.readInteger(Options, u"Height", defaults.height);
    options.maximized = ini.readFlag(Options, u"Maximized", defaults.maximized);
    options.listFont = ini.readText(Options, u"FontLV", defaults.listFont);
    for (int column = 0; column < 3; ++column) {
        options.columnWidths[column]
            = ini.readInteger(Options, columnKey(column), defaults.columnWidths[column]);
    }
    options.increment = ini.readInteger(Options, u"cbIncrement", defaults.increment);
    // The increment is an index into the list from incrementItems. With n items, valid indexes run
    // from 0 to n-1, and anything outside, such as -1 or n, reads as 0.
    if (options.increment < 0 || options.increment >= incrementItems(u'.').size())
        options.increment = 0;
    for (int toolbar = 0; toolbar < 3; ++toolbar) {
        const ToolbarPlace &place = defaults.toolbars[toolbar];
        options.toolbars[toolbar] = { ini.readInteger(Toolbar, dockRowKey(toolbar), place.row),
            ini.readInteger(Toolbar, dockPosKey(toolbar), place.position) };
    }
    options.lastUsed = ini.readFlag(Options, u"lLastUsed", defaults.lastUsed);
    options.projectName = ini.readText(Options, u"cProjectName", defaults.projectName);
    // The stored class name passes through MakeClassName, as the command line's --class value
    // does.
    options.menuClassName = MakeClassName(ini.readText(Options, u"cMenu", defaults.menuClassName));
    return options;
}

// Writes each field ReadAppOptions reads, under the same keys, so the two round-trip.
void WriteAppOptions(IniFile &ini, const AppOptions &options)
{
    ini.setValue(Options, u"lLastUsed", flagText(options.lastUsed));
    ini.setValue(Options, u"cProjectName", options.projectName);
    ini.setValue(Options, u"Left", QString::number(options.left));
    ini.setValue(Options, u"Top", QString::number(options.top));
    ini.setValue(Options, u"Width", QString::number(options.width));
    ini.setValue(Options, u"Height", QString::number(options.height));
    ini.setValue(Options, u"Maximized", flagText(options.maximized));
    for (int column = 0; column < 3; ++column)
        ini.setValue(Options, columnKey(column), QString::number(options.columnWidths[column]));
    ini.setValue(Options, u"UserMode", QString::number(options.userMode));
    ini.setValue(Options, u"FontLV", options.listFont);
    ini.setValue(Options, u"cbIncrement", QString::number(options.increment));
    for (int toolbar = 0; toolbar < 3; ++toolbar) {
        const ToolbarPlace &place = options.toolbars[toolbar];
        ini.setValue(Toolbar, dockRowKey(toolbar), QString::number(place.row));
        ini.setValue(Toolbar, dockPosKey(toolbar), QString::number(place.position));
    }
    ini.setValue(Options, u"cMenu", options.menuClassName);
}

// Skips the update when the stored name already equals the path, so the settings file is not
// rewritten. Otherwise it returns the update's result.
bool StoreProjectName(SettingsFile &settingsFile, const QString &projectPath)
{
    if (settingsFile.ini().value(Options, u"cProjectName") == projectPath)
        return true;
    return settingsFile.update(
        [&](IniFile &ini) { ini.setValue(Options, u"cProjectName", projectPath); });
}

// The project comes from the settings file itself. Buttons are cleared first, so the list holds
// only what [Data] contains.
AppOptions ReadPreviousRun(const SettingsFile &settingsFile, const QString &imageFolder,
    QChar decimalSeparator, ProjectSettings &settings, ButtonList &buttons)
{
    const IniFile &ini = settingsFile.ini();
    const AppOptions options = ReadAppOptions(ini);
    ReadProjectSettings(ini, true, settings, imageFolder, decimalSeparator);
    buttons.clear();
    ReadButtonList(ini, DataSection, buttons);
    return options;
}

bool ReadPortableFlag(const QString &markerFile)
{
    IniFile ini;
    // The load result is not checked. Portable reads as false whenever it was not loaded.
    ini.load(markerFile);
    return ini.readFlag(Options, u"Portable", false);
}

bool WritePortableFlag(const QString &markerFile, bool portable, QString *error)
{
    // The marker is updated as UTF-16, and the callback changes only the Portable entry.
    return updateIniFile(
        markerFile, IniFile::Encoding::Utf16,
        [&](IniFile &ini) { ini.setValue(Options, u"Portable", flagText(portable)); }, error);
}

// Skips writing when nothing would change: no marker while not portable, or a marker that already
// holds the wanted flag.
bool StorePortableFlag(const QString &markerFile, bool portable, QString *error)
{
    const bool exists = QFileInfo::exists(markerFile);
    if (!exists && !portable)
        return true;
    if (exists && ReadPortableFlag(markerFile) == portable)
        return true;
    // Only creating a new marker is refused in a system folder. An existing marker there is still
    // updated.
    if (!exists && isSystemFolder(folderPart(markerFile))) {
        if (error)
            *error = QStringLiteral("the program's folder belongs to the system");
        return false;
    }
    return WritePortableFlag(markerFile, portable, error);
}

IncrementStep ApplyIncrement(int index)
{
    IncrementStep result;
    result.step = incrementStep(index);
    for (const SettingDef &def : settingTable()) {
        if (def.stepSource == StepSource::Increment)
            result.boxes.append(def.id);
    }
    return result;
}

bool WriteExitState(const AppFolders &folders, SettingsFile &settingsFile, bool portable,
    const RunState &taken, const RunState &now, QString *settingsError)
{
    // The marker write gives no error text here and only affects the returned flag. The settings
    // are written even when it fails.
    const bool markerWritten = StorePortableFlag(folders.portableMarkerFile, portable);
    QString error;
    const bool settingsWritten = settingsFile.update(
        [&](IniFile &ini) {
            writeChangedOptions(ini, taken.options, now.options);
            writeChangedProject(ini, taken, now);
        },
        &error);
    // An empty error from a failed update is replaced, so the caller always gets some text.
    if (settingsError && !settingsWritten)
        *settingsError = error.isEmpty() ? QStringLiteral("unknown error") : error;
    // The preview file is removed on each exit, whatever the writes did.
    if (QFile::exists(folders.previewFile))
        QFile::remove(folders.previewFile); // a failure is ignored
    // True only when both the marker and the settings were stored.
    return markerWritten && settingsWritten;
}

} // namespace tessaly
