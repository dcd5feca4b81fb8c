// SPDX-License-Identifier: GPL-3.0-or-later
#include "previewview.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace tessaly {

PreviewView::PreviewView(QWidget *parent)
    : QWidget(parent)
    , m_notice(new QLabel(this))
{
    setObjectName(QStringLiteral("PreviewHTML"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_notice->setObjectName(QStringLiteral("PreviewNotice"));
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setMargin(8);
    m_notice->hide();
    layout->addWidget(m_notice);
}

void PreviewView::showNotice(const QString &text)
{
    m_notice->setText(text);
    m_notice->show();
}

// The page goes with its view, before the profile it uses: the engine does not release a
// profile that still has a page.
PreviewView::~PreviewView() { delete m_view; }

QString PreviewView::notice() const { return m_notice->isHidden() ? QString() : m_notice->text(); }

QWebEngineView *PreviewView::ensureView()
{
    if (m_view)
        return m_view;
    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("PreviewBrowser"));
    // An own profile without storage: nothing of the preview lands on disk, and clearing its
    // cache touches no other browser view.
    auto *profile = new QWebEngineProfile(this);
    m_view->setPage(new QWebEnginePage(profile, m_view));
    layout()->addWidget(m_view);
    connect(m_view, &QWebEngineView::loadFinished, this, &PreviewView::restoreScroll);
    return m_view;
}

void PreviewView::NavigatePreview(const QString &path)
{
    m_notice->hide();
    m_address = QUrl::fromLocalFile(path);
    if (m_view || isVisible())
        load();
}

void PreviewView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown for the first time: load the last page, unless whoever showed the preview loads
    // a fresh one right away (the first visit of the tab runs the Preview command).
    QTimer::singleShot(0, this, [this] {
        if (!m_view && isVisible() && m_address.isValid())
            load();
    });
}

void PreviewView::load()
{
    QWebEngineView *view = ensureView();
    m_pendingUrl = m_address;
    m_pendingScroll = view->url() == m_address ? view->page()->scrollPosition() : QPointF();
    view->load(m_address);
}

void PreviewView::restoreScroll(bool ok)
{
    if (ok && !m_pendingScroll.isNull() && m_view->url() == m_pendingUrl) {
        m_view->page()->runJavaScript(QStringLiteral("window.scrollTo(%1, %2);")
                                          .arg(m_pendingScroll.x())
                                          .arg(m_pendingScroll.y()));
    }
    m_pendingScroll = {};
    Q_EMIT loadFinished(ok);
}

// Without a view there is no history to move through and nothing cached.
void PreviewView::goBack()
{
    if (m_view)
        m_view->back();
}

void PreviewView::goForward()
{
    if (m_view)
        m_view->forward();
}

void PreviewView::clearHistoryAndCache()
{
    if (!m_view)
        return;
    QWebEnginePage *page = m_view->page();
    page->history()->clear();
    page->profile()->clearHttpCache();
    page->profile()->clearAllVisitedLinks();
}

} // namespace tessaly
