// SPDX-License-Identifier: GPL-3.0-or-later
// The window grows and shrinks: where the room goes, the minimum, the scrolling style tabs, the
// stored place and size, a large list font, keyboard reordering and the Tab order.
#include "app/appoptions.h"
#include "mainwindow/appactions.h"
#include "mainwindow/buttonlisteditor.h"
#include "mainwindow/buttonlistview.h"
#include "mainwindow/styletabs/styletabs.h"
#include "startup/windowlayout.h"
#include "windowfixture.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

namespace tessaly {
namespace {

using Kind = ScriptedDialogs::Kind;

// Fixture with accessors for the parts whose sizes the tests measure; the window, document and
// dialogs come from WindowTest.
class ResizeTest : public WindowTest
{
protected:
    QTabWidget *top() const { return window->topTabs(); }
    QTabWidget *bottom() const { return window->styleTabs(); }
    QGroupBox *group() const { return window->buttonEditor(); }
    // The button list is found by its object name, ButtonText.
    ButtonListView *list() const { return find<ButtonListView>(QStringLiteral("ButtonText")); }
    // The status bar's top in window client coordinates: the line that the lowest area must reach.
    int statusTop() const { return clientTop(window->statusBar()); }

    // Sends posted events and then processes events, so that layouts have run before any size is
    // read; without this the checks would see the old geometry.
    void resizeTo(const QSize &size)
    {
        window->resize(size);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Places of the style tabs' controls, relative to the tabs.
    QList<QRect> stylePlaces() const
    {
        QList<QRect> places;
        // Five controls spread over the style tabs; each place is mapped to the style tab widget,
        // so moving the whole tab widget leaves the list unchanged while moving a control inside
        // it does not.
        for (const char *name :
            { "GroupBoxFontColor", "Panel1", "iButtonWidth", "ButtonFont", "GroupBoxMargin" }) {
            const QWidget *control = find<QWidget>(QLatin1String(name));
            places.append(QRect(control->mapTo(bottom(), QPoint(0, 0)), control->size()));
        }
        return places;
    }
    // True when either bar of the style scroll area shows.
    bool scrollBarsShown() const
    {
        const QScrollArea *area = window->styleArea();
        return area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible();
    }
};

TEST_F(ResizeTest, extraRoomGoesToTheUpperTabsWhileTheStyleControlsStayInPlace)
{
    const QList<QRect> designPlaces = stylePlaces();
    const int styleHeight = bottom()->height();
    EXPECT_FALSE(scrollBarsShown()) << "nothing scrolls at the design size";

    // From the 745 by 550 design size to 1200 by 900 adds 350 pixels of height; the checks below
    // put all 350 into the upper tabs (136 + 350) and move the edit group down by the same 350.
    resizeTo({ 1200, 900 });
    ASSERT_EQ(window->size(), QSize(1200, 900));
    EXPECT_EQ(clientTop(top()), 26);
    EXPECT_EQ(top()->size(), QSize(1200, 136 + 350));
    EXPECT_EQ(clientTop(group()), 163 + 350);
    // The edit group is 4 pixels narrower than the 1200-pixel window and keeps its height of 91.
    EXPECT_EQ(group()->size(), QSize(1196, 91));
    EXPECT_EQ(bottom()->height(), styleHeight) << "the style tabs keep their design height";
    EXPECT_EQ(bottom()->width(), 1200) << "the tab area may widen";
    // The style tabs end exactly where the status bar begins, leaving no gap.
    EXPECT_EQ(clientTop(bottom()) + bottom()->height(), statusTop());
    EXPECT_EQ(stylePlaces(), designPlaces) << "the controls keep their places";
    EXPECT_FALSE(scrollBarsShown());

    // The tab reaches and the enlarged caption area at this size.
    setRows(1);
    // On the CSS tab the upper tabs reach the status bar; on the captions tab they stop 91 + 5
    // pixels above the style tabs, the group's height plus a gap of 5.
    top()->setCurrentIndex(MainWindow::CssTab);
    EXPECT_EQ(clientTop(top()) + top()->height(), statusTop());
    top()->setCurrentIndex(MainWindow::ButtonCaptionsTab);
    EXPECT_EQ(clientTop(top()) + top()->height(), clientTop(bottom()) - 91 - 5);
    // Enlarging hides the style tabs and moves the group from 163 + 350 to 386 + 350, so 223
    // pixels down, as at the design size; a second click restores every value.
    window->BtnPlusMinClick();
    EXPECT_FALSE(bottom()->isVisible());
    EXPECT_EQ(clientTop(group()), 386 + 350) << "moved down by the same amount as at design size";
    EXPECT_EQ(top()->height(), 350 + 350);
    window->BtnPlusMinClick();
    EXPECT_TRUE(bottom()->isVisible());
    EXPECT_EQ(clientTop(group()), 163 + 350);
    EXPECT_EQ(top()->height(), 136 + 350);
}

TEST_F(ResizeTest, minimumSizeShowsThreeListRowsAndTheEditGroupAndFitsAScaledScreen)
{
    // Asking for 1 by 1 leaves the window at its minimum size, which is then read back.
    resizeTo({ 1, 1 });
    const QSize minimum = window->size();
    EXPECT_LT(minimum.width(), 745);
    EXPECT_LT(minimum.height(), 550);
    // A 1280 by 1024 screen at a display scale of 2 has 640 by 512 pixels of the window's scale.
    EXPECT_LE(minimum.width(), 640);
    EXPECT_LE(minimum.height(), 512);

    setRows(5);
    const int rowHeight = list()->rowHeight(0);
    // With five rows, the list's viewport still has room for at least three of them.
    EXPECT_GE(list()->viewport()->height(), 3 * rowHeight);
    EXPECT_GE(clientTop(group()), clientTop(top()) + top()->height());
    EXPECT_EQ(group()->height(), 91);
    // The edit group sits between the upper tabs and the style area, which reaches down to the
    // status bar.
    EXPECT_LE(clientTop(group()) + group()->height(), clientTop(window->styleArea()));
    EXPECT_EQ(clientTop(window->styleArea()) + window->styleArea()->height(), statusTop());
    // Each of the edit group's controls must lie wholly inside the window at the minimum size.
    for (const char *name : { "EditCaption", "EditLink", "cbTarget", "BtnAdd", "BtnPlusMin" }) {
        const QWidget *control = find<QWidget>(QLatin1String(name));
        const QRect place(control->mapTo(window.get(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(window->rect().contains(place)) << name;
    }
}

TEST_F(ResizeTest, styleTabsScrollBelowTheDesignSize)
{
    struct Case
    {
        const char *name;
        QSize size;
        bool vertical;
        bool horizontal;
    };
    // A bar of one kind takes room from the other direction, so both may show.
    const Case cases[] = {
        { "design size", { 745, 550 }, false, false },
        { "lower", { 745, 450 }, true, true },
        { "narrower", { 680, 550 }, true, true },
        { "larger", { 900, 700 }, false, false },
    };
    // Cases run in order on one window; each resize is checked on its own, and the style area must
    // end at the status bar every time.
    const QScrollArea *area = window->styleArea();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resizeTo(c.size);
        EXPECT_EQ(area->verticalScrollBar()->isVisible(), c.vertical);
        EXPECT_EQ(area->horizontalScrollBar()->isVisible(), c.horizontal);
        EXPECT_EQ(clientTop(area) + area->height(), statusTop());
    }
    resizeTo({ 745, 450 });
    // At 745 by 450, at least 100 pixels are scrolled out of view.
    EXPECT_GE(area->verticalScrollBar()->maximum(), 100) << "the hidden part can be scrolled to";
    // The scroll range plus the visible height equals the style tabs' full height, so every part
    // of them can be scrolled into view.
    EXPECT_EQ(
        bottom()->height(), area->verticalScrollBar()->maximum() + area->viewport()->height());
}

TEST_F(ResizeTest, storedPlaceAndSizeAreKeptOnTheScreen)
{
    // The frame's size is the frame geometry minus the window size and is added back when the
    // expected places are derived.
    const QRect screen = window->screen()->availableGeometry();
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize minimum = window->minimumSizeHint();
    const QSize size(700, 500);
    struct Case
    {
        const char *name;
        QRect stored; // place of the frame, size of the window within it
        QPoint place;
        QSize size;
    };
    // Past the right edge: a frame left at right - 100 is moved to right + 1 - 700 - frame width,
    // so the frame ends on the screen's right edge; a place on a screen that is gone is pulled to
    // the available area's left and bottom, keeping the size.
    const Case cases[] = {
        { "fits", { QPoint(30, 40), size }, { 30, 40 }, size },
        { "larger than the screen", { 30, 40, 4000, 3000 }, screen.topLeft(),
            screen.size() - frame },
        { "below the minimum", { 30, 40, 100, 80 }, { 30, 40 }, minimum },
        { "on a screen that is gone", { QPoint(-3000, 5000), size },
            { screen.left(), screen.bottom() + 1 - size.height() - frame.height() }, size },
        { "past the right edge", { QPoint(screen.right() - 100, 0), size },
            { screen.right() + 1 - size.width() - frame.width(), 0 }, size },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // placeWindow takes the stored rectangle and fits it to the screen, as at start-up.
        placeWindow(*window, c.stored);
        EXPECT_EQ(window->pos(), c.place);
        EXPECT_EQ(window->size(), c.size);
    }
}

// Mended: before the window was shown its frame counted as nothing, so at display scale 2 the
// first window got the whole available height and its title bar came on top of that.
TEST(WindowSizeTest, sizeLeavesRoomForTheFrameWithinTheAvailableArea)
{
    struct Case
    {
        const char *name;
        QSize wanted;
        QSize available; // of the screen, in the window's pixels
        QSize frame;
        QSize size;
    };
    // Worked case: 640 by 512 available less a frame of 4 by 30 gives 636 by 482; a 480 by 360
    // screen is below the 500 by 400 minimum, so the minimum wins.
    const QSize minimum(500, 400);
    const Case cases[] = {
        { "the design size on a screen of 1024 by 768", { 745, 550 }, { 1024, 740 },
            UnknownFrameAllowance, { 745, 550 } },
        { "1280 by 1024 at display scale 2: 640 by 512", { 745, 550 }, { 640, 512 },
            UnknownFrameAllowance, QSize(640, 512) - UnknownFrameAllowance },
        { "a frame the window manager drew", { 745, 550 }, { 640, 512 }, { 4, 30 }, { 636, 482 } },
        { "a screen smaller than the window's minimum", { 745, 550 }, { 480, 360 }, { 4, 30 },
            minimum },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fittedWindowSize(c.wanted, minimum, c.available, c.frame), c.size);
    }

    // A window not yet shown, on the real screen.
    QWidget unshown;
    // A window never shown has no frame yet, so placeWindow subtracts UnknownFrameAllowance from
    // the available size instead.
    const QRect screen = unshown.screen()->availableGeometry();
    placeWindow(unshown, QRect(0, 0, 8000, 6000));
    EXPECT_EQ(unshown.size(), screen.size() - UnknownFrameAllowance);
}

// Mended: quitting maximised stored the maximised size and the next start showed a normal
// window; the state is stored, and the normal place and size with it.
TEST_F(ResizeTest, maximisedStateGoesThroughTheSettingsFileWithTheNormalPlaceAndSize)
{
    const QRect normal(30, 40, 700, 500);
    // The normal place and size are set before maximising, so they are the values that must be
    // stored.
    placeWindow(*window, normal);
    window->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->isMaximized(); }, 5000));

