// SPDX-License-Identifier: GPL-3.0-or-later
// The preview's loads, its cover and its teardown, over a browser view whose loads end and whose
// pages paint only when the test says so.
#include "browserengine/browserengine.h"
#include "codegen/pagegenerator.h"
#include "mainwindow/previewview.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace tessaly {
namespace {

class HeldView final : public QWidget, public BrowserView
{
public:
    HeldView(QWidget *parent, BrowserEvents events)
        : QWidget(parent)
        , m_events(std::move(events))
    {
    }
    // As the engine does for a load still running when its view goes.
    ~HeldView() override
    {
        if (m_loading)
            m_events.loadFinished(false);
    }

    QWidget *widget() override { return this; }
    void load(const QUrl &url) override
    {
        asked.append(url);
        m_url = url;
        m_loading = true;
    }
    // The engine may report the stopped load as failed before it returns.
    void stop() override
    {
        ++stops;
        finish(false);
    }
    QUrl url() const override { return m_url; }
    QPointF scrollPosition() const override { return {}; }
    void runScript(
        const QString &source, const std::function<void(const QVariant &)> &done) override
    {
        scripts.append({ source, done });
    }
    QAction *backAction() override { return &m_back; }
    QAction *forwardAction() override { return &m_forward; }
    void clearHistoryAndCache() override { }

    void finish(bool ok)
    {
        m_loading = false;
        m_events.loadFinished(ok);
    }
    void paint() { m_events.painted(); }

    QList<QUrl> asked;
    int stops = 0;
    struct Script
    {
        QString source;
        std::function<void(const QVariant &)> done;
    };
    QList<Script> scripts;

private:
    const BrowserEvents m_events;
    QUrl m_url;
    bool m_loading = false;
    QAction m_back;
    QAction m_forward;
};

class HeldEngine final : public BrowserEngine
{
public:
    BrowserView *createView(QWidget *parent, BrowserEvents events) override
    {
        view = new HeldView(parent, std::move(events));
        return view;
    }
    QString version() const override { return QStringLiteral("held"); }

    HeldView *view = nullptr;
};

class PreviewViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        preview->resize(400, 300);
        preview->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(preview.get()));
        ASSERT_TRUE(preview->ensureView());
    }
    HeldView &view() { return *engine.view; }
    static QUrl page(const char *name) { return QUrl::fromLocalFile(QLatin1StringView(name)); }
    void ask(const char *name) { preview->NavigatePreview(page(name).toLocalFile()); }
    const QWidget *cover() const
    {
        return preview->findChild<QWidget *>(QStringLiteral("PreviewLoading"));
    }

    HeldEngine engine;
    std::unique_ptr<PreviewView> preview = std::make_unique<PreviewView>(nullptr, &engine);
};

// A page asked for before the engine started the load before it: a second load would stop the
// first one as it starts, and a stopped first load of a new view may never paint.
TEST_F(PreviewViewTest, aPageAskedForWhileTheLoadBeforeHasNotStartedWaitsForIt)
{
    QSignalSpy loaded(preview.get(), &PreviewView::loadFinished);
    ask("/a.html");
    ask("/b.html");
    ask("/c.html");
    EXPECT_EQ(view().asked, QList { page("/a.html") });
    EXPECT_EQ(preview->state(), PreviewView::State::Waiting);

    view().finish(true);
    EXPECT_EQ(view().asked, (QList { page("/a.html"), page("/c.html") })) << "the latest page";
    EXPECT_EQ(loaded.count(), 0) << "an outdated page is no page of the settings";
    view().finish(true);
    EXPECT_EQ(preview->state(), PreviewView::State::Idle);
    ASSERT_EQ(loaded.count(), 1);
    EXPECT_TRUE(loaded.first().first().toBool());
}

// The engine shows the page before until the new one is painted: a load that takes long must not
// pass that page off as the one of the settings. Another page asked for while it is covered stops
// the long load; only the latest page's paint takes the cover away.
TEST_F(PreviewViewTest, pageBeforeIsCoveredWhileALongLoadRunsUntilTheNewPageIsPainted)
{
    ask("/first.html");
    view().finish(true);
    view().paint();
    ASSERT_TRUE(cover()->isHidden());

    ask("/renamed.html");
    ASSERT_TRUE(QTest::qWaitFor([&] { return cover()->isVisible(); }, 10000));
    const QWidget *shown = preview->view();
    EXPECT_EQ(cover()->geometry(), QRect(shown->mapTo(preview.get(), QPoint()), shown->size()));

    ask("/renamed-again.html");
    EXPECT_EQ(view().stops, 1) << "a load that ran long is stopped";
    EXPECT_EQ(preview->state(), PreviewView::State::Pausing);
    view().paint();
    EXPECT_TRUE(cover()->isVisible()) << "the stopped page's late paint";
    ASSERT_TRUE(QTest::qWaitFor([&] { return view().asked.size() == 3; }, 10000));
    EXPECT_EQ(view().asked.last(), page("/renamed-again.html"));
    EXPECT_TRUE(cover()->isVisible());

    view().paint();
    EXPECT_TRUE(cover()->isHidden());
    view().finish(true);
    EXPECT_EQ(preview->state(), PreviewView::State::Idle);
    EXPECT_TRUE(cover()->isHidden());
}

// The page may not take a change of its menu (a page's script changed it, the engine failed):
// the file holds the latest page, and one load of it puts the preview right.
TEST_F(PreviewViewTest, menuChangesThePageDidNotTakeLoadThePageOnce)
{
    const auto generated = [](const char *caption) {
        return GeneratePage(ProjectSettings::defaults(u'.'),
            { { "Home", "index.html" }, { QString::fromLatin1(caption), "b.html" } },
            QStringLiteral("menu"), 1, u'.')
            .lines;
    };
    const QString file = page("/p.html").toLocalFile();
    preview->showPage(file, generated("B"));
    view().finish(true);
    ASSERT_TRUE(preview->changeInPlace(file, generated("C")));
    ASSERT_TRUE(preview->changeInPlace(file, generated("D")));
    ASSERT_EQ(view().asked.size(), 1) << "the menu is changed in place";
    const auto changes = view().scripts.mid(view().scripts.size() - 2);
    ASSERT_TRUE(changes.at(0).source.contains(u">C</a>"));
    ASSERT_TRUE(changes.at(1).source.contains(u">D</a>"));

    changes.at(0).done(false);
    EXPECT_EQ(view().asked.size(), 2);
    EXPECT_EQ(preview->state(), PreviewView::State::Loading);
    changes.at(1).done(QVariant());
    EXPECT_EQ(view().asked.size(), 2) << "the load started since reads the latest page";

    view().finish(true);
    ASSERT_TRUE(preview->changeInPlace(file, generated("E")));
    view().scripts.last().done(true);
    EXPECT_EQ(view().asked.size(), 2);
    EXPECT_EQ(preview->state(), PreviewView::State::Idle);
}

// The view reports to the preview until it is gone: a load that ends as the preview is destroyed
// must not reach the members the preview has already destroyed.
TEST_F(PreviewViewTest, destroyedWhileALoadRunsHearsNothingFromItsView)
{
    ask("/a.html");
    bool reported = false;
    QObject::connect(
        preview.get(), &PreviewView::loadFinished, [&reported](bool) { reported = true; });
    preview.reset();
    EXPECT_FALSE(reported);
}

} // namespace
} // namespace tessaly
