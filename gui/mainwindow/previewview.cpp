// SPDX-License-Identifier: GPL-3.0-or-later
#include "previewview.h"

#include "browserengine/browserengine.h"
#include "codegen/stylechange.h"

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace tessaly {

namespace {

// An edit that comes while the page loads waits for that load to end, unless it has run this long
// already. The engine goes on laying out a stopped page for nearly as long as it would take to
// finish it: stopping a load saves time only when much of it is left.
constexpr int StopLoadsRunningLongerThanMs = 1000;

// How long edits that come while a long load runs must pause before the latest page is loaded: a
// load for every key would keep the engine busy with pages that are outdated before they are
// shown.
constexpr int SupersedingLoadPauseMs = 250;

// Called with the sequence number and the text of a stylesheet, as JSON.
constexpr QStringView ReplaceStyleScript = u"((sequence, text) => {"
                                           "  if (sequence <= (window.tessalyStyleSequence || 0))"
                                           "    return;"
                                           "  window.tessalyStyleSequence = sequence;"
                                           "  const style = document.querySelector('style');"
                                           "  if (style)"
                                           "    style.textContent = text;"
                                           "})(...";

// How long the page before may stand for a new one that is still loading: after that, it is
// covered, so that it is not taken for the settings' page.
constexpr int CoverOutdatedPageAfterMs = 1000;

} // namespace

// Lays its one child out at most `maximumChildWidth` wide, centred, at full height.
class CentringArea final : public QWidget
{
public:
    explicit CentringArea(QWidget *parent)
        : QWidget(parent)
    {
    }

    void setChild(QWidget *child)
    {
        m_child = child;
        place();
    }
    void setMaximumChildWidth(int width)
    {
        m_maximumChildWidth = width;
        place();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        place();
    }

private:
    void place()
    {
        if (!m_child)
            return;
        const int width = std::min(this->width(), m_maximumChildWidth);
        m_child->setGeometry((this->width() - width) / 2, 0, width, height());
    }

    QWidget *m_child = nullptr;
    int m_maximumChildWidth = QWIDGETSIZE_MAX;
};

PreviewView::PreviewView(QWidget *parent)
    : QWidget(parent)
    , m_width(new QComboBox(this))
    , m_notice(new QLabel(this))
    , m_viewArea(new CentringArea(this))
    , m_supersedingLoad(new QTimer(this))
    , m_cover(new QLabel(QStringLiteral("Loading the new page …"), this))
    , m_coverDelay(new QTimer(this))
{
    m_supersedingLoad->setSingleShot(true);
    m_supersedingLoad->setInterval(SupersedingLoadPauseMs);
    connect(m_supersedingLoad, &QTimer::timeout, this, &PreviewView::loadAddress);
    // Over the view, outside the layout.
    m_cover->setObjectName(QStringLiteral("PreviewLoading"));
    m_cover->setAlignment(Qt::AlignCenter);
    m_cover->setAutoFillBackground(true);
    m_cover->hide();
    m_coverDelay->setSingleShot(true);
    m_coverDelay->setInterval(CoverOutdatedPageAfterMs);
    connect(m_coverDelay, &QTimer::timeout, this, [this] {
        placeCover();
        m_cover->raise();
        m_cover->show();
    });
    setObjectName(QStringLiteral("PreviewHTML"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("PreviewToolbar"));
    auto *widthLabel = new QLabel(QStringLiteral("Width: "), toolbar);
    widthLabel->setBuddy(m_width);
    toolbar->addWidget(widthLabel);
    m_width->setObjectName(QStringLiteral("PreviewWidth"));
    m_width->addItems({ QStringLiteral("Full"), QStringLiteral("Tablet (768 px)"),
        QStringLiteral("Phone (375 px)") });
    m_width->setToolTip(QStringLiteral("The width the page is laid out at"));
    toolbar->addWidget(m_width);
    connect(m_width, &QComboBox::currentIndexChanged, this, &PreviewView::applyPageWidth);
    layout->addWidget(toolbar);

    m_notice->setObjectName(QStringLiteral("PreviewNotice"));
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setMargin(8);
    m_notice->hide();
    layout->addWidget(m_notice);
    m_viewArea->setObjectName(QStringLiteral("PreviewArea"));
    layout->addWidget(m_viewArea, 1);
}

void PreviewView::setPageWidth(PageWidth width) { m_width->setCurrentIndex(int(width)); }

PreviewView::PageWidth PreviewView::pageWidth() const { return PageWidth(m_width->currentIndex()); }

int PreviewView::pixels(PageWidth width)
{
    switch (width) {
    case PageWidth::Tablet:
        return 768;
    case PageWidth::Phone:
        return 375;
    case PageWidth::Full:
        break;
    }
    return QWIDGETSIZE_MAX;
}

// A narrower page stands in the middle; the view scrolls it as a phone would.
void PreviewView::applyPageWidth() { m_viewArea->setMaximumChildWidth(pixels(pageWidth())); }

void PreviewView::showNotice(const QString &text)
{
    m_notice->setText(text);
    m_notice->show();
}

QString PreviewView::notice() const { return m_notice->isHidden() ? QString() : m_notice->text(); }

QWidget *PreviewView::view() const { return m_view ? m_view->widget() : nullptr; }

BrowserView *PreviewView::ensureView()
{
    if (m_view)
        return m_view;
    QString error;
    BrowserEngine *engine = browserEngine(&error);
    if (!engine) {
        showNotice(QStringLiteral("The preview cannot be shown: its browser engine did not load.\n")
            + error);
        return nullptr;
    }
    BrowserEvents events;
    events.loadStarted = [this] { m_loading = true; };
    events.loadFinished = [this](bool ok) { finishLoad(ok); };
    events.painted = [this] {
        // An outdated page stays covered while the latest one waits to be loaded.
        if (!m_loadWhenFinished && !m_supersedingLoad->isActive())
            uncover();
    };
    m_view = engine->createView(m_viewArea, std::move(events));
    QWidget *widget = m_view->widget();
    widget->setObjectName(QStringLiteral("PreviewBrowser"));
    m_viewArea->setChild(widget);
    widget->show();
    return m_view;
}

void PreviewView::NavigatePreview(const QString &path)
{
    m_notice->hide();
    m_address = QUrl::fromLocalFile(path);
    if (m_view || isVisible())
        load();
}

void PreviewView::showPage(const QString &path, const QStringList &lines, Show how)
{
    const QStringList shown = std::exchange(m_shownPage, lines);
    const bool inPlace = how == Show::InPlaceIfOnlyStyleChanged && m_view
        && m_view->url().adjusted(QUrl::RemoveFragment) == QUrl::fromLocalFile(path);
    if (inPlace) {
        if (const std::optional<QString> style = changedStyleText(shown, lines)) {
            m_notice->hide();
            replaceStyle(*style);
            return;
        }
    }
    NavigatePreview(path);
}

// The stylesheet goes into the script as a JSON string: no text of it can change what runs.
void PreviewView::replaceStyle(const QString &text)
{
    m_styleSinceLoad = text;
    const QJsonArray arguments { double(++m_styleSequence), text };
    m_view->runScript(ReplaceStyleScript
        + QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact)) + u')');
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
    BrowserView *view = ensureView();
    if (!view)
        return;
    if (m_loading && m_loadTime.elapsed() < StopLoadsRunningLongerThanMs) {
        m_loadWhenFinished = true;
        return;
    }
    if (m_loading || m_supersedingLoad->isActive()) {
        // The running load is outdated: the engine stops working on it, and loads the latest page
        // when the edits pause. It never shows the stopped page after a newer one.
        view->stop();
        m_loadWhenFinished = false;
        m_supersedingLoad->start();
        coverLater();
        return;
    }
    // A page still loading has no scroll position of its own yet: the one of the page before is
    // kept until a load finishes.
    m_pendingScroll = view->url() == m_address ? view->scrollPosition() : QPointF();
    loadAddress();
}

