// SPDX-License-Identifier: GPL-3.0-or-later
// The screen colour picker: the lens geometry and the screen lookup as pure functions, and the
// pick itself on pictures handed in for the screens.

#include "mainwindow/styletabs/colourmenus.h"
#include "mainwindow/styletabs/styletabs.h"
#include "widgets/colourpickerpanel.h"
#include "widgets/magnifier.h"
#include "widgets/magnifierlens.h"
#include "windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace tessaly;

namespace {

// Every pixel different: red = x, green = y.
QImage gradient(int width, int height)
{
    // Red and green wrap at 256, so pixels are distinct only for sizes up to 256. Every test here
    // stays within that.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 77));
    }
    return image;
}

// Flips the three colour bytes and leaves the alpha byte as it is.
QRgb inverted(QRgb colour) { return colour ^ 0x00ffffff; }

// One lens pixel to check, the screen pixel it should show, and whether the cross hair inverts it.
struct LensPixel
{
    const char *what;
    QPoint lens;
    QPoint source; // the image pixel shown there; (-1, -1) for the frame
    bool inverted;
};

TEST(MagnifierLens, GeometryOfTheDefaultLens)
{
    const LensOptions options;
    // The offset places the source square around the point: 50 - 6 = 44, with side 1 + 2 * 6 = 13.
    // Thirteen source pixels at 5 lens pixels each give the 65-pixel lens.
    EXPECT_EQ(options.zoomOffset(), -6);
    EXPECT_EQ(lensSourceRect(QPoint(50, 50), options), QRect(44, 44, 13, 13));

    const QImage screen = gradient(100, 100);
    const QImage lens = renderLens(screen, QPoint(50, 50), options);
    ASSERT_EQ(lens.size(), QSize(65, 65));

    const QPoint Frame(-1, -1);
    // Lens pixel (x, y) shows source (44 + x / 5, 44 + y / 5). For example, (35, 30) gives 7 and
    // 6, so (51, 50), and (63, 32) gives 12, so (56, 50). Row 32 and column 32 form the one-pixel
    // cross hair, inverted except at its centre. The outer ring is the red frame.
    const LensPixel cases[] = {
        { "centre, never inverted", { 32, 32 }, { 50, 50 }, false },
        { "frame corners and edge middles", { 0, 0 }, Frame, false },
        { "", { 64, 0 }, Frame, false },
        { "", { 0, 64 }, Frame, false },
        { "", { 64, 64 }, Frame, false },
        { "", { 32, 0 }, Frame, false },
        { "", { 0, 32 }, Frame, false },
        { "", { 64, 32 }, Frame, false },
        { "", { 32, 64 }, Frame, false },
        { "left arm 1..31", { 1, 32 }, { 44, 50 }, true },
        { "", { 31, 32 }, { 50, 50 }, true },
        { "right arm 33..63", { 33, 32 }, { 50, 50 }, true },
        { "", { 63, 32 }, { 56, 50 }, true },
        { "upper arm", { 32, 1 }, { 50, 44 }, true },
        { "", { 32, 31 }, { 50, 50 }, true },
        { "lower arm", { 32, 33 }, { 50, 50 }, true },
        { "", { 32, 63 }, { 50, 56 }, true },
        { "blocks of 5 by 5", { 4, 4 }, { 44, 44 }, false },
        { "", { 5, 9 }, { 45, 45 }, false },
        { "", { 60, 1 }, { 56, 44 }, false },
        { "", { 31, 31 }, { 50, 50 }, false },
        { "", { 35, 30 }, { 51, 50 }, false },
    };
    for (const LensPixel &c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " lens " << c.lens.x() << "," << c.lens.y());
        // The alpha byte is masked off, so only the colour is compared.
        const QRgb shown = lens.pixel(c.lens) & 0x00ffffff;
        if (c.source == Frame) {
            EXPECT_EQ(shown, 0xff0000u);
            continue;
        }
        const QRgb source = screen.pixel(c.source) & 0x00ffffff;
        EXPECT_EQ(shown, c.inverted ? inverted(source) : source);
    }
}

