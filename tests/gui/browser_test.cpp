// SPDX-License-Identifier: GPL-3.0-or-later
// The generated page in the real embedded browser.
#include "browserengine/browserengine.h"
#include "codegen/codeoutput.h"
#include "codegen/pagegenerator.h"
#include "faultinjection.h"
#include "mainwindow/appactions.h"
#include "mainwindow/previewview.h"
#include "site/sitemenu.h"
#include "support/textcodec.h"
#include "testfiles.h"
#include "webviews.h"
#include "windowfixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QTabBar>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <QSignalSpy>
#include <QTabWidget>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace tessaly {
namespace {

class BrowserTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        setRows(3);
    }

    // Shows the preview tab (which creates the view and previews) and waits for the page.
    void showPreview()
    {
        QSignalSpy loaded(window->preview(), &PreviewView::loadFinished);
        window->topTabs()->setCurrentIndex(MainWindow::PreviewTab);
        ASSERT_TRUE(loaded.wait(60000)) << "the first page did not load";
        ASSERT_TRUE(loaded.first().first().toBool());
    }

    // Nothing the preview asked for is still to come: a later look at the page sees its last
    // state. Waits in an event loop: QTest::qWaitFor sleeps between its looks, which holds up the
    // engine's work on this thread several times over.
    bool waitUntilIdle()
    {
        QSignalSpy loaded(window->preview(), &PreviewView::loadFinished);
        while (window->preview()->state() != PreviewView::State::Idle) {
            if (!loaded.wait(30000))
                return false;
        }
        return true;
    }

    // Runs a change and waits until the preview has loaded the new page.
    template <typename Change> void changeAndWait(Change change)
    {
        QSignalSpy loaded(window->preview(), &PreviewView::loadFinished);
        change();
        ASSERT_TRUE(loaded.wait(30000)) << "the page did not reload";
    }

    QVariant evaluate(const QString &script) { return evaluateIn(page(), script); }

    // Gives the page the keyboard focus of the active window (keyboard focus shows only there),
    // then presses Tab in it until `focused` holds, at most five times. Key presses reach the page
    // later than scripts do, so each press is waited for before the next. Returns the widget
    // that takes the page's keys, or null when `focused` never held.
    QWidget *tabUntil(const QString &focused)
    {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return nullptr;
        QWidget *target = window->preview()->view()->focusProxy();
        target->setFocus();
        if (!QTest::qWaitFor(
                [&] { return evaluate(QStringLiteral("document.hasFocus()")).toBool(); }, 10000))
            return nullptr;
        for (int press = 0; press < 5 && !evaluate(focused).toBool(); ++press) {
            evaluate(QStringLiteral("window.focusBefore = document.activeElement"));
            QTest::keyClick(target, Qt::Key_Tab);
            if (!QTest::qWaitFor(
                    [&] {
                        return evaluate(
                            QStringLiteral("document.activeElement !== window.focusBefore"))
                            .toBool();
                    },
                    10000))
                return nullptr;
        }
        return evaluate(focused).toBool() ? target : nullptr;
    }

    static QVariant evaluateIn(QWebEnginePage *page, const QString &script)
    {
        QVariant result;
        bool done = false;
        page->runJavaScript(script, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << qPrintable(script);
        return result;
    }

    // As evaluate, but waits in an event loop: QTest::qWaitFor sleeps between its looks, which
    // makes a test that asks hundreds of times wait mostly on itself.
    QVariant evaluateNow(const QString &script)
    {
        QVariant result;
        bool done = false;
        QEventLoop loop;
        webView(window->preview())->page()->runJavaScript(script, [&](const QVariant &value) {
            result = value;
            done = true;
            loop.quit();
        });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        if (!done)
            loop.exec();
        EXPECT_TRUE(done) << qPrintable(script);
        return result;
    }

    QString linkStyle(const char *property)
    {
        return evaluate(QStringLiteral("getComputedStyle(document.querySelector('.menu a')).%1")
                            .arg(QLatin1String(property)))
            .toString();
    }

    void setColour(SettingId id, ColourValue value)
    {
        ColourBox colour = document->settings().colour(id);
        colour.SetColorValue(value);
        document->setColour(id, colour);
    }

    QWebEnginePage *page() { return webView(window->preview())->page(); }

    // The box of the element a selector names, in the page's window: left, top, right, bottom.
    QList<double> box(const QString &selector)
    {
        return boxOf(QStringLiteral("document.querySelector('%1')").arg(selector));
    }

    // The edges of the element a script expression gives.
    QList<double> boxOf(const QString &element)
    {
        QList<double> edges;
        const QVariantList values
            = evaluate(QStringLiteral("(() => { const r = %1.getBoundingClientRect();"
                                      " return [r.left, r.top, r.right, r.bottom]; })()")
                           .arg(element))
                  .toList();
        for (const QVariant &value : values)
            edges.append(value.toDouble());
        return edges;
    }
    // Whether the box lies within the page's window.
    bool inWindow(const QList<double> &edges)
    {
        const QVariantList size = evaluate(QStringLiteral("[innerWidth, innerHeight]")).toList();
        return edges.size() == 4 && edges[0] >= 0 && edges[1] >= 0
            && edges[2] <= size.at(0).toDouble() && edges[3] <= size.at(1).toDouble();
    }
    void movePointer(const QPoint &at)
    {
        QWidget *target = window->preview()->view()->focusProxy();
        QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
    }

    QString firstCaption()
    {
        return evaluate(QStringLiteral("(document.querySelector('.menu a') || {}).textContent"))
            .toString();
    }

    // Every change the preview sent to the page is made, and every load it asked for ended. The
    // page runs scripts in the order they come, so a script of the test runs after the changes.
    bool settle()
    {
        evaluate(QStringLiteral("0"));
        return waitUntilIdle();
    }

    // The page's menu, as the browser holds it.
    static QString menuIn(QWebEnginePage *page)
    {
        return evaluateIn(page, QStringLiteral("document.querySelector('div.menu').outerHTML"))
            .toString();
    }
    QString shownMenu() { return menuIn(page()); }
    // The menu of the page file, loaded afresh.
    QString menuOfAFreshLoad()
    {
        QWebEnginePage fresh(page()->profile());
        QSignalSpy loaded(&fresh, &QWebEnginePage::loadFinished);
        fresh.load(QUrl::fromLocalFile(folders.previewFile));
        if (!loaded.wait(30000))
            return QStringLiteral("the page file did not load");
        return menuIn(&fresh);
    }
    QByteArray generatedPageFile() const
    {
        return textFileBytes(GeneratePage(document->settings(), document->buttons(),
            document->menuClassName(), document->userMode(), document->decimalSeparator())
                                 .lines);
    }

    // A mark in the page's script world that only a load removes.
    void markDocument() { evaluate(QStringLiteral("window.notReloaded = true")); }
    bool sameDocument() { return evaluate(QStringLiteral("window.notReloaded === true")).toBool(); }

    // The text of the page's style element as the HTML code view has it.
    QString generatedStyle() const
    {
        const QStringList lines = viewLines(QStringLiteral("HTMLCode"));
        const auto open = std::find_if(lines.cbegin(), lines.cend(),
            [](const QString &line) { return line.startsWith(u"<style"); });
        const auto close = std::find(open, lines.cend(), QStringLiteral("</style>"));
        return QStringList(open + 1, close).join(u'\n');
    }
    QString shownStyle()
    {
        return evaluate(QStringLiteral("document.querySelector('style').textContent.trim()"))
            .toString();
    }

    // Distinct colours for the link and the hover state, as CSS computes them.
    void colourTheStates()
    {
        setColour(SettingId::ButtonFontColor, 0x000000);
        setColour(SettingId::ButtonFaceColor, 0xFFFFFF);
        setColour(SettingId::ButtonFontColorho, 0xFFFFFF);
        setColour(SettingId::ButtonFaceColorho, 0x800000); // navy
    }
    static QStringList linkColours() { return { "rgb(0, 0, 0)", "rgb(255, 255, 255)" }; }
    static QStringList hoverColours() { return { "rgb(255, 255, 255)", "rgb(0, 0, 128)" }; }

    // The text and face colours of the menu's link `index`.
    QStringList coloursOf(int index)
    {
        const QString style
            = QStringLiteral("getComputedStyle(document.querySelectorAll('.menu a')[%1]).")
                  .arg(index);
        return { evaluate(style + u"color").toString(),
            evaluate(style + u"backgroundColor").toString() };
    }

    // Each menu item's box: left, top, width, height.
    QVariantList itemBoxes()
    {
        return evaluate(QStringLiteral("[...document.querySelectorAll('.menu li')].map(li => {"
                                       " const r = li.getBoundingClientRect();"
                                       " return [r.left, r.top, r.width, r.height]; })"))
            .toList();
    }

    // A menu button with three sub-buttons above a second menu button, and a third one.
    static ButtonList submenuRows()
    {
        ButtonList rows = { { "Shop", "#shop", "none" }, { "Shoes", "#shoes", "none" },
            { "Bags", "#bags", "none" }, { "Hats", "#hats", "none" }, { "About", "#about", "none" },
            { "News", "#news", "none" } };
        rows[1].level = rows[2].level = rows[3].level = ButtonRow::SubLevel;
        return rows;
    }

    static QPoint centre(const QList<double> &edges)
    {
        if (edges.size() != 4) {
            ADD_FAILURE() << "no such box";
            return {};
        }
        return QPoint(int((edges[0] + edges[2]) / 2), int((edges[1] + edges[3]) / 2));
    }

    // Moves the pointer and waits until the page has taken the move, so that no move is merged
    // into the next and every point of a path is hit-tested.
    bool movePointerAndWait(const QPoint &at)
    {
        movePointer(at);
        const QString taken = QStringLiteral("window.lastMove === '%1,%2'").arg(at.x()).arg(at.y());
        const QDeadlineTimer deadline(10000);
        while (!evaluateNow(taken).toBool()) {
            if (deadline.hasExpired())
                return false;
        }
        return true;
    }

    // Turns an option on that changes only the stylesheet, which the page takes in place.
    void turnOnStyleOption(SettingId option)
    {
        document->setChecked(option, true);
        const QString expected = generatedStyle();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownStyle() == expected; }, 10000));
    }
};

