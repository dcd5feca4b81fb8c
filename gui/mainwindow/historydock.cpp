// SPDX-License-Identifier: GPL-3.0-or-later
#include "historydock.h"

#include <QAction>
#include <QIcon>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>
#include <QUndoStack>
#include <QUndoView>

#include <algorithm>

namespace tessaly {

// Decides how the dock gets its room: docked, by widening the window, or floating. Example,
// widening: frame left 1500, width 800, missing 200, available 0 to 1919: wider is 1000, left is
// max(0, min(1500, 920)) = 920. The window moves left so its right edge stays on screen.
HistoryPlacement placeHistory(const QRect &windowFrame, int missingWidth, const QRect &available)
{
    using Kind = HistoryPlacement::Kind;
    // The areas already have room for the dock, so no geometry is needed.
    if (missingWidth <= 0)
        return { Kind::Docked, {} };
    const int wider = windowFrame.width() + missingWidth;
    if (wider <= available.width()) {
        const int left = std::max(
            available.left(), std::min(windowFrame.left(), available.right() + 1 - wider));
        return { Kind::Widened, QRect(left, windowFrame.top(), wider, windowFrame.height()) };
    }
    // Floating: the dock goes right of the window if it fits, else flush with the screen's right
    // edge, over the window. Height is capped to the screen; e.g. top 500, height 800, screen 0 to
    // 1079 gives top clamp(500, 0, 280) = 280.
    const int width = HistoryDock::PreferredWidth;
    const int beside = windowFrame.right() + 1;
    const int left
        = beside + width - 1 <= available.right() ? beside : available.right() + 1 - width;
    const int height = std::min(windowFrame.height(), available.height());
    const int top = std::clamp(windowFrame.top(), available.top(), available.bottom() + 1 - height);
    return { Kind::Floating, QRect(left, top, width, height) };
}

// The undo and redo actions come from the stack, so their enabled state and text follow it.
HistoryDock::HistoryDock(QUndoStack *history, QWidget *parent)
    : QDockWidget(QStringLiteral("History"), parent)
    , m_undo(history->createUndoAction(this, QStringLiteral("&Undo")))
    , m_redo(history->createRedoAction(this, QStringLiteral("&Redo")))
    , m_show(new QAction(QStringLiteral("&History ..."), this))
    , m_view(new QUndoView(history, this))
{
    setObjectName(QStringLiteral("HistoryDock"));
    m_undo->setObjectName(QStringLiteral("Act_Undo"));
    // Without an icon theme the style's arrows stand in.
    m_undo->setIcon(
        QIcon::fromTheme(QStringLiteral("edit-undo"), style()->standardIcon(QStyle::SP_ArrowBack)));
    m_undo->setShortcut(QKeySequence::Undo);
    m_redo->setObjectName(QStringLiteral("Act_Redo"));
    m_redo->setIcon(QIcon::fromTheme(
        QStringLiteral("edit-redo"), style()->standardIcon(QStyle::SP_ArrowForward)));
    // Two redo shortcuts, both Ctrl+Shift+Z and Ctrl+Y, are kept.
    m_redo->setShortcuts(
        { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y) });
    m_show->setObjectName(QStringLiteral("Act_History"));
    m_show->setStatusTip(QStringLiteral("Show every step of the project"));
    connect(m_show, &QAction::triggered, this, [this] {
        // Only a hidden, docked dock gets placed beside the areas. A floating one reappears where
        // it was, and a visible one is just raised.
        if (isHidden() && !isFloating())
            showBesideAreas();
        else
            show();
        raise();
        m_view->setFocus();
    });

    m_view->setObjectName(QStringLiteral("HistoryView"));
    m_view->setAccessibleName(QStringLiteral("History of edits"));
    // The empty label names the state before any step; the row with the clean icon marks the step
    // at which the project was saved.
    m_view->setEmptyLabel(QStringLiteral("<opened project>"));
    // The saved step is marked.
    m_view->setCleanIcon(QIcon::fromTheme(
        QStringLiteral("document-save"), style()->standardIcon(QStyle::SP_DialogSaveButton)));
    setWidget(m_view);
    // Left and right only, so the dock takes width from the window, never height.
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // The dock stays hidden until the History action is triggered.
    hide();
}

// The window's areas keep the width they want: the window grows for the dock where the screen
// has room, else the dock floats, so the style tabs do not scroll.
void HistoryDock::showBesideAreas()
{
    auto *window = qobject_cast<QMainWindow *>(parentWidget());
    const QWidget *areas = window ? window->centralWidget() : nullptr;
    // Without a main window or central widget there is nothing to measure, so the dock is just
    // shown.
    if (!areas) {
        show();
        return;
    }
    const int dockRoom = PreferredWidth
        + window->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, window);
    // Example: the areas want 900 and are 1000 wide, and the dock needs 250, so 150 is missing.
    // Zero or less keeps the window as it is.
    const int missing = areas->sizeHint().width() + dockRoom - areas->width();
    const HistoryPlacement placement
        = placeHistory(window->frameGeometry(), missing, window->screen()->availableGeometry());
    if (placement.kind == HistoryPlacement::Kind::Floating) {
        setFloating(true);
        setGeometry(placement.geometry);
        show();
        return;
    }
    if (placement.kind == HistoryPlacement::Kind::Widened) {
        // The move uses the top-left of the frame rectangle, as `placeHistory` worked from
        // `frameGeometry`. The resize then adds exactly the missing width to the window.
        window->move(placement.geometry.topLeft());
        window->resize(window->width() + missing, window->height());
    }
    show();
    // Narrow, so the areas keep their room.
    window->resizeDocks({ this }, { PreferredWidth }, Qt::Horizontal);
}

} // namespace tessaly
