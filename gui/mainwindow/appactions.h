// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QAction;

namespace tessaly {

// Every action of the main window, created in one place; menus and toolbars share them, so an
// action disabled by a rule is disabled everywhere it is offered. Each action's objectName is
// its name in the design (Act_Preview, SimpleMode1, …).
class AppActions final : public QObject
{
    Q_OBJECT

public:
    explicit AppActions(QObject *parent);

    // File
    QAction *newButton;
    QAction *openProject;
    QAction *saveProject;
    QAction *saveProjectAs;
    // Enabled while a project file is open.
    QAction *closeProject;
    QAction *loadTemplate;
    QAction *saveTemplate;
    // File: a new project in a shipped theme; Options: a theme or template over this one.
    QAction *newFromTheme;
    QAction *applyTheme;
    QAction *saveCssFile;
    QAction *saveCssFileAs;
    QAction *saveHtmlFile;
    QAction *saveHtmlFileAs;
    QAction *exportForSiteGenerator;
    QAction *exitProgram;

    // Edit
    QAction *copyCssToClipboard;
    QAction *copyHtmlToClipboard;
    // The button below the CSS view: the CSS copy command under its own hint.
    QAction *copyCssText;

    // Buttons
    QAction *preview;
    QAction *refresh;
    QAction *clearHistory;
    QAction *goBack;
    QAction *forward;
    // Alt+Up and Alt+Down while the button list has the focus.
    QAction *moveUp;
    QAction *moveDown;
    QAction *makeSubButton;
    QAction *makeMenuButton;

    // Below the memo of the "Parse HTML File" tab, and in the Buttons menu
    QAction *openHtmlForLinks;
    QAction *addLinksToButtons;

    // Options
    QAction *simpleMode;
    QAction *advancedMode;
    // Checked in portable mode.
    QAction *portable;

    // Options: opens "Settings ...".
    QAction *settings;

    // Help
    QAction *help;
    // Opens the image folder, as Act_BrowseFolder does.
    QAction *projectInfo;
    QAction *about;

    // Main toolbar, and the Options menu for the keyboard
    QAction *font;
    // Opens the image folder in the desktop's file window.
    QAction *browseFolder;

    // View: registers external browsers; the menu lists them below it.
    QAction *addBrowser;

private:
    QAction *make(const char *name, const QString &text, const QString &hint);
};

} // namespace tessaly