// A new user's first steps: the preview tab on an empty list says so in itself, and a project
// opened with the tab in front is painted there, not left under the cover. The first test of the
// program: the view is the first one the engine makes.
TEST_F(BrowserTest, projectOpenedWhileThePreviewShowsNothingIsPainted)
{
    document->replaceButtons({});
    QTabBar *tabs = window->topTabs()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(MainWindow::PreviewTab).center());
    EXPECT_TRUE(window->preview()->notice().startsWith(QStringLiteral("Nothing to Show")));
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Information), QStringList());

    const QString project = folder.filePath(QStringLiteral("demo.tsy"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSALY_EXAMPLES_DIR "/demo.tsy"), project));
    dialogs.fileAnswers.enqueue({ project, 1 });
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(document->projectPath(), project);

    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(firstCaption(), QStringLiteral("Home"));
    // On the screen, the demo's buttons in their face colour, which the cover has none of.
    const QColor face(0xE3, 0xED, 0xF7);
    const QWidget *view = window->preview()->view();
    EXPECT_TRUE(QTest::qWaitFor([&] { return pixelsOnScreen(view, face) > 1000; }, 10000))
        << "the page is not painted";
    // The cover may be due while the engine reports the paint; it must not stay.
    const QWidget *cover
        = window->preview()->findChild<QWidget *>(QStringLiteral("PreviewLoading"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return cover->isHidden(); }, 10000))
        << "the painted page stays covered";
}

// The engine does not release a profile that still has a page ("Release of profile requested
// but WebEnginePage still not deleted") and may crash after it. The view's profile was made before
// its page, so the view's children alone would be deleted the wrong way round.
TEST(PreviewViewTest, pageIsDeletedBeforeItsProfile)
{
    auto preview = std::make_unique<PreviewView>();
    preview->ensureView();
    QWebEngineView *view = webView(preview.get());
    QStringList order;
    QObject::connect(view->page(), &QObject::destroyed, [&order] { order.append("page"); });
    QObject::connect(
        view->page()->profile(), &QObject::destroyed, [&order] { order.append("profile"); });
    preview.reset();
    EXPECT_EQ(order, (QStringList { "page", "profile" }));
}

