// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace tessaly {

class DialogService;
class PreviewController;
class SettingsFile;

// The external browsers: the "Add Browser" dialog, the "View" menu that lists the registered
// browsers, and starting one of them on the preview page. The browsers file is read anew for
// each of these; nothing keeps the list in memory.
class ExternalBrowsers final : public QObject
{
    Q_OBJECT

public:
    // Builds the menu at once.
    ExternalBrowsers(QMenu *viewMenu, QAction *addBrowser, SettingsFile *settings,
        DialogService *dialogs, PreviewController *preview, const QString &browsersFile,
        QWidget *window);

    const QString &browsersFile() const { return m_browsersFile; }
    // The browsers file moves with the user folder.
    void setBrowsersFile(const QString &path);
    // The dialog, run modally; OK rebuilds the menu.
    void AddBrowser();
    void MaakBrowserMenu();
    // Starts the browser stored under the tag on the preview page, writing the page first when
    // it is missing, and returns at once. A browser that cannot be started, or that exits with an
    // error within BrowserLaunch::WatchMs, is reported with its path.
    void RunBrowser(int tag);

private:
    void reportFailure(const QString &reason);

    QMenu *m_menu;
    QAction *m_addBrowser;
    SettingsFile *m_settings;
    DialogService *m_dialogs;
    PreviewController *m_preview;
    QString m_browsersFile;
    QWidget *m_window;
};

} // namespace tessaly