    AppOptions options;
    // The layout read while maximised gives the normal rectangle together with the maximized flag,
    // not the maximised geometry.
    readWindowLayout(*window, options);
    EXPECT_TRUE(options.maximized);
    EXPECT_EQ(QRect(options.left, options.top, options.width, options.height), normal);
    // Written to the settings file and read back, the options must come back equal.
    ASSERT_TRUE(settings->update([&](IniFile &ini) { WriteAppOptions(ini, options); }));
    const AppOptions read = ReadAppOptions(storedSettings().ini());
    EXPECT_EQ(read, options);

    // The next start.
    window.reset();
    // A new window from the same document and settings stands for the next start.
    window = std::make_unique<MainWindow>(document.get(), settings.get(), &dialogs, folders);
    applyWindowLayout(*window, read);
    window->show();
    EXPECT_TRUE(QTest::qWaitFor([this] { return window->isMaximized(); }, 5000));
    window->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isMaximized(); }, 5000));
    // Leaving the maximised state returns to the stored 700 by 500.
    EXPECT_EQ(window->size(), normal.size());

    // Read again after showNormal, the flag is false.
    readWindowLayout(*window, options);
    EXPECT_FALSE(options.maximized);
}

TEST_F(ResizeTest, largeListFontFitsHeaderRowsAndCaptionField)
{
    setRows(4);
    // Events are flushed after setting the font so that header, rows and editors have been laid
    // out again before they are measured.
    window->buttonEditor()->setListFont(QFont(QStringLiteral("DejaVu Sans"), 20));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const int textHeight = list()->fontMetrics().height();
    // These two checks make sure the larger font actually took effect before the sizes are judged.
    ASSERT_GT(textHeight, 25);
    const QHeaderView *header = list()->horizontalHeader();
    ASSERT_GT(header->sectionSizeHint(0), 200) << "wider than the column was";
    EXPECT_GE(header->height(), textHeight);
    // Each of the three columns is at least as wide as its header text needs.
    for (int column = 0; column < 3; ++column)
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << column;
    EXPECT_GE(list()->rowHeight(0), textHeight);
    auto *caption = find<QLineEdit>(QStringLiteral("EditCaption"));
    EXPECT_GE(caption->height(), caption->sizeHint().height());
    EXPECT_GE(group()->height(), group()->minimumSizeHint().height());
    EXPECT_GE(list()->viewport()->height(), 3 * list()->rowHeight(0)) << "three rows still show";
}