// A page may report its first paint after the view was asked for the next one: that paint is not
// the new page's. The next page here never arrives (its server accepts and never answers), so the
// page before stays and paints late.
TEST(BrowserEngineTest, aPaintOfThePageBeforeTheLastLoadIsNotReported)
{
    QTcpServer silentServer;
    ASSERT_TRUE(silentServer.listen(QHostAddress::LocalHost));
    const QTemporaryDir folder;
    const QString before = folder.filePath(QStringLiteral("before.html"));
    const QString after = folder.filePath(QStringLiteral("after.html"));
    // Paints late, and reports it as a first paint would.
    writeBytes(before,
        "<p>before<script>setTimeout(() => { console.debug("
        "'tessaly: page painted ' + performance.timeOrigin); window.latePaintSent = true; },"
        " 1000)</script>");
    // Two frames after its first paint, by which time a second report would have come.
    writeBytes(after,
        "<p>after<script>requestAnimationFrame(() => requestAnimationFrame(() =>"
        " setTimeout(() => window.framesLater = true)))</script>");

    int paints = 0;
    BrowserEvents events;
    events.painted = [&] { ++paints; };
    QWidget parent;
    BrowserView *view = browserEngine()->createView(&parent, std::move(events));
    view->widget()->resize(400, 300);
    parent.show();
    view->load(QUrl::fromLocalFile(before));
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints == 1; }, 30000));

    // Whether the page in view has set the mark, once the script's answer has come.
    const auto pageSays = [&](const QString &mark) {
        std::optional<bool> said;
        qobject_cast<QWebEngineView *>(view->widget())
            ->page()
            ->runJavaScript(QStringLiteral("window.%1 === true").arg(mark),
                [&](const QVariant &value) { said = value.toBool(); });
        return QTest::qWaitFor([&] { return said.has_value(); }, 10000) && *said;
    };
    view->load(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(silentServer.serverPort())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageSays(QStringLiteral("latePaintSent")); }, 30000));
    QCoreApplication::processEvents();
    EXPECT_EQ(paints, 1) << "the page before was reported painted after the new load";

    view->load(QUrl::fromLocalFile(after));
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints == 2; }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageSays(QStringLiteral("framesLater")); }, 30000));
    QCoreApplication::processEvents();
    EXPECT_EQ(paints, 2) << "the new page was reported painted more than once";
}

TEST_F(BrowserTest, previewShowsTheLinkColoursOfTheSettingsAndFollowsChanges)
{
    showPreview();
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('.menu li').length")).toInt(), 3);

    setColour(SettingId::ButtonFontColor, 0x0000FF); // red
    setColour(SettingId::ButtonFaceColor, 0xFF0000); // blue
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return linkStyle("backgroundColor") == QStringLiteral("rgb(0, 0, 255)"); }, 10000));
    EXPECT_EQ(linkStyle("color"), QStringLiteral("rgb(255, 0, 0)"));
    EXPECT_EQ(linkStyle("backgroundColor"), QStringLiteral("rgb(0, 0, 255)"));

    document->appendButton(
        { QStringLiteral("Fourth"), QStringLiteral("4.html"), QStringLiteral("none") });
    ASSERT_TRUE(settle());
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('.menu li').length")).toInt(), 4);
}

TEST_F(BrowserTest, horizontalMenuFloatsItsItems)
{
    showPreview();
    EXPECT_EQ(
        evaluate(QStringLiteral("getComputedStyle(document.querySelector('.menu li')).cssFloat"))
            .toString(),
        QStringLiteral("none"));
    changeAndWait([&] { document->setInteger(SettingId::rgDisplayMenu, 1); });
    EXPECT_EQ(
        evaluate(QStringLiteral("getComputedStyle(document.querySelector('.menu li')).cssFloat"))
            .toString(),
        QStringLiteral("left"));
}

TEST_F(BrowserTest, aFragmentLinkStaysOnThePageWhenClicked)
{
    document->replaceButtons({ { QStringLiteral("Top"), QStringLiteral("#top"),
                                   QStringLiteral("none") },
        { QStringLiteral("Part"), QStringLiteral("page.html#a%20b"), QStringLiteral("none") } });
    showPreview();
    const QString page = evaluate(QStringLiteral("location.href")).toString();
    const auto href = [&](int item) {
        return evaluate(QStringLiteral("document.querySelectorAll('.menu a')[%1].href").arg(item))
            .toString();
    };
    EXPECT_EQ(href(0), page + u"#top");
    EXPECT_TRUE(href(1).endsWith(u"/page.html#a%20b")) << qPrintable(href(1));

    // A real click of the mouse on the first button.
    const QVariantList centre = evaluate(
        QStringLiteral(
            "(() => { const r = document.querySelector('.menu a')"
            ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()"))
                                    .toList();
    ASSERT_EQ(centre.size(), 2);
    QWidget *target = window->preview()->view()->focusProxy();
    QTest::mouseClick(target, Qt::LeftButton, {},
        QPoint(int(centre.at(0).toDouble()), int(centre.at(1).toDouble())));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return evaluate(QStringLiteral("location.hash")).toString() == u"#top"; }, 10000));
    EXPECT_EQ(evaluate(QStringLiteral("location.pathname + location.search")).toString(),
        QUrl(page).path());
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('.menu li').length")).toInt(), 2)
        << "the page itself is still shown";
}

TEST_F(BrowserTest, refreshKeepsTheScrollPosition)
{
    showPreview();
    evaluate(QStringLiteral("window.scrollTo(0, 120)"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return evaluate(QStringLiteral("window.scrollY")).toInt() == 120; }, 5000));
    ASSERT_EQ(evaluate(QStringLiteral("window.scrollY")).toInt(), 120)
        << "the page must be long enough to scroll";
    changeAndWait([&] { window->actions()->refresh->trigger(); });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return evaluate(QStringLiteral("window.scrollY")).toInt() == 120; }, 5000));
}

TEST_F(BrowserTest, styleChangeKeepsScrollHoverAndDocumentWithoutLoading)
{
    setRows(30);
    showPreview();
    evaluate(QStringLiteral("window.scrollTo(0, 120)"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return evaluate(QStringLiteral("window.scrollY")).toInt() == 120; }, 5000));
    // The pointer onto the middle of a button that is in view after scrolling.
    const QVariantList found = evaluate(
        QStringLiteral("(() => { const links = [...document.querySelectorAll('.menu a')];"
                       " const index = links.findIndex(a => { const r = a.getBoundingClientRect();"
                       "   return r.top >= 0 && r.bottom <= innerHeight; });"
                       " const r = links[index].getBoundingClientRect();"
                       " return [index, r.x + r.width / 2, r.y + r.height / 2]; })()"))
                                   .toList();
    ASSERT_EQ(found.size(), 3) << "no button in view";
    const QString link
        = QStringLiteral("document.querySelectorAll('.menu a')[%1]").arg(found.at(0).toInt());
    QWidget *target = window->preview()->view()->focusProxy();
    const QPoint pointer(int(found.at(1).toDouble()), int(found.at(2).toDouble()));
    for (const QPoint &at : { pointer - QPoint(1, 1), pointer }) {
        QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return evaluate(link + QStringLiteral(".matches(':hover')")).toBool(); }, 10000))
        << "the button is not hovered";
    markDocument();
    const int historyCount = page()->history()->count();
    QSignalSpy started(page(), &QWebEnginePage::loadStarted);

    setColour(SettingId::ButtonFaceColorho, 0x00FF00);
    const QString background = link
        + QStringLiteral(".matches(':hover')"
                         " && getComputedStyle(%1).backgroundColor")
              .arg(link);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return evaluate(background).toString() == QStringLiteral("rgb(0, 255, 0)"); }, 10000))
        << qPrintable(evaluate(background).toString());
    EXPECT_EQ(evaluate(QStringLiteral("window.scrollY")).toInt(), 120);
    EXPECT_TRUE(sameDocument());
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(page()->history()->count(), historyCount);
}

