// SPDX-License-Identifier: GPL-3.0-or-later
// The browser engine as the program gets it: not linked, loaded from its module the first time a
// page is shown, on a real X display.

#include "mainwindow/mainwindow.h"
#include "mainwindow/previewview.h"
#include "windowfixture.h"

#include <QFile>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

bool engineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

TEST_F(WindowTest, PreviewLoadsTheBrowserEngineWhenFirstShownAndPaintsThePage)
{
    if (QGuiApplication::platformName() != QLatin1StringView("xcb"))
        GTEST_SKIP() << "needs an X display";
    setRows(3);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_FALSE(engineLoaded());
    EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr);

    ColourBox background = document->settings().colour(SettingId::BGColor);
    background.SetColorValue(0x30A020); // #20A030
    document->setColour(SettingId::BGColor, background);
    QSignalSpy loaded(window->preview(), &PreviewView::loadFinished);
    window->topTabs()->setCurrentIndex(MainWindow::PreviewTab);
    ASSERT_TRUE(loaded.wait(30000)) << qPrintable(window->preview()->notice());
    EXPECT_TRUE(loaded.first().first().toBool());
    EXPECT_TRUE(engineLoaded());
    EXPECT_NE(QOpenGLContext::globalShareContext(), nullptr);

    const QWidget *view = window->preview()->view();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return pixelsOnScreen(view, QColor(0x20, 0xA0, 0x30)) > 10000; }, 10000));
}

} // namespace
