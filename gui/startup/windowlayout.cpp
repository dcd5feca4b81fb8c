// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowlayout.h"

#include "mainwindow/buttonlisteditor.h"
#include "mainwindow/buttonlistview.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/styletabs/styletabs.h"
#include "startup/fontconversion.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QToolBar>

#include <algorithm>
#include <array>

namespace tessaly {

namespace {

using Toolbars = std::array<QToolBar *, 3>;

// In the order of the settings file's DockRow1..3.
Toolbars toolbarsOf(const MainWindow &window)
{
    // Each toolbar is looked up by object name, so these names must match the ones the main window
    // gives its toolbars.
    return { window.findChild<QToolBar *>(QStringLiteral("MainToolbar")),
        window.findChild<QToolBar *>(QStringLiteral("ShowButtonsToolbar")),
        window.findChild<QToolBar *>(QStringLiteral("CopyToolbar")) };
}

// The button list is found by object name; the font, its colour and the three column widths are
// read from it and written to it.
ButtonListView *listOf(const MainWindow &window)
{
    return window.findChild<ButtonListView *>(QStringLiteral("ButtonText"));
}

// Starts from the list's current font and text colour, lets the stored text overwrite what it
// names, then sets the font through the button editor. An empty text leaves the list untouched.
void applyListFont(MainWindow &window, const QString &fontText)
{
    if (fontText.isEmpty())
        return;
    ButtonListView *list = listOf(window);
    FontDescription description = descriptionOfFont(list->font(), list->palette().text().color());
    TextToFont(fontText, description);
    window.buttonEditor()->setListFont(fontFromDescription(description, list->font()));
    // The colour is applied only when the stored text gave a valid one. It goes to the Text role
    // of both the list and the edit field, so the two match.
    const QColor colour = colourFromValue(description.colour);
    if (!colour.isValid())
        return;
    for (QWidget *widget : { static_cast<QWidget *>(list),
             window.findChild<QWidget *>(QStringLiteral("EditCaption")) }) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Text, colour);
        widget->setPalette(palette);
    }
}

// The stable sort orders toolbar indices by (row, position), so equal places keep the DockRow
// order. Example: places (1,40), (0,0), (1,10) give order 1, 2, 0. That is toolbar 1 alone on the
// first line, then toolbars 2 and 0 on the second.
void placeToolbars(MainWindow &window, const std::array<ToolbarPlace, 3> &places)
{
    const Toolbars toolbars = toolbarsOf(window);
    std::array<int, 3> order { 0, 1, 2 };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return std::pair(places[a].row, places[a].position)
            < std::pair(places[b].row, places[b].position);
    });
    // All three are removed first so that adding them back in sorted order builds the lines from
    // nothing. addToolBar appends to the last line.
    for (QToolBar *toolbar : toolbars)
        window.removeToolBar(toolbar);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int index = order[i];
        // A break goes in only where the row changes. Rows 0 and 5 with nothing between them still
        // make two lines next to each other.
        if (i > 0 && places[index].row != places[order[i - 1]].row)
            window.addToolBarBreak(Qt::TopToolBarArea);
        window.addToolBar(Qt::TopToolBarArea, toolbars[index]);
        // removeToolBar hides the toolbar, so it has to be shown again.
        toolbars[index]->show();
    }
}

// A toolbar's row is the rank of its top edge among the distinct tops. Example: tops 0, 30, 0 give
// the distinct tops 0 and 30, so the rows are 0, 1, 0.
std::array<ToolbarPlace, 3> toolbarPlaces(const MainWindow &window)
{
    const Toolbars toolbars = toolbarsOf(window);
    std::array<int, 3> lineTops {};
    for (std::size_t i = 0; i < toolbars.size(); ++i)
        lineTops[i] = toolbars[i]->y();
    std::array<int, 3> distinctTops = lineTops;
    std::sort(distinctTops.begin(), distinctTops.end());
    // After sort and unique, the range up to `end` holds each top once, in ascending order. The
    // find index is therefore the rank.
    const auto end = std::unique(distinctTops.begin(), distinctTops.end());
    std::array<ToolbarPlace, 3> places;
    for (std::size_t i = 0; i < toolbars.size(); ++i) {
        places[i].row
            = int(std::find(distinctTops.begin(), end, lineTops[i]) - distinctTops.begin());
        places[i].position = toolbars[i]->x();
    }
    return places;
}