TEST_F(BrowserTest, captionAndStyleChangesUpdateInPlaceWhileRefreshLoads)
{
    showPreview();
    markDocument();
    QSignalSpy started(page(), &QWebEnginePage::loadStarted);
    document->replaceButton(0, { "Renamed", "l0", "none" });
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstCaption() == u"Renamed"; }, 10000));
    EXPECT_TRUE(sameDocument());

    setColour(SettingId::ButtonFontColor, 0x0000FF);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return linkStyle("color") == QStringLiteral("rgb(255, 0, 0)"); }, 10000));
    EXPECT_TRUE(sameDocument());
    EXPECT_EQ(started.count(), 0);

    changeAndWait([&] { window->actions()->refresh->trigger(); });
    EXPECT_FALSE(sameDocument()) << "Refresh reloads";
}

// Edits spread over a load of a new caption: style edits that come while the page loads must not
// be lost to the load nor overtaken by an older stylesheet.
TEST_F(BrowserTest, burstOfStyleEditsEndsWithTheLastStylesheet)
{
    showPreview();
    for (int edit = 0; edit < 50; ++edit) {
        if (edit == 10) {
            document->replaceButton(0, { "Renamed", "l0", "none" });
            window->actions()->refresh->trigger();
        }
        setColour(SettingId::ButtonFontColorho, ColourValue(0x010203 * (edit + 1)));
        QCoreApplication::processEvents();
    }
    const QString expected = generatedStyle();
    ASSERT_TRUE(expected.contains(QStringLiteral("color: #966432;"))) << qPrintable(expected);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownStyle() == expected; }, 20000))
        << qPrintable(shownStyle());
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(shownStyle(), expected) << "no older stylesheet came after the last";
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('.menu a').textContent")).toString(),
        QStringLiteral("Renamed"));
}

// A large menu takes long enough to load that each caption edit comes while the page of the one
// before is still loading. The latest page is loaded when that load ends, and keeps the reader's
// place as well.
TEST_F(BrowserTest, captionEditsDuringLoadsEndWithTheLastPageWhereTheReaderWas)
{
    setRows(3000);
    showPreview();
    evaluate(QStringLiteral("window.scrollTo(0, 2000)"));
    // The view learns the place with the next frame, as it would have long before a user's edit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->scrollPosition().y() == 2000; }, 5000));
    for (int edit = 1; edit <= 5; ++edit) {
        document->replaceButton(0, { QStringLiteral("Caption %1").arg(edit), "l0", "none" });
        QTest::qWait(50);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstCaption() == u"Caption 5"; }, 30000))
        << qPrintable(firstCaption());
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(firstCaption(), QStringLiteral("Caption 5")) << "no older page came after the last";
    EXPECT_EQ(evaluate(QStringLiteral("window.scrollY")).toInt(), 2000);
}

// The file keeps the page before when the new one cannot be written, and the view loads that
// one: the next style change must load the page again rather than restyle the old one in place.
TEST_F(BrowserTest, styleChangeAfterAFailedWriteLoadsThePage)
{
    showPreview();
    // Only the write is limited: the engine reads the page once the edit has returned.
    changeAndWait([&] {
        const FileSizeLimit limit(1024);
        document->replaceButton(0, { "Renamed", "l0", "none" });
    });
    EXPECT_TRUE(window->statusBar()->currentMessage().startsWith(
        QStringLiteral("Cannot write the preview page")))
        << qPrintable(window->statusBar()->currentMessage());
    EXPECT_EQ(firstCaption(), QStringLiteral("B0")) << "the file holds the page before";

    changeAndWait([&] { setColour(SettingId::ButtonFontColor, 0x0000FF); });
    EXPECT_EQ(firstCaption(), QStringLiteral("Renamed"));
    EXPECT_EQ(linkStyle("color"), QStringLiteral("rgb(255, 0, 0)"));
}

TEST_F(BrowserTest, tabReachesTheFirstMenuLinkWhichThenLooksHovered)
{
    colourTheStates();
    document->setChecked(SettingId::cbWebFocus, true);
    showPreview();
    QWidget *target
        = tabUntil(QStringLiteral("document.activeElement === document.querySelector('.menu a')"));
    ASSERT_TRUE(target) << "Tab never reached the first menu link";
    EXPECT_TRUE(
        evaluate(QStringLiteral("document.activeElement.matches(':focus-visible')")).toBool());
    EXPECT_EQ(coloursOf(0), hoverColours());
    EXPECT_EQ(coloursOf(1), linkColours());
    EXPECT_NE(evaluate(QStringLiteral("getComputedStyle(document.activeElement).outlineStyle"))
                  .toString(),
        QStringLiteral("none"))
        << "the focus ring stays";
}

TEST_F(BrowserTest, landmarkAndCurrentPage)
{
    colourTheStates();
    showPreview();
    EXPECT_EQ(coloursOf(0), linkColours());
    changeAndWait([&] { document->setChecked(SettingId::cbWebNav, true); });
    changeAndWait([&] { document->setChecked(SettingId::cbWebCurrent, true); });
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('nav').length")).toInt(), 1);
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('nav').getAttribute('aria-label')"))
                  .toString(),
        QStringLiteral("Main menu"));
    EXPECT_EQ(
        evaluate(QStringLiteral("document.querySelectorAll('nav .menu a').length")).toInt(), 3);
    EXPECT_EQ(coloursOf(0), hoverColours());
    EXPECT_EQ(coloursOf(1), linkColours());
}

