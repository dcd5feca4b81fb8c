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

// The warnings Qt writes while an instance lives.
class QtWarnings
{
public:
    QtWarnings()
    {
        s_texts.clear();
        m_previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &, const QString &text) {
                if (type == QtWarningMsg)
                    s_texts.append(text);
            });
    }
    ~QtWarnings() { qInstallMessageHandler(m_previous); }
    static const QStringList &texts() { return s_texts; }

private:
    static inline QStringList s_texts;
    QtMessageHandler m_previous;
};

// A display without OpenGL, as when the X server offers no GLX: the engine cannot draw there, and
// the preview says so in place of the page. Runs only in a program started without the xcb
// OpenGL integration (the test gui_picker_screen_test_without_opengl).
TEST_F(WindowTest, PreviewSaysSoWhenTheDisplayHasNoOpenGL)
{
    if (qEnvironmentVariable("QT_XCB_GL_INTEGRATION") != u"none")
        GTEST_SKIP() << "needs a display without OpenGL";
    setRows(3);
    window->topTabs()->setCurrentIndex(MainWindow::PreviewTab);
    EXPECT_EQ(window->preview()->view(), nullptr);
    EXPECT_EQ(window->preview()->notice(),
        QStringLiteral("The preview cannot be shown: its browser engine did not load.\n"
                       "The display offers no OpenGL, which the engine draws with."));
}

TEST_F(WindowTest, PreviewLoadsTheBrowserEngineWhenFirstShownAndPaintsThePage)
{
    if (QGuiApplication::platformName() != QLatin1StringView("xcb"))
        GTEST_SKIP() << "needs an X display";
    if (qEnvironmentVariable("QT_XCB_GL_INTEGRATION") == u"none")
        GTEST_SKIP() << "needs a display with OpenGL";
    const QtWarnings warnings;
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
    for (const QString &text : QtWarnings::texts())
        EXPECT_FALSE(text.contains(u"AA_ShareOpenGLContexts")) << qPrintable(text);

    const QWidget *view = window->preview()->view();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return pixelsOnScreen(view, QColor(0x20, 0xA0, 0x30)) > 10000; }, 10000));
}

} // namespace
