// SPDX-License-Identifier: GPL-3.0-or-later
#include "previewview.h"

#include "browserengine/browserengine.h"
#include "codegen/menuchange.h"
#include "codegen/stylechange.h"

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

// Defined once in each page loaded, so that a change sends only its data. Called with the menu
// state the change starts from, the state it makes, the number of items before it and its steps
// (MenuChange), as JSON. The menu is the page's first list; each of its items comes with the text
// node of the line break before it. An item replaced by another keeps its element (the generator
// gives items no attributes) and takes the new one's content: with an item added or removed, the
// browser lays out every item after it again. A change that cannot be made leaves the page in no
// state a later change could start from, and returns false. The browser would keep the items in
// view where they were on the screen; the page keeps its scroll position instead, as a load of it
// does.
constexpr QStringView DefineChangeMenu
    = u"window.tessalyChangeMenu = (expected, next, itemsBefore, steps) => {"
      "  if (window.tessalyMenuState !== expected)"
      "    return false;"
      "  window.tessalyMenuState = undefined;"
      "  const list = document.body && document.body.querySelector('ul');"
      "  if (!list || list.children.length !== itemsBefore"
      "      || list.childNodes.length !== 2 * itemsBefore + 1)"
      "    return false;"
      "  const x = window.scrollX, y = window.scrollY;"
      "  const items = list.children;"
      "  const before = at => at < items.length ? items[at].previousSibling : list.lastChild;"
      "  const take = (at, count) => {"
      "    const taken = document.createDocumentFragment();"
      "    for (let i = 0; i < count; ++i)"
      "      taken.append(items[at].previousSibling, items[at]);"
      "    return taken;"
      "  };"
      "  const parser = document.createElement('template');"
      "  for (const step of steps) {"
      "    if (step.at + step.count > items.length)"
      "      return false;"
      "    if (step.markup === undefined) {"
      "      const taken = take(step.at, step.count);"
      "      if (step.to > items.length)"
      "        return false;"
      "      list.insertBefore(taken, before(step.to));"
      "      continue;"
      "    }"
      "    parser.innerHTML = step.markup;"
      "    const fresh = [...parser.content.children];"
      "    const kept = Math.min(step.count, fresh.length);"
      "    for (let i = 0; i < kept; ++i) {"
      "      items[step.at + i].replaceChildren(...fresh[i].childNodes);"
      "      fresh[i].previousSibling.remove();"
      "      fresh[i].remove();"
      "    }"
      "    take(step.at + kept, step.count - kept);"
      "    list.insertBefore(parser.content, before(step.at + kept));"
      "  }"
      "  if (window.scrollX !== x || window.scrollY !== y)"
      "    window.scrollTo(x, y);"
      "  window.tessalyMenuState = next;"
      "  return true;"
      "};";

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

PreviewView::PreviewView(QWidget *parent, BrowserEngine *engine)
    : QWidget(parent)
    , m_width(new QComboBox(this))
    , m_notice(new QLabel(this))
    , m_viewArea(new CentringArea(this))
    , m_engine(engine)
    , m_editsPause(new QTimer(this))
    , m_cover(new QLabel(QStringLiteral("Loading the new page …"), this))
    , m_coverDelay(new QTimer(this))
{
    m_editsPause->setSingleShot(true);
    m_editsPause->setInterval(SupersedingLoadPauseMs);
    connect(m_editsPause, &QTimer::timeout, this, [this] { handle(Event::EditsPaused); });
    // Over the view, outside the layout.
    m_cover->setObjectName(QStringLiteral("PreviewLoading"));
    m_cover->setAlignment(Qt::AlignCenter);
    m_cover->setAutoFillBackground(true);
    m_cover->hide();
    m_coverDelay->setSingleShot(true);
    // Never early: a page is covered only once the whole delay has passed.
    m_coverDelay->setTimerType(Qt::PreciseTimer);
    m_coverDelay->setInterval(CoverOutdatedPageAfterMs);
    connect(m_coverDelay, &QTimer::timeout, this, [this] { handle(Event::CoverDue); });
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
    m_viewArea->setAccessibleName(QStringLiteral("Preview of the menu"));
    layout->addWidget(m_viewArea, 1);
}