TEST_F(BrowserTest, menuStacksOnAPhoneAndStaysAsItWasOnAWideScreen)
{
    window->resize(1200, 800);
    document->setInteger(SettingId::rgDisplayMenu, 1);
    showPreview();
    ASSERT_GE(evaluate(QStringLiteral("innerWidth")).toInt(), 1024);
    const QVariantList wide = itemBoxes();
    turnOnStyleOption(SettingId::cbWebStack);
    EXPECT_EQ(itemBoxes(), wide) << "the layout of a wide screen does not change";

    window->preview()->setPageWidth(PreviewView::PageWidth::Phone);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return evaluate(QStringLiteral("innerWidth")).toInt() == 375; }, 10000));
    const double menuWidth
        = evaluate(QStringLiteral("document.querySelector('.menu').getBoundingClientRect().width"))
              .toDouble();
    const QVariantList boxes = itemBoxes();
    ASSERT_EQ(boxes.size(), 3);
    double bottom = 0;
    for (const QVariant &box : boxes) {
        const QVariantList b = box.toList();
        EXPECT_EQ(b.at(2).toDouble(), menuWidth);
        EXPECT_GE(b.at(1).toDouble(), bottom) << "below the one before";
        bottom = b.at(1).toDouble() + b.at(3).toDouble();
    }
    const QVariantList heights = evaluate(
        QStringLiteral(
            "[...document.querySelectorAll('.menu a')].map(a => a.getBoundingClientRect().height)"))
                                     .toList();
    for (const QVariant &height : heights)
        EXPECT_GE(height.toDouble(), 44);
    EXPECT_GT(menuWidth, 300) << "the menu takes the width of the phone";
}

TEST_F(BrowserTest, styleChangeLoadsThePreviewWhenAnotherPageIsShown)
{
    showPreview();
    QFile other(folder.filePath(QStringLiteral("other.html")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("<html><head><style>p {}</style></head><body><p>Other</p></body></html>");
    other.close();
    {
        QSignalSpy loaded(window->preview(), &PreviewView::loadFinished);
        webView(window->preview())->load(QUrl::fromLocalFile(other.fileName()));
        ASSERT_TRUE(loaded.wait(30000));
    }
    changeAndWait([&] { setColour(SettingId::ButtonFontColor, 0x0000FF); });
    EXPECT_EQ(webView(window->preview())->url(), QUrl::fromLocalFile(folders.previewFile));
    EXPECT_EQ(linkStyle("color"), QStringLiteral("rgb(255, 0, 0)"));
}

TEST_F(BrowserTest, submenuOpensOnHoverBesideOrBelowItsButtonAndOnKeyboardFocus)
{
    ButtonList rows = { { "Shop", "#shop", "none" }, { "Shoes", "#shoes", "none" },
        { "Bags", "#bags", "none" }, { "About", "#about", "none" } };
    rows[1].level = rows[2].level = ButtonRow::SubLevel;
    document->replaceButtons(rows);
    const QString menuLink = QStringLiteral(".menu a");
    const QString subLink = QStringLiteral(".menu li li a");
    const QString subList = QStringLiteral(".menu li ul");
    const auto centre = [](const QList<double> &edges) {
        return QPoint(int((edges[0] + edges[2]) / 2), int((edges[1] + edges[3]) / 2));
    };
    showPreview();
    for (const int displayMenu : { 0, 1 }) {
        const bool horizontal = displayMenu == 1;
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        if (horizontal)
            changeAndWait([&] { document->setInteger(SettingId::rgDisplayMenu, 1); });
        EXPECT_FALSE(inWindow(box(subList))) << "not shown at first";

        const QList<double> button = box(menuLink);
        movePointer(centre(button) - QPoint(1, 1));
        movePointer(centre(button));
        ASSERT_TRUE(QTest::qWaitFor([&] { return inWindow(box(subList)); }, 10000))
            << "hovering the button shows its submenu";
        const QList<double> sub = box(subLink);
        if (horizontal) {
            EXPECT_NEAR(sub[1], button[3], 1) << "below the button";
            EXPECT_NEAR(sub[0], button[0], 1);
        } else {
            EXPECT_NEAR(sub[0], button[2], 1) << "right of the button";
            EXPECT_NEAR(sub[1], button[1], 1);
        }
        EXPECT_NEAR(sub[2] - sub[0], button[2] - button[0], 1) << "the button width";
        const QPoint subCentre = centre(sub);
        EXPECT_TRUE(evaluate(QStringLiteral("document.elementFromPoint(%1, %2) === "
                                            "document.querySelector('%3')")
                                 .arg(subCentre.x())
                                 .arg(subCentre.y())
                                 .arg(subLink))
                        .toBool())
            << "nothing covers the sub-link";
        movePointer(subCentre);
        QTest::mouseClick(window->preview()->view()->focusProxy(), Qt::LeftButton, {}, subCentre);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return evaluate(QStringLiteral("location.hash")).toString() == u"#shoes"; },
            10000))
            << "the sub-link takes the click";

        // Away from the menu and without the focus, the submenu closes; Tab from its button
        // goes into it and keeps it open.
        evaluate(QStringLiteral("document.activeElement.blur()"));
        movePointer(QPoint(int(button[2]) + 600, int(button[3]) + 400));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !inWindow(box(subList)); }, 10000));
        evaluate(QStringLiteral("document.querySelector('%1').focus()").arg(menuLink));
        EXPECT_TRUE(inWindow(box(subList))) << "the focused button shows its submenu";
        QTest::keyClick(window->preview()->view()->focusProxy(), Qt::Key_Tab);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return evaluate(QStringLiteral("document.activeElement === "
                                               "document.querySelector('%1')")
                                    .arg(subLink))
                    .toBool();
            },
            10000))
            << "Tab goes to the first sub-link";
        EXPECT_TRUE(inWindow(box(subList))) << "and the submenu stays shown";
        evaluate(QStringLiteral("document.activeElement.blur()"));
    }

    // Stacked on a phone, the sub-buttons stand under their button, indented, without a hover:
    // their list is in the flow of the page, which no hover rule does.
    turnOnStyleOption(SettingId::cbWebStack);
    window->preview()->setPageWidth(PreviewView::PageWidth::Phone);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return evaluate(QStringLiteral("innerWidth")).toInt() == 375; }, 10000));
    EXPECT_EQ(
        evaluate(
            QStringLiteral("getComputedStyle(document.querySelector('%1')).position").arg(subList))
            .toString(),
        QStringLiteral("static"));
    const QList<double> button = box(menuLink);
    const QList<double> sub = box(subLink);
    EXPECT_TRUE(inWindow(sub));
    EXPECT_GE(sub[1], button[3] - 1) << "below its button";
    EXPECT_GT(sub[0], button[0]) << "indented";
}

