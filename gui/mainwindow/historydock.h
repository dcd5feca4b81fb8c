// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDockWidget>
#include <QRect>

class QAction;
class QUndoStack;
class QUndoView;

namespace tessaly {

// Where "History ..." shows the dock, given the window's frame, the width it lacks to show the
// dock beside its areas at their wanted width, and the screen's available area.
struct HistoryPlacement
{
    enum class Kind {
        Docked, // nothing lacks
        Widened, // docked in the window grown to `geometry` (its frame), within the screen
        Floating, // at `geometry`, beside the window or over its right edge: the screen is full
    };
    Kind kind = Kind::Docked;
    QRect geometry;

    bool operator==(const HistoryPlacement &) const = default;
};
HistoryPlacement placeHistory(const QRect &windowFrame, int missingWidth, const QRect &available);

// The history of the open project: Undo and Redo with the step's text, and "History ...", which
// shows this dock with every step; clicking a step goes to it.
class HistoryDock final : public QDockWidget
{
    Q_OBJECT

public:
    static constexpr int PreferredWidth = 170;

    HistoryDock(QUndoStack *history, QWidget *parent);

    QAction *undoAction() const { return m_undo; }
    QAction *redoAction() const { return m_redo; }
    QAction *showAction() const { return m_show; }
    QUndoView *view() const { return m_view; }

private:
    void showBesideAreas();

    QAction *m_undo;
    QAction *m_redo;
    QAction *m_show;
    QUndoView *m_view;
};

} // namespace tessaly
