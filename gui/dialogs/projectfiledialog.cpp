// SPDX-License-Identifier: GPL-3.0-or-later
#include "projectfiledialog.h"

#include "app/settingsfile.h"

namespace tessaly {

QString chooseProjectFile(DialogService &dialogs, SettingsFile &settings,
    const ProjectFileDialog &dialog, FileDialogKind kind, const QString &folder,
    const QString &proposedName)
{
    FileDialogRequest request;
    request.title = dialog.title;
    request.filters = dialog.filters;
    request.filterIndex = settings.filterIndex(dialog.filterKey);
    request.folder = folder;
    request.fileName = proposedName;
    request.defaultSuffix = dialog.suffix;
    const FileDialogResult chosen = kind == FileDialogKind::Open ? dialogs.openFileName(request)
                                                                 : dialogs.saveFileName(request);
    if (chosen.accepted())
        settings.storeFilterIndex(chosen.filterIndex, dialog.filterKey);
    return chosen.path;
}

QString cannotFileMessage(const QString &what, const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot %1 the file \"%2\":\n%3").arg(what, path, reason);
}

} // namespace tessaly