// A pointer that goes straight from a menu button to one of its sub-buttons crosses the gap below
// the button, and on its way to a lower sub-button the next menu button: the submenu must stay
// open on every point of the way, with the borders and the small gap of a preset.
TEST_F(BrowserTest, straightPointerPathsFromAButtonToEachSubLinkKeepTheSubmenuOpen)
{
    document->replaceButtons(submenuRows());
    // Narrow buttons keep the paths short.
    document->setEmText(SettingId::iButtonWidth,
        QStringLiteral("4") + document->decimalSeparator() + QStringLiteral("00"), 4);
    document->setInteger(SettingId::MenuMargin, 4);
    for (SettingId style : { SettingId::BorderStyleColl, SettingId::BorderStyleCollho })
        document->setInteger(style, 4);
    for (SettingId width : { SettingId::BorderWidthColl, SettingId::BorderWidthCollho })
        document->setInteger(width, 2);
    showPreview();
    for (const int displayMenu : { 0, 1 }) {
        SCOPED_TRACE(displayMenu == 1 ? "horizontal" : "vertical");
        if (displayMenu == 1)
            changeAndWait([&] { document->setInteger(SettingId::rgDisplayMenu, 1); });
        // Notes the first point at which the submenu was not shown.
        evaluate(QStringLiteral(
            "window.closedAt = ''; document.addEventListener('mousemove', e => {"
            " window.lastMove = e.clientX + ',' + e.clientY;"
            " const r = document.querySelector('.menu li ul').getBoundingClientRect();"
            " if (r.left < 0 && !window.closedAt) window.closedAt = window.lastMove; })"));
        const QPoint start = centre(box(QStringLiteral(".menu a")));
        const int subLinks = evaluate(QStringLiteral("document.querySelectorAll('.menu li li "
                                                     "a').length"))
                                 .toInt();
        ASSERT_EQ(subLinks, 3);
        for (int sub = 0; sub < subLinks; ++sub) {
            SCOPED_TRACE(sub);
            ASSERT_TRUE(movePointerAndWait(start - QPoint(1, 1)));
            ASSERT_TRUE(movePointerAndWait(start));
            const QString subLink
                = QStringLiteral("document.querySelectorAll('.menu li li a')[%1]").arg(sub);
            const QList<double> subBox = boxOf(subLink);
            ASSERT_EQ(subBox.size(), 4);
            const QPoint end = centre(subBox);
            const QPoint way = end - start;
            const int steps = std::max(std::abs(way.x()), std::abs(way.y()));
            for (int step = 1; step <= steps; ++step) {
                const QPoint at = start
                    + QPoint(int(std::lround(double(way.x()) * step / steps)),
                        int(std::lround(double(way.y()) * step / steps)));
                ASSERT_TRUE(movePointerAndWait(at)) << "the page did not take the move";
            }
            EXPECT_EQ(evaluate(QStringLiteral("window.closedAt")).toString().toStdString(), "")
                << "the submenu closed on the way at this point";
            EXPECT_TRUE(evaluate(subLink + QStringLiteral(".matches(':hover')")).toBool());
        }
    }
}

// On a phone the Menu button stands in place of the menu until it is opened, by a key and by a
// click; on a wide screen the menu is as it was and the button is not there.
TEST_F(BrowserTest, menuButtonOnAPhoneShowsTheMenuWhenOpenedByAKeyOrAClick)
{
    window->resize(1200, 800);
    document->setChecked(SettingId::cbWebStack, true);
    showPreview();
    const QVariantList wide = itemBoxes();
    changeAndWait([&] { document->setChecked(SettingId::cbWebCollapse, true); });
    EXPECT_EQ(itemBoxes(), wide) << "a wide screen shows the menu as before";
    const QString controlShown
        = QStringLiteral("document.querySelector('.menu summary').getClientRects().length > 0");
    EXPECT_FALSE(evaluate(controlShown).toBool());

    window->preview()->setPageWidth(PreviewView::PageWidth::Phone);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return evaluate(QStringLiteral("innerWidth")).toInt() == 375; }, 10000));
    const QString menuShown = QStringLiteral(
        "[...document.querySelectorAll('.menu li a')].every(a => a.getClientRects().length > 0)");
    EXPECT_FALSE(evaluate(menuShown).toBool());
    EXPECT_TRUE(evaluate(controlShown).toBool());
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('.menu summary').textContent"))
                  .toString()
                  .toStdString(),
        "Menu");

    // Tab reaches the control first; Enter opens the menu and Space closes it.
    QWidget *target = tabUntil(
        QStringLiteral("document.activeElement === document.querySelector('.menu summary')"));
    ASSERT_TRUE(target) << "Tab never reached the Menu button";
    QTest::keyClick(target, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return evaluate(menuShown).toBool(); }, 10000))
        << "Enter opens the menu";
    QTest::keyClick(target, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !evaluate(menuShown).toBool(); }, 10000))
        << "Space closes it";

    const QPoint control = centre(box(QStringLiteral(".menu summary")));
    QTest::mouseClick(target, Qt::LeftButton, {}, control);
    EXPECT_TRUE(QTest::qWaitFor([&] { return evaluate(menuShown).toBool(); }, 10000))
        << "a click opens the menu";
    const QList<double> firstLink = box(QStringLiteral(".menu li a"));
    EXPECT_TRUE(inWindow(firstLink));
    EXPECT_GE(firstLink[1], box(QStringLiteral(".menu summary"))[3]) << "below the button";
    QTest::mouseClick(target, Qt::LeftButton, {}, control);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !evaluate(menuShown).toBool(); }, 10000))
        << "a second click closes it";
}

