// SPDX-License-Identifier: GPL-3.0-or-later
#include "buttonlistview.h"

#include "widgets/accessibility.h"

#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace tessaly {

namespace {

const QColor ListBackground(0xFF, 0xFF, 0xF2);
// The width each column starts at; fitRowsToFont only ever widens it.
constexpr int DefaultColumnWidth = 200;
// The drag carries no row data. The drop reads the selection instead, and only drags from this
// view are accepted.
constexpr auto RowMimeType = "application/x-tessaly-button-row";

} // namespace

ButtonListView::ButtonListView(QWidget *parent)
    : QTableView(parent)
{
    setObjectName(QStringLiteral("ButtonText"));
    setAccessibleName(QStringLiteral("Button Captions"));
    // Tab leaves the list for the next control; the arrow keys move between its cells.
    setTabKeyNavigation(false);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(true);
    verticalHeader()->hide();
    // Row height is not resized by the user; fitRowsToFont sets it from the font.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultSectionSize(DefaultColumnWidth);
    horizontalHeader()->setStretchLastSection(false);

    QPalette colours = palette();
    colours.setColor(QPalette::Base, ListBackground);
    colours.setColor(QPalette::Text, Qt::black);
    // The selection stays visible when the list loses the focus.
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
        colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
        colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
    // Fits the rows to the initial font here; changeEvent repeats this for every later font
    // change.
    fitRowsToFont();
}

// Rows as high as a line of the list's font, like a report list, not the table's roomy default;
// the header follows the font too, and a column too narrow for its title widens.
void ButtonListView::fitRowsToFont()
{
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 2);
    // For example, a font 16 pixels high gives rows of 20 pixels that can shrink to no less than
    // 18.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    QHeaderView *header = horizontalHeader();
    header->setFont(font());
    // A column only ever grows here: each takes the larger of its current width and its header's
    // hint.
    for (int column = 0; column < header->count(); ++column)
        header->resizeSection(
            column, std::max(header->sectionSize(column), header->sectionSizeHint(column)));
    updateGeometries();
    // updateGeometries re-places the headers and scroll bars; updateGeometry tells the layout that
    // minimumSizeHint, which depends on the row height, has changed.
    updateGeometry();
}

QSize ButtonListView::minimumSizeHint() const
{
    constexpr int VisibleRows = 3;
    // For example, a frame of 1, a header of 20, rows of 18 and a scroll bar of 16 give 2 + 20 +
    // 54 + 16 = 92 pixels.
    const int height = 2 * frameWidth() + horizontalHeader()->sizeHint().height()
        + VisibleRows * verticalHeader()->defaultSectionSize()
        + horizontalScrollBar()->sizeHint().height();
    return { QTableView::minimumSizeHint().width(), height };
}

void ButtonListView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (hasFocus())
        paintFocusFrame(viewport());
}

void ButtonListView::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    viewport()->update();
}

void ButtonListView::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void ButtonListView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRowsToFont();
}

void ButtonListView::selectRows(const QList<int> &rows)
{
    QItemSelection selection;
    for (int row : rows)
        selection.select(model()->index(row, 0), model()->index(row, model()->columnCount() - 1));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.isEmpty())
        selectionModel()->setCurrentIndex(
            model()->index(rows.constFirst(), 0), QItemSelectionModel::NoUpdate);
}

QList<int> ButtonListView::selectedRowIndexes() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    // selectedRows() lists rows in the order they were selected; sorting makes the first entry the
    // topmost row, which the editor relies on.
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

QModelIndex ButtonListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (model() && model()->rowCount() > 0) {
        // Keeps the current column, so Home and End move only between rows.
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        if (action == MoveHome)
            return model()->index(0, column);
        if (action == MoveEnd)
            return model()->index(model()->rowCount() - 1, column);
    }
    return QTableView::moveCursor(action, modifiers);
}

void ButtonListView::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT clickedAnywhere();
}

void ButtonListView::keyReleaseEvent(QKeyEvent *event)
{
    QTableView::keyReleaseEvent(event);
    // Alt with an arrow key moves the row instead of choosing one.
    if (!event->isAutoRepeat() && !event->modifiers().testFlag(Qt::AltModifier))
        Q_EMIT keyReleased(event->key());
}

void ButtonListView::startDrag(Qt::DropActions)
{
    // With several rows selected the editor refuses the drag (and says why) before it starts,
    // rather than from inside the running drag.
    if (!acceptsDragFrom(this))
        return;
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setData(QLatin1String(RowMimeType), {});
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

bool ButtonListView::acceptsDragFrom(QObject *source)
{
    bool accept = false;
    Q_EMIT dragOverRequested(source, &accept);
    return accept;
}

void ButtonListView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void ButtonListView::dragMoveEvent(QDragMoveEvent *event)
{
    // The base call keeps the drop indicator and auto-scroll running; the accept or ignore after
    // it decides the result.
    QTableView::dragMoveEvent(event);
    if (event->source() == this && selectedRowIndexes().size() < 2)
        event->acceptProposedAction();
    else
        event->ignore();
}

void ButtonListView::dropEvent(QDropEvent *event)
{
    // A drop below the last row hits no index and is reported as -1.
    const QModelIndex target = indexAt(event->position().toPoint());
    // Copy rather than move, so the view does not remove the dragged row itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The base dropEvent is not called, so the auto-scroll, the drag state and the indicator are
    // reset here.
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    Q_EMIT dropRequested(event->source(), target.isValid() ? target.row() : -1);
}

} // namespace tessaly
