// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/folders.h"
#include "model/buttonrow.h"
#include "model/settings.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTemporaryDir;
class QWidget;

namespace tessaly {

class DialogService;
class ProjectDocument;
class ProjectLifecycle;
class ThemeDialog;
class ThemePictures;

// A look the theme dialog offers: a shipped theme, or one of the user's colour templates (the
// ".btt" files of the user folder, read as "Open Template ..." reads them).
struct ThemeChoice
{
    QString name;
    QString path;
    bool ownTemplate = false;
};

// "New from Theme…" and "Apply Theme…": one dialog with the shipped themes and the user's
// templates. Applying a look keeps the buttons and is one step of the history; a new project
// from a theme starts with the theme's sample buttons.
class ThemeCommands final : public QObject
{
    Q_OBJECT

public:
    // The themes are looked for beside the program or where it is installed; the dialog is
    // shown over `window`.
    ThemeCommands(ProjectDocument *document, ProjectLifecycle *lifecycle, DialogService *dialogs,
        const AppFolders &folders, QWidget *window, QObject *parent = nullptr);
    ~ThemeCommands() override;

    // The templates follow the user folder when it moves.
    void setFolders(const AppFolders &folders) { m_folders = folders; }
    void setThemesFolder(const QString &folder) { m_themesFolder = folder; }

    // The shipped themes, then the user's templates, each in the order of their file names.
    QList<ThemeChoice> choices() const;

    void NewFromTheme();
    void ApplyTheme();
    // The dialog while it is open.
    ThemeDialog *dialog() const;
    // False while the engine still paints pictures of the open dialog.
    bool picturesPainted() const;

    // False when the file cannot be read (said in a message) or, for a new project, when the user
    // kept the open one at the question before it was closed.
    bool applyChoice(const ThemeChoice &choice);
    bool newFromChoice(const ThemeChoice &choice);

Q_SIGNALS:
    // A look was applied: the preview shows it.
    void themeApplied();

private:
    struct Look
    {
        ProjectSettings settings;
        ButtonList sampleButtons;
    };

    std::optional<Look> readLook(const ThemeChoice &choice, QString *error) const;
    // The same, saying in a message why a look cannot be read.
    std::optional<Look> readLookOrSay(const ThemeChoice &choice) const;
    void openDialog(bool newProject);
    void showPreview(const QList<ThemeChoice> &choices, int entry, bool newProject);
    // The page of a look and buttons in the dialog's folder, its lines passed through `shown`.
    QString pageFile(const QString &name, const ProjectSettings &settings,
        const ButtonList &buttons, const std::function<QStringList(QStringList)> &shown = {}) const;

    ProjectDocument *m_document;
    ProjectLifecycle *m_lifecycle;
    DialogService *m_dialogs;
    AppFolders m_folders;
    QString m_themesFolder;
    QWidget *m_window;
    QPointer<ThemeDialog> m_dialog;
    // The pages of the open dialog's pictures and previews.
    std::unique_ptr<QTemporaryDir> m_pages;
    ThemePictures *m_pictures;
};

// Where the pictures of the themes are kept: the user's cache folder.
QString themePictureFolder();

} // namespace tessaly
