// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableView>

namespace tessaly {

// The report list of the buttons (`ButtonText`): three columns, grid lines, whole-row and
// multiple selection, no editing in place. It reports clicks, key releases and drags to its
// editor, which decides what they do.
class ButtonListView final : public QTableView
{
    Q_OBJECT

public:
    explicit ButtonListView(QWidget *parent = nullptr);

    // Rows selected now, in list order.
    QList<int> selectedRowIndexes() const;
    // Selects exactly these rows, the first one current.
    void selectRows(const QList<int> &rows);
    // Room for the header and three rows.
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void clickedAnywhere();
    void keyReleased(int key);
    // Asks whether a drag from `source` may be dropped here.
    void dragOverRequested(QObject *source, bool *accept);
    // A drop from `source`; `targetRow` is the row under the mouse, or -1 below the last row.
    void dropRequested(QObject *source, int targetRow);

protected:
    // Home and End go to the first and last row, as in a list, not along the columns.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool acceptsDragFrom(QObject *source);
    void fitRowsToFont();
};

} // namespace tessaly
