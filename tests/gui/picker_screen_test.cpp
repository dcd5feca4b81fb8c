// SPDX-License-Identifier: GPL-3.0-or-later
// The screen colour picker on a real X display: a window of known colours is shown, a drag from
// the picker panel is made over it, and the picked colour then goes into a colour box.

#include "mainwindow/styletabs/colourmenus.h"
#include "mainwindow/styletabs/styletabs.h"
#include "widgets/colourcombobox.h"
#include "widgets/colourpickerpanel.h"
#include "widgets/magnifier.h"
#include "windowfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace tessaly;

namespace {

const QColor Stripes[] = { QColor(0xd0, 0x20, 0x30), QColor(0x10, 0xa0, 0x40),
    QColor(0x20, 0x40, 0xe0), QColor(0xfa, 0xfb, 0x0c) };

// Four vertical stripes of known colours.
class StripesWindow final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const int width = this->width() / 4;
        for (int i = 0; i < 4; ++i)
            painter.fillRect(i * width, 0, width, height(), Stripes[i]);
    }
};

class PickerScreenTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window->move(0, 0);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        stripes.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        stripes.setGeometry(screen.right() - 260, screen.bottom() - 160, 200, 100);
        stripes.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&stripes));
        // Let the X server draw both windows before the screen is read.
        QTest::qWait(300);
        window->styleTabs()->setCurrentIndex(StyleTabs::LinkTab);
        panel = window->styleTabs()->colourPicker();
    }

    StripesWindow stripes;
    ColourPickerPanel *panel = nullptr;
};

TEST_F(PickerScreenTest, DragOverAWindowPicksItsPixelAndPasteAppliesIt)
{
    if (QGuiApplication::platformName() != QLatin1StringView("xcb"))
        GTEST_SKIP() << "needs an X display";
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QPoint target = stripes.mapToGlobal(QPoint(25 + 50 * i, 50));
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(panel, panel->mapFromGlobal(target));
        EXPECT_EQ(panel->colour(), Stripes[i]);
        QTest::mouseRelease(panel, Qt::LeftButton, {}, panel->mapFromGlobal(target));
        EXPECT_EQ(QApplication::clipboard()->text(), Stripes[i].name().toUpper());
    }

    // The last pick goes into the page colour box through its menu.
    auto *box = find<ColourComboBox>(QStringLiteral("BGColor"));
    QTest::mousePress(box, Qt::RightButton);
    window->styleTabs()->colourMenus()->menu(false)->close();
    window->styleTabs()
        ->colourMenus()
        ->menu(false)
        ->findChild<QAction *>(QStringLiteral("Act_PastefromClipboard"))
        ->trigger();
    EXPECT_EQ(toQColor(box->ColorValue()), Stripes[3]);
}

} // namespace
