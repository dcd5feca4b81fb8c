// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QWidget;

namespace tessaly {

// Makes Tab go through `stops` in their order, starting after `before` (or where the first
// stop stands, without one).
void chainTabOrder(QWidget *before, const QList<QWidget *> &stops);

// The tab stops inside `page` in reading order: the page's blocks (its child group boxes and
// panels) column by column from left to right, each column from top to bottom, and inside a
// block its stops row by row, each row from left to right. For pages whose children have
// their places already (placed by hand, not by a layout that has not run yet).
QList<QWidget *> tabStopsInReadingOrder(QWidget *page);

} // namespace tessaly