// Put into a page written right to left, a vertical menu's submenu opens on the left of its
// button and a horizontal menu's below it, at its right edge, both inside the window.
TEST_F(BrowserTest, submenuOpensTowardsTheStartOfARightToLeftPage)
{
    document->replaceButtons(submenuRows());
    showPreview();
    const QString pagePath = folder.filePath(QStringLiteral("rtl.html"));
    for (const int displayMenu : { 0, 1 }) {
        const bool horizontal = displayMenu == 1;
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        document->setInteger(SettingId::rgDisplayMenu, displayMenu);
        const QStringList page = viewLines(QStringLiteral("HTMLCode"));
        const QStringList css = viewLines(QStringLiteral("CSSCode"));
        SiteMenu menu(*MenuHtmlFragment(page, QStringLiteral("menu")),
            *MenuCssFragment(css, QStringLiteral("menu")), folder.path());
        const PageUpdate update = menu.update(pagePath,
            "<!DOCTYPE html>\n<html dir=\"rtl\" lang=\"ar\"><head><meta charset=\"utf-8\">\n"
            "<!-- tessaly:style -->\n<!-- /tessaly:style -->\n</head><body>\n"
            "<!-- tessaly:menu -->\n<!-- /tessaly:menu "
            "-->\n<p>\xD9\x86\xD8\xB5</p></body></html>\n");
        ASSERT_EQ(update.status, PageUpdate::Status::Changed) << qPrintable(update.error);
        writeBytes(pagePath, update.bytes);
        {
            QSignalSpy loaded(window->preview(), &PreviewView::loadFinished);
            webView(window->preview())->load(QUrl::fromLocalFile(pagePath));
            ASSERT_TRUE(loaded.wait(30000));
        }
        evaluate(QStringLiteral("document.querySelector('.menu a').focus()"));
        const QList<double> button = box(QStringLiteral(".menu a"));
        const QList<double> sub = box(QStringLiteral(".menu li li a"));
        EXPECT_TRUE(inWindow(button));
        EXPECT_TRUE(inWindow(sub)) << "the focused button shows its submenu in the window";
        if (horizontal) {
            EXPECT_NEAR(sub[1], button[3], 3) << "below the button";
            EXPECT_NEAR(sub[2], button[2], 1) << "at its right edge";
        } else {
            EXPECT_NEAR(sub[2], button[0], 1) << "left of the button";
            EXPECT_NEAR(sub[1], button[1], 1);
        }
    }
}

// axe-core finds nothing to fault in the menu with its Menu button and submenus, on a phone with
// the menu closed and opened, and on a wide screen.
TEST_F(BrowserTest, menuWithItsMenuButtonAndSubmenusLeavesAxeWithoutViolations)
{
    QFile axe(QStringLiteral(TESSALY_AXE_SCRIPT));
    if (!axe.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "axe-core is not installed (scripts/install-test-tools.sh): "
                     << qPrintable(axe.fileName());
    }
    window->resize(1200, 800);
    // Links to pages: a link to a fragment the page lacks is a broken skip link.
    ButtonList rows = submenuRows();
    for (ButtonRow &row : rows)
        row.link = row.link.mid(1) + u".html";
    document->replaceButtons(rows);
    for (SettingId option :
        { SettingId::cbWebNav, SettingId::cbWebStack, SettingId::cbWebCollapse })
        document->setChecked(option, true);
    showPreview();
    window->preview()->setPageWidth(PreviewView::PageWidth::Phone);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return evaluate(QStringLiteral("innerWidth")).toInt() == 375; }, 10000));
    ASSERT_TRUE(evaluate(QStringLiteral("!!document.querySelector('.menu summary')")).toBool());
    evaluate(QString::fromUtf8(axe.readAll()));
    // The violations axe-core finds in the landmark that holds the menu, one text.
    const auto violations = [&] {
        evaluate(QStringLiteral(
            "window.axeFound = undefined; axe.run(document.querySelector('nav')).then(r => {"
            " window.axeFound = r.violations.map(v => v.id + ': '"
            "   + v.nodes.map(n => n.target.join(' ')).join(', ')).join('; '); })"));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return evaluate(QStringLiteral("window.axeFound !== undefined")).toBool(); },
            30000));
        return evaluate(QStringLiteral("window.axeFound")).toString().toStdString();
    };
    EXPECT_EQ(violations(), "") << "closed";
    evaluate(QStringLiteral("document.querySelector('.menu details').open = true"));
    EXPECT_EQ(violations(), "") << "open";
    window->preview()->setPageWidth(PreviewView::PageWidth::Full);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return evaluate(QStringLiteral("innerWidth")).toInt() > 1000; }, 10000));
    EXPECT_EQ(violations(), "") << "wide";
}

// Run by a test entry of its own, whose engine takes the device's pointer for a finger: it cannot
// hover, and a tap on a menu button would follow its link.
using NoHoverTest = BrowserTest;

TEST_F(NoHoverTest, subLinksStandUnderTheirButtonAndTakeATapWithoutAHover)
{
    window->resize(1200, 800);
    document->replaceButtons(submenuRows());
    showPreview();
    ASSERT_TRUE(evaluate(QStringLiteral("matchMedia('(hover: none)').matches")).toBool())
        << "the engine was started as a device that can hover: see QTWEBENGINE_CHROMIUM_FLAGS";
    QPointingDevice *finger = QTest::createTouchDevice();
    QWidget *target = window->preview()->view()->focusProxy();
    for (const int displayMenu : { 0, 1 }) {
        SCOPED_TRACE(displayMenu == 1 ? "horizontal" : "vertical");
        if (displayMenu == 1)
            changeAndWait([&] { document->setInteger(SettingId::rgDisplayMenu, 1); });
        ASSERT_GE(evaluate(QStringLiteral("innerWidth")).toInt(), 1024);
        const int links
            = evaluate(QStringLiteral("document.querySelectorAll('.menu a').length")).toInt();
        ASSERT_EQ(links, 6);
        // Every link, sub-links included, is in the window and on top where a finger lands.
        for (int link = 0; link < links; ++link) {
            const QString selector
                = QStringLiteral("document.querySelectorAll('.menu a')[%1]").arg(link);
            const QList<double> linkBox = boxOf(selector);
            ASSERT_EQ(linkBox.size(), 4);
            EXPECT_TRUE(inWindow(linkBox)) << link;
            const QPoint at = centre(linkBox);
            EXPECT_TRUE(evaluate(QStringLiteral("document.elementFromPoint(%1, %2) === %3")
                                     .arg(at.x())
                                     .arg(at.y())
                                     .arg(selector))
                            .toBool())
                << "something covers link " << link;
        }
        for (const char *subLink : { "shoes", "bags", "hats" }) {
            const QPoint at = centre(box(QStringLiteral(".menu a[href=\"#%1\"]").arg(subLink)));
            QTest::touchEvent(target, finger).press(0, at, target);
            QTest::touchEvent(target, finger).release(0, at, target);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return evaluate(QStringLiteral("location.hash")).toString()
                        == u'#' + QLatin1StringView(subLink);
                },
                10000))
                << subLink << " does not take a tap";
        }
    }
}

