// SPDX-License-Identifier: GPL-3.0-or-later
// The guide in the help window, in the real browser engine (as root too: the tests run as
// whatever user the machine gives them, and the engine is set up as for the preview).
#include "mainwindow/appactions.h"
#include "mainwindow/helpcommands.h"
#include "mainwindow/helpwindow.h"
#include "testfiles.h"
#include "webviews.h"
#include "windowfixture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace tessaly {
namespace {

class HelpWindowTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        const QDir help(folders.programFolder + QStringLiteral("Help"));
        ASSERT_TRUE(help.mkpath(QStringLiteral(".")));
        guide = help.filePath(QStringLiteral("tessaly.html"));
        second = help.filePath(QStringLiteral("second.html"));
        writeBytes(guide,
            "<html><head><title>Guide</title></head><body style=\"margin: 0\"><a id=\"next\" "
            "style=\"display: block; height: 60px\" href=\"second.html\">Second</a> <a "
            "id=\"web\" href=\"https://tessaly.example/\">Web</a></body></html>");
        writeBytes(second, "<html><head><title>Second</title></head><body>2</body></html>");
        // The desktop's opener is a script of the test, first on the path.
        const QDir bin(folder.filePath(QStringLiteral("bin")));
        ASSERT_TRUE(bin.mkpath(QStringLiteral(".")));
        opener = bin.filePath(QStringLiteral("xdg-open"));
        record = folder.filePath(QStringLiteral("opened.txt"));
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + m_path);
    }
    void TearDown() override
    {
        qputenv("PATH", m_path);
        WindowTest::TearDown();
    }

    void writeOpener(const QByteArray &body)
    {
        writeBytes(opener, "#!/bin/sh\n" + body);
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Runs the step and waits until the help window's page has loaded.
    template <typename Step> void andWait(HelpWindow *help, Step step)
    {
        QSignalSpy loaded(webView(help), &QWebEngineView::loadFinished);
        step();
        ASSERT_TRUE(loaded.wait(60000)) << "the page did not load";
        EXPECT_TRUE(loaded.first().first().toBool());
    }

    void click(HelpWindow *help, const char *id)
    {
        webView(help)->page()->runJavaScript(
            QStringLiteral("document.getElementById('%1').click()").arg(QLatin1String(id)));
    }

    // The opener's arguments, one a line, put in place whole so that a test never reads a file
    // the shell has only begun to write.
    QByteArray recordingArguments() const
    {
        const QByteArray file = record.toUtf8();
        return "printf '%s\\n' \"$@\" > '" + file + ".part' && mv '" + file + ".part' '" + file
            + "'\n";
    }

    QString guide;
    QString second;
    QString opener;
    QString record;

private:
    QByteArray m_path;
};

TEST_F(HelpWindowTest, helpShowsTheGuideWithBackForwardAndOpenInBrowser)
{
    writeOpener(recordingArguments());
    EXPECT_EQ(window->actions()->help->shortcut(), QKeySequence(QKeySequence::HelpContents));
    window->actions()->help->trigger();
    HelpWindow *help = window->helpCommands()->helpWindow();
    ASSERT_NE(help, nullptr);
    QSignalSpy loaded(webView(help), &QWebEngineView::loadFinished);
    ASSERT_TRUE(loaded.wait(60000)) << "the guide did not load";
    EXPECT_TRUE(loaded.first().first().toBool());
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(webView(help)->url(), QUrl::fromLocalFile(guide));
    EXPECT_EQ(help->backAction()->text(), QStringLiteral("Back"));
    EXPECT_EQ(help->forwardAction()->text(), QStringLiteral("Forward"));
    EXPECT_EQ(help->openInBrowserAction()->text(), QStringLiteral("Open in Browser"));
    EXPECT_FALSE(help->backAction()->isEnabled());

    // Clicked as a user does: the browser engine skips history entries that a page made without
    // the user's doing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    andWait(help,
        [&] { QTest::mouseClick(help->view()->focusProxy(), Qt::LeftButton, {}, QPoint(20, 20)); });
    EXPECT_EQ(webView(help)->url(), QUrl::fromLocalFile(second));
    ASSERT_TRUE(QTest::qWaitFor([&] { return help->backAction()->isEnabled(); }, 5000));
    // A page from the history may come back without a new load.
    help->backAction()->trigger();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return webView(help)->url() == QUrl::fromLocalFile(guide); }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return help->forwardAction()->isEnabled(); }, 5000));
    help->forwardAction()->trigger();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return webView(help)->url() == QUrl::fromLocalFile(second); }, 30000));

    help->openInBrowserAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 10000));
    EXPECT_EQ(fileBytes(record), QUrl::fromLocalFile(second).toString().toUtf8() + '\n');

    // A second Help shows the same window.
    window->actions()->help->trigger();
    EXPECT_EQ(window->helpCommands()->helpWindow(), help);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(HelpWindowTest, linksToTheWebGoToTheDesktopAndFailuresAreReported)
{
    writeOpener(recordingArguments());
    window->actions()->help->trigger();
    HelpWindow *help = window->helpCommands()->helpWindow();
    QSignalSpy loaded(webView(help), &QWebEngineView::loadFinished);
    ASSERT_TRUE(loaded.wait(60000));

    click(help, "web");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 10000));
    EXPECT_EQ(fileBytes(record), QByteArray("https://tessaly.example/\n"));
    EXPECT_EQ(webView(help)->url(), QUrl::fromLocalFile(guide)) << "the guide stays";

    writeOpener("echo 'xdg-open: no method available for opening' >&2\nexit 3\n");
    help->openInBrowserAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !dialogs.texts(ScriptedDialogs::Kind::Error).isEmpty(); }, 10000));
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error),
        QStringList { QStringLiteral("Cannot open the guide in a browser\nxdg-open exited with "
                                     "code 3:\nxdg-open: no method available for opening") });

    // No opener on the path at all.
    QFile::remove(opener);
    qputenv("PATH", QFile::encodeName(QFileInfo(opener).absolutePath()));
    dialogs.clear();
    help->openInBrowserAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !dialogs.texts(ScriptedDialogs::Kind::Error).isEmpty(); }, 10000));
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Error)
                    .first()
                    .startsWith(u"Cannot open the guide in a browser\nxdg-open cannot be started"));
}

} // namespace
} // namespace tessaly
