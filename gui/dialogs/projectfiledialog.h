// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/dialogservice.h"

#include <QAnyStringView>
#include <QString>

namespace tessaly {

class SettingsFile;

// A file the user works on as a whole: a project or a colour template.
struct ProjectFileDialog
{
    QString title;
    QStringList filters;
    QString suffix; // without the dot
    QLatin1StringView filterKey; // where the filter last chosen is remembered
};

enum class FileDialogKind {
    Open,
    Save,
};

// Asks for such a file, starting in `folder` with the filter last chosen; a choice remembers
// its filter. Empty when the user cancelled.
QString chooseProjectFile(DialogService &dialogs, SettingsFile &settings,
    const ProjectFileDialog &dialog, FileDialogKind kind, const QString &folder,
    const QString &proposedName = QString());

// The message for a file that could not be opened or written ("open", "write").
QString cannotFileMessage(const QString &what, const QString &path, const QString &reason);

} // namespace tessaly
