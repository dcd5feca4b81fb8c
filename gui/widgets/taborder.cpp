// SPDX-License-Identifier: GPL-3.0-or-later
#include "taborder.h"

#include <QWidget>

#include <algorithm>

namespace tessaly {

namespace {

bool isTabStop(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// The stops inside `widget`, leaving out those inside another stop (the text field of a spin
// box or of a combo box), which the outer one leads to.
void collectStops(const QWidget *widget, QList<QWidget *> &stops)
{
    for (QObject *child : widget->children()) {
        auto *inner = qobject_cast<QWidget *>(child);
        if (!inner || inner->isWindow())
            continue;
        if (isTabStop(inner))
            stops.append(inner);
        else
            collectStops(inner, stops);
    }
}

QRect placeIn(const QWidget *ancestor, const QWidget *widget)
{
    return { widget->mapTo(ancestor, QPoint()), widget->size() };
}

// Row by row from the top, each row from the left; a widget whose middle lies within the
// first widget of a row belongs to that row.
void sortInRows(const QWidget *block, QList<QWidget *> &stops)
{
    std::ranges::stable_sort(
        stops, {}, [block](const QWidget *stop) { return placeIn(block, stop).center().y(); });
    for (qsizetype rowStart = 0; rowStart < stops.size();) {
        const QRect first = placeIn(block, stops[rowStart]);
        qsizetype rowEnd = rowStart + 1;
        while (
            rowEnd < stops.size() && placeIn(block, stops[rowEnd]).center().y() <= first.bottom())
            ++rowEnd;
        std::stable_sort(stops.begin() + rowStart, stops.begin() + rowEnd,
            [block](const QWidget *a, const QWidget *b) {
                return placeIn(block, a).x() < placeIn(block, b).x();
            });
        rowStart = rowEnd;
    }
}

} // namespace

void chainTabOrder(QWidget *before, const QList<QWidget *> &stops)
{
    QWidget *previous = before;
    for (QWidget *stop : stops) {
        if (previous)
            QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

QList<QWidget *> tabStopsInReadingOrder(QWidget *page)
{
    QList<QWidget *> blocks;
    for (QObject *child : page->children()) {
        auto *block = qobject_cast<QWidget *>(child);
        if (block && !block->isWindow())
            blocks.append(block);
    }
    std::ranges::stable_sort(blocks, [](const QWidget *a, const QWidget *b) {
        return std::pair(a->x(), a->y()) < std::pair(b->x(), b->y());
    });
    QList<QWidget *> ordered;
    for (QWidget *block : blocks) {
        if (isTabStop(block)) {
            ordered.append(block);
            continue;
        }
        QList<QWidget *> stops;
        collectStops(block, stops);
        sortInRows(block, stops);
        ordered += stops;
    }
    return ordered;
}

} // namespace tessaly
