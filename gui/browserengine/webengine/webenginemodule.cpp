// SPDX-License-Identifier: GPL-3.0-or-later
#include "webenginemodule.h"

#include <QDateTime>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <utility>

namespace tessaly {

namespace {

// Reported by the page in the console at its first paint after a load, followed by the time its
// load started (`performance.timeOrigin`): until then the engine keeps showing the page before.
constexpr QStringView PaintedMessage = u"tessaly: page painted ";

// A page's load starts after the view was asked for it; the two clocks are read apart, and the
// page's is coarsened.
constexpr double ClockToleranceMs = 2;

// Tells through a console message when the page is first painted: a task queued at the first
// animation frame runs once that frame is laid out and painted.
QWebEngineScript firstPaintScript()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("tessalyFirstPaint"));
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setSourceCode(u"requestAnimationFrame(() => setTimeout(() => console.debug('"
        + PaintedMessage + u"' + performance.timeOrigin)));");
    return script;
}

class EnginePage final : public QWebEnginePage
{
public:
    EnginePage(QWebEngineProfile *profile, const BrowserEvents &events, QObject *parent)
        : QWebEnginePage(profile, parent)
        , m_events(events)
    {
        if (m_events.painted)
            scripts().insert(firstPaintScript());
    }

    void noteLoadRequested() { m_loadRequestedAt = double(QDateTime::currentMSecsSinceEpoch()); }

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
        int line, const QString &source) override
    {
        if (m_events.painted && message.startsWith(PaintedMessage)) {
            // The page before may report its paint after a new load was asked for.
            const double loadStartedAt = QStringView(message).mid(PaintedMessage.size()).toDouble();
            if (loadStartedAt >= m_loadRequestedAt - ClockToleranceMs)
                m_events.painted();
            return;
        }
        QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
    }

    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (!m_events.linkLeavingLocalFiles || url.isLocalFile()
            || type != NavigationTypeLinkClicked || !isMainFrame)
            return true;
        m_events.linkLeavingLocalFiles(url);
        return false;
    }

private:
    const BrowserEvents &m_events;
    double m_loadRequestedAt = 0;
};

class EngineView final : public QWebEngineView, public BrowserView
{
public:
    EngineView(QWidget *parent, BrowserEvents events)
        : QWebEngineView(parent)
        , m_events(std::move(events))
    {
        setPage(m_page);
        connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
            if (m_events.loadFinished)
                m_events.loadFinished(ok);
        });
    }

    // The engine does not release a profile that still has a page.
    ~EngineView() override { delete m_page; }

    QWidget *widget() override { return this; }
    void load(const QUrl &url) override
    {
        m_page->noteLoadRequested();
        QWebEngineView::load(url);
    }
    void stop() override { QWebEngineView::stop(); }
    QUrl url() const override { return QWebEngineView::url(); }
    QPointF scrollPosition() const override { return page()->scrollPosition(); }
    void runScript(
        const QString &source, const std::function<void(const QVariant &)> &done) override
    {
        page()->runJavaScript(source, QWebEngineScript::ApplicationWorld, done);
    }
    QAction *backAction() override { return pageAction(QWebEnginePage::Back); }
    QAction *forwardAction() override { return pageAction(QWebEnginePage::Forward); }
    void clearHistoryAndCache() override
    {
        page()->history()->clear();
        page()->profile()->clearHttpCache();
        page()->profile()->clearAllVisitedLinks();
    }

private:
    const BrowserEvents m_events;
    // An own profile without storage.
    EnginePage *const m_page = new EnginePage(new QWebEngineProfile(this), m_events, this);
};

} // namespace

BrowserView *WebEngineModule::createView(QWidget *parent, BrowserEvents events)
{
    return new EngineView(parent, std::move(events));
}

QString WebEngineModule::version() const
{
    return QStringLiteral("Qt WebEngine %1 (Chromium %2)")
        .arg(
            QLatin1StringView(qWebEngineVersion()), QLatin1StringView(qWebEngineChromiumVersion()));
}

} // namespace tessaly