void PreviewView::loadAddress()
{
    m_pendingUrl = m_address;
    m_styleSinceLoad.clear();
    m_loadTime.start();
    m_view->load(m_address);
    coverLater();
}

void PreviewView::coverLater()
{
    if (m_cover->isHidden() && !m_coverDelay->isActive())
        m_coverDelay->start();
}

void PreviewView::finishLoad(bool ok)
{
    m_loading = false;
    // The place is kept for the load that supersedes this one (a stopped load finishes too).
    if (std::exchange(m_loadWhenFinished, false)) {
        Q_EMIT loadFinished(ok);
        loadAddress();
        return;
    }
    if (m_supersedingLoad->isActive()) {
        Q_EMIT loadFinished(ok);
        return;
    }
    // A page that did not load may paint nothing.
    if (!ok) {
        uncover();
        Q_EMIT loadFinished(ok);
        return;
    }
    if (!m_pendingScroll.isNull() && m_view->url() == m_pendingUrl) {
        m_view->runScript(QStringLiteral("window.scrollTo(%1, %2);")
                              .arg(m_pendingScroll.x())
                              .arg(m_pendingScroll.y()));
    }
    m_pendingScroll = {};
    if (!m_styleSinceLoad.isEmpty() && m_view->url() == m_address)
        replaceStyle(m_styleSinceLoad);
    Q_EMIT loadFinished(ok);
}

void PreviewView::uncover()
{
    m_coverDelay->stop();
    m_cover->hide();
}

void PreviewView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        placeCover();
}

void PreviewView::placeCover()
{
    const QWidget *view = m_view->widget();
    m_cover->setGeometry(QRect(view->mapTo(this, QPoint()), view->size()));
}

// Without a view there is no history to move through and nothing cached. An entry of the
// history may show an older version of the page, which the next change must load over.
void PreviewView::goBack()
{
    m_shownPage.clear();
    if (m_view)
        m_view->backAction()->trigger();
}

void PreviewView::goForward()
{
    m_shownPage.clear();
    if (m_view)
        m_view->forwardAction()->trigger();
}

void PreviewView::clearHistoryAndCache()
{
    if (m_view)
        m_view->clearHistoryAndCache();
}

} // namespace tessaly