TEST_F(ResizeTest, altUpAndDownMoveTheSelectedRowAsADragDoes)
{
    struct Case
    {
        const char *name;
        QList<int> selected;
        int key;
        QStringList order;
        bool changed;
        int selectedAfter;
    };
    // At either end the move does nothing: the order stays, the flag stays clear and the selection
    // stays on the same row.
    const Case cases[] = {
        { "first row up", { 0 }, Qt::Key_Up, { "B0", "B1", "B2", "B3" }, false, 0 },
        { "last row down", { 3 }, Qt::Key_Down, { "B0", "B1", "B2", "B3" }, false, 3 },
        { "down", { 1 }, Qt::Key_Down, { "B0", "B2", "B1", "B3" }, true, 2 },
        { "up", { 2 }, Qt::Key_Up, { "B0", "B2", "B1", "B3" }, true, 1 },
        { "down onto the last row", { 2 }, Qt::Key_Down, { "B0", "B1", "B3", "B2" }, true, 3 },
    };
    // The window must be active for the key clicks to reach the list.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from four rows B0 to B3 with the flag cleared, so the cases do not
        // depend on one another.
        setRows(4);
        document->setProjectState(false, NoFile);
        clickRow(c.selected.constFirst());
        ASSERT_EQ(textOf(QStringLiteral("EditCaption")), captions().at(c.selected.constFirst()));
        list()->setFocus();
        // Alt with Up or Down on the focused list moves the selected row as a drag does.
        QTest::keyClick(list(), Qt::Key(c.key), Qt::AltModifier);
        EXPECT_EQ(captions(), c.order);
        EXPECT_EQ(document->projectChanged(), c.changed);
        EXPECT_EQ(list()->selectedRowIndexes(), QList<int> { c.selectedAfter });
        if (c.changed) {
            // After a move the caption field is emptied, as after a drop.
            EXPECT_EQ(textOf(QStringLiteral("EditCaption")), QString()) << "cleared as by a drop";
        }
    }
    EXPECT_TRUE(dialogs.texts(Kind::Information).isEmpty());

    // Several rows: refused with the drag's message, from the menu item as from the keys.
    setRows(4);
    clickRow(1);
    // Ctrl-click adds a second row, so two rows are selected when the menu command runs.
    clickRow(2, Qt::ControlModifier);
    window->actions()->moveDown->trigger();
    EXPECT_EQ(captions(), (QStringList { "B0", "B1", "B2", "B3" }));
    EXPECT_EQ(dialogs.texts(Kind::Information),
        QStringList { QStringLiteral("Can drag and drop one item at a time") });
    // The refused move leaves the order unchanged and clears the selection.
    EXPECT_TRUE(list()->selectedRowIndexes().isEmpty());
    EXPECT_EQ(window->actions()->moveUp->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Up));
    EXPECT_EQ(window->actions()->moveDown->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Down));
}

