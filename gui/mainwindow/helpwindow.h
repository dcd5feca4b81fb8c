// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QUrl>

class QAction;
class QWebEngineProfile;
class QWebEngineView;

namespace tessaly {

class DialogService;

// The user guide in a window of its own, in the browser engine of the preview, so it opens
// without a desktop browser (and as root). Back and Forward move through the pages shown; "Open
// in Browser" hands the page to the desktop's browser, and links to the web go there too.
class HelpWindow final : public QMainWindow
{
    Q_OBJECT

public:
    explicit HelpWindow(DialogService *dialogs, QWidget *parent = nullptr);
    ~HelpWindow() override;

    // Loads the page and brings the window to the front.
    void showPage(const QUrl &url);
    // Hands the page shown to the desktop's browser (xdg-open); a failure is reported.
    void OpenInBrowser();

    QWebEngineView *view() const { return m_view; }
    QAction *backAction() const { return m_back; }
    QAction *forwardAction() const { return m_forward; }
    QAction *openInBrowserAction() const { return m_openInBrowser; }

private:
    void openExternally(const QUrl &url, const QString &what);

    DialogService *m_dialogs;
    QWebEngineProfile *m_profile;
    QWebEngineView *m_view;
    QAction *m_back;
    QAction *m_forward;
    QAction *m_openInBrowser;
};

} // namespace tessaly
