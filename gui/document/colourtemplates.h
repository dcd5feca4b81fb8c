// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/folders.h"

#include <QObject>
#include <QString>

namespace tessaly {

class DialogService;
class MainWindow;
class SettingsFile;

// Colour templates: the look of a menu (every setting but the button size) saved to a file of
// its own and applied to another project, whose buttons stay as they are.
class ColourTemplates final : public QObject
{
    Q_OBJECT

public:
    // Connects the window's template actions; the dialogs start in the user folder and remember
    // their filter in the settings file.
    ColourTemplates(MainWindow *window, SettingsFile *settings, DialogService *dialogs,
        const AppFolders &folders);

    // Applies a template chosen by the user; the project is then marked changed.
    void LoadTemplate();
    // Writes the current look to a file chosen by the user; other sections of that file stay.
    void SaveTemplate();

private:
    bool readTemplate(const QString &path);

    MainWindow *m_window;
    SettingsFile *m_settings;
    DialogService *m_dialogs;
    AppFolders m_folders;
};

} // namespace tessaly
