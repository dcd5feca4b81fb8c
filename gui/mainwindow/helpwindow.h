// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QUrl>

class QAction;

namespace tessaly {

class BrowserEngine;
struct BrowserEvents;
class BrowserView;
class DialogService;

// The user guide in a window of its own, in the browser engine of the preview, so it opens
// without a desktop browser (and as root). Back and Forward move through the pages shown; "Open
// in Browser" hands the page to the desktop's browser, and links to the web go there too.
class HelpWindow final : public QMainWindow
{
    Q_OBJECT

public:
    HelpWindow(BrowserEngine *engine, DialogService *dialogs, QWidget *parent = nullptr);

    // Loads the page and brings the window to the front.
    void showPage(const QUrl &url);
    // Hands the page shown to the desktop's browser (xdg-open); a failure is reported.
    void OpenInBrowser();

    // The browser view's widget.
    QWidget *view() const;
    QAction *backAction() const { return m_back; }
    QAction *forwardAction() const { return m_forward; }
    QAction *openInBrowserAction() const { return m_openInBrowser; }

private:
    BrowserEvents guideEvents();
    void openExternally(const QUrl &url, const QString &what);

    DialogService *m_dialogs;
    BrowserView *m_view;
    QAction *m_back;
    QAction *m_forward;
    QAction *m_openInBrowser;
};

} // namespace tessaly
