// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/folders.h"

#include <QObject>

namespace tessaly {

class MainWindow;

// "New ...": a fresh menu of three sample buttons from one of two built-in looks. A preset
// closes the project first and sets only the values it names; every other setting stays.
class ButtonPresets final : public QObject
{
    Q_OBJECT

public:
    enum class Preset {
        Default, // plain bordered buttons, Advanced mode
        Hybride, // buttons drawn with the two shipped images, Simple mode
    };

    // Connects the window's New action; the Hybride images are named in the user folder.
    ButtonPresets(MainWindow *window, const AppFolders &folders);

    // Shows the "Create New Button" dialog until the user closes it.
    void NewButtonCommand();
    // False when the user cancelled at the question before the project was closed.
    bool ApplyPreset(Preset preset);

private:
    MainWindow *m_window;
    AppFolders m_folders;
};

} // namespace tessaly