// The view reports to this object until it is gone, so it goes first, while every member is
// alive; what it reports on its way out finds no view and is dropped.
PreviewView::~PreviewView()
{
    m_viewArea->setChild(nullptr);
    delete std::exchange(m_view, nullptr);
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
    BrowserEngine *engine = m_engine ? m_engine : browserEngine(&error);
    if (!engine) {
        showNotice(QStringLiteral("The preview cannot be shown: its browser engine did not load.\n")
            + error);
        return nullptr;
    }
    BrowserEvents events;
    events.loadFinished = [this](bool ok) { handle(ok ? Event::Loaded : Event::Failed); };
    events.painted = [this] { handle(Event::Painted); };
    m_view = engine->createView(m_viewArea, std::move(events));
    QWidget *widget = m_view->widget();
    widget->setObjectName(QStringLiteral("PreviewBrowser"));
    widget->setAccessibleName(QStringLiteral("Preview of the menu"));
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

bool PreviewView::changeInPlace(const QString &path, const QStringList &lines)
{
    if (!m_view || m_view->url().adjusted(QUrl::RemoveFragment) != QUrl::fromLocalFile(path))
        return false;
    if (const std::optional<QString> style = changedStyleText(m_shownPage, lines))
        replaceStyle(*style);
    else if (!changeMenu(m_shownPage, lines))
        return false;
    m_shownPage = lines;
    m_notice->hide();
    return true;
}

void PreviewView::showPage(const QString &path, const QStringList &lines)
{
    const QStringList shown = std::exchange(m_shownPage, lines);
    // The same page again (a project read and then previewed): the load running shows it.
    if (m_state == State::Loading && lines == shown && m_pendingUrl == QUrl::fromLocalFile(path))
        return;
    NavigatePreview(path);
}

// The project's text goes into the script as JSON: no caption or link can change what runs.
bool PreviewView::changeMenu(const QStringList &shown, const QStringList &lines)
{
    // A load that runs may read the file before or after the change is written to it: the page
    // is loaded again once it ends.
    if (m_state != State::Idle)
        return false;
    const std::optional<MenuChange> change = changedMenu(shown, lines);
    if (!change)
        return false;
    QJsonArray steps;
    for (const MenuChange::Step &step : change->steps) {
        QJsonObject object { { QStringLiteral("at"), double(step.at) },
            { QStringLiteral("count"), double(step.count) },
            { QStringLiteral("to"), double(step.to) } };
        if (step.markup)
            object.insert(QStringLiteral("markup"), *step.markup);
        steps.append(object);
    }
    const qint64 startState = std::exchange(m_menuState, ++m_menuStatesMade);
    const QJsonArray arguments { double(startState), double(m_menuState),
        double(change->itemsBefore), steps };
    const qint64 loadsBefore = m_loadsStarted;
    m_view->runScript(u"tessalyChangeMenu(..."
            + QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact)) + u')',
        [this, loadsBefore](const QVariant &done) {
            if (!done.toBool() && m_loadsStarted == loadsBefore)
                handle(Event::MenuChangeFailed);
        });
    return true;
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
    if (ensureView())
        handle(Event::Asked);
}

void PreviewView::handle(Event event)
{
    // Reports of a view on its way out.
    if (!m_view)
        return;
    switch (event) {
    // Changes of the menu are made only while no load runs, and one that failed with no load
    // since finds the preview idle: the file holds the latest page, and loading it puts the
    // preview right.
    case Event::MenuChangeFailed:
    case Event::Asked:
        switch (m_state) {
        case State::Idle:
            // A page still loading has no scroll position of its own yet: the one of the page
            // before is kept until the load finishes.
            m_pendingScroll = m_view->url() == m_address ? m_view->scrollPosition() : QPointF();
            startLoad();
            return;
        case State::Loading:
            if (m_loadTime.elapsed() < StopLoadsRunningLongerThanMs) {
                m_state = State::Waiting;
                return;
            }
            // The engine stops working on the outdated page and never shows it after a newer one.
            // It may report the stopped load before it returns.
            m_state = State::Pausing;
            m_editsPause->start();
            m_view->stop();
            return;
        case State::Waiting:
            return;
        case State::Pausing:
            m_editsPause->start();
            return;
        }
        return;
    case Event::Loaded:
    case Event::Failed:
        switch (m_state) {
        case State::Idle:
            // A page the reader went to.
            break;
        case State::Loading:
            m_state = State::Idle;
            if (event == Event::Loaded)
                restoreReader();
            else
                // A page that did not load may paint nothing.
                uncover();
            break;
        case State::Waiting:
            startLoad();
            return;
        case State::Pausing:
            // The stopped load.
            return;
        }
        Q_EMIT loadFinished(event == Event::Loaded);
        return;
    case Event::EditsPaused:
        if (m_state == State::Pausing)
            startLoad();
        return;
    case Event::Painted:
        // An outdated page stays covered while the latest one waits to be loaded.
        if (m_state == State::Idle || m_state == State::Loading)
            uncover();
        return;
    case Event::CoverDue:
        cover();
        return;
    }
}

void PreviewView::startLoad()
{
    m_state = State::Loading;
    ++m_loadsStarted;
    m_pendingUrl = m_address;
    m_styleSinceLoad.clear();
    m_loadTime.start();
    m_view->load(m_address);
    // The cover waits from the first of a run of loads that replace each other.
    if (m_cover->isHidden() && !m_coverDelay->isActive())
        m_coverDelay->start();
}

void PreviewView::restoreReader()
{
    m_menuState = ++m_menuStatesMade;
    m_view->runScript(
        DefineChangeMenu + QStringLiteral("window.tessalyMenuState = %1;").arg(m_menuState));
    if (!m_pendingScroll.isNull() && m_view->url() == m_pendingUrl) {
        m_view->runScript(QStringLiteral("window.scrollTo(%1, %2);")
                              .arg(m_pendingScroll.x())
                              .arg(m_pendingScroll.y()));
    }
    m_pendingScroll = {};
    if (!m_styleSinceLoad.isEmpty() && m_view->url() == m_address)
        replaceStyle(m_styleSinceLoad);
}

void PreviewView::cover()
{
    placeCover();
    m_cover->raise();
    m_cover->show();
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
    forgetShownPage();
    if (m_view)
        m_view->backAction()->trigger();
}

void PreviewView::goForward()
{
    forgetShownPage();
    if (m_view)
        m_view->forwardAction()->trigger();
}

void PreviewView::clearHistoryAndCache()
{
    if (m_view)
        m_view->clearHistoryAndCache();
}

} // namespace tessaly
