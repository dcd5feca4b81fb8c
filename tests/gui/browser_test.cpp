// SPDX-License-Identifier: GPL-3.0-or-later
// The generated page in the real embedded browser.
#include "mainwindow/previewview.h"
#include "windowfixture.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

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

    // Runs a change and waits until the preview has loaded the new page.
    template <typename Change> void changeAndWait(Change change)
    {
        QSignalSpy loaded(window->preview(), &PreviewView::loadFinished);
        change();
        ASSERT_TRUE(loaded.wait(30000)) << "the page did not reload";
    }

    QVariant evaluate(const QString &script)
    {
        QVariant result;
        bool done = false;
        window->preview()->view()->page()->runJavaScript(script, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << qPrintable(script);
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
};

// The engine does not release a profile that still has a page ("Release of profile requested
// but WebEnginePage still not deleted") and may crash after it. Raising the view puts it after
// the profile among the preview's children, which are deleted in that order.
TEST(PreviewViewTest, pageIsDeletedBeforeItsProfileWhateverTheStackingOrder)
{
    auto preview = std::make_unique<PreviewView>();
    QWebEngineView *view = preview->ensureView();
    view->raise();
    QStringList order;
    QObject::connect(view->page(), &QObject::destroyed, [&order] { order.append("page"); });
    QObject::connect(
        view->page()->profile(), &QObject::destroyed, [&order] { order.append("profile"); });
    preview.reset();
    EXPECT_EQ(order, (QStringList { "page", "profile" }));
}

TEST_F(BrowserTest, previewShowsTheLinkColoursOfTheSettingsAndFollowsChanges)
{
    showPreview();
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('.menu li').length")).toInt(), 3);

    changeAndWait([&] {
        setColour(SettingId::ButtonFontColor, 0x0000FF); // red
        setColour(SettingId::ButtonFaceColor, 0xFF0000); // blue; the second change reloads again
    });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return linkStyle("backgroundColor") == QStringLiteral("rgb(0, 0, 255)"); }, 10000));
    EXPECT_EQ(linkStyle("color"), QStringLiteral("rgb(255, 0, 0)"));
    EXPECT_EQ(linkStyle("backgroundColor"), QStringLiteral("rgb(0, 0, 255)"));

    changeAndWait([&] {
        document->appendButton(
            { QStringLiteral("Fourth"), QStringLiteral("4.html"), QStringLiteral("none") });
    });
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
    changeAndWait([&] { setColour(SettingId::ButtonFontColor, 0x00FF00); });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return evaluate(QStringLiteral("window.scrollY")).toInt() == 120; }, 5000));
}

} // namespace
} // namespace tessaly