TEST(MagnifierLens, WithoutCrossHairAndOtherSizes)
{
    const QImage screen = gradient(100, 100);
    LensOptions options;
    options.showCrossHair = false;
    options.borderColor = Qt::blue;
    const QImage plain = renderLens(screen, QPoint(50, 50), options);
    // With the cross hair off, (31, 32) shows its source plainly, where the default test saw it
    // inverted. The border takes the blue given.
    EXPECT_EQ(plain.pixel(31, 32), screen.pixel(50, 50));
    EXPECT_EQ(plain.pixel(0, 10) & 0xffffff, 0x0000ffu);

    options = LensOptions { 33, 3, Qt::red, true };
    // The offset is (33 - 11) / 2 - 16 = -5, so 11 source pixels at 3 lens pixels each fill the
    // 33-pixel lens. Its centre (16, 16) shows the point itself.
    EXPECT_EQ(options.zoomOffset(), (33 - 11) / 2 - 16);
    const QImage small = renderLens(screen, QPoint(50, 50), options);
    EXPECT_EQ(small.size(), QSize(33, 33));
    EXPECT_EQ(small.pixel(16, 16), screen.pixel(50, 50));
}

TEST(MagnifierLens, EdgesClipTheSourceToTheImage)
{
    const QImage screen = gradient(100, 80);
    const LensOptions options;
    struct Case
    {
        QPoint point;
        QPoint lens;
        QPoint source; // (-1, -1): outside the image, black
    };
    const QPoint Outside(-1, -1);
    // With offset -6, lens (x, y) shows source point + (x / 5 - 6, y / 5 - 6). Some traces: from
    // (0, 0), lens (29, 29) gives 5 - 6 = -1, which is outside. From (99, 79), lens (10, 10) gives
    // -4, so (95, 75). From (2, 40), lens (20, 20) gives -2, so (0, 38).
    const Case cases[] = {
        { { 0, 0 }, { 32, 32 }, { 0, 0 } },
        { { 0, 0 }, { 29, 29 }, Outside },
        { { 0, 0 }, { 29, 40 }, Outside },
        { { 0, 0 }, { 40, 40 }, { 2, 2 } },
        { { 99, 79 }, { 32, 32 }, { 99, 79 } },
        { { 99, 79 }, { 40, 40 }, Outside },
        { { 99, 79 }, { 10, 10 }, { 95, 75 } },
        { { 2, 40 }, { 5, 20 }, Outside },
        { { 2, 40 }, { 20, 20 }, { 0, 38 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.point.x() << "," << c.point.y() << " lens "
                                        << c.lens.x() << "," << c.lens.y());
        const QImage lens = renderLens(screen, c.point, options);
        // Source pixels outside the image must come out black.
        const QRgb expected = c.source == Outside ? 0u : screen.pixel(c.source) & 0xffffff;
        EXPECT_EQ(lens.pixel(c.lens) & 0xffffff, expected);
    }
}

TEST(MagnifierLens, ColourText)
{
    // Two upper-case hex digits per channel, zero-padded, as 1 becoming 01 shows.
    EXPECT_EQ(htmlColourText(QColor(0x94, 0xba, 0xd1)), QStringLiteral("#94BAD1"));
    EXPECT_EQ(htmlColourText(QColor(1, 2, 255)), QStringLiteral("#0102FF"));
}

TEST(MagnifierLens, DesktopPointToTheScreenPixel)
{
    // A plain screen on the left and a screen of device pixel ratio 2 on its right.
    const QList<ScreenImage> screens {
        { QRect(0, 0, 800, 600), 1.0, QImage(800, 600, QImage::Format_RGB32) },
        { QRect(800, 0, 640, 400), 2.0, QImage(1280, 800, QImage::Format_RGB32) },
    };
    struct Case
    {
        QPoint desktop;
        int screen; // -1: on no screen
        QPoint pixel;
    };
    // The point is found by the screen rectangle that holds it, and its offset in that rectangle
    // is multiplied by the ratio. For example, (1000, 100) on the second screen is offset (200,
    // 100), times 2 gives (400, 200). The point (900, 500) lies below the 400-high second screen
    // and right of the first, so it is on no screen.
    const Case cases[] = {
        { { 10, 20 }, 0, { 10, 20 } },
        { { 799, 599 }, 0, { 799, 599 } },
        { { 800, 0 }, 1, { 0, 0 } },
        { { 1000, 100 }, 1, { 400, 200 } },
        { { 1439, 399 }, 1, { 1278, 798 } },
        { { 900, 500 }, -1, {} },
        { { -1, 0 }, -1, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.desktop.x() << "," << c.desktop.y());
        const std::optional<ScreenPixel> found = screenPixelAt(screens, c.desktop);
        // The ASSERT stops before found is dereferenced when the presence is wrong.
        ASSERT_EQ(found.has_value(), c.screen >= 0);
        if (!found)
            continue;
        EXPECT_EQ(found->screen, c.screen);
        EXPECT_EQ(found->pixel, c.pixel);
    }
}

// The picker panel of a whole window, with pictures of the screens made by the test.
class PickerTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->styleTabs()->setCurrentIndex(StyleTabs::LinkTab);
        panel = window->styleTabs()->colourPicker();
        ASSERT_NE(panel, nullptr);
        // A known clipboard text shows whether a pick wrote to it.
        QApplication::clipboard()->setText(QStringLiteral("untouched"));
    }

    // One screen over the whole desktop around the window, `ratio` device pixels a pixel, grey
    // except the pixel under `target` (desktop coordinates), which is `colour`.
    void giveScreen(QPoint target, QColor colour, int ratio = 1)
    {
        // The image covers the desktop at the given ratio. The target's device pixel is (target -
        // (-200, -200)) * ratio: a target at (300, 40) with ratio 2 lands on (1000, 480). Only
        // that one device pixel is coloured, so a lookup that scales wrongly reads grey.
        const QRect desktop(-200, -200, 2400, 1600);
        QImage image(desktop.size() * ratio, QImage::Format_RGB32);
        image.fill(Qt::gray);
        image.setPixel((target - desktop.topLeft()) * ratio, colour.rgb());
        // The grabber keeps its own copy of the image, and hands it back on each call.
        panel->magnifier()->setScreenGrabber([=] {
            return QList<ScreenImage> { { desktop, qreal(ratio), image } };
        });
    }

    void drag(QPoint desktopTarget)
    {
        // The press starts inside the panel. The move and the release go to the desktop target,
        // mapped into panel coordinates.
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(panel, panel->mapFromGlobal(desktopTarget));
        QTest::mouseRelease(panel, Qt::LeftButton, {}, panel->mapFromGlobal(desktopTarget));
    }

    ColourPickerPanel *panel = nullptr;
};

