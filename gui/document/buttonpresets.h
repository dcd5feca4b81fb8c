// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/folders.h"
#include "dialogs/dialogservice.h"
#include "model/buttonrow.h"

#include <QObject>

namespace tessaly {

class ProjectDocument;
class ProjectLifecycle;

// The three sample buttons a new menu starts with.
ButtonList presetSampleRows();

// "New ...": a fresh menu of three sample buttons from one of two built-in looks. A preset
// closes the project first and sets only the values it names; every other setting stays. The
// preset is the first step of the new project's history.
class ButtonPresets final : public QObject
{
    Q_OBJECT

public:
    using Preset = NewButtonPreset;

    // The Hybride images are named in the user folder.
    ButtonPresets(ProjectDocument *document, ProjectLifecycle *lifecycle, DialogService *dialogs,
        const AppFolders &folders, QObject *parent);

    // The image names follow the user folder when it moves.
    void setFolders(const AppFolders &folders) { m_folders = folders; }

    // Asks for a preset in the "Create New Button" dialog and applies the one chosen.
    void NewButtonCommand();
    // False when the user cancelled at the question before the project was closed.
    bool ApplyPreset(Preset preset);

private:
    ProjectDocument *m_document;
    ProjectLifecycle *m_lifecycle;
    DialogService *m_dialogs;
    AppFolders m_folders;
};

} // namespace tessaly
