// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

namespace tessaly {

class DialogService;
class ProjectDocument;
class SettingsFile;

// File › "Export for Site Generator…": the dialog that writes the menu of the open project into
// a generator's site.
class SiteGeneratorCommand final : public QObject
{
    Q_OBJECT

public:
    SiteGeneratorCommand(
        ProjectDocument *document, SettingsFile *settings, DialogService *dialogs, QWidget *window);

    void ExportForSiteGenerator();

private:
    ProjectDocument *m_document;
    SettingsFile *m_settings;
    DialogService *m_dialogs;
    QWidget *m_window;
};

} // namespace tessaly
