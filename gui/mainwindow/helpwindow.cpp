// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpwindow.h"

#include "dialogs/dialogservice.h"
#include "preview/browserlaunch.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QToolBar>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace tessaly {

namespace {

// Keeps the guide's own pages in the window and sends links to the web to the desktop's
// browser.
class GuidePage final : public QWebEnginePage
{
public:
    GuidePage(QWebEngineProfile *profile, std::function<void(const QUrl &)> openExternally,
        QObject *parent)
        : QWebEnginePage(profile, parent)
        , m_openExternally(std::move(openExternally))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (url.isLocalFile() || type != NavigationTypeLinkClicked || !isMainFrame)
            return true;
        m_openExternally(url);
        return false;
    }

private:
    std::function<void(const QUrl &)> m_openExternally;
};

QAction *named(QAction *action, const char *name, const QKeySequence &keys)
{
    action->setObjectName(QLatin1String(name));
    action->setShortcut(keys);
    return action;
}

} // namespace

HelpWindow::HelpWindow(DialogService *dialogs, QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , m_dialogs(dialogs)
    // An own profile without storage, as the preview's: nothing of the guide lands on disk.
    , m_profile(new QWebEngineProfile(this))
    , m_view(new QWebEngineView(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Tessaly Help"));
    resize(900, 700);
    m_view->setPage(new GuidePage(
        m_profile,
        [this](const QUrl &url) {
            openExternally(url, QStringLiteral("Cannot open the link in a browser\n"));
        },
        m_view));
    setCentralWidget(m_view);

    m_back = named(m_view->pageAction(QWebEnginePage::Back), "Act_HelpBack", QKeySequence::Back);
    m_forward = named(
        m_view->pageAction(QWebEnginePage::Forward), "Act_HelpForward", QKeySequence::Forward);
    m_back->setText(QStringLiteral("Back"));
    m_forward->setText(QStringLiteral("Forward"));
    m_openInBrowser = named(new QAction(QIcon::fromTheme(QStringLiteral("web-browser")),
                                QStringLiteral("Open in Browser"), this),
        "Act_OpenInBrowser", QKeySequence());
    connect(m_openInBrowser, &QAction::triggered, this, &HelpWindow::OpenInBrowser);
    auto *close
        = named(new QAction(QStringLiteral("Close"), this), "Act_HelpClose", QKeySequence::Close);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    QToolBar *toolbar = addToolBar(QStringLiteral("Help Toolbar"));
    toolbar->setObjectName(QStringLiteral("HelpToolbar"));
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar->addActions({ m_back, m_forward });
    toolbar->addSeparator();
    toolbar->addAction(m_openInBrowser);
}

HelpWindow::~HelpWindow()
{
    // The page must go before its profile.
    delete m_view;
}

void HelpWindow::showPage(const QUrl &url)
{
    m_view->load(url);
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
    auto *launch = new BrowserLaunch({ QStringLiteral("xdg-open"), url.toString() }, this);
    connect(launch, &BrowserLaunch::failed, this,
        [this, what](const QString &reason) { m_dialogs->error(what + reason); });
    launch->start();
}

} // namespace tessaly