// A caption, a link and a target in every shape of script and markup.
const QString ScriptLikeTexts[] = {
    QStringLiteral("</script><script>window.injected = 1</script>"),
    QStringLiteral("\"'); window.injected = 1; ('"),
    QStringLiteral("line\u2028and\u2029paragraph"),
    QStringLiteral("${window.injected = 1}` \\ \\u0022"),
    QStringLiteral("<img src=x onerror=\"window.injected = 1\">"),
};

// The reader's place and the document stay; captions and links arrive as text. A page whose
// menu is not the one the change starts from is loaded instead.
TEST_F(BrowserTest, buttonEditsChangeTheMenuInPlaceUnlessThePageHoldsAnotherMenu)
{
    setRows(40);
    showPreview();
    evaluate(QStringLiteral("window.scrollTo(0, 120)"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->scrollPosition().y() == 120; }, 5000));
    markDocument();
    QSignalSpy started(page(), &QWebEnginePage::loadStarted);

    int row = 0;
    for (const QString &text : ScriptLikeTexts)
        document->replaceButton(row++, { text, text, text });
    document->appendButton({ ScriptLikeTexts[0], ScriptLikeTexts[1], QStringLiteral("none") });
    document->removeButtons({ 10 });
    document->moveButton(0, 30);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(sameDocument());
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(evaluate(QStringLiteral("window.scrollY")).toInt(), 120);
    EXPECT_EQ(shownMenu(), menuOfAFreshLoad());
    const QVariantList captions = evaluate(
        QStringLiteral("[...document.querySelectorAll('.menu a')].map(a => a.textContent)"))
                                      .toList();
    ASSERT_EQ(captions.size(), 40);
    EXPECT_EQ(captions.at(30).toString(), ScriptLikeTexts[0]) << "moved";
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(captions.at(i - 1).toString(), ScriptLikeTexts[i]);
    EXPECT_EQ(captions.last().toString(), ScriptLikeTexts[0]);
    EXPECT_FALSE(evaluate(QStringLiteral("window.injected")).isValid()) << "no script ran";

    // The browser keeps the items in view where they were: the page scrolls.
    evaluate(QStringLiteral("document.querySelector('.menu li').remove()"));
    const int scrolled = evaluate(QStringLiteral("window.scrollY")).toInt();
    document->replaceButton(1, { "Renamed", "l1", "none" });
    ASSERT_TRUE(settle());
    EXPECT_FALSE(sameDocument()) << "the page was loaded";
    EXPECT_EQ(shownMenu(), menuOfAFreshLoad());
    EXPECT_EQ(evaluate(QStringLiteral("window.scrollY")).toInt(), scrolled);
}

// Edits that come while a load runs wait for it and load the latest page; the next edit is made
// in place again.
TEST_F(BrowserTest, buttonEditsWhileALoadRunsEndWithTheLatestMenu)
{
    setRows(300);
    showPreview();
    window->actions()->refresh->trigger();
    document->replaceButton(0, { "During", "l0", "none" });
    document->appendButton({ "Added", "added.html", "_blank" });
    document->removeButtons({ 5 });
    ASSERT_NE(window->preview()->state(), PreviewView::State::Idle) << "no load ran";
    ASSERT_TRUE(settle());
    EXPECT_EQ(firstCaption(), QStringLiteral("During"));
    EXPECT_EQ(shownMenu(), menuOfAFreshLoad());

    markDocument();
    document->replaceButton(1, { "After", "l1", "none" });
    document->history()->undo();
    document->history()->undo();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(sameDocument());
    EXPECT_EQ(shownMenu(), menuOfAFreshLoad());
}

// A walk through every kind of edit of the list, undos and redos among them. Only an edit that
// changes the stylesheet (the first sub-button, the last one gone) loads the page.
TEST_F(BrowserTest, anyWalkOfButtonEditsLeavesThePreviewsMenuAsAFreshLoadOfThePageFile)
{
    ButtonList rows;
    for (int i = 0; i < 30; ++i)
        rows.append({ QStringLiteral("B%1").arg(i), QStringLiteral("l%1.html").arg(i),
            QStringLiteral("none"), i % 5 > 2 ? ButtonRow::SubLevel : ButtonRow::MenuLevel });
    document->replaceButtons(rows);
    showPreview();
    QSignalSpy started(page(), &QWebEnginePage::loadStarted);
    QRandomGenerator random(32);
    const auto text = [&]() -> QString {
        return ScriptLikeTexts[random.bounded(5)].left(random.bounded(4, 30))
            + QString::number(random.bounded(100));
    };
    int styleChanges = 0;
    for (int edit = 1; edit <= 300; ++edit) {
        const ButtonList &list = document->buttons();
        const int count = int(list.size());
        const int row = random.bounded(count);
        ButtonRow changed = list.at(row);
        const QString style = generatedStyle();
        switch (random.bounded(12)) {
        case 0:
            changed.caption = text();
            document->replaceButton(row, changed);
            break;
        case 1:
            changed.link = text();
            document->replaceButton(row, changed);
            break;
        case 2:
            changed.target = random.bounded(2) ? QStringLiteral("none") : text();
            document->replaceButton(row, changed);
            break;
        case 3:
            document->appendButton({ text(), text() });
            break;
        case 4:
            if (count > 3)
                document->removeButtons({ row, random.bounded(count) });
            break;
        case 5:
            document->moveButton(row, random.bounded(count));
            break;
        case 6: {
            const qsizetype first = list.at(row).level == ButtonRow::MenuLevel ? row : 0;
            const qsizetype to = blockDropIndex(list, first, random.bounded(count));
            document->moveButtonBlock(int(first), int(blockEnd(list, first) - first), int(to));
            break;
        }
        case 7:
            document->setButtonLevel({ row }, random.bounded(2));
            break;
        case 8:
            document->appendButtons({ { text(), text() }, { text(), text(), "_top" } });
            break;
        case 9:
        case 10:
            document->history()->undo();
            break;
        case 11:
            document->history()->redo();
            break;
        }
        if (generatedStyle() != style)
            ++styleChanges;
        QCoreApplication::processEvents();
        if (edit % 50 != 0)
            continue;
        ASSERT_TRUE(settle()) << "edit " << edit;
        ASSERT_EQ(shownMenu(), menuOfAFreshLoad()) << "edit " << edit;
        ASSERT_EQ(fileBytes(folders.previewFile), generatedPageFile()) << "edit " << edit;
    }
    EXPECT_LE(started.count(), styleChanges);
}

} // namespace
} // namespace tessaly