TEST_F(PickerTest, PanelStartsInItsOwnColour)
{
    EXPECT_EQ(panel->objectName(), QStringLiteral("ColorPanel"));
    EXPECT_EQ(panel->size(), QSize(72, 35));
    EXPECT_EQ(panel->toolTip(), QStringLiteral("Get colors from your screen"));
    EXPECT_EQ(panel->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(panel->colour(), QColor(0x94, 0xba, 0xd1));
    EXPECT_TRUE(panel->isVisibleTo(window.get()));
}

TEST_F(PickerTest, DragTakesThePixelAndReleasePutsItsTextOnTheClipboard)
{
    const QPoint target = window->mapToGlobal(QPoint(300, 40));
    giveScreen(target, QColor(0x12, 0xab, 0xef));
    drag(target);

    // After the release the pick has ended: the lens window still exists but is hidden, and no
    // override cursor is left.
    EXPECT_EQ(panel->colour(), QColor(0x12, 0xab, 0xef));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("#12ABEF"));
    EXPECT_FALSE(panel->magnifier()->isPicking());
    ASSERT_NE(panel->magnifier()->lensWindow(), nullptr);
    EXPECT_FALSE(panel->magnifier()->lensWindow()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A press and release without a move hands out the same text again.
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    // The panel keeps the picked colour, so a click without a move puts its text back on the
    // clipboard.
    QTest::mouseClick(panel, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("#12ABEF"));
    EXPECT_EQ(panel->colour(), QColor(0x12, 0xab, 0xef));
}

TEST_F(PickerTest, PressAndReleaseWithoutMoveBeforeAnyPick)
{
    giveScreen(QPoint(0, 0), Qt::red);
    QTest::mouseClick(panel, Qt::LeftButton);
    // No lens window is made, and the panel keeps its starting colour.
    EXPECT_EQ(panel->magnifier()->lensWindow(), nullptr);
    EXPECT_EQ(panel->colour(), QColor(0x94, 0xba, 0xd1));
    EXPECT_EQ(QApplication::clipboard()->text(), QString());
}

TEST_F(PickerTest, ScaledScreenGivesThePixelUnderThePointer)
{
    const QPoint target = window->mapToGlobal(QPoint(123, 45));
    // Ratio 2 checks that the desktop point is scaled onto the single coloured device pixel.
    giveScreen(target, QColor(0x01, 0x02, 0x03), 2);
    drag(target);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("#010203"));
}