// Gives zero when the point lies inside the rect, otherwise the squared distance to the nearest
// edge or corner. Example: point (10, 5) and rect left 20, top 0, right 99, bottom 99 give dx 10
// and dy 0, so 100.
int distanceSquared(const QPoint &point, const QRect &rect)
{
    const int dx = std::max({ rect.left() - point.x(), 0, point.x() - rect.right() });
    const int dy = std::max({ rect.top() - point.y(), 0, point.y() - rect.bottom() });
    return dx * dx + dy * dy;
}

// The screen under the window's top left corner, or the screen nearest to it when that corner
// lies on none (the window was last on a screen that is gone).
QScreen *screenNearest(const QPoint &topLeft)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return nullptr;
    // min_element keeps the first of equal distances, so a point on several overlapping screens
    // picks the first one listed.
    return *std::min_element(screens.begin(), screens.end(), [&](QScreen *a, QScreen *b) {
        return distanceSquared(topLeft, a->availableGeometry())
            < distanceSquared(topLeft, b->availableGeometry());
    });
}

} // namespace

// Bounding comes before expanding, so the minimum wins on a screen too small for it. Example:
// wanted 1600x1000, available 1280x800 and frame 16x48 give 1264x752, and a minimum of 400x300
// leaves that unchanged.
QSize fittedWindowSize(
    const QSize &wanted, const QSize &minimum, const QSize &available, const QSize &frame)
{
    return wanted.boundedTo(available - frame).expandedTo(minimum);
}

void placeWindow(QWidget &window, const QRect &stored)
{
    QScreen *screen = screenNearest(stored.topLeft());
    // With no screen at all, the stored geometry is applied unchecked.
    if (!screen) {
        window.setGeometry(stored);
        return;
    }
    const QRect available = screen->availableGeometry();
    // Until it is shown the window manager has not framed the window: room is left for a frame.
    const QSize frame = window.isVisible() ? window.frameGeometry().size() - window.size()
                                           : UnknownFrameAllowance;
    // The minimum takes the larger of the explicit minimum size and the layout's hint, in each
    // dimension.
    const QSize minimum = window.minimumSize().expandedTo(window.minimumSizeHint());
    const QSize size = fittedWindowSize(stored.size(), minimum, available.size(), frame);
    const QSize outer = size + frame;
    // Within the available area, or at its top left when the window is larger.
    const int left = std::max(available.left(),
        std::min(stored.left(), available.left() + available.width() - outer.width()));
    const int top = std::max(available.top(),
        std::min(stored.top(), available.top() + available.height() - outer.height()));
    // For a top-level window, move places the frame's top left corner, which is why the limits
    // above use the outer size.
    window.resize(size);
    window.move(left, top);
}

// placeWindow runs after the list and toolbars are set up, because the minimum it enforces
// includes minimumSizeHint, which their layout affects.
void applyWindowLayout(MainWindow &window, const AppOptions &options)
{
    applyListFont(window, options.listFont);
    QHeaderView *header = listOf(window)->horizontalHeader();
    for (int column = 0; column < 3; ++column)
        header->resizeSection(column, options.columnWidths[column]);
    // setIncrementIndex clamps the stored index into the combo's range.
    window.styleTabs()->setIncrementIndex(options.increment);
    placeToolbars(window, options.toolbars);
    placeWindow(window, QRect(options.left, options.top, options.width, options.height));
    // Shown maximised; the place and size above are where it goes back to.
    if (options.maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void readWindowLayout(const MainWindow &window, AppOptions &options)
{
    // A maximised window keeps the place and size it had before, the ones to store.
    options.maximized = window.isMaximized();
    const QRect normal = options.maximized ? window.normalGeometry() : window.geometry();
    // The frame offset turns the client geometry into the frame position that placeWindow's move
    // expects. Example: geometry at (108, 130) and pos (100, 100) give offset (8, 30), so a normal
    // geometry at (108, 130) is stored as (100, 100).
    const QPoint frameOffset = window.geometry().topLeft() - window.pos();
    options.left = normal.x() - frameOffset.x();
    options.top = normal.y() - frameOffset.y();
    options.width = normal.width();
    options.height = normal.height();
    const ButtonListView *list = listOf(window);
    // The font text also carries the list's text colour, which applyListFont restores.
    options.listFont = FontToText(descriptionOfFont(list->font(), list->palette().text().color()));
    for (int column = 0; column < 3; ++column)
        options.columnWidths[column] = list->horizontalHeader()->sectionSize(column);
    options.increment = window.styleTabs()->incrementIndex();
    options.toolbars = toolbarPlaces(window);
}

} // namespace tessaly