TEST_F(ResizeTest, tabGoesFromTheUpperTabsThroughTheEditGroupToTheStyleTabs)
{
    // Walks the focus chain from the window until it comes back to the window, keeping only the
    // widgets that Tab stops at.
    QStringList chain;
    QWidget *widget = window.get();
    do {
        widget = widget->nextInFocusChain();
        // As Tab goes: past widgets that hand their focus to another.
        if ((widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() && widget->isVisible()
            && widget->isEnabled())
            chain.append(qobject_cast<QTabBar *>(widget) ? widget->parentWidget()->objectName()
                                                         : widget->objectName());
    } while (widget != window.get());
    // The edit group row by row, as it reads.
    const QStringList order = { "PCTop", "ButtonText", "EditCaption", "cbTarget", "BtnAdd",
        "EditLink", "BtnPlusMin", "PCBottom", "ButtonFontColor", "iButtonWidth" };
    // indexOf gives -1 for a name not in the chain, and -1 is never greater than previous, so a
    // missing widget fails the check as an out-of-order one does.
    qsizetype previous = -1;
    for (const QString &name : order) {
        const qsizetype at = chain.indexOf(name);
        EXPECT_GT(at, previous) << qPrintable(name) << " in " << qPrintable(chain.join(u' '));
        previous = at;
    }
}

} // namespace
} // namespace tessaly
