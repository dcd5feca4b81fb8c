// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpwindow.h"

#include "browserengine/browserengine.h"
#include "dialogs/dialogservice.h"
#include "preview/browserlaunch.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QToolBar>

namespace tessaly {

namespace {

// Sets the object name and shortcut and returns the same action, so the calls can be chained in
// one expression.
QAction *named(QAction *action, const char *name, const QKeySequence &keys)
{
    action->setObjectName(QLatin1String(name));
    action->setShortcut(keys);
    return action;
}

} // namespace

// The guide's own pages stay in the window; links to the web go to the desktop's browser.
HelpWindow::HelpWindow(BrowserEngine *engine, DialogService *dialogs, QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , m_dialogs(dialogs)
    , m_view(engine->createView(this, guideEvents()))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Tessaly Help"));
    resize(900, 700);
    // The browser view's widget fills the window below the toolbar.
    setCentralWidget(m_view->widget());

    // Back and Forward come from the view itself, so their enabled state follows its page history.
    // They get the platform's standard keys.
    m_back = named(m_view->backAction(), "Act_HelpBack", QKeySequence::Back);
    m_forward = named(m_view->forwardAction(), "Act_HelpForward", QKeySequence::Forward);
    m_back->setText(QStringLiteral("Back"));
    m_forward->setText(QStringLiteral("Forward"));
    // This action has no shortcut; it is reached from the toolbar only.
    m_openInBrowser = named(new QAction(QIcon::fromTheme(QStringLiteral("web-browser")),
                                QStringLiteral("Open in Browser"), this),
        "Act_OpenInBrowser", QKeySequence());
    connect(m_openInBrowser, &QAction::triggered, this, &HelpWindow::OpenInBrowser);
    auto *close
        = named(new QAction(QStringLiteral("Close"), this), "Act_HelpClose", QKeySequence::Close);
    connect(close, &QAction::triggered, this, &QWidget::close);
    // Close is added to the window rather than to the toolbar, so its shortcut works while the
    // window is active even though no button shows it.
    addAction(close);

    QToolBar *toolbar = addToolBar(QStringLiteral("Help Toolbar"));
    toolbar->setObjectName(QStringLiteral("HelpToolbar"));
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar->addActions({ m_back, m_forward });
    toolbar->addSeparator();
    toolbar->addAction(m_openInBrowser);
}

// Only links leaving the local files are handled here; the guide's own pages load in the view.
BrowserEvents HelpWindow::guideEvents()
{
    BrowserEvents events;
    events.linkLeavingLocalFiles = [this](const QUrl &url) {
        openExternally(url, QStringLiteral("Cannot open the link in a browser\n"));
    };
    return events;
}

QWidget *HelpWindow::view() const { return m_view->widget(); }

void HelpWindow::showPage(const QUrl &url)
{
    m_view->load(url);
    // Showing, raising and activating brings the window to the front even when it was hidden or
    // lay behind the main window.
    show();
    raise();
    activateWindow();
}

void HelpWindow::OpenInBrowser()
{
    openExternally(m_view->url(), QStringLiteral("Cannot open the guide in a browser\n"));
}

void HelpWindow::openExternally(const QUrl &url, const QString &what)
{
    // The URL is passed to xdg-open as a string. The launch is parented to the window, so it lives
    // on after this method returns.
    auto *launch = new BrowserLaunch({ QStringLiteral("xdg-open"), url.toString() }, this);
    connect(launch, &BrowserLaunch::failed, this,
        [this, what](const QString &reason) { m_dialogs->error(what + reason); });
    launch->start();
}

} // namespace tessaly