TEST_F(PickerTest, LensFollowsThePointerWhileDragging)
{
    const QPoint target = window->mapToGlobal(QPoint(400, 300));
    giveScreen(target, QColor(0x00, 0x80, 0x00));
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(panel, panel->mapFromGlobal(target));
    QWidget *lens = panel->magnifier()->lensWindow();
    ASSERT_NE(lens, nullptr);
    EXPECT_TRUE(lens->isVisible());
    // The 65-pixel lens is centred on the pointer: target - (32, 32).
    EXPECT_EQ(lens->geometry(), QRect(target - QPoint(32, 32), QSize(65, 65)));
    // The lens ignores input, so the pointer events under it still go where they would go without
    // it.
    EXPECT_TRUE(lens->windowFlags().testFlags(Qt::Tool | Qt::FramelessWindowHint
        | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput));
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BlankCursor);
    // Releases the button so the pick ends before the fixture is torn down.
    QTest::mouseRelease(panel, Qt::LeftButton, {}, panel->mapFromGlobal(target));
}

TEST_F(PickerTest, RefusedScreenGrabEndsThePickWithOneStatusLine)
{
    // An empty list of screens counts as a refused grab.
    panel->magnifier()->setScreenGrabber([] { return QList<ScreenImage>(); });
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(panel->magnifier()->isPicking());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window->statusBar()->currentMessage(),
        QStringLiteral("The colour picker cannot read the screen: this desktop does not allow "
                       "screen captures."));
    // With the pick already ended at the press, neither the move nor the release changes the
    // colour or the clipboard.
    QTest::mouseMove(panel, QPoint(200, 200));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(panel->colour(), QColor(0x94, 0xba, 0xd1));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("untouched"));
}

TEST_F(PickerTest, ColourMenuCommandsBeforeAnyBoxWasPressedDoNothing)
{
    ColourMenus *menus = window->styleTabs()->colourMenus();
    ASSERT_EQ(menus->target(), nullptr);
    const ProjectSettings before = document->settings();
    // Every command of both menus, the plain one and the CSS one, is triggered while no colour box
    // is the target.
    for (const bool css : { false, true }) {
        for (QAction *command : menus->menu(css)->actions())
            command->trigger();
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("untouched"));
    // The settings must equal the ones copied before the commands, and the project must not be
    // marked changed.
    EXPECT_TRUE(document->settings() == before);
    EXPECT_FALSE(document->projectChanged());
}

} // namespace
